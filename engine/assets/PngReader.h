#pragma once
// Our PNG reader, for start-up speed: 8 bits a channel, not interlaced, any colour type,
// read straight into an RGBA32 texture. The bands our writer deflates apart (it lists them
// in a private "baND" chunk) are inflated on several cores. A file it does not take whole
// (another bit depth, interlacing, a damaged or unusual stream) is left to the library
// reader, whose verdict then stands.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/assets/Asset.h"

namespace eng {

// The picture, or nothing when the file is not one this reader takes (any bytes may come).
std::shared_ptr<Texture> ReadPng(const uint8_t* data, size_t size);

}  // namespace eng
