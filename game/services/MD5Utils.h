#pragma once
#include <string>

class MD5Utils {
public:
    // MD5 of the text's UTF-8 bytes as 32 lowercase hexadecimal digits.
    static std::string GetMD5Hash(const std::string& text);
};
