/*
 * Compares the folders that code really includes with the folders two README blocks allow.
 * ReadLayers turns each block into entries of one shared Layers, and Check follows those entries
 * to find what a folder may reach, then tests the includes that ReadIncludes collects. FolderOf
 * cuts file paths down to the same "root/name" form that the declarations use as keys, so the two
 * sides can be looked up in each other. Findings are gathered as text and the run goes on, so
 * later steps have to cope with undeclared folders and cycles already reported.
 */
#include "tools/layers/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layers {

namespace {

// Dropping the carriage return lets a README with Windows line ends match the fence lines exactly.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A slash does not pass, so a declared layer is a folder directly under its root, not a nested
// one.
bool IsName(const std::string& s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// "app" has no slash: find gives npos and substr returns the whole string.
std::string RootOf(const std::string& folder) {
    return folder.substr(0, folder.find('/'));
}

// The folders `from` may include, itself included.
std::set<std::string> Reach(const Layers& l, const std::string& from) {
    // With a naming b and b naming c, a reaches a, b and c. A folder is queued only when it is new
    // to `seen`, so the walk ends even if the declared graph has a cycle.
    std::set<std::string> seen{from};
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
        std::string f = todo.back();
        todo.pop_back();
        auto it = l.direct.find(f);
        // An undeclared folder has no line to follow, but it stays in the result.
        if (it == l.direct.end()) continue;
        for (const std::string& d : it->second)
            if (seen.insert(d).second) todo.push_back(d);
    }
    return seen;
}

// A cycle of the graph as "a -> b -> a", or empty.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
    // A folder not met yet reads as 0, because operator[] creates the entry.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& n) {
        state[n] = 1;
        path.push_back(n);
        auto it = graph.find(n);
        if (it != graph.end())
            for (const std::string& m : it->second) {
                // Meeting a node that is still on the path closes a cycle. The report starts at
                // that node, not at the start of the path: with a -> b, b -> c and c -> b, the
                // path is a, b, c and the text is "b -> c -> b".
                if (state[m] == 1) {
                    auto start = std::find(path.begin(), path.end(), m);
                    for (auto p = start; p != path.end(); ++p) found += *p + " -> ";
                    found += m;
                    return true;
                }
                if (state[m] == 0 && visit(m)) return true;
            }
        path.pop_back();
        state[n] = 2;
        return false;
    };
    for (const auto& [n, _] : graph)
        if (state[n] == 0 && visit(n)) return found;
    return "";
}

struct Include {
    std::string file;  // project path of the including file
    int line = 0;
    std::string target;  // the included project path
};

std::vector<Include> ReadIncludes(const fs::path& root) {
    // Angle brackets do not match, nor does a line commented out with //, since only blanks may
    // stand before the #. Group 1 is the path.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    for (const char* top : {"engine", "game", "app"}) {
        fs::path dir = root / top;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            const fs::path& p = it->path();
            std::string ext = p.extension().string();
            if (it->is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".inc"))
                files.push_back(p);
        }
        // Directory order is unspecified; sorting keeps the messages in the same order from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const fs::path& p : files) {
            std::ifstream in(p);
            std::string text;
            int n = 0;
            std::smatch m;
            while (std::getline(in, text)) {
                ++n;
                // generic_string gives forward slashes on every platform, and FolderOf splits on
                // those.
                if (std::regex_search(text, m, kInclude))
                    out.push_back({fs::relative(p, root).generic_string(), n, m[1].str()});
            }
        }
    }
    return out;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    size_t slash = path.find('/');
    // An include without a slash, such as a file beside its includer, has no folder, and Check
    // passes over it.
    if (slash == std::string::npos) return "";
    std::string root = path.substr(0, slash);
    // All of app/ counts as one folder, however deep the file lies.
    if (root == "app") return "app";
    if (root != "engine" && root != "game") return "";
    size_t next = path.find('/', slash + 1);
    if (next == std::string::npos) return "";  // a file at the root, such as game/README.md
    return path.substr(0, next);
}

void ReadLayers(const std::string& readme, const std::string& root, Layers& out,
                std::vector<std::string>& problems) {
    std::ifstream in(readme);
    if (!in) {
        problems.push_back(readme + ": cannot be read; it declares the layers of " + root + "/");
        return;
    }
    const std::string name = root + "/README.md";
    std::string text;
    int n = 0;
    bool inBlock = false, sawBlock = false;
    while (std::getline(in, text)) {
        ++n;
        std::string t = Trim(text);
        // Text outside a block is skipped. A README may hold several blocks, and their lines add
        // up.
        if (!inBlock) {
            if (t == "```layers") inBlock = sawBlock = true;
            continue;
        }
        if (t == "```") {
            inBlock = false;
            continue;
        }
        if (t.empty()) continue;
        const std::string at = name + ":" + std::to_string(n);
        size_t colon = t.find(':');
        std::string folder = Trim(t.substr(0, colon));
        if (colon == std::string::npos || !IsName(folder)) {
            problems.push_back(at + ": expected \"folder: folders it may include\", got \"" + t +
                               "\"");
            continue;
        }
        const std::string key = root + "/" + folder;
        // The first declaration stands; the folders on the second line are dropped.
        if (out.where.count(key)) {
            problems.push_back(at + ": " + key + " is declared twice (first at " + out.where[key] +
                               ")");
            continue;
        }
        out.where[key] = at;
        // Creates the entry even when nothing follows the colon, so such a folder counts as
        // declared and may include only itself within its root.
        std::vector<std::string>& deps = out.direct[key];
        std::istringstream words(t.substr(colon + 1));
        std::string w;
        while (words >> w) {
            if (!IsName(w)) {
                problems.push_back(at + ": \"" + w + "\" is not a folder name");
                continue;
            }
            // The root is put in front, so a line can only name folders of its own root: in
            // game/README.md, "data: services" becomes game/data -> game/services.
            deps.push_back(root + "/" + w);
        }
    }
    if (!sawBlock) problems.push_back(name + ": no ```layers block");
}

std::vector<std::string> Check(const std::string& projectRoot) {
    std::vector<std::string> problems;
    const fs::path root(projectRoot);
    Layers l;
    ReadLayers((root / "engine/README.md").string(), "engine", l, problems);
    ReadLayers((root / "game/README.md").string(), "game", l, problems);

    std::map<std::string, std::set<std::string>> declared;
    for (const auto& [folder, deps] : l.direct) {
        declared[folder];
        for (const std::string& d : deps) {
            if (!l.direct.count(d))
                problems.push_back(l.where[folder] + ": " + folder + " names " + d +
                                   ", which is not declared");
            declared[folder].insert(d);
        }
    }
    if (std::string cycle = FindCycle(declared); !cycle.empty())
        problems.push_back("the declared layers have a cycle: " + cycle);

    // Every folder that holds code must be declared.
    for (const char* top : {"engine", "game"}) {
        std::error_code ec;
        // With the error code, a missing folder gives no entries instead of throwing.
        for (const auto& e : fs::directory_iterator(root / top, ec)) {
            if (!e.is_directory()) continue;
            std::string folder = std::string(top) + "/" + e.path().filename().string();
            bool hasCode = false;
            for (auto it = fs::recursive_directory_iterator(e.path(), ec);
                 it != fs::recursive_directory_iterator(); it.increment(ec)) {
                std::string ext = it->path().extension().string();
                if (ext == ".h" || ext == ".cpp") {
                    hasCode = true;
                    break;
                }
            }
            if (hasCode && !l.direct.count(folder))
                problems.push_back(folder + " holds code but is not declared in " + top +
                                   "/README.md's layers");
        }
    }

    std::map<std::string, std::set<std::string>> reach;
    std::map<std::string, std::set<std::string>> actual;
    for (const Include& inc : ReadIncludes(root)) {
        const std::string from = FolderOf(inc.file);
        const std::string to = FolderOf(inc.target);
        if (from.empty() || to.empty() || from == to) continue;
        // Recorded before the rules are applied, so the cycle check at the end also sees includes
        // between engine/ and game/ and those reported as forbidden.
        actual[from].insert(to);
        const std::string fromRoot = RootOf(from), toRoot = RootOf(to);
        const std::string at =
            inc.file + ":" + std::to_string(inc.line) + ": includes " + inc.target;
        if (fromRoot == "app") continue;
        if (toRoot == "app" || (fromRoot == "engine" && toRoot == "game")) {
            problems.push_back(at + ": " + fromRoot + "/ may not include " + toRoot + "/");
            continue;
        }
        if (fromRoot != toRoot) continue;                            // game/ on engine/
        if (!l.direct.count(from) || !l.direct.count(to)) continue;  // reported above
        // Worked out once for each folder, at the first include that needs it.
        if (!reach.count(from)) reach[from] = Reach(l, from);
        if (!reach[from].count(to)) {
            // The message lists the folders named on the line, not those reached through them.
            std::string allowed;
            for (const std::string& d : l.direct[from]) allowed += (allowed.empty() ? "" : " ") + d;
            problems.push_back(at + ": " + from + " may not include " + to + " (" + l.where[from] +
                               " allows " + (allowed.empty() ? "nothing" : allowed) + ")");
        }
    }
    if (std::string cycle = FindCycle(actual); !cycle.empty())
        problems.push_back("the includes between folders have a cycle: " + cycle);
    return problems;
}

}  // namespace layers
