#include "game/services/MD5Utils.h"

#include "engine/net/Digest.h"

std::string MD5Utils::GetMD5Hash(const std::string& text) {
    return eng::net::Md5Hex(text);
}
