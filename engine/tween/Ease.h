#pragma once
// Easing curves: each maps the elapsed fraction of a tween (0..1) to the fraction of the
// change applied. Every built-in curve gives exactly 0 at 0 and exactly 1 at 1, so a tween
// always lands on its end value.
#include <cstdint>
#include <vector>

namespace eng {

enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Overshoot of the Back curves when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The curve with its own defaults (Back overshoots by kDefaultOvershoot; Elastic swings with
// amplitude 1 and a period of 0.3, 0.45 for InOutElastic). t is clamped to 0..1.
float EaseValue(Ease ease, float t);
// The curve with explicit parameters: the overshoot of the Back curves, or the amplitude
// (below 1 counts as 1) and period (0 or less: the default) of the Elastic ones. The other
// curves ignore them.
float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period);

// An authored curve: keys with in and out slopes, cubic Hermite between them, held flat
// before the first key and after the last.
class EaseCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    EaseCurve() = default;
    explicit EaseCurve(std::vector<Key> keys);
    // Slow in, slow out between two points (flat slopes at both ends).
    static EaseCurve EaseInOut(float time0 = 0, float value0 = 0, float time1 = 1,
                               float value1 = 1);
    static EaseCurve Linear(float time0 = 0, float value0 = 0, float time1 = 1, float value1 = 1);

    float Evaluate(float t) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace eng
