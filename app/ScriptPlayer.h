#pragma once
// Plays a script of steps on a world's frames, for headless runs and tests:
//
//   tap UICanvas/StartPanel/startBtn     press and release at the object's centre
//   drag PATH DX DY                      press, move by (DX, DY) screen pixels, release
//   type PATH TEXT                       focus the input field, enter TEXT, end the edit
//   wait SECONDS | frames N              run frames of 1/60 s
//   focus out | focus in                 the app loses or regains focus
//   screenshot NAME                      the last frame as <folder>/NAME.png
//   expect-visible PATH | expect-hidden PATH   an object there, shown or hidden
//   expect-missing PATH                  no object there (closed and destroyed)
//   expect-text PATH TEXT                the object's text (its own or its first child's)
//   quit                                 stop here
//
// Blank lines and lines starting with '#' are skipped. PATH is a scene path from a root
// object ("UICanvas/StartPanel/startBtn"). The first failing step ends the run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

struct ScriptStep {
    enum class Kind {
        Tap,
        Drag,
        Type,
        Wait,
        Frames,
        FocusOut,
        FocusIn,
        Screenshot,
        ExpectVisible,
        ExpectHidden,
        ExpectMissing,
        ExpectText,
        Quit
    };
    int line = 0;
    std::string text;  // the line as written, for messages
    Kind kind = Kind::Quit;
    std::string path;
    std::string argument;  // TEXT or NAME
    float dx = 0, dy = 0;
    float seconds = 0;
    int frames = 0;
};

struct ScriptResult {
    bool ok = true;
    bool quit = false;  // a quit step ended the run
    int line = 0;       // of the failing step
    std::string step;   // its text
    std::string why;
    // "script.txt:4: expect-text UICanvas/x hello: ..." for a failure.
    std::string Message(const std::string& file) const;
};

class ScriptPlayer {
public:
    struct Options {
        double frameSeconds = 1.0 / 60.0;
        std::string screenshotFolder = ".";
        // Told the file of every screenshot written.
        std::function<void(const std::string& file)> onScreenshot;
    };

    // The steps, or none with `error` naming the line ("3: unknown step 'tapp'").
    static std::optional<std::vector<ScriptStep>> Parse(const std::string& text,
                                                        std::string& error);

    ScriptPlayer(eng::World& world, Options options);
    ScriptResult Run(const std::vector<ScriptStep>& steps);

    // The object at a scene path, active or not; null when there is none.
    static eng::GameObject* FindPath(eng::World& world, const std::string& path);
    // The screen position of an object's centre (its rectangle's, else its position).
    static eng::Vec2 ScreenPositionOf(eng::GameObject& object);

private:
    bool RunStep(const ScriptStep& step, std::string& why);
    void Frames(int n);
    eng::GameObject* Require(const std::string& path, bool mustBeVisible, std::string& why);

    eng::World& world_;
    Options options_;
};

// Reads the file and plays it; the exit code of the run (0 all steps passed, 1 a step
// failed, 2 the file cannot be read or parsed), with the failure logged as an error.
int RunScriptFile(eng::World& world, const std::string& file, ScriptPlayer::Options options);
