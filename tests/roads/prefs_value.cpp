// Reads or sets one string value of a game's preference store, the way the game does:
//   prefs_value DATA/prefs.db KEY          prints the value
//   prefs_value DATA/prefs.db KEY VALUE    stores VALUE under KEY (a road's starting state)
// Exit 0 on success (the value on stdout when reading), 3 when the key is not there, 2 on
// bad arguments, 1 when the store cannot be written.
#include <iostream>

#include "engine/storage/Prefs.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: prefs_value STORE KEY [VALUE]\n";
        return 2;
    }
    auto prefs = eng::Prefs::Open(argv[1]);
    if (argc == 4) {
        if (!prefs) return 1;
        prefs->SetString(argv[2], argv[3]);
        return prefs->Commit() ? 0 : 1;
    }
    if (!prefs || !prefs->HasKey(argv[2])) return 3;
    std::cout << prefs->GetString(argv[2]) << "\n";
    return 0;
}
