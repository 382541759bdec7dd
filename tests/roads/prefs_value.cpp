// Prints one string value of a game's preference store, read the way the game reads it:
//   prefs_value DATA/prefs.db KEY
// Exit 0 with the value on stdout, 3 when the key is not there, 2 on bad arguments.
#include <iostream>

#include "engine/storage/Prefs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: prefs_value STORE KEY\n";
        return 2;
    }
    auto prefs = eng::Prefs::Open(argv[1]);
    if (!prefs || !prefs->HasKey(argv[2])) return 3;
    std::cout << prefs->GetString(argv[2]) << "\n";
    return 0;
}
