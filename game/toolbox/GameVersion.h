#pragma once
// The version the game shows and compares with the store's.
namespace GameVersion {
const char* Text();
int Code();
}  // namespace GameVersion
