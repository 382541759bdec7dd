# Tests of the game scene boot on the packaged data folder the build makes from content/.
target_compile_definitions(test_game_frame PRIVATE PACKAGED_DATA_DIR="${CMAKE_BINARY_DIR}/data")
add_dependencies(test_game_frame packaged_data)
