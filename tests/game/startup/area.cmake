# The start-up order is checked with a debug build's options first.
test_uses(test_game_startup game_debug)

# The game executable's start-up: a headless run leaves the stand-ins' call log, whose
# first lines must be the outside services' start-up in its order.
add_test(NAME SDKStartupHeadlessLog
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:game>
          -DDATA=${CMAKE_CURRENT_BINARY_DIR}/sdk-startup-data
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckStartupLog.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(SDKStartupHeadlessLog PROPERTIES TIMEOUT 120)
