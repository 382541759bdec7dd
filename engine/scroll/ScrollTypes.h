#pragma once
// Settings shared by the scroll views (ScrollRect and the recycling lists' Scroller).
#include <cmath>
#include <cstdint>

namespace eng {

// What happens at the ends of the content: nothing (it moves on freely), a spring that
// pulls it back after a stretch, or a hard stop.
enum class MovementType : uint8_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

// The axis of a one-axis scroll view; Horizontal is 1.
enum class ScrollDirection : uint8_t { Vertical = 0, Horizontal = 1 };

// How far content dragged `overStretching` past its end moves on screen: less and less the
// further it is pulled, never more than viewSize.
inline float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float s = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return s * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace eng
