# HTTP over libcurl and the digests over OpenSSL; only engine/net includes them.
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
target_link_libraries(engine PRIVATE CURL::libcurl OpenSSL::Crypto)
