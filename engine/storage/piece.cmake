# The preference store is an SQLite database.
target_link_libraries(${piece_target} PUBLIC SQLite::SQLite3)
