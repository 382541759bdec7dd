#pragma once
// Checks the include lines of engine/, game/ and app/ against the layers their READMEs
// declare. Each of engine/README.md and game/README.md holds one fenced block whose info
// string is "layers", one folder a line:
//
//     data: services tables resources
//
// A folder may include itself, the folders it names and everything those may include.
// game/ may include any engine/ folder; app/ may include anything; engine/ never includes
// game/ or app/, nor game/ app/. The declared graph must have no cycle.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Layers {
    // "engine/core" -> {"engine/log", "engine/storage"}: the folders named on its line.
    std::map<std::string, std::vector<std::string>> direct;
    // The line each folder was declared on ("engine/README.md:12"), for messages.
    std::map<std::string, std::string> where;
};

// Reads the "layers" block of `readme` (a path) for the root "engine" or "game". Problems
// (no block, a line that does not parse, a folder named twice) go to `problems`.
void ReadLayers(const std::string& readme, const std::string& root, Layers& out,
                std::vector<std::string>& problems);

// The folder of a project path: "game/data/X.h" -> "game/data", "app/main.cpp" -> "app";
// empty for paths outside engine/, game/ and app/.
std::string FolderOf(const std::string& path);

// Every problem of the tree at `projectRoot`, each naming the files or README lines at
// fault; empty when the layers hold.
std::vector<std::string> Check(const std::string& projectRoot);

}  // namespace layers
