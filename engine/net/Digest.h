#pragma once
// Message digests.
#include <string>
#include <string_view>

namespace eng::net {

// MD5 (RFC 1321) of the bytes as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace eng::net
