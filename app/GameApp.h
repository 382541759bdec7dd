#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/ErrorWatch.h"
#include "engine/core/World.h"

// Builds the world for a run from the options and drives its frames.
class GameApp {
public:
    // Why the options cannot start a run (the packaged data folder is missing), or empty.
    static std::string CheckOptions(const AppOptions& options);

    explicit GameApp(AppOptions options);
    ~GameApp();
    // Returns the process exit code. With `endWorld` the world is taken down before it
    // returns, while the last frame's picture is written (world() is gone then): the
    // process's own run, which has nothing to read back.
    int Run(bool endWorld = false);
    eng::World& world() { return *world_; }
    bool headless() const { return headless_; }

private:
    AppOptions options_;
    bool headless_ = false;
    // Made before the world and gone after it: the errors of the whole run, the store's
    // opening and the last commit at quit included, decide a headless run's exit code.
    ErrorWatch errors_;
    std::unique_ptr<eng::World> world_;
};
