#pragma once
// Facts about the running app that the game reads and sets.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

// The platform's system languages, numbered as the platform numbers them (0 to 43).
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = 43,
};
constexpr int kSystemLanguageCount = 44;
const char* SystemLanguageName(SystemLanguage lang);
// Maps a POSIX locale text ("zh_CN.UTF-8", "en_US") to a language.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

struct Application {
    int targetFrameRate = -1;
    bool multiTouchEnabled = true;
    std::string version = "1.0.0";  // the version text shown to the player
    int versionCode = 1;            // the store's build number
    std::string identifier = "com.velmora.dressup";
    std::string persistentDataPath;  // the player's data folder
    std::string packagedDataPath;    // the read-only data shipped with the game
    std::string temporaryCachePath;
    SystemLanguage systemLanguage = SystemLanguage::English;
    NetworkReachability internetReachability = NetworkReachability::ViaLocalArea;
    bool isFocused = true;
    bool isPaused = false;
    bool isEditor = false;    // running from the source tree with loose content
    std::string contentPath;  // the source tree's content folder, read loose in editor runs
    bool quitRequested = false;

    // Opens a web or store address. Only http, https and market addresses are passed on.
    // The desktop opener hands the text to the system's browser as one argument; headless
    // runs and tests only record it.
    std::function<bool(const std::string& url)> urlOpener;
    std::vector<std::string> openedUrls;
    bool OpenURL(const std::string& url);

    void Quit() { quitRequested = true; }
};

// The desktop opener: spawns xdg-open with the address as a single argument, no shell.
bool OpenUrlWithSystemBrowser(const std::string& url);

}  // namespace eng
