/*
 * Gives the game's screens one shared helper that computes fly curves, swaps materials across node
 * trees, starts stock tweens and timers, and wraps platform calls and text conversions. The state
 * kept between calls is small: two cached assets and the set of granted permissions. Animation
 * helpers return at once and finish later in callbacks, which hold handles and test them before
 * touching a node that may have been destroyed meanwhile. A helper given a null node or text
 * returns early, and its done callback is then not run.
 */
#include "game/toolbox/Tools.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Clipboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/resources/EaseUse.h"
#include "game/resources/Loader.h"
#include "game/services/TimeUtils.h"
#include "game/tables/AutoBuildGMDataBase.h"
#include "game/time/Timer.h"

// ---- fly path and materials ----

std::vector<eng::Vec3> Tools::GetBezierPath(eng::Vec3 from, eng::Vec3 to, bool side) {
    // Both ends count among the 20 points, so the curve parameter advances by 1/19.
    constexpr int kPoints = 20;
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    // Ends that coincide in x and y would divide by zero below; the caller still gets a full list
    // of 20 points.
    if (dist < 0.00001f) return std::vector<eng::Vec3>(kPoints, from);
    const float s = side ? 1.0f : -1.0f;
    // (-dy, dx) / dist is the unit vector across the flight line, so the bow is 22% of the
    // distance. From (0, 0) to (1000, 0) with side true the offset is (0, 220) and the lift 280,
    // which puts p1 at (300, 500) and p2 at (700, 500). With side false they drop to y = 60.
    const eng::Vec3 offset = eng::Vec3(-dy / dist, dx / dist, 0) * (s * 0.22f * dist);
    // The minimum of 160 applies up to a distance of about 571, so short flights still arc
    // visibly.
    const float lift = std::max(160.0f, 0.28f * dist);
    const eng::Vec3 p1 = eng::Vec3(from.x + 0.3f * dx, from.y + 0.3f * dy + lift, from.z) + offset;
    const eng::Vec3 p2 = eng::Vec3(from.x + 0.7f * dx, from.y + 0.7f * dy + lift, from.z) + offset;
    std::vector<eng::Vec3> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i)
        points.push_back(eng::CubicBezier(static_cast<float>(i) / (kPoints - 1), from, p1, p2, to));
    // The ends exactly, whatever the rounding of the curve.
    points.front() = from;
    points.back() = to;
    return points;
}

std::shared_ptr<eng::Material> Tools::GetUIGray() {
    if (!uiGray_) {
        auto asset = Loader::LoadAsset<eng::MaterialAsset>(kUIGrayPath);
        // The cast gives null for a failed load as well as for an asset of another kind, and the
        // test above then tries again on the next call.
        uiGray_ = std::dynamic_pointer_cast<eng::Material>(asset);
    }
    return uiGray_;
}

// Walks the whole subtree, parent before children. A node without an image or text is passed over
// but its children are still visited; a node with both has just its image changed.
void Tools::ApplyMaterial(eng::GameObject* node, const std::shared_ptr<eng::Material>& material) {
    if (!node) return;
    if (auto* image = node->GetComponent<eng::Image>())
        image->SetMaterial(material);
    else if (auto* text = node->GetComponent<eng::Text>())
        text->SetMaterial(material);
    for (eng::Transform* child : node->transform()->children())
        ApplyMaterial(child->gameObject(), material);
}

void Tools::SetUIGray(eng::GameObject* node) {
    // While the grey material cannot be loaded this passes null, which acts exactly like
    // SetUIWhite.
    ApplyMaterial(node, GetUIGray());
}

void Tools::SetUIWhite(eng::GameObject* node) {
    // No earlier material is remembered, so this sets null instead of restoring what a graphic had
    // before it was greyed.
    ApplyMaterial(node, nullptr);
}

std::shared_ptr<eng::ShaderAsset> Tools::GetImageLine() {
    if (!imageLine_) imageLine_ = EaseUse::LoadShader(kImageLinePath);
    return imageLine_;
}

// ---- screen fitting ----

eng::Vec2 Tools::GetRealResolution() {
    auto& system = eng::platform::System();
    const int w = system.ScreenWidth();
    const int h = system.ScreenHeight();
    // One unusable side is enough to drop both numbers, so width and height come from the same
    // source.
    if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
    // The current resolution and the window are one size here.
    return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

void Tools::SetResolution(eng::RectTransform* rect) {
    if (!rect) return;
    const eng::Vec2 r = GetRealResolution();
    // Exact float comparison works here because both values are converted from whole pixel counts.
    if ((r.x == 640 && r.y == 960) || (r.x == 540 && r.y == 960)) {
        // The shift starts from the present position, so a second call on the same rectangle
        // lowers it by another 30.
        eng::Vec2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y - 30});
    }
}

// ---- stock animations ----

void Tools::PlayNormalPanelAni(eng::GameObject* root, std::function<void()> done) {
    if (!root) return;
    eng::Transform* bg = root->transform()->Find("bg");
    eng::Transform* mb = root->transform()->Find("mb");
    // Both children are required. This check comes before the blocker is switched on, so an early
    // return cannot leave it covering the panel.
    if (!bg || !mb) return;
    eng::Handle<eng::GameObject> blocker;
    if (eng::Transform* click = root->transform()->Find("clickmb")) {
        click->gameObject()->SetActive(true);
        blocker = click->gameObject();
    }
    auto* group = mb->gameObject()->GetComponent<eng::CanvasGroup>();
    if (group) group->SetAlpha(0);
    bg->SetLocalScale({0.5f, 0.5f, 0.5f});
    eng::Tweens::KillTarget(bg);
    if (group) eng::Tweens::KillTarget(group);
    eng::Tweens::Scale(bg, 1.2f, 0.25f).SetEase(eng::Ease::Linear);
    // The delay equals the first tween's length, so bg grows from 0.5 to 1.2 and then settles at
    // 1.0 after 0.35 s. The finish callback hangs on the 0.25 s fade and therefore runs before the
    // settling ends.
    eng::Tweens::Scale(bg, 1.0f, 0.1f).SetDelay(0.25f).SetEase(eng::Ease::Linear);
    auto finish = [blocker, done = std::move(done)] {
        if (blocker.IsAlive()) blocker->SetActive(false);
        if (done) done();
    };
    if (group) {
        eng::Tweens::Fade(group, 1, 0.25f).SetEase(eng::Ease::Linear).OnComplete(std::move(finish));
    } else {
        // A template without a canvas group on "mb": the pop still ends after the fade's time.
        eng::Tweens::Value<float>(
            0, 1, 0.25f, [](float) {}, mb)
            .SetEase(eng::Ease::Linear)
            .OnComplete(std::move(finish));
    }
}

void Tools::PlayNormalClickAni(eng::Transform* node, float baseScale, std::function<void()> done) {
    if (!node) return;
    eng::Tweens::KillTarget(node);
    // With baseScale 1 the node shrinks to 0.9, is back at 1 after 0.26 s, and then done runs.
    eng::Tweens::Scale(node, baseScale - 0.1f, 0.13f).SetEase(eng::Ease::Linear).SetUnscaled();
    eng::Handle<eng::Transform> handle = node;
    eng::Tweens::Scale(node, baseScale, 0.13f)
        .SetDelay(0.13f)
        .SetEase(eng::Ease::Linear)
        .SetUnscaled()
        .OnComplete([handle, done = std::move(done)] {
            if (handle.IsAlive()) eng::Tweens::KillTarget(handle.get());
            if (done) done();
        });
}

void Tools::PlayScoreTextAni(eng::Text* text, int from, int to, float interval, int steps) {
    // Fewer than two steps would make the divisor below zero or negative.
    if (!text || steps < 2) return;
    // Integer division leaves a remainder, which the final step adds. From 0 to 100 in 10 steps,
    // step is 11 and last is 1: nine ticks reach 99 and the tenth shows 100.
    const int step = (to - from) / (steps - 1);
    const int last = (to - from) - (steps - 1) * step;
    eng::Handle<eng::Text> handle = text;
    // A non-mutable lambda cannot change its captured copies, so the running total sits behind a
    // shared pointer.
    auto state = std::make_shared<std::pair<int, int>>(from, 0);  // current, tick count
    Timer::SetInterval(interval, Action::Lambda([handle, state, step, last, steps] {
                           ++state->second;
                           state->first += state->second < steps ? step : last;
                           if (handle.IsAlive()) handle->SetText(std::to_string(state->first));
                       }),
                       true, 10);
}

eng::Tween Tools::RollNumber(eng::Text* text, int from, int to, float seconds,
                             std::function<std::string(int)> formatter,
                             std::function<void()> done) {
    if (!text) return {};
    // Stops an earlier roll on the same text, or two tweens would write to it in turn.
    eng::Tweens::KillTarget(text);
    auto show = [formatter](eng::Text* t, int v) {
        t->SetText(formatter ? formatter(v) : std::to_string(v));
    };
    // Without a duration the final number appears immediately and done runs before this method
    // returns, so the caller does not hold a tween yet at that point.
    if (seconds <= 0) {
        show(text, to);
        if (done) done();
        return {};
    }
    // Replaces the old content now instead of at the tween's first update.
    show(text, from);
    eng::Handle<eng::Text> handle = text;
    // A double holds each 32-bit int exactly, while a float starts to skip whole numbers above
    // 16,777,216.
    return eng::Tweens::Value<double>(
               from, to, seconds,
               [handle, show](double v) {
                   if (handle.IsAlive()) show(handle.get(), static_cast<int>(std::nearbyint(v)));
               },
               text)
        .SetEase(eng::Ease::OutCubic)
        .OnComplete([handle, show, to, done = std::move(done)] {
            // Writes the target itself, so the last text does not depend on the rounding of the
            // curve.
            if (handle.IsAlive()) show(handle.get(), to);
            if (done) done();
        });
}

eng::Tween Tools::RepeatInterval(bool atOnce, int count, float interval, std::function<void()> step,
                                 std::function<void()> end) {
    // This call comes on top of the counted ones: count 3 with atOnce gives four steps, the first
    // before any waiting.
    if (atOnce && step) step();
    auto remaining = std::make_shared<int>(count);
    // The value stays at 0; the tween serves purely as a clock whose loops last one interval each.
    return eng::Tweens::Value<float>(0, 0, interval, [](float) {})
        .SetLoops(count)
        .SetEase(eng::Ease::Linear)
        .OnStepComplete([remaining, step = std::move(step), end = std::move(end)] {
            if (step) step();
            // The counter drops after the step, so end follows the last step in the same callback.
            if (--*remaining <= 0 && end) end();
        });
}

// ---- platform and small services ----

void Tools::OpenURL(const std::string& address) {
    if (eng::World* w = eng::World::Current()) w->app().OpenURL(address);
}

void Tools::OpenAppStore(const std::string&) {
    if (eng::World* w = eng::World::Current())
        w->app().OpenURL("market://details?id=" + w->app().identifier);
}

eng::platform::INativeBridge* Tools::GetActivity() {
    return &eng::platform::Native();
}

int Tools::GetAndroidVersion() {
    const std::string text = eng::platform::Native().GetBuildVersion();
    int version = 0;
    // Reads just the leading number: "13.0.1" gives 13, while text that starts with a letter gives
    // 0.
    if (std::sscanf(text.c_str(), "%d", &version) != 1) return 0;
    return version;
}

bool Tools::RequestAndroidPermission(const std::string& permission, int level) {
    // level is the highest version that still needs asking: with level 32, version 33 returns true
    // without a request. An unreadable version counts as 0 and so goes through the request.
    if (grantedPermissions.count(permission) || GetAndroidVersion() > level) return true;
    // The desktop has no permission dialog: asking grants it for next time.
    eng::Log::Info("Tools: asking for permission " + permission);
    grantedPermissions.insert(permission);
    return false;
}

bool Tools::GetAutoBuildGm() {
    eng::World* w = eng::World::Current();
    auto asset = w ? AutoBuildGMDataBase::Load(w->resources()) : nullptr;
    // A missing world ends here too, because asset is null in that case.
    if (!asset) throw std::runtime_error("不存在  AutoBuildGMDataBase.asset");
    return asset->isGM;
}

std::string Tools::GetTextForStreamingAssets(const std::string& path) {
    eng::World* w = eng::World::Current();
    // Two dots anywhere count, so a name such as "a..b.txt" is refused as well. A refused path
    // leaves the stream closed and ends in the error branch below.
    const bool climbs = path.find("..") != std::string::npos || path.empty() || path[0] == '/';
    std::ifstream in;
    if (w && !climbs) in.open(w->app().packagedDataPath + "/" + path, std::ios::binary);
    if (!in.is_open() || !in) {
        eng::Log::Error("error : " + path);
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Tools::checkIDFA() {
    const std::string times = EaseUse::GetPrefsData("IDFAtimes", "0");
    int value = 0;
    std::sscanf(times.c_str(), "%d", &value);
    (void)value;
    return false;
}

float Tools::StringToFloat(float defaultValue, const std::string& text) {
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // The whole text must be one finite number: "1.5x" stops before its end, "abc" converts
    // nothing, and "1e50" overflows to infinity. Each of them returns the default.
    if (text.empty() || end == text.c_str() || *end != '\0' || !std::isfinite(value)) {
        eng::Log::Error("类型格式错误 " + text);
        return defaultValue;
    }
    return value;
}

std::string Tools::GetColorString(eng::Color color) {
    auto byte = [](float v) {
        // Clamping first keeps each channel within two hex digits, so six digits and the
        // terminator fit in buf. 0.5 becomes 127.5, rounds to 128 and prints as "80". Alpha is not
        // written.
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return buf;
}

eng::Color Tools::GetColorString(const std::string& html) {
    std::string hex = html;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    // Checking the digits up front means std::stoi below cannot throw. Malformed text quietly
    // becomes white.
    const bool digits =
        !hex.empty() && hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (!digits || !(hex.size() == 3 || hex.size() == 4 || hex.size() == 6 || hex.size() == 8))
        return eng::Color::White();
    if (hex.size() <= 4) {  // short forms: each digit doubled
        std::string wide;
        for (char c : hex) wide += std::string(2, c);
        hex = wide;
    }
    // "#F80" has been widened to "FF8800" by now and gives 1, 0.533 and 0.
    auto part = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0f; };
    return {part(0), part(2), part(4), hex.size() == 8 ? part(6) : 1.0f};
}

void Tools::CopyString(const std::string& text) {
    eng::Clipboard::SetText(text);
}

// ---- time helpers ----

int64_t Tools::ConverToTimeStamp(const eng::DateTime& time) {
    const eng::TimeSpan diff = time.ToUniversalTime() - eng::DateTime::UnixEpoch();
    // Whole seconds; the division drops the fraction.
    return diff.Ticks() / eng::TimeSpan::TicksPerSecond;
}

int64_t Tools::GetNextDayTime(int days) {
    return ConverToTimeStamp(eng::DateTime::Today().AddDays(days));
}

std::string Tools::GetUTCTime() {
    return TimeUtils::GetUTCTime();
}
