# SharedLibrary opens platform libraries at run time, SDL2 among them (Sdl.h: only its
# headers at build time). JsonText.h, the one way every piece
# above reads JSON, hands out nlohmann-json values.
target_link_libraries(${piece_target} PRIVATE ${CMAKE_DL_LIBS} PUBLIC nlohmann_json::nlohmann_json)
target_include_directories(${piece_target} PUBLIC ${SDL2_INCLUDE_DIRS})
