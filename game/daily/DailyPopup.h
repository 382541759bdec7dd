#pragma once
// What the sign-in and task popups share: the opening and the task rows.
#include <functional>
#include <memory>
#include <vector>

#include "game/daily/TaskItem.h"

class UiBase;

namespace DailyPopup {

inline constexpr const char* kOpenState = "SignPanel";
inline constexpr const char* kPopupType = "daily_task";

// Steps shared by both openings: analytics, sound, opening state, the day's draw and
// progress.
void Open(UiBase& panel);
// A row over each child of "taskPanel/panel", refreshed; `close` closes the popup.
std::vector<std::unique_ptr<TaskItem>> MakeTaskRows(const UiBase& panel,
                                                    const std::function<void()>& close);

}  // namespace DailyPopup
