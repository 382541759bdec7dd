# The packer refuses content the game could not read, naming the file: one small fixture
# per kind of fault, each packed alone. The real content/ packs clean as part of the build.
if(TARGET pack AND NOT GAME_SANITIZE STREQUAL "thread")
  foreach(fault unknown_component:BadComponent unknown_field:BadField wrong_kind:WrongKind
                out_of_range:OutOfRange bad_skeleton:BadSkeleton bad_controller:BadController)
    string(REPLACE ":" ";" parts ${fault})
    list(GET parts 0 dir)
    list(GET parts 1 file)
    add_test(NAME pack_refuses_${dir}
             COMMAND pack --content ${CMAKE_CURRENT_LIST_DIR}/${dir}
                     --out ${CMAKE_BINARY_DIR}/test-runs/pack/${dir})
    # Refused with the file named, and nothing written.
    set_tests_properties(pack_refuses_${dir} PROPERTIES
                         WILL_FAIL TRUE FAIL_REGULAR_EXPRESSION "pack: [0-9]+ assets")
    add_test(NAME pack_names_${dir}
             COMMAND pack --content ${CMAKE_CURRENT_LIST_DIR}/${dir}
                     --out ${CMAKE_BINARY_DIR}/test-runs/pack/${dir})
    set_tests_properties(pack_names_${dir} PROPERTIES
                         PASS_REGULAR_EXPRESSION "pack: error: [^\n]*${dir}/${file}\\.json")
  endforeach()
  add_test(NAME pack_takes_a_sound_template
           COMMAND pack --content ${CMAKE_CURRENT_LIST_DIR}/good
                   --out ${CMAKE_BINARY_DIR}/test-runs/pack/good)
endif()
