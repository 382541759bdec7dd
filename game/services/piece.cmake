# Runs from a build tree read the stand-ins' settings from the source tree when the
# packaged data folder has no copy of them.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/OutsideServices.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS GAME_SOURCE_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")

