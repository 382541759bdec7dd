#pragma once
// The live show's Globals rows, read where they are used. An entry that is missing or not
// a whole number is logged and reads 0; a viewer-gift wait without a usable entry is 1 s.
#include <string_view>
#include <vector>

namespace LiveParams {

// The entries of a Globals text split at the separator, each as a whole number (a bad
// one logged, as `fallback`). An empty text gives no entries.
std::vector<int> List(std::string_view key, bool param2, char separator, int fallback = 0);
// Entry `index` of such a list; 0 (logged) past its end.
int Entry(std::string_view key, bool param2, char separator, int index);

// "giftValue": the diamond value of a gift (param1) and its score gain in thousandths of
// the backed score (param2), by gift id.
int GiftValue(int giftId);
int GiftScoreGain(int giftId);

// "liveBasicRewards" param1: the base reward, diamonds then likes.
int BasicDiamonds();
int BasicLikes();

}  // namespace LiveParams
