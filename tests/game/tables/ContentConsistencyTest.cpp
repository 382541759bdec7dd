// The real content as the game loads it: every id a cell names exists where it points,
// the cells read as their readers parse them, the id ranges stay apart, and the tables
// hold what the features need to be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/i18n/Localization.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/WorldFixture.h"

namespace {

// The path is joined by string literal concatenation, so TEST_DATA_DIR must be defined as a
// literal. ReadTerms parses this file raw, and the last test hands the same path to the game's own
// loader.
const char* const kTermsFile = TEST_DATA_DIR "/../../content/i18n/terms.csv";

// Returns one part more than there are separators, so the result is never empty: "" gives one
// empty part, "a##b" gives "a", "" and "b", and a trailing separator adds an empty last part. The
// checks on part counts and on empty names rest on this.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        // For the last part end is npos, so the count is far too large and substr cuts it to what
        // is left of the text.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Reads a text as one int, or nothing when it is empty, holds other characters after the number or
// does not fit an int. stoi takes a sign, so "-1", the mark of an empty slot, reads as a number.
std::optional<int> ToInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    try {
        int value = std::stoi(std::string(text), &used);
        // stoi stops at the first character it cannot use: for "12a" it returns 12 with used at 2
        // of 3, and this comparison turns that into a failure.
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every part a whole number, or none.
std::optional<std::vector<int>> Ints(std::string_view text, char separator) {
    // An empty text fails here, because Split hands back one empty part that ToInt refuses. Cells
    // that may be empty are therefore tested for that before they are parsed. Order and duplicates
    // are kept.
    std::vector<int> values;
    for (const std::string& part : Split(text, separator)) {
        auto value = ToInt(part);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

// The same for walking a list whose form another check covers: empty when it does not read.
std::vector<int> IntList(std::string_view text, char separator) {
    // One bad part drops the whole list, so a loop over the result then runs zero times and its
    // checks pass without saying anything. Use it where Ints or a check built on it reports the
    // form.
    return Ints(text, separator).value_or(std::vector<int>{});
}

// Takes six digits without a leading '#': "FFCC00" passes, while "#FFCC00" has seven characters
// and fails. In list cells '#' is the separator between colours.
bool IsHexColour(std::string_view text) {
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
               // isxdigit is undefined for negative values other than EOF, and a plain char above
               // 127 may be negative, hence the cast.
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// The term table as written: key -> (English, Simplified Chinese). The game's loader
// falls back to English for an empty cell, so completeness is read from the file itself.
std::map<std::string, std::pair<std::string, std::string>> ReadTerms() {
    // A file that cannot be opened gives an empty text and so an empty map, which SetUp reports
    // with the path. Binary mode leaves line ends as they are; the parser drops '\r' itself.
    std::ifstream in(kTermsFile, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // One row is open from the start, so rows.back() is valid before the first line end.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, so the second is
            // skipped with ++i. This test must come before the one for a closing quote, which
            // would otherwise end the cell early. Commas and line breaks inside quotes stay part
            // of the cell.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::move(cell));
            // A moved-from string has an unspecified value, so it is cleared before the next cell
            // is gathered.
            cell.clear();
        } else if (c == '\n') {
            rows.back().push_back(std::move(cell));
            cell.clear();
            // A line end opens the next row at once. After a final line end this leaves a row
            // without cells, which the size test below drops.
            rows.emplace_back();
        } else if (c != '\r') {
            cell += c;
        }
    }
    // Without a line end at the close of the file the last cell is still pending here.
    if (!cell.empty()) rows.back().push_back(std::move(cell));
    std::map<std::string, std::pair<std::string, std::string>> terms;
    // Row 0 is the header and is left out. Rows with fewer than three cells or without a key are
    // passed over, and when a key repeats the later row replaces the earlier one.
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.size() >= 3 && !row[0].empty()) terms[row[0]] = {row[1], row[2]};
    }
    return terms;
}

// Slot ids run from 1 to 26, while an outfit text is indexed from 0, so slot s sits at position s
// - 1 throughout these checks.
constexpr int kSlotCount = 26;
// Two tests share this list: each of these slots needs a DefaultItem in the slot table, and the
// outfit of a new player must not hold -1 there.
const std::vector<int> kNeverEmptySlots{2, 24, 23, 26, 21, 22, 25};

// Loads the built tables and the raw term table before each test and offers the checks the tests
// share. The checks return an AssertionResult rather than a bool, so that a failure names the id
// or cell at fault and one check can pass on the message of another.
class ContentConsistency : public testsupport::WorldTest {
protected:
    // The resource root is set before the tables are loaded from it, and the people of the suits
    // are gathered last because they come from a loaded table. A fatal failure in here keeps gtest
    // from running the test body, so the tests may rely on all 26 slot rows and a term table that
    // is not empty.
    void SetUp() override {
        world->resources().SetRoot(BUILT_RESOURCES_DIR);
        GlobalExcelData::LoadConfigDataTable();
        terms = ReadTerms();
        ASSERT_FALSE(terms.empty()) << kTermsFile;
        // Every check below may look up any slot.
        for (int slot = 1; slot <= kSlotCount; ++slot) ASSERT_NE(Slot(slot), nullptr) << slot;
        for (const auto& row : GlobalExcelData::collectData->items) suitPeople.insert(row.peopleId);
    }

    // Looks in the dressup table, which holds the skins as well as the pieces. A caller that must
    // not accept a skin has to check the id range too, as ArePieces does.
    static const DressUpExcelItem* Piece(int id) {
        return GlobalExcelData::dressupData->GetDressUpExcelItem(id);
    }
    static const SlotExcelItem* Slot(int id) {
        return GlobalExcelData::slotData->GetSlotExcelItem(id);
    }
    static const stickerExcelItem* Sticker(int id) {
        return GlobalExcelData::stickerData->GetstickerExcelItem(id);
    }
    // The types used below are 0 for a background, 1 for a pose, 2 for an element placed on the
    // picture and 3 for a template. An unknown id gives false, so callers need no null check of
    // their own.
    static bool IsSticker(int id, int type) {
        const stickerExcelItem* row = Sticker(id);
        return row && row->stickerType == type;
    }
    static bool IsPerson(int id) { return GlobalExcelData::peopleData->GetPeopleExcelItem(id); }
    static bool IsSkin(int id) { return GlobalExcelData::skinData->GetSkinExcelItem(id); }
    static std::string Param1(std::string_view key) {
        return GlobalExcelData::globalExcelData->GetParam1(key);
    }

    // A term that the cells name has a text in both languages.
    ::testing::AssertionResult HasTexts(int id) const {
        // The keys are texts, so the number is written back in plain decimal form before the
        // lookup.
        auto it = terms.find(std::to_string(id));
        if (it == terms.end()) return ::testing::AssertionFailure() << "no term " << id;
        if (it->second.first.empty() || it->second.second.empty())
            return ::testing::AssertionFailure() << "term " << id << " lacks a text";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult HasTexts(std::string_view id) const {
        // Id cells of text type come through here. A list such as "12#13" is refused as a whole,
        // so callers split such cells first.
        auto value = ToInt(id);
        if (!value) return ::testing::AssertionFailure() << "term id \"" << id << "\"";
        return HasTexts(*value);
    }

    // An outfit text: 26 values, the first a skin colour, value i a piece of slot i + 1,
    // -1 for an empty slot, 0 (the try-on's home piece) only where allowed; no worn slot
    // pushes out another worn one.
    ::testing::AssertionResult IsOutfit(std::string_view text, bool allowHomePieces) const {
        auto values = Ints(text, '#');
        // The count is checked before anything is indexed; both loops below rely on exactly 26
        // values.
        if (!values || values->size() != kSlotCount)
            return ::testing::AssertionFailure() << "not 26 whole numbers: " << text;
        for (int i = 0; i < kSlotCount; ++i) {
            int v = (*values)[i];
            // -1 passes at each position, the skin included. A 0 that is not allowed is not caught
            // here but falls through to the lookup of piece 0.
            if (v == -1 || (v == 0 && allowHomePieces)) continue;
            // A skin has to be in two tables: the skin table, and the dressup table with slot 1.
            if (i == 0) {
                const DressUpExcelItem* row = Piece(v);
                if (!IsSkin(v) || !row || row->SlotID != 1)
                    return ::testing::AssertionFailure() << "skin " << v << " in " << text;
                continue;
            }
            const DressUpExcelItem* row = Piece(v);
            // Position i holds slot i + 1, so the value at position 4 must be a piece whose SlotID
            // is 5.
            if (!row || row->SlotID != i + 1)
                return ::testing::AssertionFailure()
                       << "piece " << v << " is not of slot " << i + 1 << " in " << text;
        }
        // Conflicts are tested in a second pass, once each value is known to fit its slot. Since
        // the loop visits each worn slot, it is enough that one of two clashing slots lists the
        // other. Values of -1 and 0 do not count as worn: if slot 5 lists "3_4", the outfit fails
        // when position 2 or 3 holds an id above zero.
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if ((*values)[slot - 1] <= 0 || Slot(slot)->Conflict.empty()) continue;
            // The form of the Conflict cell is checked in SlotsAndPiecesFitTheWardrobe. Here the
            // range test keeps other - 1 inside the outfit.
            for (int other : IntList(Slot(slot)->Conflict, '_'))
                if (other >= 1 && other <= kSlotCount && (*values)[other - 1] > 0)
                    return ::testing::AssertionFailure()
                           << "slots " << slot << " and " << other << " both worn in " << text;
        }
        return ::testing::AssertionSuccess();
    }

    // People lists of the duel cells: "_" between ids, each a character whose outfit a
    // duel scores as it stands (so no home pieces).
    ::testing::AssertionResult IsOpponentList(std::string_view text) const {
        // An empty cell fails, so a list that passes names at least one person.
        auto ids = Ints(text, '_');
        if (!ids) return ::testing::AssertionFailure() << "opponents \"" << text << "\"";
        for (int id : *ids) {
            if (!IsPerson(id)) return ::testing::AssertionFailure() << "no People row " << id;
            auto outfit = IsOutfit(GlobalExcelData::peopleData->GetInitialDressUp(id), false);
            // Streaming onto the failed result adds the person's id behind the message from
            // IsOutfit, which knows the outfit text but not whose it is.
            if (!outfit) return outfit << " (People " << id << ")";
        }
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult ArePieces(std::string_view text, char separator) const {
        auto ids = Ints(text, separator);
        if (!ids) return ::testing::AssertionFailure() << "pieces \"" << text << "\"";
        for (int id : *ids)
            if (id < 100000 || !Piece(id))
                return ::testing::AssertionFailure() << "no piece " << id;
        return ::testing::AssertionSuccess();
    }

    // The duel score of an outfit by each piece's unlock kind, as the live score counts
    // pieces the player may wear without paying (free and reward pieces).
    static int FreeScore(const std::vector<int>& outfit) {
        // Expects 26 values, one for each slot. The skin in slot 1 is scored like any other piece.
        int score = 0;
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            int v = outfit[slot - 1];
            if (v == -1) continue;
            const DressUpExcelItem* row = Piece(v);
            if (!row) continue;  // the outfit checks name it
            // Kind 0 earns ScoreFree and any other kind earns ScoreAD, so the sum matches its
            // purpose for pieces of kinds 0 and 1, which are the kinds dressWith picks.
            score += row->UnlockType == 0 ? Slot(slot)->ScoreFree : Slot(slot)->ScoreAD;
        }
        return score;
    }

    // Filled once in SetUp and then only read. The first of the pair is English, the second
    // Simplified Chinese, and HasTexts needs both.
    std::map<std::string, std::pair<std::string, std::string>> terms;
    std::set<int> suitPeople;  // characters whose outfits only the collections read
};

TEST_F(ContentConsistency, TablesHoldWhatTheFeaturesNeed) {
    // Generic, so that it works on the rows of each table that has an id field. It keeps the
    // table's order, which makes the comparisons below fail on a gap, a duplicate or a row out of
    // place.
    auto ids = [](const auto& items) {
        std::vector<int> out;
        for (const auto& row : items) out.push_back(row.id);
        return out;
    };
    auto oneTo = [](int n) {
        std::vector<int> out;
        for (int i = 1; i <= n; ++i) out.push_back(i);
        return out;
    };
    // Exactly these ids in this order: slots, both boards (row 100 is the player's), the
    // thirty-show cycle, the nine tasks the progress table knows, the OOTD phases.
    EXPECT_EQ(ids(GlobalExcelData::slotData->items), oneTo(26));
    EXPECT_EQ(ids(GlobalExcelData::rankingData->items), oneTo(100));
    EXPECT_EQ(ids(GlobalExcelData::ootdRankExcelData->items), oneTo(100));
    EXPECT_EQ(ids(GlobalExcelData::liveThemeData->items), oneTo(30));
    EXPECT_EQ(ids(GlobalExcelData::dailyTaskData->items), oneTo(9));
    EXPECT_EQ(ids(GlobalExcelData::ootdData->items), oneTo(4));  // the art falls back to 4
    // The theme cycle starts at 1 and the replay steps back one id; nine tiles.
    std::vector<int> themes = ids(GlobalExcelData::themeData->items);
    EXPECT_GE(themes.size(), 9u);
    // The expected list is as long as the table itself, so themes can be added freely as long as
    // the ids stay unbroken: {1, 2, 4} is compared with {1, 2, 3} and fails.
    EXPECT_EQ(themes, oneTo(static_cast<int>(themes.size())));

    // These are lower bounds, so rows may be added to the tables without touching the test.
    EXPECT_GE(GlobalExcelData::momentData->items.size(), 60u);
    EXPECT_GE(GlobalExcelData::skinData->items.size(), 5u);
    EXPECT_FALSE(GlobalExcelData::randomNameData->items.empty());

    // Boards run in phases 1, 2, 3; each phase has events. Suits of all three kinds, and
    // at least two on offer for the outfit-pack carousel to move.
    std::map<int, int> phases;
    for (const auto& row : GlobalExcelData::eventThemeData->items) ++phases[row.eventType];
    // The size has to be read before the loop below, because phases[phase] inserts a zero entry
    // for a phase that is missing. Three keys together with a count of at least 1 for phases 1, 2
    // and 3 also rule out any other phase.
    EXPECT_EQ(phases.size(), 3u);
    for (int phase = 1; phase <= 3; ++phase) EXPECT_GE(phases[phase], 1) << "phase " << phase;
    std::set<int> kinds;
    int onOffer = 0;
    for (const auto& row : GlobalExcelData::collectData->items) {
        kinds.insert(row.suitType);
        onOffer += row.isShow ? 1 : 0;
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
    EXPECT_GE(onOffer, 2);
}

// Skins take ids 1 to 99 and pieces start at 100000. Stickers lie between the two, in one range
// for each type, apart from the default background with id 1.
TEST_F(ContentConsistency, IdsOfTheSharedSpaceStayApart) {
    // Skins, pieces and studio items share the owned list and the rental map. Id 1 is
    // both the default skin and the default background; both are free, so neither is
    // ever owned or rented.
    std::map<int, std::string> owners;
    for (const auto& row : GlobalExcelData::skinData->items) {
        EXPECT_GE(row.id, 1);
        EXPECT_LE(row.id, 99);
        const DressUpExcelItem* piece = Piece(row.id);
        // Fatal, because the next check reads through the pointer.
        ASSERT_NE(piece, nullptr) << "skin " << row.id << " has no dressup row";
        EXPECT_EQ(piece->SlotID, 1) << "skin " << row.id;
        EXPECT_TRUE(IsHexColour(row.Color)) << "skin " << row.id << ": " << row.Color;
    }
    for (const auto& row : GlobalExcelData::dressupData->items) {
        // An id below 100 must be a skin. Ids from 100 to 99999 are refused for dressup rows,
        // which leaves that stretch to the stickers.
        if (row.id < 100) {
            EXPECT_TRUE(IsSkin(row.id)) << "dressup " << row.id << " is below 100 but no skin";
        } else {
            EXPECT_GE(row.id, 100000) << "piece " << row.id;
            EXPECT_GE(row.SlotID, 2) << "piece " << row.id;
            EXPECT_LE(row.SlotID, kSlotCount) << "piece " << row.id;
        }
        // This covers skins as well, since they were shown above to have dressup rows. The sticker
        // loop asks only whether an id is present, so this map must be filled before it.
        owners[row.id] = "dressup";
    }
    // The ids allowed for one sticker type, with both ends included.
    struct Range {
        int type, low, high;
    };
    const std::vector<Range> ranges{
        {0, 101, 199}, {1, 1001, 1099}, {2, 2001, 2999}, {3, 10000, 10099}};
    for (const auto& row : GlobalExcelData::stickerData->items) {
        auto range = std::find_if(ranges.begin(), ranges.end(),
                                  [&](const Range& r) { return r.type == row.stickerType; });
        // Fatal, since a type without a range would leave an end iterator to be read in the checks
        // below.
        ASSERT_NE(range, ranges.end()) << "sticker " << row.id << " type " << row.stickerType;
        // Background 1 lies outside 101 to 199, the range of its type, and is let through by name.
        // Being of type 0 matters: an element or a pose with id 1 would still fail.
        bool defaultBackground = row.id == 1 && row.stickerType == 0;
        EXPECT_TRUE(defaultBackground || (row.id >= range->low && row.id <= range->high))
            << "sticker " << row.id << " of type " << row.stickerType;
        // A sticker id that is also a dressup id is accepted for id 1 alone, and then both rows
        // must be free. Piece(row.id) is not null here, because the keys of owners come from the
        // dressup table.
        if (owners.count(row.id)) {
            EXPECT_TRUE(defaultBackground) << "id " << row.id << " is a piece and a sticker";
            EXPECT_EQ(row.unlockType, 0);
            EXPECT_EQ(Piece(row.id)->UnlockType, 0);
        }
    }
    // The ids the game itself falls back to.
    EXPECT_TRUE(IsSkin(1));
    EXPECT_TRUE(IsSticker(1, 0));
    // Fatal, unlike its neighbours, because the next line reads the row.
    ASSERT_TRUE(IsSticker(1001, 1));
    EXPECT_EQ(Sticker(1001)->unlockType, 0);  // the pose a rent preview falls back to
    EXPECT_TRUE(IsSticker(10000, 3));
}

TEST_F(ContentConsistency, SlotsAndPiecesFitTheWardrobe) {
    const auto& slots = GlobalExcelData::slotData->items;
    ASSERT_FALSE(slots.empty());
    // The body's doll slots come from the first row.
    EXPECT_EQ(slots.front().id, 1);
    EXPECT_FALSE(slots.front().SlotPieces.empty());
    std::map<int, int> perCategory;
    for (const auto& slot : slots) {
        SCOPED_TRACE("slot " + std::to_string(slot.id));
        EXPECT_GE(slot.mainType, 1);
        EXPECT_LE(slot.mainType, 4);
        ++perCategory[slot.mainType];
        EXPECT_FALSE(slot.SlotName.empty());
        EXPECT_FALSE(slot.condenseType.empty());
        // The value has to be a bare name, with no path separator and no dot.
        EXPECT_EQ(slot.condenseType.find_first_of("/\\."), std::string::npos);
        EXPECT_TRUE(HasTexts(slot.TypeLanguageID));
        EXPECT_GE(slot.UnlockCost, 0);
        // Scores must not fall from free to reward to diamond pieces; equal scores are allowed.
        EXPECT_LE(slot.ScoreFree, slot.ScoreAD);
        EXPECT_LE(slot.ScoreAD, slot.ScoreDiamond);
        // An empty cell means the slot has no default. It is skipped because Ints would report it
        // as unreadable.
        if (!slot.DefaultItem.empty()) {
            auto defaults = Ints(slot.DefaultItem, '_');
            ASSERT_TRUE(defaults) << slot.DefaultItem;
            for (int id : *defaults) {
                ASSERT_NE(Piece(id), nullptr) << "default " << id;
                EXPECT_EQ(Piece(id)->UnlockType, 0) << "default " << id << " is not free";
                // The defaults of slot 5, the dress, are pieces of other slots, namely the top and
                // bottom that come back when the dress is taken off. Their SlotID therefore
                // differs from the row's id.
                if (slot.id != 5) {
                    EXPECT_EQ(Piece(id)->SlotID, slot.id) << "default " << id;
                }
            }
        }
        if (!slot.Conflict.empty()) {
            auto conflicts = Ints(slot.Conflict, '_');
            ASSERT_TRUE(conflicts) << slot.Conflict;
            // A slot that lists itself would make IsOutfit refuse each outfit that wears it.
            for (int other : *conflicts) {
                EXPECT_NE(Slot(other), nullptr) << other;
                EXPECT_NE(other, slot.id);
            }
        }
    }
    for (const auto& [category, count] : perCategory)
        EXPECT_LE(count, 10) << "category " << category;

    // Slots 3 and 4 hold one default piece each (the duel compares against it); the
    // never-empty slots and the dress (which gives 3 and 4 back) have defaults.
    for (int slot : {3, 4}) EXPECT_TRUE(ToInt(Slot(slot)->DefaultItem)) << "slot " << slot;
    for (int slot : kNeverEmptySlots) EXPECT_FALSE(Slot(slot)->DefaultItem.empty()) << slot;
    EXPECT_FALSE(Slot(5)->DefaultItem.empty());

    // Every wearable slot offers free pieces and pieces to unlock.
    std::map<int, std::set<int>> kindsBySlot;
    for (const auto& row : GlobalExcelData::dressupData->items) {
        // A piece has three unlock fields, all held to 0 to 3, but only the first one counts below
        // for what a slot offers.
        for (int kind : {row.UnlockType, row.UnlockType2, row.UnlockType3}) {
            EXPECT_GE(kind, 0) << row.id;
            EXPECT_LE(kind, 3) << row.id;
        }
        // Skins are left out, so slot 1 gets no entry and the loop over the slots starts at 2.
        if (row.id >= 100000) kindsBySlot[row.SlotID].insert(row.UnlockType);
        if (!row.themeID.empty()) {
            auto themes = Ints(row.themeID, '_');
            ASSERT_TRUE(themes) << row.id << ": " << row.themeID;
            for (int theme : *themes)
                EXPECT_NE(GlobalExcelData::themeData->GetThemeExcelItem(theme), nullptr) << row.id;
        }
    }
    for (int slot = 2; slot <= kSlotCount; ++slot) {
        EXPECT_TRUE(kindsBySlot[slot].count(0)) << "slot " << slot << " has no free piece";
        // Three different kinds out of four are enough for one slot: {0, 1, 3} passes, {0, 1} does
        // not. That all four kinds occur somewhere is checked over the whole table below.
        EXPECT_GE(kindsBySlot[slot].size(), 3u) << "slot " << slot;
    }
    std::set<int> allKinds;
    for (const auto& [slot, kinds] : kindsBySlot) allKinds.insert(kinds.begin(), kinds.end());
    EXPECT_EQ(allKinds, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(ContentConsistency, OutfitTextsNameRealPieces) {
    // Home pieces are not allowed here, because this is the outfit that a 0 in another outfit
    // refers to.
    EXPECT_TRUE(IsOutfit(Param1("Default_dressup"), false));
    for (const auto& row : GlobalExcelData::peopleData->items) {
        // Only the suit characters may leave a slot to the player's home outfit.
        EXPECT_TRUE(IsOutfit(row.InitialDressUp, suitPeople.count(row.id) > 0))
            << "People " << row.id;
        EXPECT_TRUE(HasTexts(row.Name)) << "People " << row.id;
    }
    // The home outfit of a new player fills every slot the wardrobe never leaves empty.
    std::vector<int> start = IntList(Param1("Default_dressup"), '#');
    // Fatal, because the positions are read directly below and IntList gives an empty list for a
    // cell that does not parse.
    ASSERT_EQ(start.size(), static_cast<size_t>(kSlotCount));
    for (int slot : kNeverEmptySlots) EXPECT_NE(start[slot - 1], -1) << "slot " << slot;
    // Positions 2 and 3 are slots 3 and 4.
    EXPECT_TRUE(start[2] != -1 && start[3] != -1) << "the default top and bottom";
}

// Each entry of the table below pairs a cell with a predicate for the form its reader needs, and
// one loop runs them all, so a new global needs just one more entry.
TEST_F(ContentConsistency, GlobalsParseAsTheirReadersExpect) {
    // The size is a lower bound: extra values pass. An entry that needs an exact count adds a test
    // with Split.
    auto ints = [](std::string_view text, char sep, size_t atLeast) {
        auto values = Ints(text, sep);
        return values && values->size() >= atLeast;
    };
    // An empty cell fails too, since Split makes one empty name of it.
    auto names = [](std::string_view text) {
        auto parts = Split(text, '_');
        return std::none_of(parts.begin(), parts.end(),
                            [](const std::string& p) { return p.empty(); });
    };
    // One cell to test: its key, param column 1 or 2, and the predicate that must accept the text.
    struct Check {
        const char* key;
        int column;
        std::function<bool(const std::string&)> reads;
    };
    // The predicates capture the helper lambdas and the fixture by reference, so this list must
    // not outlive the test body.
    const std::vector<Check> checks{
        {"defaultCion", 1,
         [&](const std::string& t) { return ints(t, '#', 1) && Split(t, '#').size() == 1; }},
        {"defaultGift", 1, [&](const std::string& t) { return ints(t, '#', 5); }},
        {"PK_minScore", 1, [&](const std::string& t) { return ToInt(t).has_value(); }},
        {"giftValue", 1, [&](const std::string& t) { return ints(t, '#', 5); }},
        {"giftValue", 2, [&](const std::string& t) { return ints(t, '#', 5); }},
        {"liveBasicRewards", 1, [&](const std::string& t) { return ints(t, '#', 2); }},
        {"liveGiftChance", 1, [&](const std::string& t) { return ints(t, '_', 1); }},
        {"liveGiftTime", 1, [&](const std::string& t) { return ints(t, '_', 1); }},
        {"liveDiamond", 1, [&](const std::string& t) { return ToInt(t).has_value(); }},
        {"dailyRewards", 1, [&](const std::string& t) { return ToInt(t).has_value(); }},
        {"liveShow", 1, names},
        {"clickFeedback", 1, names},
        {"rateRewards", 1, [&](const std::string& t) { return bool(ArePieces(t, '#')); }},
        {"signinRewards", 2,
         [&](const std::string& t) { return ArePieces(t, '#') && Split(t, '#').size() == 4; }},
        {"commentID", 1,
         [&](const std::string& t) {
             auto parts = Split(t, '_');
             return std::all_of(parts.begin(), parts.end(),
                                [&](const std::string& p) { return bool(HasTexts(p)); });
         }},
        {"photoDefaultBg", 1,
         [&](const std::string& t) { return IsSticker(1, 0) && Sticker(1)->bgImg == t; }},
        {"defaultModel", 1,
         [&](const std::string& t) {
             auto ids = Ints(t, '#');
             // The order of the tests matters: the list is read only if it parsed, and the outfit
             // is looked up only for an id that has a People row.
             return ids && ids->size() <= 5 && std::all_of(ids->begin(), ids->end(), [&](int id) {
                        return IsPerson(id) &&
                               IsOutfit(GlobalExcelData::peopleData->GetInitialDressUp(id), false);
                    });
         }},
        {"defaultModel", 2,
         [&](const std::string& t) {
             // The two columns run in parallel with different separators: three ids "1#2#3" in
             // param1 need three names "a_b_c" in param2.
             return names(t) && Split(t, '_').size() == Split(Param1("defaultModel"), '#').size();
         }},
    };
    const auto& globals = *GlobalExcelData::globalExcelData;
    for (const Check& check : checks) {
        // A missing key ends the test here, before its cell is read, and is thereby told apart
        // from a cell with a bad value.
        ASSERT_NE(globals.GetGlobalsExcelItem(check.key), nullptr) << check.key;
        const std::string& cell =
            check.column == 1 ? globals.GetParam1(check.key) : globals.GetParam2(check.key);
        EXPECT_TRUE(check.reads(cell))
            << check.key << " param" << check.column << ": \"" << cell << "\"";
    }
    // Every gift value is a whole number above zero except the free like's diamonds.
    for (int v : IntList(globals.GetParam2("giftValue"), '#')) EXPECT_GT(v, 0);
    for (int v : IntList(globals.GetParam1("liveGiftTime"), '_')) EXPECT_GT(v, 0);
}

TEST_F(ContentConsistency, DuelsAndEventsNameTheirPeopleAndPieces) {
    for (const auto& row : GlobalExcelData::themeData->items) {
        SCOPED_TRACE("Theme " + std::to_string(row.id));
        // SceneID 0 or 1 picks a title, a tile and a background.
        auto titles = Split(row.TitleID, '#');
        // The part count also fixes the separator: a cell with one value, or with three, fails
        // even if each value is good.
        EXPECT_EQ(titles.size(), 2u);
        for (const auto& title : titles) EXPECT_TRUE(HasTexts(title));
        EXPECT_EQ(Split(row.sltName, '#').size(), 2u);
        EXPECT_EQ(Split(row.Img, '#').size(), 2u);
        // The four lists are walked by pointer, so the cells are not copied. None of them may be
        // empty, as IsOpponentList refuses an empty text.
        for (const std::string* list :
             {&row.opponentLow, &row.opponentLow2, &row.opponentHigh, &row.opponentHigh2})
            EXPECT_TRUE(IsOpponentList(*list));
    }
    for (const auto& row : GlobalExcelData::eventThemeData->items) {
        SCOPED_TRACE("EventTheme " + std::to_string(row.id));
        EXPECT_GE(row.eventType, 1);
        EXPECT_LE(row.eventType, 3);
        EXPECT_GT(row.EventTime, 0);
        EXPECT_GE(row.Cost, 0);
        EXPECT_TRUE(HasTexts(row.TitleID));
        EXPECT_TRUE(HasTexts(row.DescID));
        EXPECT_EQ(Split(row.BannerImg, '#').size(), 2u);
        EXPECT_FALSE(row.RankImg.empty());
        EXPECT_FALSE(row.EventImg.empty());
        // An empty cell is caught as well: it splits into one empty part, which is not six digits
        // long.
        for (const auto& colour : Split(row.txtColor, '#'))
            EXPECT_TRUE(IsHexColour(colour)) << colour;
        EXPECT_TRUE(IsOpponentList(row.opponentLow));
        EXPECT_TRUE(IsOpponentList(row.opponentHigh));
        EXPECT_TRUE(ArePieces(row.showItem, '#'));
    }
    // The debug opponent and the random outfit name slots, each once.
    for (const auto& row : GlobalExcelData::characterAData->items) {
        auto slots = Ints(row.randType, '#');
        ASSERT_TRUE(slots) << row.randType;
        // A set drops repeats, so the sizes differ when a slot is named twice: "5#7#5" has three
        // values but a set of two.
        EXPECT_EQ(std::set<int>(slots->begin(), slots->end()).size(), slots->size())
            << row.randType;
        for (int slot : *slots) EXPECT_NE(Slot(slot), nullptr) << slot;
        EXPECT_GT(row.chance, 0);
    }
    for (const auto& row : GlobalExcelData::randomData->items) {
        auto slots = Ints(row.randomWear, '#');
        ASSERT_TRUE(slots) << row.randomWear;
        for (int slot : *slots) EXPECT_NE(Slot(slot), nullptr) << slot;
    }
}

TEST_F(ContentConsistency, DuelsCanBeSavedWithPiecesThePlayerMayWear) {
    // A duel opens on the default outfit and saves at "PK_minScore" with slots 3 and 4
    // changed. In a theme duel the whole wardrobe is listed; in an event duel only the
    // event's pieces. Either way free and reward pieces alone must get there.
    const std::optional<int> minimum = ToInt(Param1("PK_minScore"));
    ASSERT_TRUE(minimum);
    const std::vector<int> start = IntList(Param1("Default_dressup"), '#');
    ASSERT_EQ(start.size(), static_cast<size_t>(kSlotCount));
    // Builds the outfit a player could reach from the offered ids. It copies the default outfit
    // and puts the highest scoring usable piece into each slot from 2 on, except 5 and 7. The skin
    // stays, and so does the default wherever nothing on offer fits.
    auto dressWith = [&](const std::vector<int>& offered) {
        std::vector<int> outfit = start;
        for (int slot = 2; slot <= kSlotCount; ++slot) {
            if (slot == 5 || slot == 7)
                continue;  // a dress or a second outer layer would push out others
            // Starting at -1 lets a piece that scores 0 be chosen. The strict comparison below
            // keeps the first of several pieces with the same score.
            int best = -1, bestScore = -1;
            for (int id : offered) {
                const DressUpExcelItem* row = Piece(id);
                // Ids without a row are passed over, as the event test reports them. Kinds 2 and 3
                // are left out, so that what remains is free or comes as a reward.
                if (!row || row->SlotID != slot || row->UnlockType > 1) continue;
                // The duel wants slots 3 and 4 changed, so their default pieces are no candidates,
                // even when nothing else is offered. The comparison is between texts, which works
                // because these two cells hold a single id.
                if ((slot == 3 || slot == 4) && std::to_string(id) == Slot(slot)->DefaultItem)
                    continue;
                int score = row->UnlockType == 0 ? Slot(slot)->ScoreFree : Slot(slot)->ScoreAD;
                if (score > bestScore) {
                    best = id;
                    bestScore = score;
                }
            }
            if (best != -1) outfit[slot - 1] = best;
        }
        return outfit;
    };
    std::vector<int> everything;
    // Stricter than the duel itself: just the free pieces that are not hidden are offered, so a
    // theme duel must reach the minimum without a single reward piece. In the event duels below,
    // pieces of kind 1 take part as well.
    for (const auto& row : GlobalExcelData::dressupData->items)
        if (row.id >= 100000 && row.UnlockType == 0 && row.isActive) everything.push_back(row.id);
    std::vector<int> themeOutfit = dressWith(everything);
    EXPECT_GE(FreeScore(themeOutfit), *minimum);
    // Catches the case in which nothing was on offer for slot 3 and the default top was left in
    // place; the next line does the same for slot 4.
    EXPECT_NE(std::to_string(themeOutfit[2]), Slot(3)->DefaultItem);
    EXPECT_NE(std::to_string(themeOutfit[3]), Slot(4)->DefaultItem);

    for (const auto& row : GlobalExcelData::eventThemeData->items) {
        std::vector<int> eventOutfit = dressWith(IntList(row.showItem, '#'));
        EXPECT_GE(FreeScore(eventOutfit), *minimum) << "EventTheme " << row.id;
        EXPECT_NE(std::to_string(eventOutfit[2]), Slot(3)->DefaultItem) << "EventTheme " << row.id;
        EXPECT_NE(std::to_string(eventOutfit[3]), Slot(4)->DefaultItem) << "EventTheme " << row.id;
    }
}

TEST_F(ContentConsistency, BoardRowsReadAsTheBoardsParseThem) {
    // Both boards keep the same columns, so they share this check. A failed ASSERT leaves only the
    // lambda, and the caller's loop goes on with the next row. gtest needs a function without a
    // return value for that.
    auto checkRow = [&](int id, const std::string& avatars, const std::string& names, int start,
                        int chance, const std::string& gain) {
        SCOPED_TRACE("board row " + std::to_string(id));
        auto avatarIds = Ints(avatars, '_');
        ASSERT_TRUE(avatarIds) << avatars;
        for (int a : *avatarIds) {
            // Avatar ids are held to 1 to 20 by number; there is no table lookup behind this
            // bound.
            EXPECT_GE(a, 1);
            EXPECT_LE(a, 20);
        }
        auto nameIds = Ints(names, '_');
        ASSERT_TRUE(nameIds) << names;
        for (int n : *nameIds)
            EXPECT_NE(GlobalExcelData::randomNameData->GetRandomNameExcelItem(n), nullptr) << n;
        EXPECT_GE(start, 0);
        EXPECT_GE(chance, 0);
        EXPECT_LE(chance, 100);
        auto bounds = Ints(gain, '_');
        // The gain is a lower and an upper bound, "low_high". Equal bounds such as "5_5" are
        // allowed, a reversed pair such as "9_3" is not.
        ASSERT_TRUE(bounds && bounds->size() == 2) << gain;
        EXPECT_LE((*bounds)[0], (*bounds)[1]) << gain;
    };
    for (const auto& row : GlobalExcelData::rankingData->items) {
        checkRow(row.id, row.RandomAvatar, row.RandomName, row.PointInterval, row.PointUpChance,
                 row.PointUpAmount);
        std::vector<std::pair<int, int>> rewards;
        // TryGetRewards reports failure through its result and fills the list it is given. A
        // parsed but empty list is refused separately below.
        ASSERT_TRUE(GlobalExcelData::rankingData->TryGetRewards(row.id, rewards)) << row.id;
        EXPECT_FALSE(rewards.empty()) << row.id;
        for (auto [kind, amount] : rewards) {
            EXPECT_TRUE(kind == 1001 || kind == 1002) << row.id << ": kind " << kind;
            EXPECT_GT(amount, 0) << row.id;
        }
    }
    // These rows go through the same row check, but rewards are tested for the ranking table
    // alone.
    for (const auto& row : GlobalExcelData::ootdRankExcelData->items)
        checkRow(row.id, row.RandomAvatar, row.RandomName, row.PointInterval, row.PointUpChance,
                 row.PointUpAmount);
}

TEST_F(ContentConsistency, LiveShowsNameTheirContestants) {
    for (const auto& row : GlobalExcelData::liveThemeData->items) {
        SCOPED_TRACE("liveTheme " + std::to_string(row.id));
        // Left and right contestant; their dolls wear the outfits as they stand.
        auto contestants = Split(row.outfitItem, '#');
        ASSERT_EQ(contestants.size(), 2u) << row.outfitItem;
        for (const auto& person : contestants) EXPECT_TRUE(IsOpponentList(person));
        auto texts = Split(row.themeName, '#');
        ASSERT_EQ(texts.size(), 2u) << row.themeName;
        for (const auto& text : texts) EXPECT_TRUE(HasTexts(text));
        EXPECT_EQ(Split(row.fansAmount, '#').size(), 2u);
        EXPECT_EQ(Split(row.ViewerAmount, '#').size(), 2u);
        EXPECT_EQ(Split(row.bgPic, '#').size(), 2u);
        // The scores are tested as a sum, so one of them may be 0 if the other is above it.
        EXPECT_GT(row.basicScoreA + row.basicScoreB, 0);
    }
}

TEST_F(ContentConsistency, SuitsNameTheirCharactersAndPieces) {
    for (const auto& row : GlobalExcelData::collectData->items) {
        SCOPED_TRACE("suit " + std::to_string(row.id));
        ASSERT_TRUE(IsPerson(row.peopleId)) << row.peopleId;
        // Gathers the ids the suit's character wears. -1 and 0 are left out, because an empty slot
        // and a home piece are not part of the suit.
        std::set<int> worn;
        for (int v : IntList(GlobalExcelData::peopleData->GetInitialDressUp(row.peopleId), '#'))
            if (v > 0) worn.insert(v);
        // Suits of kinds 0 and 1 consist of all that the character wears. For kind 2 the list is
        // replaced below by the pieces named in adItem.
        std::vector<int> pieces(worn.begin(), worn.end());
        if (row.suitType == 2) {
            // Fatal, because the next line takes the value of Ints without testing it.
            ASSERT_TRUE(ArePieces(row.adItem, '#'));
            pieces = *Ints(row.adItem, '#');
            // Compares the size with that of a set, so a piece listed twice fails.
            EXPECT_EQ(std::set<int>(pieces.begin(), pieces.end()).size(), pieces.size())
                << row.adItem;
            for (int id : pieces) {
                EXPECT_TRUE(worn.count(id)) << id << " is not worn by the suit's character";
                EXPECT_EQ(Piece(id)->UnlockType, 1)
                    << id << " cannot be unlocked by a reward request";
            }
        } else {
            EXPECT_TRUE(row.adItem.empty());
        }
        // For kinds 0 and 1 this means that the character must wear something above zero, not just
        // -1 and home pieces.
        EXPECT_FALSE(pieces.empty());
        if (row.suitType == 0) {
            EXPECT_GT(row.suitValue, 0);
        }
        if (row.suitType == 1) {
            // The discount runs from 1 to 100, with both ends allowed.
            EXPECT_GT(row.suitDiscount, 0);
            EXPECT_LE(row.suitDiscount, 100);
        }
        // showID is read just for suits on offer, so a suit that is not shown may leave it empty.
        if (row.isShow) {
            ASSERT_TRUE(ArePieces(row.showID, '#'));
            for (int id : IntList(row.showID, '#')) EXPECT_TRUE(worn.count(id)) << id;
        }
    }
}

TEST_F(ContentConsistency, HiddenPiecesHaveAWayToBeOwned) {
    // A piece with isActive false shows in the wardrobe only once owned: something must
    // grant it (a suit, a sign-in day, the rate-us reward).
    std::set<int> granted;
    // All grants are collected before the dressup rows are walked. The set takes repeats without
    // harm, so a piece may be granted in several ways.
    for (int id : IntList(Param1("rateRewards"), '#')) granted.insert(id);
    for (int id : IntList(GlobalExcelData::globalExcelData->GetParam2("signinRewards"), '#'))
        granted.insert(id);
    for (const auto& row : GlobalExcelData::collectData->items) {
        // Suits of kinds 0 and 1 grant the character's whole outfit. A suit of kind 2 grants just
        // its adItem list, so a hidden piece that its character wears but the list leaves out
        // still needs another source.
        for (int v : IntList(GlobalExcelData::peopleData->GetInitialDressUp(row.peopleId), '#'))
            if (v > 0 && row.suitType != 2) granted.insert(v);
        if (row.suitType == 2)
            for (int id : IntList(row.adItem, '#')) granted.insert(id);
    }
    for (const auto& row : GlobalExcelData::dressupData->items) {
        // Skins are dressup rows too, so an inactive skin also needs a grant.
        if (!row.isActive) {
            EXPECT_TRUE(granted.count(row.id)) << "piece " << row.id;
        }
    }
}

TEST_F(ContentConsistency, StudioItemsTopicsAndTagsResolve) {
    // Filled in the first loop and read in the topic loop further down, so that order has to stay.
    std::set<std::string> backgroundImages;
    for (const auto& row : GlobalExcelData::stickerData->items) {
        EXPECT_GE(row.unlockType, 0) << row.id;
        EXPECT_LE(row.unlockType, 3) << row.id;
        // A price is demanded just for unlock type 2; the other types may leave it at 0.
        if (row.unlockType == 2) {
            EXPECT_GT(row.prices, 0) << row.id;
        }
        if (row.stickerType == 0) {
            EXPECT_FALSE(row.bgImg.empty()) << "background " << row.id;
            backgroundImages.insert(row.bgImg);
        }
    }
    // Templates: the background id, then elements id#scale#mirror#x#y; id 0 is the doll.
    for (const auto& row : GlobalExcelData::stickerData->items) {
        // Row 10000, the fallback template, is skipped, so its templateInfo is not checked.
        if (row.stickerType != 3 || row.id == 10000) continue;
        SCOPED_TRACE("template " + std::to_string(row.id));
        // '|' parts the elements and '#' the fields within one. For example, "101|0#100#1#0#0" is
        // background 101 with one element: the doll, scale 100, mirror 1, at 0, 0.
        auto parts = Split(row.templateInfo, '|');
        // The background alone is not enough; a template needs at least one element behind it.
        ASSERT_GE(parts.size(), 2u) << row.templateInfo;
        auto background = ToInt(parts[0]);
        EXPECT_TRUE(background && IsSticker(*background, 0)) << parts[0];
        for (size_t i = 1; i < parts.size(); ++i) {
            auto fields = Ints(parts[i], '#');
            // Fatal, because the fields are read by position below.
            ASSERT_TRUE(fields && fields->size() == 5) << parts[i];
            int id = (*fields)[0];
            EXPECT_TRUE(id == 0 || IsSticker(id, 2)) << id;
            EXPECT_GT((*fields)[1], 0) << parts[i];
        }
    }
    for (const auto& row : GlobalExcelData::ootdData->items) {
        SCOPED_TRACE("ootd " + std::to_string(row.id));
        const tagExcelItem* tag = GlobalExcelData::tagData->GettagExcelItem(row.tagID);
        // Fatal, as the tag's type is read on the next line.
        ASSERT_NE(tag, nullptr) << row.tagID;
        EXPECT_EQ(tag->tagType, 0) << "a topic's tag is a theme tag";
        EXPECT_TRUE(ArePieces(row.commendDress, '#'));
        auto stickers = Ints(row.commendSticker, '#');
        ASSERT_TRUE(stickers) << row.commendSticker;
        for (int id : *stickers) EXPECT_TRUE(IsSticker(id, 2)) << id;
        // start button#title#photo background#banner; the background is a studio one.
        auto images = Split(row.buttonImg, '#');
        // Fatal on the count, because the third part is read next. It must equal the bgImg of a
        // sticker of type 0 exactly, as a text.
        ASSERT_EQ(images.size(), 4u) << row.buttonImg;
        EXPECT_TRUE(backgroundImages.count(images[2])) << images[2];
    }
    for (const auto& row : GlobalExcelData::tagData->items) {
        EXPECT_GE(row.tagType, 0) << row.id;
        EXPECT_LE(row.tagType, 2) << row.id;
        EXPECT_TRUE(HasTexts(row.languageID)) << "tag " << row.id;
    }
    EXPECT_NE(GlobalExcelData::tagData->GettagExcelItem(1), nullptr);  // the feed's default tag
}

TEST_F(ContentConsistency, PreparedPostsAreLayoutRecordsOfRealItems) {
    std::set<int> buckets;
    for (const auto& row : GlobalExcelData::momentData->items) {
        SCOPED_TRACE("moment " + std::to_string(row.id));
        // Sorts a post by its likes: 1 from 1000 up, 2 from 100 to 999, 3 below 100. A post with
        // 250 likes falls into bucket 2. The end of the test wants all three to occur.
        buckets.insert(row.likeAmount >= 1000 ? 1 : row.likeAmount >= 100 ? 2 : 3);
        auto tags = Ints(row.tagID, '#');
        ASSERT_TRUE(tags) << row.tagID;
        EXPECT_LE(tags->size(), 2u);  // a post shows two tag buttons
        for (int tag : *tags)
            EXPECT_NE(GlobalExcelData::tagData->GettagExcelItem(tag), nullptr) << tag;

        // With exceptions switched off, a text that is not JSON gives a discarded value, which is
        // not an object and so fails on the next line instead of throwing.
        nlohmann::json post = nlohmann::json::parse(row.picData, nullptr, false);
        ASSERT_TRUE(post.is_object()) << row.picData;
        // The types are checked first because get throws on a wrong one. post is not const, so []
        // adds a null for a missing key, and a missing field then fails its type check.
        ASSERT_TRUE(post["id"].is_number_integer() && post["sizePath"].is_number_integer() &&
                    post["bgPath"].is_number_integer() && post["posePath"].is_number_integer() &&
                    post["dressPath"].is_string() && post["moveDataList"].is_array());
        EXPECT_TRUE(post["momentsInfo"].is_null());
        EXPECT_GE(post["sizePath"].get<int>(), 0);
        EXPECT_LE(post["sizePath"].get<int>(), 2);
        EXPECT_TRUE(IsSticker(post["bgPath"].get<int>(), 0)) << post["bgPath"];
        int pose = post["posePath"].get<int>();
        // A pose of 0 or below means that none is set, so there is no sticker to look up.
        EXPECT_TRUE(pose <= 0 || IsSticker(pose, 1)) << pose;
        EXPECT_TRUE(IsOutfit(post["dressPath"].get<std::string>(), false));
        int dolls = 0;
        for (size_t i = 0; i < post["moveDataList"].size(); ++i) {
            const auto& element = post["moveDataList"][i];
            ASSERT_TRUE(element["index"].is_number_integer() && element["id"].is_number_integer() &&
                        element["pos"].is_string() && element["scale"].is_number_integer())
                << element.dump();
            // Each element carries its own position in the list, counted from 0.
            EXPECT_EQ(element["index"].get<size_t>(), i);
            int id = element["id"].get<int>();
            // Id 0 is the doll, and the count after the loop must be exactly one: a post without a
            // doll fails, and so does one with two.
            dolls += id == 0 ? 1 : 0;
            EXPECT_TRUE(id == 0 || IsSticker(id, 2)) << id;
            auto pos = Ints(element["pos"].get<std::string>(), '#');
            EXPECT_TRUE(pos && pos->size() == 2) << element["pos"];
            // Just 0 is refused; a negative scale passes here, unlike in the templates, where the
            // scale must be above zero.
            EXPECT_NE(element["scale"].get<int>(), 0);
        }
        EXPECT_EQ(dolls, 1);
    }
    EXPECT_EQ(buckets, (std::set<int>{1, 2, 3})) << "every like bucket has posts";
}

TEST_F(ContentConsistency, TasksLanguagesAndEffectsResolve) {
    // The task id picks the counter, and progress stops at the counter's cap.
    const std::map<int, int> caps{{1, 2},  {2, 10}, {3, 100}, {4, 200}, {5, 10},
                                  {6, 10}, {7, 10}, {8, 1},   {9, 3}};
    for (const auto& row : GlobalExcelData::dailyTaskData->items) {
        SCOPED_TRACE("task " + std::to_string(row.id));
        // Fatal, because caps.at throws for an id that is not in the map.
        ASSERT_TRUE(caps.count(row.id));
        EXPECT_GE(row.TaskNumber, 1);
        EXPECT_LE(row.TaskNumber, caps.at(row.id)) << "could never be completed";
        EXPECT_GE(row.TaskType, 1);
        EXPECT_LE(row.TaskType, 9);
        EXPECT_GT(row.rewardsAmount, 0);
        EXPECT_TRUE(HasTexts(row.Language));
    }

    // The device-language fallback is row 1; every row names a language of the term table.
    ASSERT_NE(GlobalExcelData::DeflanData->Getdefault_languageExcelItem(1), nullptr);
    // HasLanguage asks the game's loader, which knows nothing of the terms this fixture read
    // itself, so the file has to be loaded there first.
    ASSERT_TRUE(eng::Localization::LoadFile(kTermsFile));
    for (const auto& row : GlobalExcelData::DeflanData->items) {
        EXPECT_TRUE(eng::Localization::HasLanguage(row.jsonName)) << row.id << ": " << row.jsonName;
        EXPECT_FALSE(row.showName.empty()) << row.id;
    }

    int liveEffects = 0;
    for (const auto& row : GlobalExcelData::asyLoadingEffectData->items) {
        EXPECT_FALSE(row.path.empty()) << row.id;
        EXPECT_TRUE(row.type == 0 || row.type == 1) << row.id;
        // The scene is compared exactly; one row for "live" is enough for the check after the
        // loop.
        liveEffects += row.scene == "live" ? 1 : 0;
    }
    EXPECT_GT(liveEffects, 0) << "the live stage preloads its effects";

    // The doll reads these two clash rows when it is built.
    for (const char* name : {"dress_body", "lsts_body"}) {
        const ClashEquipExcelItem* row =
            GlobalExcelData::clashEquipData->GetClashEquipExcelItem(name);
        // Fatal, because the unload cell is read through this pointer.
        ASSERT_NE(row, nullptr) << name;
        EXPECT_FALSE(row->unload.empty()) << name;
    }
}

}  // namespace
