// Prints one string value of a game's preference store, read the way the game reads it, or
// stores one before a road plays (a returning player's state):
//   prefs_value DATA/prefs.db KEY
//   prefs_value DATA/prefs.db KEY --set VALUE
// Exit 0 with the value on stdout (or stored), 3 when the key is not there, 2 on bad
// arguments or a store that cannot be written.
#include <iostream>
#include <string>

#include "engine/storage/Prefs.h"

int main(int argc, char** argv) {
    const bool set = argc == 5 && std::string(argv[3]) == "--set";
    if (argc != 3 && !set) {
        std::cerr << "usage: prefs_value STORE KEY [--set VALUE]\n";
        return 2;
    }
    auto prefs = eng::Prefs::Open(argv[1]);
    if (set) {
        if (!prefs) return 2;
        prefs->SetString(argv[2], argv[4]);
        prefs->Commit();
        return 0;
    }
    if (!prefs || !prefs->HasKey(argv[2])) return 3;
    std::cout << prefs->GetString(argv[2]) << "\n";
    return 0;
}
