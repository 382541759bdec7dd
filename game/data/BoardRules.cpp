/*
 * Holds the arithmetic, random draws and cell parsing that the boards build on. Table cells are
 * split at underscores and numbers are read strictly; a bad gain cell is logged and becomes no
 * gain, a bad name id an empty name. Random choices go through Draw, whose upper bound is
 * exclusive, so the inclusive bounds of a gain cell are widened by one.
 */
#include "game/data/BoardRules.h"

#include <charconv>
#include <limits>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/resources/EaseUse.h"
#include "game/tables/GlobalExcelData.h"

namespace BoardRules {

namespace {

// Gives at least one part, even for an empty cell: "3_7" gives 3 and 7, "3_" gives 3 and an empty
// part. The parts are views into the cell and must not outlive it.
std::vector<std::string_view> Split(std::string_view cell) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= cell.size()) {
        const size_t end = std::min(cell.find('_', start), cell.size());
        parts.push_back(cell.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up: "12" and "-5" pass, while "12a", "+5" and an empty text
    // give none.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

int32_t EndTime(int32_t now, int hours) {
    // Worked out in 64 bits, since hours * 3600 alone overflows 32 bits from 596,524 hours on.
    const int64_t end = static_cast<int64_t>(now) + static_cast<int64_t>(hours) * 3600;
    return static_cast<int32_t>(std::clamp<int64_t>(end, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int AddScore(int score, int points) {
    const int64_t sum = static_cast<int64_t>(score) + points;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Draw(int min, int max) {
    eng::World* world = eng::World::Current();
    return world ? world->random().Range(min, max) : min;
}

std::optional<std::string> PickElement(std::string_view cell, std::string_view what) {
    if (cell.empty()) {
        eng::Log::Error(std::string("[Board] ") + std::string(what) + " is empty");
        return std::nullopt;
    }
    const std::vector<std::string_view> parts = Split(cell);
    return std::string(parts[static_cast<size_t>(Draw(0, static_cast<int>(parts.size())))]);
}

std::optional<Gain> ReadGain(std::string_view cell, std::string_view what) {
    const std::vector<std::string_view> parts = Split(cell);
    const std::optional<int> min = parts.size() == 2 ? WholeNumber(parts[0]) : std::nullopt;
    const std::optional<int> max = parts.size() == 2 ? WholeNumber(parts[1]) : std::nullopt;
    // A max equal to the int limit is refused because RivalGain asks for max + 1, which would
    // overflow.
    if (!min || !max || *max < *min || *max == std::numeric_limits<int>::max()) {
        eng::Log::Error(std::string("[Board] ") + std::string(what) + " \"" + std::string(cell) +
                        "\" is not min_max; no gain");
        return std::nullopt;
    }
    return Gain{*min, *max};
}

int RivalGain(int chance, std::string_view cell, std::string_view what) {
    // With a chance of 30 the draws 0 to 29 pass and 30 to 99 give 0 without reading the cell, so
    // a bad cell is logged only on a hit. "5_10" then draws from [5, 11), that is 5 to 10.
    if (Draw(0, 100) >= chance) return 0;
    const std::optional<Gain> gain = ReadGain(cell, what);
    return gain ? Draw(gain->min, gain->max + 1) : 0;
}

std::string DrawName(std::string_view cell, std::string_view what) {
    const std::optional<std::string> id = PickElement(cell, what);
    const auto* names = GlobalExcelData::randomNameData.get();
    const std::optional<int> number = id ? WholeNumber(*id) : std::nullopt;
    if (!names || !number) return std::string();
    return names->GetName(*number);
}

int ReadPrefInt(const std::string& key, const char* defaultText, int fallback) {
    const std::string text = EaseUse::GetPrefsData(key, defaultText);
    if (const std::optional<int> value = WholeNumber(text)) return *value;
    eng::Log::Warning("[Board] preference \"" + key + "\" holds \"" + text + "\"; reading " +
                      std::to_string(fallback));
    return fallback;
}

}  // namespace BoardRules
