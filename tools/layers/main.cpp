// layercheck ROOT [--stamp FILE]: checks the include lines of ROOT's engine/, game/ and app/
// against the layers of engine/README.md and game/README.md; prints each problem and
// exits 1 when there is one. The stamp is written on success, for the build's rule.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/layers/LayerCheck.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--stamp")) {
        std::cerr << "usage: layercheck ROOT [--stamp FILE]\n";
        return 2;
    }
    auto problems = layers::Check(argv[1]);
    for (const std::string& p : problems) std::cerr << "layers: " << p << "\n";
    if (!problems.empty()) return 1;
    if (argc == 4) std::ofstream(argv[3]) << "ok\n";
    return 0;
}
