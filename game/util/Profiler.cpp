/*
 * Times named spans in ticks of 100 ns and prints them as an indented tree. Start marks the tick,
 * Stop adds the span since that mark to the node's total, and ToString walks the nodes from parent
 * to child. The timers read one shared clock, whose source can be replaced.
 */
#include "game/util/Profiler.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"

namespace {
struct Clock {
    std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
    std::function<int64_t()> source;
};

Clock& TheClock() {
    static Clock c;
    // The reset drops a replaced source but leaves origin alone, so real ticks keep counting on.
    eng::RunOnce([] { eng::StaticReset::Register([] { TheClock().source = nullptr; }); });
    return c;
}

int64_t Now() {
    Clock& c = TheClock();
    if (c.source) return c.source();
    auto d = std::chrono::steady_clock::now() - c.origin;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count() / 100;
}
}  // namespace

void Profiler::SetTickSource(std::function<int64_t()> ticks) {
    TheClock().source = std::move(ticks);
}

std::unique_ptr<Profiler> Profiler::Create(const std::string& name) {
    TheClock();
    return std::unique_ptr<Profiler>(new Profiler(name, 0));
}

Profiler* Profiler::CreateChild(const std::string& name) {
    children_.push_back(std::unique_ptr<Profiler>(new Profiler(name, depth_ + 1)));
    return children_.back().get();
}

void Profiler::Start() {
    start_ = Now();
}

void Profiler::Stop() {
    // A start_ of -1 means not running, so a second Stop throws before total_ or count_ changes.
    if (start_ < 0) throw std::logic_error("Profiler Stop error, repeat stop, name: " + name_);
    total_ += Now() - start_;
    ++count_;
    start_ = -1;
}

void Profiler::Reset() {
    start_ = -1;
    total_ = 0;
    count_ = 0;
    for (auto& c : children_) c->Reset();
}

std::string Profiler::ToString() const {
    std::string out;
    Write(out);
    return out;
}

void Profiler::Write(std::string& out) const {
    out += "\n";
    if (depth_ >= 1) {
        // Depth 2 gives "|  |--name"; the root at depth 0 gets no prefix.
        for (int i = 0; i < depth_ - 1; ++i) out += "|  ";
        out += "|--";
    }
    out += name_;
    if (count_ > 0) {
        // 15,000,000 ticks print as 1500.00 ms, 1.50 s and 0.0250 min.
        double t = static_cast<double>(total_);
        out +=
            eng::Format(" [{0}: {1}, {2}: {3}毫秒    {4}秒    {5}分]", "Count", count_, "Time",
                        eng::Format("{0:F2}", t / 10000.0), eng::Format("{0:F2}", t / 10000000.0),
                        eng::Format("{0:F4}", t / 600000000.0));
    }
    for (auto& c : children_) c->Write(out);
}
