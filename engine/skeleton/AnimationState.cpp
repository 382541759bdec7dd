/*
 * Plays animations on numbered tracks, each with a current entry and a linked chain of entries
 * waiting behind it. Starting, clearing and updating tracks only change the entries and put
 * notices in queue_; Drain then runs the callbacks, once the tracks are settled. Update moves time
 * without touching a skeleton, and Apply writes the pose without moving time. An ended animation
 * is remembered in toReset_ until the next Apply, which clears its traces before the tracks are
 * applied in rising order, so higher tracks win.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

namespace {
void ClearCallbacks(TrackEntry& e) {
    e.OnStart = nullptr;
    e.OnComplete = nullptr;
    e.OnEnd = nullptr;
    e.OnEvent = nullptr;
}
}  // namespace

void TrackEntry::SetTrackTime(float time) {
    trackTime_ = std::max(0.0f, time);
    // QueueEvents skips keys at or before the last time, so -1 lets an event at time 0 still fire.
    // After a move to any other time, the events up to there are passed over silently.
    lastTime_ = trackTime_ == 0 ? -1 : trackTime_;
}

float TrackEntry::AnimationTime() const {
    double d = animation_->duration;
    if (delay_ > 0) return 0;
    // With a duration of 2, track time 5 shows 1 when looping and holds at 2 otherwise. A zero
    // length must not reach fmod, which would return NaN.
    if (Loop && d > 0) return static_cast<float>(std::fmod(trackTime_, d));
    return static_cast<float>(std::min(trackTime_, d));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() {
    // Entries may outlive the state in callers' hands; their callbacks must not keep
    // anything alive through them.
    for (auto& t : tracks_)
        for (TrackEntry* e = t.get(); e; e = e->next_.get()) ClearCallbacks(*e);
}

bool AnimationState::CheckTrack(int track, const char* what) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Warning("[Skeleton] " + data_->file() + ": " + what + " on track " +
                 std::to_string(track) + " refused (tracks are 0 to " +
                 std::to_string(kMaxTracks - 1) + ")");
    return false;
}

// The entry keeps a pointer to the animation, which must therefore outlive it. tracks_ may grow
// here, so take references into it only afterwards.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation,
                                                     bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = &animation;
    e->trackIndex_ = track;
    e->Loop = loop;
    if (tracks_.size() <= static_cast<size_t>(track))
        tracks_.resize(static_cast<size_t>(track) + 1);
    return e;
}

// Waiting entries have not started, so they are dropped without a Start or End notice.
void AnimationState::DropQueue(TrackEntry& entry) {
    for (TrackEntry* n = entry.next_.get(); n; n = n->next_.get()) {
        n->ended_ = true;
        ClearCallbacks(*n);
    }
    entry.next_.reset();
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
    // Keeps the End notice to one per entry.
    if (entry->ended_) return;
    entry->ended_ = true;
    queue_.push_back({Kind::End, entry, {}});
    if (std::find(toReset_.begin(), toReset_.end(), entry->animation_) == toReset_.end())
        toReset_.push_back(entry->animation_);
}

void AnimationState::SetCurrent(int track, const std::shared_ptr<TrackEntry>& entry) {
    // The copy keeps the old entry alive once its slot is overwritten. Its End is queued ahead of
    // the new Start, so listeners hear them in that order.
    std::shared_ptr<TrackEntry> old = tracks_[static_cast<size_t>(track)];
    tracks_[static_cast<size_t>(track)] = entry;
    if (old) EndEntry(old);
    queue_.push_back({Kind::Start, entry, {}});
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name,
                                                         bool loop) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Warning("[Skeleton] " + data_->file() + ": no animation \"" + std::string(name) +
                     "\"");
        return nullptr;
    }
    return SetAnimation(track, *animation, loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const Animation& animation,
                                                         bool loop) {
    if (!CheckTrack(track, "SetAnimation")) return nullptr;
    auto e = NewEntry(track, animation, loop);
    if (auto& cur = tracks_[static_cast<size_t>(track)]) DropQueue(*cur);
    SetCurrent(track, e);
    Drain();
    return e;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name,
                                                         bool loop, float delay) {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Warning("[Skeleton] " + data_->file() + ": no animation \"" + std::string(name) +
                     "\"");
        return nullptr;
    }
    return AddAnimation(track, *animation, loop, delay);
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const Animation& animation,
                                                         bool loop, float delay) {
    if (!CheckTrack(track, "AddAnimation")) return nullptr;
    auto e = NewEntry(track, animation, loop);
    TrackEntry* last = tracks_[static_cast<size_t>(track)].get();
    if (!last) {
        // With nothing to wait for, the entry becomes current at once and its Start is reported
        // now; the delay then runs down in UpdateTrack, and Apply skips the entry until it has.
        e->delay_ = std::max(0.0f, delay);
        SetCurrent(track, e);
    } else {
        while (last->next_) last = last->next_.get();
        last->next_ = e;
        // startAt_ is in the track time of the entry before it. A positive delay counts from that
        // entry's start, otherwise from its end or the end of its present loop. For a loop of
        // length 2 at track time 3 that end is 4, so a delay of -0.5 gives 3.5.
        double at = delay;
        if (delay <= 0) {
            double d = last->animation_->duration;
            if (d > 0)
                at += last->Loop ? d * (1 + std::floor(last->trackTime_ / d))
                                 : std::max(d, last->trackTime_);
            else
                at += last->trackTime_;
        }
        e->startAt_ = at;
    }
    Drain();
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    std::shared_ptr<TrackEntry> cur = std::move(tracks_[static_cast<size_t>(track)]);
    tracks_[static_cast<size_t>(track)].reset();
    if (cur) {
        DropQueue(*cur);
        EndEntry(cur);
    }
    Drain();
}

void AnimationState::ClearTracks() {
    // All tracks are emptied before Drain, since a callback may add tracks and so move the array
    // being walked.
    for (auto& t : tracks_) {
        std::shared_ptr<TrackEntry> cur = std::move(t);
        t.reset();
        if (cur) {
            DropQueue(*cur);
            EndEntry(cur);
        }
    }
    Drain();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)];
}

void AnimationState::Update(float delta) {
    double d = static_cast<double>(delta) * std::max(0.0f, TimeScale);
    // A step that is not finite would spoil the track times for good, so it counts as 0, as does a
    // negative one.
    if (!std::isfinite(d) || d < 0) d = 0;
    for (size_t i = 0; i < tracks_.size(); ++i) UpdateTrack(i, d);
    Drain();
}

void AnimationState::UpdateTrack(size_t track, double delta) {
    std::shared_ptr<TrackEntry> cur = tracks_[track];
    // A chain of zero-length entries switches several times in one update; bounded.
    for (int guard = 0; cur && guard < 64; ++guard) {
        if (cur->delay_ > 0) {
            if (delta < cur->delay_) {
                cur->delay_ -= static_cast<float>(delta);
                return;
            }
            // What is left of the step plays the animation: a delay of 0.3 and a step of 0.5 leave
            // 0.2. The delay itself ignores the entry's TimeScale.
            delta -= cur->delay_;
            cur->delay_ = 0;
        }
        double scale = std::max(0.0f, cur->TimeScale);
        double newTime = cur->trackTime_ + delta * scale;
        std::shared_ptr<TrackEntry> next = cur->next_;
        if (next) {
            // A start time already passed means switching now, so the old entry is never moved
            // backwards.
            double switchAt = std::max(next->startAt_, cur->trackTime_);
            if (newTime >= switchAt) {
                // The old entry first plays up to the switch, so its last events and Complete come
                // before its End.
                Advance(cur, switchAt);
                // Turns the overshoot back into unscaled time for the next entry: reaching 2.3 at
                // scale 2 with the switch at 2 passes on 0.15. A stopped entry used none of the
                // step, so all of it goes on.
                delta = scale > 0 ? (newTime - switchAt) / scale : delta;
                // Unlinked so that a caller who holds the old entry does not keep the following
                // ones alive.
                cur->next_.reset();
                SetCurrent(static_cast<int>(track), next);
                cur = next;
                continue;
            }
        }
        Advance(cur, newTime);
        return;
    }
}

// Takes keys after `from` up to and including `to`, so a key on the border of two updates fires
// once. The early break needs events sorted by time; `offset` is the start of the loop being
// looked at.
void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, double from, double to,
                                 double offset) {
    for (const EventKey& k : entry->animation_->events) {
        double t = offset + k.time;
        if (t > to) break;
        if (t <= from) continue;
        Event ev;
        ev.data = &data_->events()[static_cast<size_t>(k.event)];
        ev.time = k.time;
        ev.intValue = k.intValue;
        ev.floatValue = k.floatValue;
        ev.stringValue = k.stringValue;
        queue_.push_back({Kind::Event, entry, std::move(ev)});
    }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, double time) {
    double from = entry->lastTime_, to = time;
    double d = entry->animation_->duration;
    auto complete = [&] { queue_.push_back({Kind::Complete, entry, {}}); };
    if (to > from) {
        if (!entry->Loop) {
            QueueEvents(entry, from, to, 0);
            // Only the step that reaches the end completes. From a last time of -1 this holds for
            // a zero-length animation too.
            if (from < d && d <= to) complete();
        } else if (d <= 0) {
            // A zero-length loop completes on every update that moves it.
            QueueEvents(entry, from, to, 0);
            complete();
        } else {
            // Walks each loop the step touches. With length 2, a step from 1.5 to 4.5 visits loops
            // 0, 1 and 2 and completes at 2 and 4; the next end, 6, is not reached.
            double kStart = from < 0 ? 0 : std::floor(from / d);
            double kEnd = std::floor(to / d);
            // A huge step fires the last 100 loops only.
            double span = kEnd - kStart;
            int loops = span > 100 ? 100 : (span >= 0 ? static_cast<int>(span) : 0);
            if (span > 100) kStart = kEnd - 100;
            for (int i = 0; i <= loops; ++i) {
                double k = kStart + i;
                QueueEvents(entry, from, to, k * d);
                double c = (k + 1) * d;
                if (from < c && c <= to) complete();
            }
        }
    }
    entry->trackTime_ = time;
    entry->lastTime_ = time;
}

void AnimationState::Drain() {
    // A callback may call back into the state. Its notices join queue_, and the loop below, which
    // reads the size anew each round, delivers them.
    if (draining_) return;
    draining_ = true;
    struct Reset {
        AnimationState* s;
        // Runs on leaving by an exception too; otherwise draining_ would stay set and no later
        // notice would be delivered.
        ~Reset() {
            s->queue_.clear();
            s->draining_ = false;
        }
    } reset{this};
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Moved out because a callback may grow queue_ and so move its elements. q also keeps the
        // entry alive while its callbacks run.
        Queued q = std::move(queue_[i]);
        TrackEntry& e = *q.entry;
        // Copies: a callback may replace the very function that is running.
        switch (q.kind) {
            case Kind::Start: {
                auto mine = e.OnStart;
                if (mine) mine(e);
                auto all = OnStart;
                if (all) all(e);
                break;
            }
            case Kind::Complete: {
                auto mine = e.OnComplete;
                if (mine) mine(e);
                auto all = OnComplete;
                if (all) all(e);
                break;
            }
            case Kind::Event: {
                auto mine = e.OnEvent;
                if (mine) mine(e, q.event);
                auto all = OnEvent;
                if (all) all(e, q.event);
                break;
            }
            case Kind::End: {
                auto mine = e.OnEnd;
                if (mine) mine(e);
                auto all = OnEnd;
                if (all) all(e);
                // After End the callbacks are let go, so one that captured its own entry no longer
                // keeps it alive.
                ClearCallbacks(e);
                break;
            }
        }
    }
}

bool AnimationState::Apply(Skeleton& skeleton) {
    if (&skeleton.data() != data_.get()) {
        Log::Warning("[Skeleton] " + data_->file() +
                     ": animation state applied to a skeleton of other data");
        return false;
    }
    // Must come before the tracks are applied: a property that a track still drives is written
    // again below, while the others stay at the setup pose.
    for (const Animation* a : toReset_) a->ResetToSetup(skeleton);
    toReset_.clear();
    bool applied = false;
    for (auto& e : tracks_) {
        if (!e || e->delay_ > 0) continue;
        e->animation_->Apply(skeleton, e->AnimationTime());
        applied = true;
    }
    return applied;
}

}  // namespace eng::skel
