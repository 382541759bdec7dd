if(TARGET test_tools_templatefmt)
  target_link_libraries(test_tools_templatefmt PRIVATE templatefmt_lib)
  target_compile_definitions(test_tools_templatefmt PRIVATE
                             CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
  # It loads every packed template, so every screen must be registered.
  target_link_libraries(test_tools_templatefmt PRIVATE game_lib)
  game_link_whole(test_tools_templatefmt game_lib)
endif()
