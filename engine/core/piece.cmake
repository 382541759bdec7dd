# SharedLibrary opens platform libraries at run time.
target_link_libraries(${piece_target} PRIVATE ${CMAKE_DL_LIBS})
