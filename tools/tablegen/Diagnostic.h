#pragma once
// What the table generator reports: errors fail the build, warnings are printed.
// Rows and columns count from 1 as a spreadsheet shows them; 0 means "the whole file".
#include <string>
#include <vector>

namespace tablegen {

struct Diagnostic {
    std::string file;
    int row = 0;
    int column = 0;
    std::string message;
    bool warning = false;

    // "file:row:column: error: message", the form editors and build logs link to.
    std::string Text() const;
};

using Diagnostics = std::vector<Diagnostic>;

inline bool HasErrors(const Diagnostics& diags) {
    for (const auto& d : diags)
        if (!d.warning) return true;
    return false;
}

}  // namespace tablegen
