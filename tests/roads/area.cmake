# The roads of the game: scripts of the scripted player on the game executable, with
# their screenshots under the build tree's test-runs/ (each compared with its reference
# in tests/pictures/roads/<case>/), and what they leave in the store.
add_executable(prefs_value ${CMAKE_CURRENT_LIST_DIR}/prefs_value.cpp)
target_link_libraries(prefs_value PRIVATE engine)
game_warnings(prefs_value)

foreach(case new_install focus_before_boot dress first_return returning duel photo live live_next)
  add_test(NAME game_road_${case}
           COMMAND ${CMAKE_COMMAND} -DCASE=${case} -DGAME=$<TARGET_FILE:game>
                   -DPREFS_VALUE=$<TARGET_FILE:prefs_value>
                   -DPICTURECHECK=$<TARGET_FILE:picturecheck>
                   -DPICTURES=${PROJECT_SOURCE_DIR}/tests/pictures/roads/${case}
                   -DDATA=${CMAKE_BINARY_DIR}/test-runs/road-${case}
                   -DROADS=${CMAKE_CURRENT_LIST_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/Roads.cmake)
  set_tests_properties(game_road_${case} PROPERTIES TIMEOUT 120)
endforeach()
