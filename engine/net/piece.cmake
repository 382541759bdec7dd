# HTTP over libcurl and the digests over OpenSSL; only engine/net includes them.
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
target_link_libraries(${piece_target} PRIVATE CURL::libcurl OpenSSL::Crypto)
