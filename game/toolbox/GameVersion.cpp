/*
 * Returns the version text and integer code, both fixed at compile time.
 */
#include "game/toolbox/GameVersion.h"

namespace GameVersion {
const char* Text() {
    return "1.0.0";
}
int Code() {
    return 1;
}
}  // namespace GameVersion
