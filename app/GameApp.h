#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/core/World.h"

// Builds the world for a run from the options and drives its frames.
class GameApp {
public:
    // Why the options cannot start a run (the packaged data folder is missing), or empty.
    static std::string CheckOptions(const AppOptions& options);

    explicit GameApp(AppOptions options);
    ~GameApp();
    // Returns the process exit code.
    int Run();
    eng::World& world() { return *world_; }
    bool headless() const { return headless_; }

private:
    AppOptions options_;
    bool headless_ = false;
    std::unique_ptr<eng::World> world_;
};
