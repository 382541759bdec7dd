/*
 * Plays one state of a controller at a time on an object and its children. Play chooses the state
 * and Bind resolves its curves to objects; after that AnimatorSystem::Tick calls Advance in each
 * Update phase, which moves the time, writes the sampled values and sends the events passed.
 * Animators join the system in OnEnable and leave it in OnDisable. Each Play or SetController
 * raises playSerial_, by which Advance notices that a handler has switched the state under it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// A frame far longer than a looping state fires the events of this many passes at most.
constexpr int kMaxPassesPerStep = 64;

}  // namespace

// state_, the bindings and the warning keys point into the old controller, so they are cleared
// with it. Nothing starts here: the default state is played by OnEnable, and an animator that is
// already enabled needs a call to Play.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = nullptr;
    bindings_.clear();
    warned_.clear();
    finished_ = false;
    ++playSerial_;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

// The whole part counts finished passes and the fraction is the place in the current one: two
// loops and 0.5 s into a 2 s state give 2.25. A state without length reads as 1, which also avoids
// dividing by zero.
float Animator::normalizedTime() const {
    if (!state_) return 0;
    if (state_->length <= 0) return 1;
    return static_cast<float>(loops_) + time_ / state_->length;
}

// Restarts the state if it is already playing. An unknown name only logs, and what was playing
// goes on.
void Animator::Play(std::string_view name) {
    const AnimState* s = controller_ ? controller_->FindState(name) : nullptr;
    if (!s) {
        Log::Warning("Animator on '" + this->name() + "': " +
                     (controller_ ? "no state '" + std::string(name) + "'"
                                  : "no controller to play '" + std::string(name) + "'"));
        return;
    }
    state_ = s;
    time_ = 0;
    loops_ = 0;
    nextEvent_ = 0;
    finished_ = false;
    ++playSerial_;
    Bind();
    // Writes the first pose at once instead of waiting for the next Update.
    if (isActiveAndEnabled()) Sample();
}

// Logs once per state and curve; Bind runs on every Play and would otherwise repeat itself.
void Animator::Warn(size_t curve, const std::string& what) {
    if (!warned_.insert({state_, curve}).second) return;
    Log::Warning("Animator on '" + name() + "': state '" + state_->name + "': " + what);
}

// Targets are looked up here and not per frame, so a child added or renamed later is picked up by
// the next Play. A curve without its object or component is left out, and the others still run.
void Animator::Bind() {
    bindings_.clear();
    for (size_t i = 0; i < state_->curves.size(); ++i) {
        const AnimCurve& c = state_->curves[i];
        Transform* t = c.path.empty() ? transform() : transform()->Find(c.path);
        if (!t) {
            Warn(i, "no object at '" + c.path + "'");
            continue;
        }
        Binding b;
        b.curve = &c;
        b.object = t->gameObject();
        switch (c.property) {
            case AnimProperty::AnchoredPosition:
                if (!dynamic_cast<RectTransform*>(t)) {
                    Warn(i, "'" + c.path + "' has no rect transform for anchoredPosition");
                    continue;
                }
                break;
            case AnimProperty::Alpha:
                b.group = t->gameObject()->GetComponent<CanvasGroup>();
                // The graphic is only a fallback: with a canvas group present, alpha goes to the
                // group.
                if (!b.group) b.graphic = t->gameObject()->GetComponent<Graphic>();
                if (!b.group && !b.graphic) {
                    Warn(i, "'" + c.path + "' has no canvas group or graphic for alpha");
                    continue;
                }
                break;
            case AnimProperty::Color:
                b.graphic = t->gameObject()->GetComponent<Graphic>();
                if (!b.graphic) {
                    Warn(i, "'" + c.path + "' has no graphic for color");
                    continue;
                }
                break;
            default:
                break;
        }
        bindings_.push_back(b);
    }
}

void Animator::Sample() {
    if (!state_) return;
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow.
    const float t = std::clamp(time_, 0.0f, std::max(state_->length, 0.0f));
    for (const Binding& b : bindings_) {
        GameObject* go = b.object.get();
        if (!go || go->IsDestroying()) continue;
        const AnimCurve& c = *b.curve;
        const Vec4 v = c.Evaluate(t);
        Transform* tr = go->transform();
        switch (c.property) {
            case AnimProperty::Position: {
                Vec3 p = tr->position();
                // A curve that is not three wide leaves z as it is; the local position and scale
                // cases do the same.
                tr->SetPosition({v.x, v.y, c.width == 3 ? v.z : p.z});
                break;
            }
            case AnimProperty::LocalPosition: {
                Vec3 p = tr->localPosition();
                tr->SetLocalPosition({v.x, v.y, c.width == 3 ? v.z : p.z});
                break;
            }
            case AnimProperty::AnchoredPosition:
                if (auto* rt = dynamic_cast<RectTransform*>(tr))
                    rt->SetAnchoredPosition({v.x, v.y});
                break;
            case AnimProperty::Scale: {
                Vec3 s = tr->localScale();
                tr->SetLocalScale({v.x, v.y, c.width == 3 ? v.z : s.z});
                break;
            }
            case AnimProperty::Rotation: {
                Vec3 e = tr->localEulerAngles();
                tr->SetLocalEulerAngles({e.x, e.y, v.x});
                break;
            }
            case AnimProperty::Alpha:
                if (CanvasGroup* g = b.group.get()) {
                    g->SetAlpha(v.x);
                } else if (Graphic* gr = b.graphic.get()) {
                    Color col = gr->color();
                    col.a = v.x;
                    gr->SetColor(col);
                }
                break;
            case AnimProperty::Color:
                if (Graphic* gr = b.graphic.get()) gr->SetColor({v.x, v.y, v.z, v.w});
                break;
            case AnimProperty::Active:
                // This can switch off the animator's own object, one reason why Advance checks
                // isActiveAndEnabled again before each event.
                go->SetActive(v.x > 0.5f);
                break;
        }
    }
}

void Animator::Advance(float seconds) {
    if (!state_ || finished_ || !isActiveAndEnabled()) return;
    const AnimState& s = *state_;
    const float length = s.length;
    float step = seconds * speed_ * s.speed;
    // The negated test also turns NaN into 0. A negative speed therefore holds the state still and
    // does not play it backwards.
    if (!(step > 0)) step = 0;

    // Where this step ends.
    const size_t fromEvent = nextEvent_;
    float t = time_ + step;
    int passes = 0;  // pass ends crossed
    bool endsNow = false;
    if (t >= length) {
        if (!s.loop) {
            t = length;
            endsNow = true;
        } else {
            // In a looping state of 2 s at time 1.5, a step of 3 gives t = 4.5, so two pass ends
            // are crossed and the new time is 0.5. The cap keeps the conversion to int in range.
            float whole = std::floor(t / length);
            passes = static_cast<int>(std::min(whole, 1e6f));
            t = std::max(0.0f, t - whole * length);
        }
    }
    time_ = t;
    loops_ += passes;
    finished_ = endsNow;
    // Index of the first event later than limit, so an event exactly at the limit counts as
    // passed: times 0, 0.5 and 1 with limit 0.5 give 2. The events must be sorted by time.
    auto firedBy = [&](float limit) {
        return static_cast<size_t>(
            std::upper_bound(s.events.begin(), s.events.end(), limit,
                             [](float x, const AnimEvent& e) { return x < e.time; }) -
            s.events.begin());
    };
    // A state that ends sends all its remaining events, even one placed beyond its length.
    nextEvent_ = endsNow ? s.events.size() : firedBy(t);
    if (passes == 0) nextEvent_ = std::max(nextEvent_, fromEvent);

    // Time, loops and event index are stored before this point, so a Play made by a handler is not
    // overwritten when control returns here.
    const uint64_t serial = playSerial_;
    Handle<Animator> self(this);
    // The pose is written first, so handlers see the object as it is at the new time.
    Sample();
    if (s.events.empty()) return;

    // The events passed, pass by pass; a pass that ends fires all its events.
    auto stillHere = [&] {
        return self.IsAlive() && playSerial_ == serial && isActiveAndEnabled();
    };
    int firstPass = 0;
    // With 100 pass ends crossed, sending starts at pass 36: the last 64 full passes and the
    // unfinished one.
    if (passes > kMaxPassesPerStep) firstPass = passes - kMaxPassesPerStep;
    for (int pass = firstPass; pass <= passes; ++pass) {
        // Pass 0 resumes where the previous step stopped, and the last pass goes up to the new
        // time. With two ends crossed that means the rest of pass 0, all of pass 1 and the start
        // of pass 2.
        size_t from = pass == 0 ? fromEvent : 0;
        size_t to = pass < passes ? s.events.size() : nextEvent_;
        for (size_t i = from; i < to; ++i) {
            if (!stillHere()) return;
            if (GameObject* go = gameObject(); go && AnimationEvents::Send(*go, s.events[i]) == 0 &&
                                               warnedEvents_.insert(s.events[i].function).second)
                Log::Warning("Animator on '" + name() + "': state '" + s.name +
                             "': no component takes the event '" + s.events[i].function + "'");
        }
    }
}

void Animator::OnEnable() {
    if (World* w = world()) w->Extension<AnimatorSystem>().Add(this);
    // The state survives a disable, so enabling again carries on from the same time; the default
    // is played only when no state is set.
    if (!state_ && controller_ && !controller_->defaultState.empty())
        Play(controller_->defaultState);
}

void Animator::OnDisable() {
    if (World* w = world())
        if (auto* sys = w->FindExtension<AnimatorSystem>()) sys->Remove(this);
}

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
    // Both hooks capture this, so the destructor has to remove them.
    hook_ = world_.AddHook(FramePhase::Update, [this] { Tick(); });
    paceHook_ = world_.AddHook(FramePhase::EndOfFrame, [this] { AskForFrames(); });
}

AnimatorSystem::~AnimatorSystem() {
    world_.RemoveHook(hook_);
    world_.RemoveHook(paceHook_);
}

// One animator that is still moving is enough to request a frame. Finished, disabled and
// zero-speed ones do not ask.
void AnimatorSystem::AskForFrames() const {
    for (const auto& h : animators_) {
        const Animator* a = h.get();
        if (a && !a->IsDestroying() && a->isActiveAndEnabled() && a->IsPlaying() &&
            a->speed() > 0) {
            world_.RequestFrame();
            return;
        }
    }
}

void AnimatorSystem::Add(Animator* animator) {
    Handle<Animator> h(animator);
    // A second entry would advance the animator twice a frame.
    if (std::find(animators_.begin(), animators_.end(), h) == animators_.end())
        animators_.push_back(h);
}

void AnimatorSystem::Remove(Animator* animator) {
    Handle<Animator> h(animator);
    std::erase(animators_, h);
}

void AnimatorSystem::Tick() {
    const FrameTime& ft = world_.time();
    // One enabled during the pass starts with the next frame.
    auto snapshot = animators_;
    // Handlers can enable or disable animators, which changes animators_, so the loop walks the
    // copy. One disabled during the pass is still visited, but Advance returns at once.
    for (auto& h : snapshot) {
        Animator* a = h.get();
        if (!a || a->IsDestroying()) continue;
        a->Advance(a->updateMode() == Animator::UpdateMode::UnscaledTime ? ft.unscaledDeltaTime
                                                                         : ft.deltaTime);
    }
    std::erase_if(animators_, [](const Handle<Animator>& h) { return !h.IsAlive(); });
}

}  // namespace eng
