# Lines may be logged from any thread; the log holds a mutex.
target_link_libraries(${piece_target} PUBLIC Threads::Threads)
