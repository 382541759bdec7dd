# Whole runs of the game executable through the scripted player.
add_test(NAME game_script_boot
         COMMAND game --headless --seed 1 --start-time 2024-03-01T10:00:00
                 --data ${CMAKE_BINARY_DIR}/test-runs/boot
                 --script ${CMAKE_CURRENT_LIST_DIR}/../data/scripts/boot.txt)
# A failing expectation makes the run exit with 1, naming the step.
add_test(NAME game_script_fails
         COMMAND sh -c "\"$0\" --headless --seed 1 --data \"$1\" --script \"$2\" 2>&1 | tee /dev/stderr | grep -q 'fails.txt:2: expect-visible LoadCanvas/NoMask'; code=$?; \"$0\" --headless --seed 1 --data \"$1\" --script \"$2\" >/dev/null 2>&1; test $? -eq 1 && test $code -eq 0"
                 $<TARGET_FILE:game> ${CMAKE_BINARY_DIR}/test-runs/fails
                 ${CMAKE_CURRENT_LIST_DIR}/../data/scripts/fails.txt)
set_tests_properties(game_script_boot game_script_fails PROPERTIES TIMEOUT 120)


# A newcomer's first runs: each ends, says where its files are, fails loudly, repeats.
foreach(case default_frames no_frames script_says_where unwritable_screenshot demo_with_script
             missing_packaged same_seed_same_folder)
  add_test(NAME game_first_run_${case}
           COMMAND ${CMAKE_COMMAND} -DCASE=${case} -DGAME=$<TARGET_FILE:game>
                   -DDATA=${CMAKE_BINARY_DIR}/test-runs/first-run-${case}
                   -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/../data/scripts
                   -P ${CMAKE_CURRENT_LIST_DIR}/FirstRun.cmake)
  set_tests_properties(game_first_run_${case} PROPERTIES TIMEOUT 120)
endforeach()

# A damaged package ends the run with a message and exit 3.
add_test(NAME game_damaged_package
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/damaged-package.sh $<TARGET_FILE:game>
                 ${CMAKE_BINARY_DIR}/data ${CMAKE_BINARY_DIR}/test-runs/damaged)
set_tests_properties(game_damaged_package PROPERTIES TIMEOUT 120)
