/*
 * Turns the command line into an AppOptions value in one pass over the arguments, then checks the
 * combinations that no single argument can decide. The first bad argument ends parsing with a
 * message in `error` and no options. Number and date values go through strict helpers that refuse
 * trailing text, and dates become UTC seconds by integer arithmetic alone, so the machine's time
 * zone plays no part.
 */
#include "app/AppOptions.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Writes `out` only on success. strtoll sets errno on overflow but never clears it, hence the
// reset first; the check on `end` refuses leftovers such as "12x".
bool ParseInt64(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Counts days from 1970-01-01 with years that start in March, which puts the leap day last. For
// 2024-03-01: era 5, yoe 24, doy 0, doe 24 * 365 + 6 = 8766, giving 5 * 146097 + 8766 - 719468 =
// 19783.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here, so April gives (153 + 2) / 5 = 31 days before it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

std::optional<int64_t> ParseUtcDateTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::string t = text;
    if (!t.empty() && (t.back() == 'Z' || t.back() == 'z')) t.pop_back();
    int consumed = 0;
    // %n is not counted in sscanf's result, so 3 means the whole date matched and `consumed` is
    // set.
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) != 3) return std::nullopt;
    // A date alone skips this block and keeps midnight.
    if (static_cast<size_t>(consumed) != t.size()) {
        char sep = t[static_cast<size_t>(consumed)];
        if (sep != 'T' && sep != ' ') return std::nullopt;
        int more = 0;
        // The lengths must add up to the whole text, so anything after the seconds is refused.
        if (std::sscanf(t.c_str() + consumed + 1, "%2d:%2d:%2d%n", &h, &mi, &s, &more) != 3 ||
            static_cast<size_t>(consumed + 1 + more) != t.size())
            return std::nullopt;
    }
    static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes mdays. February gets 29 days here; the leap test below
    // turns the 29th away in common years, 2100 among them.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > mdays[mo - 1] || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return std::nullopt;
    // The 64-bit day count comes first, so the product cannot overflow an int: 2024-03-01T10:00:00
    // gives 19783 * 86400 + 36000 = 1709287200.
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 +
           h * 3600 + mi * 60 + s;
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (xdg && *xdg == '/') return std::string(xdg) + "/velmora-dressup";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/velmora-dressup";
    return "./velmora-dressup-data";
}

const char* AppUsage() {
    return "usage: game [--headless] [--frames N] [--data DIR] [--seed N]\n"
           "            [--start-time YYYY-MM-DDTHH:MM:SS] [--packaged DIR] [--dev]\n"
           "            [--script FILE] [--demo frame]\n"
           "       game --preview AREA/NAME --screenshot FILE\n"
           "  --headless runs without a window (as does a run with no display): N frames, the\n"
           "             script, or else 600 frames (10 s), then the last frame goes to\n"
           "             <data>/screenshots/last.png; the run prints where its files are\n"
           "  --seed and --start-time make a headless run, and its data folder, repeatable\n"
           "  --dev reads content/ loose from the source tree instead of the archives\n"
           "  --script runs the steps of FILE (implies --headless) and exits non-zero naming\n"
           "           the first step that fails\n"
           "  --demo frame opens a toast tip and the dialog 15 frames in (with --script too)\n"
           "  --preview draws one template of content/templates (\"Main/GeneralTips\") to FILE\n"
           "            and exits non-zero when a sprite, font, term or child it names is "
           "missing\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following argument as it stands and moves `i` past it, so the loop does not
        // read the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            if (!value(o.demo)) return std::nullopt;
            if (o.demo != "frame") {
                error = "--demo knows only \"frame\"";
                return std::nullopt;
            }
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) return std::nullopt;
            // The upper bound keeps the cast to int lossless, and refusing negatives leaves -1 to
            // mean "not given".
            if (!ParseInt64(v, n) || n < 0 || n > 100000000) {
                error = "--frames needs a whole number of frames";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--data") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--preview") {
            if (!value(o.preview)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--packaged") {
            if (!value(o.packagedDir)) return std::nullopt;
        } else if (a == "--seed") {
            int64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseInt64(v, n) || n < 0) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--start-time") {
            if (!value(v)) return std::nullopt;
            o.startTimeUtc = ParseUtcDateTime(v);
            if (!o.startTimeUtc) {
                error = "--start-time needs a UTC date and time such as 2024-03-01T10:00:00";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // These checks wait for the end of the loop so that the order of the options does not matter.
    if (!o.screenshot.empty() && o.preview.empty()) {
        error = "--screenshot goes with --preview";
        return std::nullopt;
    }
    if (!o.preview.empty() && !o.script.empty()) {
        error = "--preview draws one template; it does not run a --script";
        return std::nullopt;
    }
    return o;
}
