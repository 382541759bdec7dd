# Runs from a build tree read the stand-ins' settings from the source tree when the
# packaged data folder has no copy of them.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OutsideServices.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS GAME_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")

# The debug options and the SDK test screen exist only in builds configured with
# GAME_DEBUG_OPTIONS=ON; their sources compile to nothing otherwise.
if(GAME_DEBUG_OPTIONS)
  target_compile_definitions(game_lib PUBLIC GAME_DEBUG_OPTIONS=1)
endif()
