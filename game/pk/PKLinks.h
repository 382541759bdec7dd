#pragma once
// Where a duel's result leaves the duel model for the ranking boards. The boards are
// their own manager; the model makes exactly one call on them, after every ranking-duel
// result, and makes it here. Installed by whoever owns the boards; without it a ranking
// result feeds no board (logged).
#include <functional>

struct PKLinks {
    // Adds a ranking duel's score to the board of its event theme and re-ranks it.
    std::function<void(int eventThemeId, int points)> rankListChange;
};
