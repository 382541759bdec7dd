if(TARGET test_tools_layers)
  target_link_libraries(test_tools_layers PRIVATE layercheck_lib)
  target_compile_definitions(test_tools_layers PRIVATE PROJECT_ROOT_DIR="${PROJECT_SOURCE_DIR}")
endif()
