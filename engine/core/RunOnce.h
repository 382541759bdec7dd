#pragma once
// Runs a one-time action: the first call runs it, every later call does nothing.
//
//   State& S() {
//       static State s;
//       eng::RunOnce([] { eng::StaticReset::Register([] { s = State{}; }); });
//       return s;
//   }
//
// Each lambda written in the source is its own once (its type keys a static), so write
// the action as a lambda at the call site; one inside a class template runs once per
// instantiation. Safe across threads (it is a static's initialisation); an action that
// throws runs again on the next call.
#include <type_traits>
#include <utility>

namespace eng {

template <class Action>
void RunOnce(Action&& action) {
    static_assert(std::is_class_v<std::remove_cvref_t<Action>>,
                  "pass a lambda written at the call site: its type is what runs once");
    static const bool done = (std::forward<Action>(action)(), true);
    (void)done;
}

}  // namespace eng
