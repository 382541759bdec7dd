#pragma once
// Tracks of animations over one skeleton's data. Each track plays one entry and may hold
// a queue of entries that follow it. Higher tracks are applied after lower ones, so they
// win where both key a property. There is no mixing: a change of animation is immediate.
//
// Callbacks (the entry's first, then the state's) are queued while the state works and
// run at the end of the outermost call (SetAnimation, AddAnimation, ClearTrack(s),
// Update), so a callback may set or clear animations on the same state safely; what it
// starts runs from the next Update. Order on one entry: OnStart, then OnEvent and
// OnComplete as the track time passes them, then OnEnd when it is replaced or cleared.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

class Skeleton;
class AnimationState;

class TrackEntry {
public:
    using Callback = std::function<void(TrackEntry&)>;
    using EventCallback = std::function<void(TrackEntry&, const Event&)>;

    const Animation& animation() const { return *animation_; }
    const std::string& AnimationName() const { return animation_->name; }
    int TrackIndex() const { return trackIndex_; }

    bool Loop = false;
    // Multiplies the state's time for this entry; negative counts as 0.
    float TimeScale = 1;

    // Seconds this entry has played (scaled by its time scale), from 0 when it started.
    float TrackTime() const { return static_cast<float>(trackTime_); }
    // Moves the entry's time without firing what lies between. Events and completions at or
    // before the new time count as passed, except that a time of 0 starts the entry afresh.
    void SetTrackTime(float time);
    // The animation's duration.
    float AnimationEnd() const { return animation_->duration; }
    // The time the animation is posed at: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    // A non-looping entry that has reached its end (a looping one: after its first loop).
    bool IsComplete() const { return trackTime_ >= animation_->duration; }
    // Seconds left before an entry added to an empty track starts.
    float Delay() const { return delay_; }
    // The entry queued to follow this one, if any.
    const std::shared_ptr<TrackEntry>& Next() const { return next_; }

    Callback OnStart, OnComplete, OnEnd;
    EventCallback OnEvent;

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int trackIndex_ = 0;
    double trackTime_ = 0;
    double lastTime_ = -1;  // events and completions up to here have fired
    float delay_ = 0;       // only for the first entry of an empty track
    double startAt_ = 0;    // for a queued entry: the previous entry's track time it starts at
    std::shared_ptr<TrackEntry> next_;
    bool ended_ = false;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    // Replaces the track's entry and its queue with the animation, from time 0. An unknown
    // name is logged and changes nothing (the result is then empty).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, const Animation& animation, bool loop);
    // Queues the animation after the track's last entry. delay <= 0: it starts when that
    // entry ends (at the end of its current loop when it loops), moved earlier by -delay;
    // delay > 0: it starts that many seconds into that entry. On an empty track it starts
    // after `delay` seconds.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop,
                                             float delay);
    std::shared_ptr<TrackEntry> AddAnimation(int track, const Animation& animation, bool loop,
                                             float delay);
    // Empties the track (its entry ends; queued entries are dropped without callbacks).
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing on the track, or nothing.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by delta seconds times TimeScale; fires events and completions
    // and starts queued entries.
    void Update(float delta);
    // Poses the skeleton (which must be of this state's data). Properties that an ended
    // entry keyed and no current entry keys go back to their setup values. Returns false
    // when nothing was applied.
    bool Apply(Skeleton& skeleton);

    float TimeScale = 1;
    TrackEntry::Callback OnStart, OnComplete, OnEnd;
    TrackEntry::EventCallback OnEvent;

    // Tracks above this are refused (logged), so a wrong number cannot allocate much.
    static constexpr int kMaxTracks = 64;

private:
    enum class Kind : uint8_t { Start, Event, Complete, End };
    struct Queued {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        Event event;
    };

    bool CheckTrack(int track, const char* what) const;
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop);
    void DropQueue(TrackEntry& entry);
    void EndEntry(const std::shared_ptr<TrackEntry>& entry);
    void SetCurrent(int track, const std::shared_ptr<TrackEntry>& entry);
    void UpdateTrack(size_t track, double delta);
    // Fires what lies in (lastTime_, time] and moves the entry's time there.
    void Advance(const std::shared_ptr<TrackEntry>& entry, double time);
    void QueueEvents(const std::shared_ptr<TrackEntry>& entry, double from, double to,
                     double offset);
    void Drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Queued> queue_;
    std::vector<const Animation*> toReset_;
    bool draining_ = false;
};

}  // namespace eng::skel
