#pragma once
// The localisation package: term tables (term id -> text per language), the language
// list, the current language and translation. State is process-wide, like the engine
// package it stands in for; the reset between tests empties it.
//
// Sources are CSV or JSON text (see README.md). Several sources may be loaded; their
// languages join one list in first-seen order, and a term loaded again replaces the
// earlier text. Lookups are by exact term id.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"

namespace eng {

class Localization {
public:
    using ListenerId = uint64_t;

    // Each load either adds the whole source or, on a malformed source, nothing (the
    // error is logged with the source name and line). The first load picks the first
    // language as current when none is chosen yet.
    static bool LoadCsv(std::string_view text, std::string_view sourceName = "text");
    static bool LoadJson(std::string_view text, std::string_view sourceName = "text");
    // By extension: ".csv" or ".json".
    static bool LoadFile(const std::string& path);
    // Forgets every term, language and the current choice; listeners stay.
    static void Clear();

    static const std::vector<std::string>& GetAllLanguages();
    static int LanguageIndexOf(std::string_view name);  // -1 when not in the list
    static bool HasLanguage(std::string_view name) { return LanguageIndexOf(name) >= 0; }

    // Empty and -1 while no language is chosen.
    static const std::string& CurrentLanguage();
    static const std::string& CurrentLanguageCode();
    static int CurrentLanguageIndex();

    // Each answers false, logs a warning and keeps the current language when the
    // language is not in the list. Listeners run only when the language changes.
    static bool SetLanguage(std::string_view name);
    static bool SetLanguageAndCode(std::string_view name, std::string_view code);
    static bool SetLanguageIndex(int index);

    // Runs after every change of the current language. A listener may add or remove
    // listeners; one removed during a broadcast is not called after that.
    static ListenerId AddLanguageChanged(std::function<void()> listener);
    static void RemoveLanguageChanged(ListenerId id);

    static bool HasTerm(std::string_view term);
    // The term's text in the language, or in the first language when that cell is
    // empty; none when the term is unknown or has no text at all.
    static std::optional<std::string> TryGetTranslation(std::string_view term,
                                                        std::string_view language);
    // The term's text in the current language. An unknown term (or one without any
    // text) answers the term id itself and logs a warning, once per id.
    static std::string Translate(std::string_view term);

    // The translation used as a composite pattern ("{0}d {1}h").
    template <class... A>
    static std::string TranslateFormat(std::string_view term, const A&... args) {
        return eng::Format(Translate(term), args...);
    }
};

}  // namespace eng
