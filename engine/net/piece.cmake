# HTTP over libcurl and the digests over OpenSSL; only engine/net includes them. libcurl is
# not linked: CurlHttpClient loads it on the first request, so only its headers are needed.
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
target_include_directories(${piece_target} PRIVATE ${CURL_INCLUDE_DIRS})
target_link_libraries(${piece_target} PRIVATE OpenSSL::Crypto ${CMAKE_DL_LIBS})
