# Config tables: tablegen turns content/tables/*.csv into the table classes (compiled into
# the tables library from ${CMAKE_BINARY_DIR}/generated/tables) and the packed assets the game loads
# by name (${CMAKE_BINARY_DIR}/data/Resources/<name>.bytes).
file(GLOB game_table_sheets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/tables/*.csv)
set(game_table_code_dir ${CMAKE_BINARY_DIR}/generated)
set(game_table_asset_dir ${CMAKE_BINARY_DIR}/data/Resources)
set(game_table_stamp ${CMAKE_BINARY_DIR}/generated/tables/tables.stamp)

set(game_table_sources)
set(game_table_outputs ${game_table_code_dir}/tables/ExcelTables.h)
foreach(sheet ${game_table_sheets})
  get_filename_component(sheet_name ${sheet} NAME_WLE)
  list(APPEND game_table_outputs ${game_table_code_dir}/tables/${sheet_name}.h
                                 ${game_table_code_dir}/tables/${sheet_name}.cpp)
  list(APPEND game_table_sources ${game_table_code_dir}/tables/${sheet_name}.cpp)
endforeach()

add_custom_command(
  OUTPUT ${game_table_outputs} ${game_table_stamp}
  COMMAND tablegen --code ${game_table_code_dir} --assets ${game_table_asset_dir}
          --stamp ${game_table_stamp} ${game_table_sheets}
  DEPENDS tablegen ${game_table_sheets}
  COMMENT "Generating the config tables"
  VERBATIM)

target_sources(${piece_target} PRIVATE ${game_table_outputs})
target_include_directories(${piece_target} PUBLIC ${game_table_code_dir})

# The build-flag asset: a GM (test) build is one configured with GAME_DEBUG_OPTIONS.
if(GAME_DEBUG_OPTIONS)
  set(game_is_gm true)
else()
  set(game_is_gm false)
endif()
file(GENERATE OUTPUT ${game_table_asset_dir}/AutoBuildGMDataBase.json
     CONTENT "{\"isGM\": ${game_is_gm}}\n")
