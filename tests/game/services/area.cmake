# The game executable's start-up: a headless run leaves the stand-ins' call log, whose
# first lines must be the outside services' start-up in its order.
add_test(NAME SDKStartupHeadlessLog
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:game>
          -DDATA=${CMAKE_CURRENT_BINARY_DIR}/sdk-startup-data
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckStartupLog.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(SDKStartupHeadlessLog PROPERTIES TIMEOUT 120)

# The rate-us and feedback screen tests read the packed content of this build tree.
if(TARGET test_game_services)
  add_dependencies(test_game_services packaged_data)
  target_compile_definitions(test_game_services PRIVATE PACKAGED_DATA_DIR="${CMAKE_BINARY_DIR}/data")
endif()
