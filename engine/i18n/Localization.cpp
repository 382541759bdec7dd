/*
 * Turns CSV or JSON term tables into one process-wide set of languages and texts, and answers
 * lookups from it. A load has two steps: ReadCsv or ReadJson fills a local Source, and only when
 * that succeeds does Merge move it into the State behind S(), so a rejected source leaves the
 * tables as they were. Texts are stored by language index, so the order of the language list must
 * hold until the list is emptied. A new current language, set by a caller or by the first load,
 * ends in Broadcast, which runs the listeners.
 */
#include "engine/i18n/Localization.h"

#include <exception>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/StaticReset.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Shared ownership lets a Broadcast snapshot keep the entry and its fn alive after
// RemoveLanguageChanged has taken it off the list; the removed flag is how that snapshot learns of
// the removal.
struct Listener {
    Localization::ListenerId id = 0;
    std::function<void()> fn;
    bool removed = false;
};

// current is -1 or a valid index into languages. A language's index is also its column in the term
// rows, so reordering the list or erasing one entry would attach texts to the wrong language.
struct State {
    std::vector<std::string> languages;
    // Texts by language index; a term may have fewer cells than there are languages.
    std::map<std::string, std::vector<std::string>, std::less<>> terms;
    int current = -1;
    std::string currentCode;
    std::set<std::string, std::less<>> warnedMissing;
    std::vector<std::shared_ptr<Listener>> listeners;
    // Starts at 1, which leaves 0 free to mean no subscription, as LocalizedText uses it.
    Localization::ListenerId nextId = 1;
};

State& S() {
    static State state;
    return state;
}

// Registered at load time, so a reset never registers while resets are running.
const bool g_resetRegistered = [] {
    // Unlike Clear, this also drops the listeners and restarts the ids at 1.
    StaticReset::Register([] { S() = State{}; });
    return true;
}();

// A lasting object for CurrentLanguage to return by reference while no language is chosen.
const std::string kEmpty;

// One parsed source before it joins the tables.
struct Source {
    std::vector<std::string> languages;
    // Cells are indexed by this source's own languages, not the global list. A key may occur
    // twice; Merge applies the entries in order.
    std::vector<std::pair<std::string, std::vector<std::string>>> terms;
};

void Fail(std::string_view source, int line, std::string_view what) {
    std::string text = "[Localization] ";
    text += source;
    if (line > 0) text += " line " + std::to_string(line);
    text += ": ";
    text += what;
    Log::Error(text);
}

struct CsvRow {
    int line = 0;
    std::vector<std::string> cells;
};

// Comma-separated, fields quoted with '"' when they hold commas, quotes or line
// breaks ("" is a quote inside one); LF or CRLF line ends; a UTF-8 byte-order mark
// is skipped. Blank lines are dropped.
bool ParseCsv(std::string_view text, std::string_view source, std::vector<CsvRow>& rows) {
    // Left in place, the mark would become part of the first header cell, and a quote right after
    // it would not open a quoted field.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line = 1;
    size_t i = 0;
    CsvRow row{line, {}};
    std::string field;
    // Set by an opening quote, so a line holding only "" counts as a row although its one cell is
    // empty.
    bool rowHasContent = false;
    auto endRow = [&] {
        row.cells.push_back(std::move(field));
        field.clear();
        // A single empty unquoted cell is a blank line. A line with just a comma gives two empty
        // cells and is kept.
        if (rowHasContent || row.cells.size() > 1 || !row.cells[0].empty())
            rows.push_back(std::move(row));
        row = CsvRow{line, {}};
        rowHasContent = false;
    };
    while (i < text.size()) {
        char c = text[i];
        // A quote has a special meaning only at the start of a field; in a"b it is an ordinary
        // character.
        if (c == '"' && field.empty()) {
            // An unclosed quote swallows the rest of the text, so the error names the line where
            // it opened, not the last one.
            const int startLine = line;
            rowHasContent = true;
            ++i;
            for (;;) {
                if (i >= text.size()) {
                    Fail(source, startLine, "a quoted field is not closed");
                    return false;
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (text[i] == '\n') ++line;
                field += text[i++];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                Fail(source, line, "text follows a closing quote");
                return false;
            }
            continue;
        }
        if (c == ',') {
            row.cells.push_back(std::move(field));
            field.clear();
            ++i;
        } else if (c == '\n' || c == '\r') {
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            // Must rise before endRow, which stamps the next row with it. CRLF was taken as one
            // break above, so it counts once.
            ++line;
            endRow();
            row.line = line;
        } else {
            field += c;
            ++i;
        }
    }
    // Ends a last row that has no line break after it. Text ending in a break fails all three
    // tests, so no extra row appears.
    if (!field.empty() || !row.cells.empty() || rowHasContent) endRow();
    return true;
}

// With the header key,English,French the row 84,Yes,Oui becomes term 84 with texts {Yes, Oui}:
// cell c goes to text c - 1. What the first header cell says is not checked.
bool ReadCsv(std::string_view text, std::string_view source, Source& out) {
    std::vector<CsvRow> rows;
    if (!ParseCsv(text, source, rows)) return false;
    if (rows.empty() || rows[0].cells.size() < 2) {
        Fail(source, rows.empty() ? 0 : rows[0].line,
             "the first row must be the key column followed by one column per language");
        return false;
    }
    const CsvRow& header = rows[0];
    for (size_t c = 1; c < header.cells.size(); ++c) {
        const std::string& name = header.cells[c];
        if (name.empty()) {
            Fail(source, header.line, "language column " + std::to_string(c) + " has no name");
            return false;
        }
        for (const std::string& seen : out.languages)
            if (seen == name) {
                Fail(source, header.line, "language \"" + name + "\" appears twice");
                return false;
            }
        out.languages.push_back(name);
    }
    std::set<std::string, std::less<>> seenKeys;
    for (size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string>& cells = rows[r].cells;
        if (cells[0].empty()) continue;
        // Empty surplus cells pass silently; a filled one warns, once per row.
        for (size_t c = header.cells.size(); c < cells.size(); ++c)
            if (!cells[c].empty()) {
                Log::Warning("[Localization] " + std::string(source) + " line " +
                             std::to_string(rows[r].line) +
                             ": more cells than languages; the rest is ignored");
                break;
            }
        // Both rows stay in out.terms. Merge applies them in order, so a filled cell of the later
        // row wins and an empty one leaves the earlier text.
        if (!seenKeys.insert(cells[0]).second)
            Log::Warning("[Localization] " + std::string(source) + " line " +
                         std::to_string(rows[r].line) + ": term \"" + cells[0] +
                         "\" appears again and replaces the earlier row");
        // Sized by the header, so a short row leaves its missing languages empty.
        std::vector<std::string> texts(out.languages.size());
        for (size_t c = 1; c < cells.size() && c <= texts.size(); ++c)
            texts[c - 1] = std::move(cells[c]);
        out.terms.emplace_back(std::move(cells[0]), std::move(texts));
    }
    return true;
}

// {"languages": ["English", ...], "terms": {"84": {"English": "...", ...}, ...}}
bool ReadJson(std::string_view text, std::string_view source, Source& out) {
    using Json = nlohmann::ordered_json;
    // The ordered JSON type keeps members as written, which decides the index of languages first
    // met inside a term.
    Json doc = ParseJsonOrDiscarded<Json>(text);
    if (doc.is_discarded() || !doc.is_object()) {
        Fail(source, 0, "not a JSON object");
        return false;
    }
    // Finds or appends: a name listed twice is folded into one, and a language that appears only
    // in a term still joins the end of the list.
    auto indexOf = [&out](const std::string& name) {
        for (size_t k = 0; k < out.languages.size(); ++k)
            if (out.languages[k] == name) return static_cast<int>(k);
        out.languages.push_back(name);
        return static_cast<int>(out.languages.size() - 1);
    };
    if (auto it = doc.find("languages"); it != doc.end()) {
        if (!it->is_array()) {
            Fail(source, 0, "\"languages\" must be a list of names");
            return false;
        }
        for (const Json& name : *it) {
            if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                Fail(source, 0, "\"languages\" must be a list of names");
                return false;
            }
            indexOf(name.get<std::string>());
        }
    }
    auto terms = doc.find("terms");
    if (terms == doc.end() || !terms->is_object()) {
        Fail(source, 0, "\"terms\" must be an object of term ids");
        return false;
    }
    for (auto& [key, texts] : terms->items()) {
        if (!texts.is_object()) {
            Fail(source, 0, "term \"" + key + "\" must map languages to texts");
            return false;
        }
        std::vector<std::pair<int, std::string>> cells;
        for (auto& [language, value] : texts.items()) {
            if (!value.is_string()) {
                Fail(source, 0, "term \"" + key + "\" has a text that is not a string");
                return false;
            }
            cells.emplace_back(indexOf(language), value.get<std::string>());
        }
        std::vector<std::string> row;
        for (auto& [index, value] : cells) {
            // With languages {English, French}, a term that has only French gets index 1, so the
            // row grows to two cells and the English one stays empty.
            if (static_cast<size_t>(index) >= row.size()) row.resize(index + 1);
            row[index] = std::move(value);
        }
        out.terms.emplace_back(key, std::move(row));
    }
    return true;
}

// Listeners added during the run are not in the copy and wait for the next change. One that throws
// a std::exception is logged, and the rest still run.
void Broadcast() {
    // A snapshot, so listeners may add and remove listeners while it runs.
    auto snapshot = S().listeners;
    for (auto& l : snapshot) {
        if (l->removed) continue;
        try {
            l->fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("[Localization] a language listener failed: ") + e.what());
        }
    }
}

bool Merge(Source&& source) {
    State& s = S();
    // Maps source columns to global indexes. With {English, French} loaded, a source holding
    // {French, German} appends German and gives {1, 2}.
    std::vector<int> column(source.languages.size());
    for (size_t c = 0; c < source.languages.size(); ++c) {
        int index = Localization::LanguageIndexOf(source.languages[c]);
        if (index < 0) {
            s.languages.push_back(source.languages[c]);
            index = static_cast<int>(s.languages.size() - 1);
        }
        column[c] = index;
    }
    for (auto& [key, texts] : source.terms) {
        // Creates the entry even when its texts are all empty; HasTerm is then true while
        // TryGetTranslation finds nothing.
        std::vector<std::string>& row = s.terms[key];
        for (size_t c = 0; c < texts.size(); ++c) {
            // An empty cell keeps what an earlier source gave.
            if (texts[c].empty()) continue;
            const size_t index = static_cast<size_t>(column[c]);
            if (row.size() <= index) row.resize(index + 1);
            row[index] = std::move(texts[c]);
        }
    }
    // Comes after the terms are stored, so a listener woken here can already translate them. A
    // source that brings no language leaves current at -1.
    if (s.current < 0 && !s.languages.empty()) {
        s.current = 0;
        s.currentCode = s.languages[0];
        Broadcast();
    }
    return true;
}

// Null stands for a negative index, a row shorter than the language list, and an empty text alike,
// so callers have one test for a missing text. The pointer aims into the row and is good only
// until the row changes.
const std::string* Cell(const std::vector<std::string>& row, int index) {
    if (index < 0 || static_cast<size_t>(index) >= row.size() || row[index].empty()) return nullptr;
    return &row[index];
}

// Only s is lowered, and only A to Z, so the suffix must be given in lower case: "Terms.CSV"
// matches ".csv".
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t k = 0; k < suffix.size(); ++k) {
        char a = s[s.size() - suffix.size() + k];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != suffix[k]) return false;
    }
    return true;
}

}  // namespace

bool Localization::LoadCsv(std::string_view text, std::string_view sourceName) {
    Source source;
    if (!ReadCsv(text, sourceName, source)) return false;
    return Merge(std::move(source));
}

bool Localization::LoadJson(std::string_view text, std::string_view sourceName) {
    Source source;
    if (!ReadJson(text, sourceName, source)) return false;
    return Merge(std::move(source));
}

bool Localization::LoadFile(const std::string& path) {
    const bool csv = EndsWithNoCase(path, ".csv");
    if (!csv && !EndsWithNoCase(path, ".json")) {
        Fail(path, 0, "term tables are .csv or .json files");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    if (in) buffer << in.rdbuf();
    // An empty file sets the fail bit on buffer, not on in, so it passes here; as CSV it is then
    // refused for having no header row.
    if (!in) {
        Fail(path, 0, "cannot be read");
        return false;
    }
    const std::string text = buffer.str();
    return csv ? LoadCsv(text, path) : LoadJson(text, path);
}

// Runs no listeners. As current is -1 again, the next load that brings a language picks the first
// one and broadcasts. Terms that were already reported missing can warn again.
void Localization::Clear() {
    State& s = S();
    s.languages.clear();
    s.terms.clear();
    s.current = -1;
    s.currentCode.clear();
    s.warnedMissing.clear();
}

// Refers to the live list, which later loads extend and Clear empties; copy it to keep it.
const std::vector<std::string>& Localization::GetAllLanguages() {
    return S().languages;
}

int Localization::LanguageIndexOf(std::string_view name) {
    const auto& languages = S().languages;
    for (size_t k = 0; k < languages.size(); ++k)
        if (languages[k] == name) return static_cast<int>(k);
    return -1;
}

const std::string& Localization::CurrentLanguage() {
    const State& s = S();
    return s.current < 0 ? kEmpty : s.languages[s.current];
}

const std::string& Localization::CurrentLanguageCode() {
    return S().currentCode;
}

int Localization::CurrentLanguageIndex() {
    return S().current;
}

bool Localization::SetLanguage(std::string_view name) {
    return SetLanguageAndCode(name, name);
}

// The code is stored even when the language stays the same, but then no listener runs. Both values
// are set before Broadcast, so listeners read the new ones.
bool Localization::SetLanguageAndCode(std::string_view name, std::string_view code) {
    State& s = S();
    const int index = LanguageIndexOf(name);
    if (index < 0) {
        Log::Warning("[Localization] no language \"" + std::string(name) + "\"; keeping \"" +
                     CurrentLanguage() + "\"");
        return false;
    }
    const bool changed = index != s.current;
    s.current = index;
    s.currentCode = code;
    if (changed) Broadcast();
    return true;
}

bool Localization::SetLanguageIndex(int index) {
    const State& s = S();
    if (index < 0 || static_cast<size_t>(index) >= s.languages.size()) {
        Log::Warning("[Localization] no language at index " + std::to_string(index) +
                     "; keeping \"" + CurrentLanguage() + "\"");
        return false;
    }
    // Going by name finds the same index again because names in the list are unique. The code
    // becomes the name too.
    const std::string name = s.languages[index];
    return SetLanguageAndCode(name, name);
}

Localization::ListenerId Localization::AddLanguageChanged(std::function<void()> listener) {
    State& s = S();
    auto l = std::make_shared<Listener>();
    l->id = s.nextId++;
    l->fn = std::move(listener);
    s.listeners.push_back(l);
    return l->id;
}

void Localization::RemoveLanguageChanged(ListenerId id) {
    auto& list = S().listeners;
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)->id == id) {
            (*it)->removed = true;
            list.erase(it);
            return;
        }
}

bool Localization::HasTerm(std::string_view term) {
    const auto& terms = S().terms;
    return terms.find(term) != terms.end();
}

std::optional<std::string> Localization::TryGetTranslation(std::string_view term,
                                                           std::string_view language) {
    const State& s = S();
    auto it = s.terms.find(term);
    if (it == s.terms.end()) return std::nullopt;
    // An empty language means the current one. An unknown name gives -1, for which Cell answers
    // null, so the first language is tried. With cells {Hello, (empty)} index 1 also yields Hello.
    const int index = language.empty() ? s.current : LanguageIndexOf(language);
    if (const std::string* text = Cell(it->second, index)) return *text;
    if (const std::string* text = Cell(it->second, 0)) return *text;
    return std::nullopt;
}

std::string Localization::Translate(std::string_view term) {
    // While no language is chosen, CurrentLanguage is empty and the lookup falls through to the
    // first language.
    if (auto text = TryGetTranslation(term, CurrentLanguage())) return *std::move(text);
    State& s = S();
    // insert reports true only for a new id, which limits the warning to the first miss.
    if (s.warnedMissing.insert(std::string(term)).second)
        Log::Warning("[Localization] no text for term \"" + std::string(term) + "\"");
    return std::string(term);
}

}  // namespace eng
