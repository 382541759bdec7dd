/*
 * Turns language values into names and locale texts into language values, and opens addresses.
 * Both ways of opening an address apply the same scheme check. Application::OpenURL records an
 * accepted address and hands it to urlOpener if one is set; OpenUrlWithSystemBrowser fits that
 * callback's signature and starts a separate process.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/log/Log.h"

// The program's environment, handed to the spawned opener so that it sees the same settings, such
// as PATH and the display.
extern char** environ;

namespace eng {

// The names are indexed by enum value, so their order must follow SystemLanguage exactly; a new
// language needs an entry at the same position and a higher count. Values outside the range give
// "Unknown".
const char* SystemLanguageName(SystemLanguage lang) {
    static const char* names[kSystemLanguageCount] = {
        "Afrikaans",
        "Arabic",
        "Basque",
        "Belarusian",
        "Bulgarian",
        "Catalan",
        "Chinese",
        "Czech",
        "Danish",
        "Dutch",
        "English",
        "Estonian",
        "Faroese",
        "Finnish",
        "French",
        "German",
        "Greek",
        "Hebrew",
        "Hungarian",
        "Icelandic",
        "Indonesian",
        "Italian",
        "Japanese",
        "Korean",
        "Latvian",
        "Lithuanian",
        "Norwegian",
        "Polish",
        "Portuguese",
        "Romanian",
        "Russian",
        "SerboCroatian",
        "Slovak",
        "Slovenian",
        "Spanish",
        "Swedish",
        "Thai",
        "Turkish",
        "Ukrainian",
        "Vietnamese",
        "ChineseSimplified",
        "ChineseTraditional",
        "Hindi",
        "Unknown",
    };
    const int i = static_cast<int>(lang);
    return i >= 0 && i < kSystemLanguageCount ? names[i] : "Unknown";
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    std::string l;
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : locale) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
    // An unset locale and the neutral "C" and "POSIX" ones name no language and count as English;
    // "c." covers forms such as "C.UTF-8".
    if (l.empty() || l == "c" || l == "posix" || starts("c.")) return SystemLanguage::English;
    // Chinese is settled before the table because the script depends on the region or script part,
    // not on the language code: "zh_HK.UTF-8" gives Traditional, "zh_CN.UTF-8" Simplified.
    if (starts("zh")) {
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("mo") != std::string::npos || l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    // The language part of the locale: up to the first "_", "." or "@".
    const std::string code = l.substr(0, l.find_first_of("_.@-"));
    struct P {
        const char* code;
        SystemLanguage lang;
    };
    // Several codes may share a language: "iw" and "in" are the older codes for Hebrew and
    // Indonesian, and "nb" and "nn" are the two written forms of Norwegian.
    static const P table[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
        {"hi", SystemLanguage::Hindi}};
    // The whole code must match, not just its start: "pt_BR.UTF-8" is cut to "pt" and found, while
    // "fil" does not match "fi" and ends as Unknown.
    for (const auto& p : table)
        if (code == p.code) return p.lang;
    return SystemLanguage::Unknown;
}

static bool AllowedScheme(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return starts("https://") || starts("http://") || starts("market://");
}

bool Application::OpenURL(const std::string& url) {
    if (!AllowedScheme(url)) {
        Log::Warning("OpenURL refused an address that is not a web or store address");
        return false;
    }
    // Recorded before the opener runs, so the list also holds addresses the opener failed to open.
    openedUrls.push_back(url);
    if (urlOpener) return urlOpener(url);
    // Without an opener, recording the address counts as success.
    return true;
}

bool OpenUrlWithSystemBrowser(const std::string& url) {
    // Checked again here because this function can be called without going through OpenURL.
    if (!AllowedScheme(url)) return false;
    pid_t pid = 0;
    std::string prog = "xdg-open";
    // The argument list must end with a null pointer. It takes non-const pointers, hence the cast;
    // the text is not modified.
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("OpenURL: no system browser could be started");
        return false;
    }
    // Do not wait for the browser; reap the opener in the background when it ends.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    // True means that the opener process was started, not that a page was shown.
    return true;
}

}  // namespace eng
