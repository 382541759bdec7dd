#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/Preview.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseAppOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), AppUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(AppUsage(), stdout);
        return 0;
    }
    if (std::string refused = GameApp::CheckOptions(*options); !refused.empty()) {
        std::fprintf(stderr, "game: %s\n", refused.c_str());
        return 2;
    }
    // A damaged or incomplete package (a truncated manifest, a missing archive) surfaces as
    // an error the loaders throw: end the run with what was wrong, never with an abort.
    try {
        if (!options->preview.empty()) return RunPreview(std::move(*options));
        GameApp app(std::move(*options));
        return app.Run(/*endWorld=*/true);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: stopped: %s\n", e.what());
        return 3;
    }
}
