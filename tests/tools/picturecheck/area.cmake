if(TARGET test_tools_picturecheck)
  target_link_libraries(test_tools_picturecheck PRIVATE picturecheck_lib)
endif()
