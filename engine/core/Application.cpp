#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/log/Log.h"

extern char** environ;

namespace eng {

const char* SystemLanguageName(SystemLanguage lang) {
    static const char* names[] = {"English",
                                  "ChineseSimplified",
                                  "ChineseTraditional",
                                  "Japanese",
                                  "Korean",
                                  "French",
                                  "German",
                                  "Spanish",
                                  "Portuguese",
                                  "Russian",
                                  "Italian",
                                  "Indonesian",
                                  "Thai",
                                  "Vietnamese",
                                  "Turkish",
                                  "Arabic",
                                  "Unknown"};
    return names[static_cast<int>(lang)];
}

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    std::string l;
    for (char c : locale) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto starts = [&](const char* p) { return l.rfind(p, 0) == 0; };
    if (starts("zh")) {
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    struct P {
        const char* prefix;
        SystemLanguage lang;
    };
    static const P table[] = {
        {"en", SystemLanguage::English},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"it", SystemLanguage::Italian},    {"id", SystemLanguage::Indonesian},
        {"th", SystemLanguage::Thai},       {"vi", SystemLanguage::Vietnamese},
        {"tr", SystemLanguage::Turkish},    {"ar", SystemLanguage::Arabic}};
    for (const auto& p : table)
        if (starts(p.prefix)) return p.lang;
    if (l.empty() || l == "c" || l == "posix" || starts("c.")) return SystemLanguage::English;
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
    openedUrls.push_back(url);
    if (urlOpener) return urlOpener(url);
    return true;
}

bool OpenUrlWithSystemBrowser(const std::string& url) {
    if (!AllowedScheme(url)) return false;
    pid_t pid = 0;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("OpenURL: no system browser could be started");
        return false;
    }
    // Do not wait for the browser; reap the opener in the background when it ends.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace eng
