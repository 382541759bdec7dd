# SharedLibrary opens platform libraries at run time. JsonText.h, the one way every piece
# above reads JSON, hands out nlohmann-json values.
target_link_libraries(${piece_target} PRIVATE ${CMAKE_DL_LIBS} PUBLIC nlohmann_json::nlohmann_json)
