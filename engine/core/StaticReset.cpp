/*
 * Collects reset callbacks in a function-local static list, which is built on first use, so
 * Register works even during static initialisation.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace eng::StaticReset {
namespace {
std::vector<std::function<void()>>& List() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace
void Register(std::function<void()> reset) {
    List().push_back(std::move(reset));
}
void ResetAll() {
    auto& l = List();
    for (auto it = l.rbegin(); it != l.rend(); ++it) (*it)();
}
}  // namespace eng::StaticReset
