/*
 * Computes the built-in easing curves and the authored key curves. Both EaseValue overloads go to
 * one Evaluate, which settles the two ends first and then picks a formula by ease, with helpers
 * for the bounce and elastic shapes. The InOut curves are made of two halves that meet at 0.5.
 * EaseCurve works apart from this: its constructor sorts the keys, and its Evaluate relies on that
 * order to find the pair around t by binary search.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2 * kPi;

// Four parabolas of equal steepness, split at 1/d, 2/d and 2.5/d. Since n equals d squared, each
// reaches 1 where it meets the next. The added constants are the low points of the bounces. For t
// = 0.5 the second applies: t becomes about -0.045 and the result is 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(Ease ease, float t, float amplitude, float period) {
    bool inOut = ease == Ease::InOutElastic;
    if (period <= 0) period = inOut ? 0.45f : 0.3f;
    float s;
    // asin(1 / amplitude) has no real result for an amplitude between 0 and 1, so smaller values
    // are raised to 1. There asin gives a quarter turn, which is the period / 4 used here. The
    // shift s makes wave(0) equal -1, so the swing ends exactly on the target.
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / kTwoPi * std::asin(1 / amplitude);
    }
    auto wave = [&](float u) {  // u in -1..0 is the tail before the end of the swing
        return amplitude * std::exp2(10 * u) * std::sin((u - s) * kTwoPi / period);
    };
    switch (ease) {
        case Ease::InElastic:
            return -wave(t - 1);
        case Ease::OutElastic:
            return amplitude * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
        default: {
            // Stretches t to -1..1. At u = 0 both halves give 0.5, so the curve has no jump in the
            // middle.
            float u = 2 * t - 1;
            if (u < 0) return -0.5f * wave(u);
            return 0.5f * amplitude * std::exp2(-10 * u) * std::sin((u - s) * kTwoPi / period) + 1;
        }
    }
}

float Evaluate(Ease ease, float t, float overshoot, float amplitude, float period) {
    // The ends are answered before any formula because some would miss them: InExpo gives 2^-10,
    // about 0.001, at 0, and OutExpo gives about 0.999 at 1.
    if (!(t > 0)) return 0;  // NaN counts as the start
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 - 2 * t;
            return 1 - u * u * u / 2;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1 - t;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 2 - 2 * t;
            return 1 - u * u * u * u / 2;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1 - t;
            return 1 - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = 2 - 2 * t;
            return 1 - u * u * u * u * u / 2;
        }
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc: {
            float u = 2 * t;
            if (u < 1) return (1 - std::sqrt(1 - u * u)) / 2;
            u = 2 - u;
            return (std::sqrt(1 - u * u) + 1) / 2;
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, t, amplitude, period);
        case Ease::InBack:
            return (overshoot + 1) * t * t * t - overshoot * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (overshoot + 1) * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            // Both halves use the enlarged overshoot s, and at u = 1 each gives 0.5 whatever s is.
            float s = overshoot * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InBounce:
            // InBounce is OutBounce turned around in both time and value; InOutBounce joins the
            // two at half size.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached just for a value outside the enumerators, which then behaves as Linear.
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    // The period of 0 makes Elastic choose its own default.
    return Evaluate(ease, t, kDefaultOvershoot, 1, 0);
}

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    // One number can fill both parameters because no ease reads overshoot and amplitude together.
    return Evaluate(ease, t, overshootOrAmplitude, overshootOrAmplitude, period);
}

// ---- authored curves ---------------------------------------------------------

EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep the order given. Two keys at the same time between
    // others form a step, and at that time the later one's value applies.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return EaseCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

EaseCurve EaseCurve::Linear(float time0, float value0, float time1, float value1) {
    // Two points at the same time have no slope; 0 avoids the division by zero.
    float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0;
    return EaseCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

float EaseCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // For a t strictly between the first and last times, this finds the first key after t, so a
    // key also exists before it and it - 1 is valid.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Key& k) { return v < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (t - a.time) / span;
    float u2 = u * u, u3 = u2 * u;
    // Hermite weights. Tangents are slopes per unit of time while u runs 0..1, hence the factor
    // span. With flat keys (0, 0) and (1, 1), t = 0.25 gives h01 = 0.15625.
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace eng
