#pragma once
// One gift waiting for the live stage's banner: who sent it, which gift, how many.
#include <string>

class GiftData {
public:
    std::string name;    // the sender's display name
    int headIconId = 0;  // the sender's avatar
    int id = 0;          // gift id 0 to 4 (0 the like)
    int count = 0;
    bool isPlayer = false;  // sent by the player, not a viewer
};
