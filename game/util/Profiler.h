#pragma once
// A diagnostic tree of stopwatch timers (nothing in the game runs it). Ticks are 100 ns
// of one process-wide stopwatch that starts when the class is first used.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Profiler {
public:
    static std::unique_ptr<Profiler> Create(const std::string& name);
    // A child one level deeper, appended to this node's children and owned by it.
    Profiler* CreateChild(const std::string& name);

    void Start();
    // Throws std::logic_error without a running Start.
    void Stop();
    // Clears the mark, the total and the count of this node and its whole subtree.
    void Reset();
    void Restart() {
        Reset();
        Start();
    }
    // The tree depth first, one line per node, each begun by a line break.
    std::string ToString() const;

    const std::string& name() const { return name_; }
    int depth() const { return depth_; }
    int64_t totalTicks() const { return total_; }
    int count() const { return count_; }

    // Replaces the stopwatch (tests); an empty function puts the real one back.
    static void SetTickSource(std::function<int64_t()> ticks);

private:
    Profiler(std::string name, int depth) : name_(std::move(name)), depth_(depth) {}
    void Write(std::string& out) const;

    std::string name_;
    int depth_ = 0;
    int64_t start_ = -1;
    int64_t total_ = 0;
    int count_ = 0;
    std::vector<std::unique_ptr<Profiler>> children_;
};
