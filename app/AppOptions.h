#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a headless run without --frames or --script plays: ten seconds of game time.
inline constexpr int kDefaultHeadlessFrames = 600;

struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: a window runs until closed, a headless run kDefaultHeadlessFrames
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::optional<int64_t> startTimeUtc;  // seconds since 1970-01-01 UTC
    std::string packagedDir;
    bool dev = false;     // read loose content from the source tree
    std::string script;   // steps for a headless run, one a line
    std::string demo;     // "frame": a toast tip and the dialog over the booted scene (FrameDemo)
    std::string preview;  // a template to draw (app/Preview.h) instead of playing
    std::string screenshot;  // where --preview saves its picture
    bool help = false;
};

// Parses the command line; on a bad option returns nothing and fills `error`.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
// "2024-03-01T10:00:00", "2024-03-01 10:00:00" or "2024-03-01" (UTC; a trailing "Z" is allowed).
std::optional<int64_t> ParseUtcDateTime(const std::string& text);
// $XDG_DATA_HOME/velmora-dressup, else $HOME/.local/share/velmora-dressup.
std::string DefaultDataDir();
const char* AppUsage();
