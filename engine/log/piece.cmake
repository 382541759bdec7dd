# Threads for every piece above: the log takes a lock from any thread, and the asset worker,
# the HTTP client and the rasterizer's bands start threads.
target_link_libraries(${piece_target} PUBLIC Threads::Threads)
