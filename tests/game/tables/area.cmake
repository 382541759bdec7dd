# Test tables. tests/data/tables holds a small set of the game's 22 sheets (same columns,
# test rows); tablegen packs them into ${CMAKE_BINARY_DIR}/test-data/Resources, which every
# test binary knows as TEST_TABLES_DIR. tests/data/typed-tables/AllTypes.csv uses every
# type word; its classes are generated into test_game_tables.
file(GLOB test_table_sheets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/data/tables/*.csv)
set(test_tables_dir ${CMAKE_BINARY_DIR}/test-data/Resources)
set(test_tables_stamp ${CMAKE_BINARY_DIR}/test-data/tables.stamp)
add_custom_command(
  OUTPUT ${test_tables_stamp}
  COMMAND tablegen --assets ${test_tables_dir} --stamp ${test_tables_stamp} ${test_table_sheets}
  DEPENDS tablegen ${test_table_sheets}
  COMMENT "Packing the test tables"
  VERBATIM)

set(typed_code_dir ${CMAKE_BINARY_DIR}/generated-tests)
set(typed_sheet ${PROJECT_SOURCE_DIR}/tests/data/typed-tables/AllTypes.csv)
set(typed_outputs ${typed_code_dir}/testtables/AllTypes.h ${typed_code_dir}/testtables/AllTypes.cpp
                  ${typed_code_dir}/testtables/ExcelTables.h)
add_custom_command(
  OUTPUT ${typed_outputs} ${typed_code_dir}/typed.stamp
  COMMAND tablegen --code ${typed_code_dir} --folder testtables --assets ${test_tables_dir}
          --stamp ${typed_code_dir}/typed.stamp ${typed_sheet}
  DEPENDS tablegen ${typed_sheet}
  COMMENT "Generating the test table classes"
  VERBATIM)

add_custom_target(test_tables DEPENDS ${test_tables_stamp} ${typed_code_dir}/typed.stamp)
add_dependencies(test_support test_tables)
target_compile_definitions(test_support PUBLIC TEST_TABLES_DIR="${test_tables_dir}")

if(TARGET test_game_tables)
  target_sources(test_game_tables PRIVATE ${typed_outputs})
  target_include_directories(test_game_tables PRIVATE ${typed_code_dir})
  target_link_libraries(test_game_tables PRIVATE tablegen_lib)
  target_compile_definitions(test_game_tables PRIVATE TABLEGEN_EXE="$<TARGET_FILE:tablegen>"
                             BUILT_RESOURCES_DIR="${CMAKE_BINARY_DIR}/data/Resources")
  add_dependencies(test_game_tables tablegen)
endif()
