/*
 * Turns a text script into steps and plays them against a running world, reporting the first step
 * that fails. RunScriptFile reads the whole text, Parse turns it into a list of steps, and only
 * then does Run hand them one by one to RunStep, so a syntax error on the last line means that no
 * step is played. Steps act on the live scene through Require or FindPath, and most of those that
 * change something run frames afterwards so that the scene can react. A failure travels back as a
 * false return with its reason in `why`, which Run joins with the step's line and text. The
 * world's quit request is the shared stop signal: both the frame loop and the step loop watch it.
 */
#include "app/ScriptPlayer.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Presenter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"

namespace {

// Also cuts '\r', because getline splits at '\n' only and a script with CRLF line ends would
// otherwise keep it in its last word. A string of blanks alone gives an empty one.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The next word of `rest` (cut from it), and whether there was one.
bool NextWord(std::string& rest, std::string& word) {
    // On false `word` keeps its old value, and an opening quote without a closing one counts as no
    // word, so the caller reports the step as incomplete. For `"Item (3)/btn" 10 0` the word is
    // Item (3)/btn and ` 10 0` stays in `rest` for the next call.
    rest = Trim(rest);
    if (rest.empty()) return false;
    // A path with spaces ("TypeItem (3)") is written in double quotes.
    if (rest.front() == '"') {
        const size_t close = rest.find('"', 1);
        if (close == std::string::npos) return false;
        word = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        return true;
    }
    size_t end = rest.find_first_of(" \t");
    word = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end);
    return true;
}

// The whole word must be a number: "12px" stops strtof at 'p' and is refused. Infinities, NaN and
// values too large for a float, such as 1e50, fail the finite check. `out` is written only on
// success.
bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Builds the path from the object up to its root by putting each parent's name in front, giving
// the same form that FindPath reads. A null object gives an empty path.
std::string PathOf(eng::GameObject* object) {
    std::string path;
    for (eng::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Decides whether a raycast hit counts as hitting the target, by walking up from each of the two.
// A label inside a button passes for the button, and so does a panel around the target; a sibling
// drawn over it has neither relation and counts as a cover. Both pointers must be non-null.
bool IsRelated(eng::GameObject* hit, eng::GameObject* target) {
    for (eng::Transform* t = hit->transform(); t; t = t->parent())
        if (t == target->transform()) return true;  // the target or one of its children
    for (eng::Transform* t = target->transform(); t; t = t->parent())
        if (t == hit->transform()) return true;  // a parent that takes the target's input
    return false;
}

// The most frames one step may run (about two days of play at 60 frames a second).
constexpr long long kMaxStepFrames = 10000000;
// A script is a short text; anything longer is no script (and an endless file is read
// no further than this).
constexpr size_t kMaxScriptBytes = 1 << 20;

// A screenshot name stays inside the screenshot folder and is all of the file name: no
// control character (a NUL would end the name before ".png").
bool IsPlainName(const std::string& name) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter such as 0xC3 would be
    // negative there, fall below 0x20 and be refused as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

// `line`, `step` and `why` are read only for a failure; Run leaves them at their defaults when the
// steps pass.
std::string ScriptResult::Message(const std::string& file) const {
    if (ok) return file + ": all steps passed";
    return file + ":" + std::to_string(line) + ": " + step + ": " + why;
}

// Works line by line and stops at the first bad one, so the caller gets either the complete list
// or none of it. A text with no steps gives an empty list, which is still a value and not an
// error.
std::optional<std::vector<ScriptStep>> ScriptPlayer::Parse(const std::string& text,
                                                           std::string& error) {
    std::vector<ScriptStep> steps;
    // A byte-order mark (some editors write one) is not part of the first step.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches the one an
        // editor shows.
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        ScriptStep step;
        step.line = lineNo;
        step.text = line;
        std::string rest = line, word, a, b;
        // The result can be ignored: if the line starts with an unclosed quote, `word` stays empty
        // and the line ends as an unknown step.
        NextWord(rest, word);
        auto fail = [&](const std::string& why) {
            error = std::to_string(lineNo) + ": " + line + ": " + why;
            return std::nullopt;
        };
        auto needPath = [&]() { return NextWord(rest, step.path); };
        if (word == "tap" || word == "expect-visible" || word == "expect-hidden" ||
            word == "expect-missing") {
            step.kind = word == "tap"              ? ScriptStep::Kind::Tap
                        : word == "expect-visible" ? ScriptStep::Kind::ExpectVisible
                        : word == "expect-hidden"  ? ScriptStep::Kind::ExpectHidden
                                                   : ScriptStep::Kind::ExpectMissing;
            if (!needPath()) return fail("needs a scene path");
        } else if (word == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            // The order of the conditions is the order of the words: each NextWord cuts its word
            // from `rest`, so the path must be taken before the two distances. Negative distances
            // are accepted.
            if (!needPath() || !NextWord(rest, a) || !NextWord(rest, b) ||
                !ParseFloat(a, step.dx) || !ParseFloat(b, step.dy))
                return fail("needs a scene path and two distances");
        } else if (word == "type" || word == "expect-text") {
            step.kind = word == "type" ? ScriptStep::Kind::Type : ScriptStep::Kind::ExpectText;
            if (!needPath()) return fail("needs a scene path and a text");
            // The text is the remainder of the line, not one word, so inner spaces and quotes are
            // kept: `expect-text A/b two words` compares with "two words". `rest` is then cleared,
            // or the check for leftover words below would refuse the step. An empty text is
            // allowed for expect-text, where it means that the object shows none.
            step.argument = Trim(rest);
            rest.clear();
            if (step.kind == ScriptStep::Kind::Type && step.argument.empty())
                return fail("needs a text to type");
        } else if (word == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            if (!NextWord(rest, a) || !ParseFloat(a, step.seconds) || step.seconds < 0)
                return fail("needs a number of seconds");
        } else if (word == "frames") {
            step.kind = ScriptStep::Kind::Frames;
            char* end = nullptr;
            if (!NextWord(rest, a)) return fail("needs a number of frames");
            // strtol clamps a number too large for long to its limits, which lie outside the
            // accepted range, so overflow is refused too. The upper bound also makes the cast to
            // int lossless.
            long n = std::strtol(a.c_str(), &end, 10);
            if (*end != '\0' || n < 0 || n > kMaxStepFrames)
                return fail("needs a number of frames");
            step.frames = static_cast<int>(n);
        } else if (word == "focus") {
            if (!NextWord(rest, a) || (a != "out" && a != "in"))
                return fail("is 'focus out' or 'focus in'");
            step.kind = a == "out" ? ScriptStep::Kind::FocusOut : ScriptStep::Kind::FocusIn;
        } else if (word == "screenshot") {
            step.kind = ScriptStep::Kind::Screenshot;
            if (!NextWord(rest, step.argument) || !IsPlainName(step.argument))
                return fail("needs a file name without folders");
        } else if (word == "quit") {
            step.kind = ScriptStep::Kind::Quit;
        } else {
            return fail("unknown step '" + word + "'");
        }
        // Catches a path with spaces written without quotes: `tap Item (3)` takes Item as the path
        // and is refused for the leftover "(3)" instead of tapping another object.
        if (!Trim(rest).empty()) return fail("unexpected '" + Trim(rest) + "'");
        steps.push_back(std::move(step));
    }
    return steps;
}

// Keeps a reference to the world, which must outlive the player.
ScriptPlayer::ScriptPlayer(eng::World& world, Options options)
    : world_(world), options_(std::move(options)) {}

// Matches the first part of the path against the root names and leaves the rest to
// Transform::Find. Roots may share a name: when one lacks the child, the search goes on to the
// next. A root that is being destroyed is passed over, so it already counts as missing.
eng::GameObject* ScriptPlayer::FindPath(eng::World& world, const std::string& path) {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (eng::GameObject* root : world.RootObjects()) {
        if (root->IsDestroying() || root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (eng::Transform* t = root->transform()->Find(path.substr(slash + 1)))
            return t->gameObject();
    }
    return nullptr;
}

// Takes the midpoint of two opposite corners, so the result is the centre wherever the pivot sits.
// World x and y are used as screen coordinates unchanged.
eng::Vec2 ScriptPlayer::ScreenPositionOf(eng::GameObject& object) {
    if (auto* rect = dynamic_cast<eng::RectTransform*>(object.transform())) {
        auto c = rect->GetWorldCorners();
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
    eng::Vec3 p = object.transform()->position();
    return {p.x, p.y};
}

// Ends early once the app asks to quit, so a long wait doesn't keep stepping a world that is done.
void ScriptPlayer::Frames(int n) {
    for (int i = 0; i < n && !world_.app().quitRequested; ++i) world_.Step(options_.frameSeconds);
}

// Looks up a step's object and fills `why` when it can't be used. With `mustBeVisible` an object
// that is inactive, itself or through a parent, is refused as well; without it the caller gets
// hidden objects too.
eng::GameObject* ScriptPlayer::Require(const std::string& path, bool mustBeVisible,
                                       std::string& why) {
    eng::GameObject* object = FindPath(world_, path);
    if (!object) {
        why = "no object at " + path;
        return nullptr;
    }
    if (mustBeVisible && !object->activeInHierarchy()) {
        why = path + " is hidden";
        return nullptr;
    }
    return object;
}

// Plays one step; on false `why` holds the reason. Input steps check first that a player could do
// the same, so a hidden or covered object fails the step instead of being driven directly.
bool ScriptPlayer::RunStep(const ScriptStep& step, std::string& why) {
    using K = ScriptStep::Kind;
    switch (step.kind) {
        case K::Tap:
        case K::Drag: {
            eng::GameObject* object = Require(step.path, true, why);
            if (!object) return false;
            // Place the canvases as they are now, not as the last frame left them.
            if (eng::UiSystem* ui = eng::UiSystem::Current()) ui->RunFramePass();
            eng::Vec2 at = ScreenPositionOf(*object);
            eng::EventSystem* events = eng::EventSystem::current();
            auto hits = events->RaycastAll(at);
            if (hits.empty() || !hits.front().isValid()) {
                why = "nothing takes input at the centre of " + step.path;
                return false;
            }
            eng::GameObject* top = hits.front().gameObject.get();
            // Only the front hit is judged, since that is the one in the way of the pointer. The
            // message names its full path, which tells the script's writer what covers the target.
            if (!IsRelated(top, object)) {
                why = step.path + " is covered by " + PathOf(top);
                return false;
            }
            // Press, moves and release share pointer 0 and are each followed by a frame, so the
            // scene sees them as separate moments. A tap takes 2 frames and a drag 7.
            events->PointerDown(0, at);
            Frames(1);
            eng::Vec2 end = at;
            if (step.kind == K::Drag) {
                constexpr int kMoves = 5;
                // The distance is covered in equal parts, each measured from the start point so
                // that rounding doesn't add up: a DX of 100 moves to 20, 40, 60, 80 and 100. `end`
                // keeps the last point for the release.
                for (int i = 1; i <= kMoves; ++i) {
                    float f = static_cast<float>(i) / kMoves;
                    end = {at.x + step.dx * f, at.y + step.dy * f};
                    events->PointerMove(0, end);
                    Frames(1);
                }
            }
            events->PointerUp(0, end);
            Frames(1);
            return true;
        }
        case K::Type: {
            eng::GameObject* object = Require(step.path, true, why);
            if (!object) return false;
            auto* field = object->GetComponent<eng::InputField>();
            if (!field) {
                why = step.path + " has no input field";
                return false;
            }
            field->ActivateInputField();
            // Activation can be refused, so focus is checked before any text is sent; otherwise
            // the step could pass without typing.
            if (!field->isFocused()) {
                why = step.path + " does not take input";
                return false;
            }
            field->ProcessEvent({eng::TextInputEvent::Kind::Text, step.argument});
            field->DeactivateInputField();
            Frames(1);
            return true;
        }
        case K::Wait: {
            // In double: a long wait counted in int would wrap and run no frame at all.
            double frames = std::ceil(step.seconds / options_.frameSeconds - 1e-6);
            // The small amount taken off above absorbs rounding: 0.1 as a float is slightly more
            // than 0.1, and at 60 frames a second it would round up to 7 frames instead of 6. The
            // negated comparison also refuses NaN, which a plain `>` would let through.
            if (!(frames <= static_cast<double>(kMaxStepFrames))) {
                why = "waits more frames than one step may run (" + std::to_string(kMaxStepFrames) +
                      ")";
                return false;
            }
            Frames(static_cast<int>(std::max(frames, 0.0)));
            return true;
        }
        case K::Frames:
            Frames(step.frames);
            return true;
        case K::FocusOut:
        case K::FocusIn:
            world_.SetFocus(step.kind == K::FocusIn);
            Frames(1);
            return true;
        case K::Screenshot: {
            eng::render::Presenter* presenter = eng::render::Presenter::Current();
            // Passes with a warning, so the same script can run where nothing is drawn.
            // `onScreenshot` is not called then, as no file was written.
            if (!presenter) {
                eng::Log::Warning("script: no renderer, so no screenshot " + step.argument);
                return true;
            }
            std::string file = options_.screenshotFolder + "/" + step.argument + ".png";
            if (!presenter->SaveScreenshot(file, why)) return false;
            if (options_.onScreenshot) options_.onScreenshot(file);
            return true;
        }
        case K::ExpectVisible:
            return Require(step.path, true, why) != nullptr;
        case K::ExpectHidden: {
            // A missing object is not a hidden one: a mistyped path must not pass.
            eng::GameObject* object = Require(step.path, false, why);
            if (!object) return false;
            if (object->activeInHierarchy()) {
                why = step.path + " is visible";
                return false;
            }
            return true;
        }
        // Uses FindPath and not Require, because here finding nothing is the success. An object
        // that is merely hidden still fails the step.
        case K::ExpectMissing:
            if (eng::GameObject* object = FindPath(world_, step.path)) {
                why = step.path + (object->activeInHierarchy() ? " is visible" : " is hidden");
                return false;
            }
            return true;
        case K::ExpectText: {
            eng::GameObject* object = Require(step.path, false, why);
            if (!object) return false;
            auto* text = object->GetComponent<eng::Text>();
            // The object's own text comes first; a button, for example, usually carries its
            // caption on a child. The comparison below is exact, and a hidden object can be
            // checked too.
            if (!text) text = object->GetComponentInChildren<eng::Text>(true);
            if (!text) {
                why = step.path + " has no text";
                return false;
            }
            if (text->text() != step.argument) {
                why = "the text is '" + text->text() + "'";
                return false;
            }
            return true;
        }
        case K::Quit:
            // Nothing to do here: Run looks at the kind afterwards and ends the script.
            return true;
    }
    // Each case above returns, so this is reached only by a value outside the enum.
    return true;
}

ScriptResult ScriptPlayer::Run(const std::vector<ScriptStep>& steps) {
    ScriptResult result;
    for (const ScriptStep& step : steps) {
        // When the game itself asks to quit, the remaining steps are skipped and the result stays
        // ok, with `quit` false; that flag is set by a quit step alone.
        if (world_.app().quitRequested) break;
        std::string why;
        if (!RunStep(step, why)) {
            result.ok = false;
            result.line = step.line;
            result.step = step.text;
            result.why = why;
            return result;
        }
        if (step.kind == ScriptStep::Kind::Quit) {
            result.quit = true;
            break;
        }
    }
    return result;
}

namespace {

// The script's text; false with the reason logged when it is no readable script file.
bool ReadScript(const std::string& file, std::string& text) {
    struct stat st {};
    // Folders are sorted out first because opening one as a stream can succeed on some systems and
    // fail only on reading. If stat itself fails, the open below reports it.
    if (::stat(file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        eng::Log::Error("script: " + file + " is a folder, not a script");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        eng::Log::Error("script: cannot read " + file);
        return false;
    }
    // Read in pieces up to the bound, so that an endless file (a device, a pipe) ends.
    char buf[64 * 1024];
    // The byte count decides, not the stream's state: the last, shorter piece sets the fail bit
    // but still carries data. A file of 100,000 bytes arrives as 65,536, then 34,464, then 0,
    // which ends the loop.
    while (in.read(buf, sizeof buf), in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            eng::Log::Error("script: " + file + " is longer than " +
                            std::to_string(kMaxScriptBytes) + " bytes, so no script");
            return false;
        }
    }
    // Reaching the end sets only the eof and fail bits; the bad bit means a real read error, so a
    // half-read script is not played.
    if (in.bad()) {
        eng::Log::Error("script: cannot read " + file);
        return false;
    }
    return true;
}

}  // namespace

int RunScriptFile(eng::World& world, const std::string& file, ScriptPlayer::Options options) {
    std::string text;
    if (!ReadScript(file, text)) return 2;
    std::string error;
    // `error` already starts with the line number, so putting the file name in front gives the
    // same "file:line: step: reason" form as a failed step.
    auto steps = ScriptPlayer::Parse(text, error);
    if (!steps) {
        eng::Log::Error("script: " + file + ":" + error);
        return 2;
    }
    ScriptResult result = ScriptPlayer(world, std::move(options)).Run(*steps);
    if (!result.ok) {
        eng::Log::Error("script failed: " + result.Message(file));
        return 1;
    }
    eng::Log::Info("script: " + result.Message(file));
    return 0;
}
