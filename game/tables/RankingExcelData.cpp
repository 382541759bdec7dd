/*
 * Parses each row's reward text once, in OnInit, into a dictionary of number pairs, from which
 * TryGetRewards then answers by row id. Text is cut at '&' into rewards and at '_' into their
 * numbers. Lookups find only what the last OnInit stored.
 */
#include <charconv>
#include <optional>

#include "engine/core/Format.h"
#include "engine/log/Log.h"
#include "game/tables/StringUtility.h"
#include "tables/Ranking.h"

namespace {

// Unlike StringUtility::StringToInt, this tells a failure from a real 0: " 12 " gives 12, while ""
// and "12x" give nothing.
std::optional<int> Decimal(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

void RankingExcelData::OnInit() {
    rewardDic.clear();
    rewardDic.reserve(items.size());
    for (const RankingExcelItem& item : items) {
        auto pieces = StringUtility::Split(item.RankReward, '&');
        std::vector<std::pair<int, int>> rewards;
        rewards.reserve(pieces.size());
        for (auto piece : pieces) {
            auto parts = StringUtility::Split(piece, '_');
            std::optional<int> kind = Decimal(parts[0]);
            // Parts past the second are ignored: "1_100_7" gives (1, 100).
            std::optional<int> amount = parts.size() >= 2 ? Decimal(parts[1]) : std::nullopt;
            // A piece that is not two numbers is an authoring slip: leave it out, never guess.
            if (!kind || !amount) {
                eng::Log::Error(eng::Format("[Ranking] bad reward \"{0}\" in row {1}: \"{2}\"",
                                            piece, item.id, item.RankReward));
                continue;
            }
            rewards.emplace_back(*kind, *amount);
        }
        // A repeated id keeps the later row's list.
        rewardDic[item.id] = std::move(rewards);
    }
}

bool RankingExcelData::TryGetRewards(int id, std::vector<std::pair<int, int>>& rewards) const {
    auto it = rewardDic.find(id);
    if (it == rewardDic.end()) return false;
    // Replaces what the caller's list held; on a miss it stays untouched.
    rewards = it->second;
    return true;
}
