/*
 * Turns text cells of the Globals table into whole numbers for the live show. The public readers
 * all end in Text, which picks the param1 or param2 column, and List, which splits and parses it;
 * Entry then takes one position. Nothing is cached, so each call parses the text again, and bad
 * data becomes a logged number rather than an error the caller must handle.
 */
#include "game/live/LiveParams.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/log/Log.h"
#include "game/data/OutfitText.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"

namespace LiveParams {

namespace {

// Without a loaded table the text is empty, so List gives no entries and Entry logs and answers 0.
std::string Text(std::string_view key, bool param2) {
    const auto* globals = GlobalExcelData::globalExcelData.get();
    if (!globals) return {};
    return param2 ? globals->GetParam2(key) : globals->GetParam1(key);
}

const char* ParamName(bool param2) {
    return param2 ? "param2" : "param1";
}

}  // namespace

std::vector<int> List(std::string_view key, bool param2, char separator, int fallback) {
    const std::string text = Text(key, param2);
    std::vector<int> out;
    if (text.empty()) return out;
    for (std::string_view piece : StringUtility::Split(text, separator)) {
        if (std::optional<int> value = OutfitText::ParseValue(piece)) {
            out.push_back(*value);
        } else {
            eng::Log::Error(eng::Format(
                "[Live] Globals \"{0}\" {1}: \"{2}\" is not a whole number; it reads {3}", key,
                ParamName(param2), piece, fallback));
            // The fallback keeps the bad piece's place, so later entries keep their index: "5#x#7"
            // reads 5, 0, 7.
            out.push_back(fallback);
        }
    }
    return out;
}

int Entry(std::string_view key, bool param2, char separator, int index) {
    const std::vector<int> list = List(key, param2, separator);
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        return list[static_cast<size_t>(index)];
    eng::Log::Error(eng::Format("[Live] Globals \"{0}\" {1} has no entry {2}; it reads 0", key,
                                ParamName(param2), index));
    return 0;
}

int GiftValue(int giftId) {
    return Entry("giftValue", false, '#', giftId);
}

int GiftScoreGain(int giftId) {
    return Entry("giftValue", true, '#', giftId);
}

int BasicDiamonds() {
    return Entry("liveBasicRewards", false, '#', 0);
}

int BasicLikes() {
    return Entry("liveBasicRewards", false, '#', 1);
}

}  // namespace LiveParams
