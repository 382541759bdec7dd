# Every piece reads and writes JSON through nlohmann-json and may start threads.
target_link_libraries(${piece_target} PUBLIC nlohmann_json::nlohmann_json Threads::Threads)
