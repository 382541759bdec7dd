#pragma once
// What the ranking boards and the outfit-of-the-day boards do alike: the end time of a new
// board, the draws from the world's random source, a rival's gain cell, the re-rank and
// the phase numbers kept as preference texts.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BoardRules {

// Unix seconds `hours` hours after `now`, held inside the record's 32-bit field.
int32_t EndTime(int32_t now, int hours);

// score + points, held inside int (a stored score may be anything).
int AddScore(int score, int points);

// A whole number in [min, max) from the world's random source (min without a world).
int Draw(int min, int max);
// One element of a "_"-separated cell, uniformly; none for an empty cell (logged under
// `what`).
std::optional<std::string> PickElement(std::string_view cell, std::string_view what);

// The two bounds "min_max" of a gain cell, both included; none when the cell does not
// hold two whole numbers in order (logged under `what`).
struct Gain {
    int min = 0;
    int max = 0;
};
std::optional<Gain> ReadGain(std::string_view cell, std::string_view what);
// The gain of a rival: a draw in [0, 100) below the chance (percent), then a whole number
// from min to max; 0 when the draw misses or the cell cannot be read.
int RivalGain(int chance, std::string_view cell, std::string_view what);

// Resets a board for a new phase: no score, the player last, the rows to be refilled.
template <class Board>
void ResetBoard(Board& board, int id, int32_t endTime, int playerRank) {
    board.id = id;
    board.endTime = endTime;
    board.playerRank = playerRank;
    board.playerScore = 0;
    board.isUnlock = false;
    board.challengeCount = 0;
}

// A rival's name: a RandomName id drawn from the cell, named by the RandomName table.
std::string DrawName(std::string_view cell, std::string_view what);

// Empties (or makes) the list and appends one row per table row, in order. The last table
// row gives the player's row (id 0, its rank that row's id, score 0, the player's avatar
// and name); every other a rival (id and rank its row's id, its start score), on which
// `rivalDraws` makes its own draws first, then an avatar and a name are drawn. `each` sees
// every row beside its table row.
template <class Row, class Source, class RivalDraws, class Each>
void FillRows(std::shared_ptr<std::vector<std::shared_ptr<Row>>>& list,
              const std::vector<Source>& table, std::string_view tableName,
              const std::string& playerAvatar, const std::string& playerName, RivalDraws rivalDraws,
              Each each) {
    if (list)
        list->clear();
    else
        list = std::make_shared<std::vector<std::shared_ptr<Row>>>();
    list->reserve(table.size());
    for (const Source& source : table) {
        auto row = std::make_shared<Row>();
        row->rank = source.id;
        if (&source == &table.back()) {
            row->id = 0;
            row->avatar = playerAvatar;
            row->name = playerName;
            row->score = 0;
        } else {
            row->id = source.id;
            row->score = source.PointInterval;
            rivalDraws(*row, source);
            const std::string what = std::string(tableName) + " row " + std::to_string(source.id);
            row->avatar = PickElement(source.RandomAvatar, what + " RandomAvatar").value_or("");
            row->name = DrawName(source.RandomName, what + " RandomName");
        }
        each(*row, source);
        list->push_back(std::move(row));
    }
}

// A preference holding a whole number as decimal text; the fallback when it holds
// anything else.
int ReadPrefInt(const std::string& key, const char* defaultText, int fallback);

// b's score compared with a's: negative when a comes first (higher), 0 on a tie.
template <class Row>
int CompareScoreDescending(const Row& a, const Row& b) {
    return b.score < a.score ? -1 : (b.score > a.score ? 1 : 0);
}

// The rows sorted by score, highest first (ties in any order), then each row's rank set
// to its position from 1; the player's row (id 0) also gives `playerRank`. `onRank` sees
// each row with its new rank. False, with nothing changed, unless the list holds exactly
// `rows` rows, none of them empty.
template <class Row, class OnRank>
bool ReRank(std::vector<std::shared_ptr<Row>>& list, size_t rows, int& playerRank, OnRank onRank) {
    if (list.size() != rows) return false;
    for (const auto& row : list)
        if (!row) return false;
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return CompareScoreDescending(*a, *b) < 0; });
    for (size_t i = 0; i < list.size(); ++i) {
        Row& row = *list[i];
        row.rank = static_cast<int>(i) + 1;
        if (row.id == 0) playerRank = row.rank;
        onRank(row);
    }
    return true;
}

}  // namespace BoardRules
