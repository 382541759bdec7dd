target_link_libraries(test_tools_templatefmt PRIVATE templatefmt_lib)
target_compile_definitions(test_tools_templatefmt PRIVATE
                           CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
