#pragma once
// Clocks are injected: the frame driver reads a real-time clock, and calendar
// logic reads a wall clock. Tests and headless runs use the manual ones.
#include <cmath>
#include <cstdint>

namespace eng {

// Monotonic seconds since some start; never goes back.
class IRealClock {
public:
    virtual ~IRealClock() = default;
    virtual double Now() const = 0;
};

// Calendar time: microseconds since 1970-01-01 00:00 UTC, and the device's
// offset from UTC (seconds) at a given UTC instant.
class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual int64_t UtcMicros() const = 0;
    virtual int32_t LocalOffsetSeconds(int64_t utcMicros) const = 0;
};

class SystemRealClock final : public IRealClock {
public:
    SystemRealClock();
    double Now() const override;

private:
    int64_t startNanos_;
};

class ManualRealClock final : public IRealClock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double now) { now_ = now; }

private:
    double now_ = 0;
};

class SystemWallClock final : public IWallClock {
public:
    int64_t UtcMicros() const override;
    int32_t LocalOffsetSeconds(int64_t utcMicros) const override;
};

// A wall clock that starts at a given instant and moves with a real-time clock,
// so a headless run with the same start and frames sees the same dates.
class FollowingWallClock final : public IWallClock {
public:
    FollowingWallClock(const IRealClock& real, int64_t startUtcMicros, int32_t offsetSeconds)
        : real_(real), start_(startUtcMicros), realAtStart_(real.Now()), offset_(offsetSeconds) {}
    int64_t UtcMicros() const override {
        return start_ + std::llround((real_.Now() - realAtStart_) * 1e6);
    }
    int32_t LocalOffsetSeconds(int64_t) const override { return offset_; }
    void SetOffset(int32_t seconds) { offset_ = seconds; }

private:
    const IRealClock& real_;
    int64_t start_;
    double realAtStart_;
    int32_t offset_;
};

// A wall clock set by hand.
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(int64_t utcMicros = 0, int32_t offsetSeconds = 0)
        : now_(utcMicros), offset_(offsetSeconds) {}
    int64_t UtcMicros() const override { return now_; }
    int32_t LocalOffsetSeconds(int64_t) const override { return offset_; }
    void SetUtcSeconds(int64_t seconds) { now_ = seconds * 1000000; }
    void SetUtcMicros(int64_t micros) { now_ = micros; }
    void AdvanceSeconds(double seconds) { now_ += std::llround(seconds * 1e6); }
    void SetOffset(int32_t seconds) { offset_ = seconds; }

private:
    int64_t now_;
    int32_t offset_;
};

}  // namespace eng
