/*
 * Runs one set of tests against two timer services and adds a few for the points where their
 * clocks differ. The typed suite takes the service as its type parameter and reads the expected
 * differences from Traits. A test sets tasks through the static functions, steps the world frame
 * by frame and then looks at run counts, pending tasks and pooled records. Tasks, tags and the
 * pool belong to the service and are shared within a test, so loops over several cases clear the
 * timers first. The later tests cover pausing, which holds game time back, and focus, which shifts
 * the due times of SDKTimer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/time/SDKTimer.h"
#include "game/time/Timer.h"
#include "game/util/Delegate.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

// Frames of a quarter second: exact in binary, and below the frame driver's clamp,
// so game time and real time move together.
constexpr double kFrame = 0.25;

// Holds the answers in which the services differ. A change in one of these behaviours is made here
// and not in the shared tests.
template <class S>
struct Traits;
template <>
struct Traits<Timer> {
    static constexpr const char* kName = "Timer";
    static constexpr const char* kNode = "TimerNode";
    // Whether tasks that fall due in the same frame run in the order they were set; when false,
    // the newest runs first.
    static constexpr bool kOldestFirst = true;
    // Whether a zero-delay task set from a callback still runs in the tick that is under way, or
    // waits for the next.
    static constexpr bool kQueuedInTickRunsAtOnce = true;
    // Whether clearing an empty callback removes the tasks that have none.
    static constexpr bool kEmptyCallbackMatches = false;
    // Game time, which stands still while the world is paused; the other service is measured in
    // real time.
    static double Now() { return eng::Time::time(); }
};
template <>
struct Traits<SDKTimer> {
    static constexpr const char* kName = "SDKTimer";
    static constexpr const char* kNode = "SDKTimerNode";
    static constexpr bool kOldestFirst = false;
    static constexpr bool kQueuedInTickRunsAtOnce = false;
    static constexpr bool kEmptyCallbackMatches = true;
    static double Now() { return eng::Time::realtimeSinceStartup(); }
};

struct Counter {
    int runs = 0;
    void Hit() { ++runs; }
    // Two calls on the same Counter give actions that compare equal, which the tests of clearing
    // and looking up by callback depend on. The action points at this object, so the Counter must
    // outlive its pending tasks.
    Action action() { return Action::Bind(this, &Counter::Hit); }
};

template <class S>
class TimerServiceTest : public testsupport::WorldTest {
protected:
    using T = Traits<S>;
    // The base class depends on the template parameter, so tests reach this and the other fixture
    // members through this->.
    void Frames(int n) { StepFrames(n, kFrame); }
};

// Gives the generated suites the service's name in the test output instead of an index.
struct ServiceNames {
    template <class S>
    static std::string GetName(int) {
        return Traits<S>::kName;
    }
};
using Services = testing::Types<Timer, SDKTimer>;
TYPED_TEST_SUITE(TimerServiceTest, Services, ServiceNames);

TYPED_TEST(TimerServiceTest, TagsStartAt1001AndCountEveryKindOfTask) {
    Counter c;
    EXPECT_EQ(TypeParam::SetTimeout(1, c.action()), 1001);
    // An immediate single run is never queued, yet it uses up a tag like the others.
    EXPECT_EQ(TypeParam::SetInterval(1, c.action(), true, 1), 1002);
    TypeParam::CallerLate(Action::Lambda([] {}));  // takes 1003
    EXPECT_EQ(TypeParam::SetInterval(1, c.action(), false, 0), 1004);
}

TEST(TimerTags, EachServiceCountsOnItsOwn) {
    // Both services are needed side by side here, so the test sets up its own world instead of
    // using the typed fixture.
    eng::World world;
    world.MakeCurrent();
    EXPECT_EQ(Timer::SetTimeout(1, Action::Lambda([] {})), 1001);
    EXPECT_EQ(Timer::SetTimeout(1, Action::Lambda([] {})), 1002);
    EXPECT_EQ(SDKTimer::SetTimeout(1, Action::Lambda([] {})), 1001);
}

TYPED_TEST(TimerServiceTest, RunCountsFollowTimesAndImmediate) {
    // Forty frames of a quarter second make ten seconds, so an interval of 1 runs 10 times, or 11
    // with the immediate run. A count of zero or less means endless. The immediate run is taken
    // off the count: with two runs asked for, one happens inside the call and one later.
    struct Case {
        const char* name;
        float interval;
        bool immediate;
        int times;
        int runsAtOnce;
        int runsAfter10s;
        bool pendingAfter;
    };
    const Case cases[] = {
        {"endless", 1, false, 0, 0, 10, true},
        {"endless immediate", 1, true, 0, 1, 11, true},
        {"negative is endless", 1, false, -3, 0, 10, true},
        {"timeout", 1, false, 1, 0, 1, false},
        {"three quarter-second runs", 0.25f, false, 3, 0, 3, false},
        {"immediate counts as a run", 0.5f, true, 2, 1, 2, false},
        {"immediate once queues nothing", 0.5f, true, 1, 1, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one world, and endless tasks of an earlier case would spoil the pending
        // count.
        TypeParam::ClearTimers();
        Counter c;
        int tag = TypeParam::SetInterval(k.interval, c.action(), k.immediate, k.times);
        EXPECT_EQ(c.runs, k.runsAtOnce);
        this->Frames(40);
        EXPECT_EQ(c.runs, k.runsAfter10s);
        EXPECT_EQ(TypeParam::GetTimer(tag).has_value(), k.pendingAfter);
        EXPECT_EQ(TypeParam::PendingCount(), k.pendingAfter ? 1u : 0u);
    }
}

TYPED_TEST(TimerServiceTest, ImmediateSingleRunReturnsATagThatMatchesNothing) {
    Counter c, other;
    TypeParam::SetInterval(5, other.action(), false, 0);  // 1001
    // The immediate run itself sets a timer (1003); the call still answers its own tag.
    int tag = TypeParam::SetInterval(0.5f, Action::Lambda([&] {
                                         c.Hit();
                                         TypeParam::SetTimeout(5, other.action());
                                     }),
                                     true, 1);
    EXPECT_EQ(tag, 1002);
    EXPECT_EQ(c.runs, 1);
    EXPECT_FALSE(TypeParam::GetTimer(tag).has_value());
    EXPECT_TRUE(TypeParam::GetTimer(1003).has_value());
    // The tag was issued but never queued. Clearing it must not fall through to the neighbours
    // 1001 and 1003.
    TypeParam::ClearTimer(tag);
    EXPECT_EQ(TypeParam::PendingCount(), 2u);  // the others are untouched
}

TYPED_TEST(TimerServiceTest, NoBacklogAfterALongFrame) {
    std::vector<double> at;
    // Records the time on the service's own clock, since intervals have to be compared on the
    // clock they are measured with.
    TypeParam::SetInterval(0.1f, Action::Lambda([&] { at.push_back(TestFixture::T::Now()); }),
                           false, 3);
    // Short frames: three runs on three frames, each at least an interval after the last.
    this->StepFrames(60, 1.0 / 60.0);
    ASSERT_EQ(at.size(), 3u);
    double previous = 0;
    for (double t : at) {
        // The small tolerance allows for 0.1f being a float that is not exactly a tenth.
        EXPECT_GE(t - previous, 0.1 - 1e-5);
        previous = t;
    }
    EXPECT_EQ(TypeParam::PendingCount(), 0u);

    // A one-second frame is one run, not ten.
    at.clear();
    TypeParam::SetInterval(0.1f, Action::Lambda([&] { at.push_back(0); }), false, 3);
    // Many intervals fit into this step, yet the task runs once and its next due time counts from
    // this run. Without that rule all three runs would be used up in one frame.
    this->Step(1.0);
    EXPECT_EQ(at.size(), 1u);
    this->Step(1.0);
    EXPECT_EQ(at.size(), 2u);
}

TYPED_TEST(TimerServiceTest, DueTasksRunInTheServicesOrder) {
    std::vector<int> order;
    // All three have the same delay and fall due in the same frame, so only the order of the
    // service's walk decides the result.
    for (int i = 0; i < 3; ++i)
        TypeParam::SetTimeout(kFrame, Action::Lambda([&order, i] { order.push_back(i); }));
    this->Frames(1);
    std::vector<int> expected =
        TestFixture::T::kOldestFirst ? std::vector<int>{0, 1, 2} : std::vector<int>{2, 1, 0};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(TypeParam::PendingCount(), 0u);
}

TYPED_TEST(TimerServiceTest, ZeroDelayTimeoutSetInsideATick) {
    Counter inner;
    TypeParam::SetTimeout(kFrame,
                          Action::Lambda([&] { TypeParam::SetTimeout(0, inner.action()); }));
    this->Frames(1);
    // After one more frame the count is 1 for both services: the task is neither lost nor run
    // twice.
    EXPECT_EQ(inner.runs, TestFixture::T::kQueuedInTickRunsAtOnce ? 1 : 0);
    this->Frames(1);
    EXPECT_EQ(inner.runs, 1);
}

TYPED_TEST(TimerServiceTest, CallerLateQueuesACallbackOnlyOnce) {
    Counter c;
    TypeParam::CallerLate(c.action());
    // The second call finds an equal callback pending and adds nothing.
    TypeParam::CallerLate(c.action());
    EXPECT_EQ(TypeParam::PendingCount(), 1u);
    this->Frames(2);
    EXPECT_EQ(c.runs, 1);

    // After its run it can be queued again.
    TypeParam::CallerLate(c.action());
    this->Frames(1);
    EXPECT_EQ(c.runs, 2);

    // Clearing it also lets it be queued again.
    TypeParam::CallerLate(c.action());
    // Clearing must also lift the mark against duplicates, or the callback could not be queued
    // again before a run.
    TypeParam::ClearTimer(c.action());
    TypeParam::CallerLate(c.action());
    EXPECT_EQ(TypeParam::PendingCount(), 1u);
    this->Frames(1);
    EXPECT_EQ(c.runs, 3);
}

TYPED_TEST(TimerServiceTest, ClearByTagAndByCallback) {
    Counter a, b;
    // The first counter has one task and the second has two, so clearing by tag and by callback
    // leave different numbers behind: 2 and then 0.
    int tagA = TypeParam::SetInterval(kFrame, a.action(), false, 0);
    TypeParam::SetInterval(kFrame, b.action(), false, 0);
    TypeParam::SetTimeout(kFrame, b.action());

    TypeParam::ClearTimer(tagA);
    TypeParam::ClearTimer(tagA);    // no longer pending: nothing happens
    TypeParam::ClearTimer(999999);  // never issued
    EXPECT_EQ(TypeParam::PendingCount(), 2u);

    TypeParam::ClearTimer(b.action());  // every task of that callback
    EXPECT_EQ(TypeParam::PendingCount(), 0u);
    this->Frames(4);
    EXPECT_EQ(a.runs + b.runs, 0);
}

TYPED_TEST(TimerServiceTest, ClearingAnEmptyCallback) {
    TypeParam::SetTimeout(kFrame, Action{});
    TypeParam::ClearTimer(Action{});
    EXPECT_EQ(TypeParam::PendingCount(), TestFixture::T::kEmptyCallbackMatches ? 0u : 1u);
    this->Frames(2);  // a task without a callback just runs out
    EXPECT_EQ(TypeParam::PendingCount(), 0u);
}

// Widget and Other have a method of the same name, so the match can only come from the class of
// the target.
struct Widget {
    void Tick() {}
};
struct Other {
    void Tick() {}
};
// The virtual members make the class polymorphic, so the real class of an object can be found
// through a Base pointer.
struct Base {
    virtual ~Base() = default;
    virtual void Tick() {}
};
struct Derived : Base {
    void Own() {}
};
void FreeTick() {}

TYPED_TEST(TimerServiceTest, ClearByTargetClearsEveryObjectOfItsClass) {
    // Clearing by object goes by its class and not its identity: passing w2 also removes the tasks
    // of w1, including the closure that names w1 as owner. The match is exact, so clearing a
    // Derived leaves Base tasks pending and the other way round.
    Widget w1, w2;
    Other o;
    Base b;
    Derived d;
    struct Case {
        const char* name;
        std::function<void()> clear;
        std::set<int> cleared;  // indices into the tasks below
    };
    const Case cases[] = {
        {"another object of the class, closures included",
         [&] { TypeParam::ClearTimer(&w2); },
         {0, 1, 2}},
        {"a class of its own", [&] { TypeParam::ClearTimer(&o); }, {3}},
        {"the dynamic class of a base pointer",
         [&] { TypeParam::ClearTimer(static_cast<Base*>(&d)); },
         {6}},
        {"the base class itself", [&] { TypeParam::ClearTimer(&b); }, {7}},
        {"a null target", [&] { TypeParam::ClearTimer(static_cast<Widget*>(nullptr)); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TypeParam::ClearTimers();
        // The position of a task in this array is the index used in the cleared sets above. Every
        // case starts with a fresh set, as the timers were cleared just before.
        const int tags[] = {
            TypeParam::SetTimeout(1, Action::Bind(&w1, &Widget::Tick)),
            TypeParam::SetTimeout(1, Action::Bind(&w2, &Widget::Tick)),
            TypeParam::SetTimeout(1, Action::Lambda([] {}, &w1)),
            TypeParam::SetTimeout(1, Action::Bind(&o, &Other::Tick)),
            TypeParam::SetTimeout(1, Action::Lambda([] {})),  // no owner: never matches
            TypeParam::SetTimeout(1, Action::Function(&FreeTick)),
            TypeParam::SetTimeout(1, Action::Bind(&d, &Derived::Own)),
            TypeParam::SetTimeout(1, Action::Bind(&b, &Base::Tick)),
        };
        k.clear();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(TypeParam::GetTimer(tags[i]).has_value(), k.cleared.count(i) == 0)
                << "task " << i;
    }
}

TYPED_TEST(TimerServiceTest, GetTimerHandsOutACopy) {
    Counter c;
    int tag = TypeParam::SetInterval(0.5f, c.action(), false, 4);
    auto copy = TypeParam::GetTimer(tag);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->tag, tag);
    EXPECT_FLOAT_EQ(copy->life, 0.5f);
    // The clock starts at zero and the life is 0.5, so the first run is due at 0.5.
    EXPECT_DOUBLE_EQ(copy->expirationTime, 0.5);
    EXPECT_EQ(copy->count, 4);
    EXPECT_TRUE(copy->func == c.action());

    // Changes to the copy must not reach the pending record, which is fetched again below by its
    // callback.
    copy->count = 1;
    copy->life = 9;
    copy->func = nullptr;
    auto again = TypeParam::GetTimer(c.action());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->count, 4);
    EXPECT_FLOAT_EQ(again->life, 0.5f);
    // A new closure equals no stored one, even if it does the same.
    EXPECT_FALSE(TypeParam::GetTimer(Action::Lambda([] {})).has_value());
    EXPECT_FALSE(TypeParam::GetTimer(tag + 1).has_value());

    // The record's own helpers work on the copy alone.
    this->Frames(1);
    again->Reset();
    // Reset counts from the present: 0.25 on the clock plus the life of 0.5 makes 0.75. The
    // pending task keeps its 0.5.
    EXPECT_DOUBLE_EQ(again->expirationTime, kFrame + 0.5);
    auto clone = again->Clone();
    EXPECT_EQ(clone.tag, tag);
    EXPECT_DOUBLE_EQ(clone.expirationTime, again->expirationTime);
    EXPECT_DOUBLE_EQ(TypeParam::GetTimer(tag)->expirationTime, 0.5);

    // A copy given back joins the pool; the pending task stays.
    const size_t pooled = TypeParam::PooledCount();
    clone.Destory();
    // The copy counts as a record of its own, so giving it back adds one to the pool while the
    // task it was copied from goes on.
    EXPECT_EQ(TypeParam::PooledCount(), pooled + 1);
    EXPECT_TRUE(TypeParam::GetTimer(tag).has_value());
}

TYPED_TEST(TimerServiceTest, RecordsAreRecycled) {
    Counter c;
    for (int i = 0; i < 5; ++i) TypeParam::SetTimeout(kFrame, c.action());
    // Pending records are not in the pool; they enter it after their last run or when they are
    // cleared.
    EXPECT_EQ(TypeParam::PooledCount(), 0u);
    this->Frames(1);
    EXPECT_EQ(c.runs, 5);
    EXPECT_EQ(TypeParam::PooledCount(), 5u);
    for (int i = 0; i < 5; ++i) TypeParam::SetTimeout(kFrame, c.action());
    // The five new tasks took exactly the five pooled records.
    EXPECT_EQ(TypeParam::PooledCount(), 0u);  // no new records were needed
    TypeParam::ClearTimers();
    EXPECT_EQ(TypeParam::PooledCount(), 5u);
    EXPECT_EQ(TypeParam::PendingCount(), 0u);
}

TYPED_TEST(TimerServiceTest, ATaskClearingItselfFromItsCallback) {
    // A repeating task that clears itself runs no more.
    int repeats = 0;
    // Declared before it is assigned, because the closure has to refer to its own action. It is
    // captured by reference and so sees the finished value when it runs.
    Action self;
    self = Action::Lambda([&] {
        ++repeats;
        TypeParam::ClearTimer(self);
    });
    TypeParam::SetInterval(kFrame, self, false, 0);

    // A task in its last run is already out of the list: clearing it finds nothing,
    // and the other pending task is untouched.
    Counter bystander;
    // Captured by reference as well: the tag is known only after SetTimeout returns, which is
    // before any frame runs the callback.
    int lastTag = 0;
    lastTag =
        TypeParam::SetTimeout(kFrame, Action::Lambda([&] { TypeParam::ClearTimer(lastTag); }));
    TypeParam::SetTimeout(2 * kFrame, bystander.action());

    this->Frames(4);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(bystander.runs, 1);
    EXPECT_EQ(TypeParam::PendingCount(), 0u);
}

TYPED_TEST(TimerServiceTest, CallbacksCancellingTasksNotYetVisited) {
    enum class Cancel { ByTagAndCallback, All };
    for (Cancel mode : {Cancel::ByTagAndCallback, Cancel::All}) {
        SCOPED_TRACE(mode == Cancel::All ? "ClearTimers" : "ClearTimer");
        TypeParam::ClearTimers();
        std::vector<int> ran;
        // Filled while the tasks are being set, but read only once the frame runs, when all three
        // tags are known.
        int tags[3] = {};
        Counter second, later;
        Action actions[3];
        for (int i = 0; i < 3; ++i) {
            actions[i] = Action::Lambda([&, i] {
                ran.push_back(i);
                // Only the first callback to run cancels the others, so a second entry would show
                // that a cancelled task still ran.
                if (ran.size() > 1) return;
                if (mode == Cancel::All) {
                    TypeParam::ClearTimers();
                } else {
                    for (int j = 0; j < 3; ++j)
                        if (j != i) {
                            // Clearing by tag and then by callback means the second call finds the
                            // task already gone, which has to be harmless during the walk.
                            TypeParam::ClearTimer(tags[j]);
                            TypeParam::ClearTimer(actions[j]);
                        }
                }
                // Reuses a cleared record while the walk is still going.
                TypeParam::SetTimeout(kFrame, later.action());
            });
            tags[i] = TypeParam::SetInterval(kFrame, actions[i], false, 0);
        }
        this->Frames(1);
        ASSERT_EQ(ran.size(), 1u);
        EXPECT_EQ(ran[0], TestFixture::T::kOldestFirst ? 0 : 2);
        // ClearTimers also removes the running task, so just the new timeout is left. In the other
        // mode the running interval stays, which makes two.
        EXPECT_EQ(TypeParam::PendingCount(), mode == Cancel::All ? 1u : 2u);
        // The new timeout is due a frame from now. It must not inherit the due time of the cleared
        // record it reuses.
        EXPECT_EQ(later.runs, 0);
        this->Frames(1);
        EXPECT_EQ(later.runs, 1);
    }
}

TYPED_TEST(TimerServiceTest, ClearingAVisitedTaskSkipsNoOther) {
    std::vector<int> ran;
    int tags[3] = {};
    // The task that the walk reaches first: the oldest for one service, the newest for the other.
    const int firstVisited = TestFixture::T::kOldestFirst ? 0 : 2;
    for (int i = 0; i < 3; ++i)
        tags[i] = TypeParam::SetInterval(kFrame, Action::Lambda([&, i] {
                                             ran.push_back(i);
                                             // The second callback removes the task visited before
                                             // it. If that removal shifted the walk's position,
                                             // the third task would be skipped and only two would
                                             // run.
                                             if (ran.size() == 2)
                                                 TypeParam::ClearTimer(tags[firstVisited]);
                                         }),
                                         false, 0);
    this->Frames(1);
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(TypeParam::PendingCount(), 2u);
    EXPECT_FALSE(TypeParam::GetTimer(tags[firstVisited]).has_value());
}

TYPED_TEST(TimerServiceTest, AThrowingCallbackDoesNotStopTheService) {
    testsupport::LogCapture log;
    int tagRepeat = TypeParam::SetInterval(
        kFrame, Action::Lambda([] { throw std::runtime_error("boom"); }), false, 0);
    int tagOnce =
        TypeParam::SetTimeout(kFrame, Action::Lambda([] { throw std::runtime_error("once"); }));
    Counter fine;
    TypeParam::SetInterval(kFrame, fine.action(), false, 0);

    this->Frames(2);
    // Both throwing tasks were set earlier, and the healthy one still runs in each of the two
    // frames.
    EXPECT_EQ(fine.runs, 2);
    const std::string name = TestFixture::T::kName;
    EXPECT_TRUE(log.ContainsExact(
        eng::LogLevel::Error,
        name + ": callback of timer " + std::to_string(tagRepeat) + " failed: boom"));
    EXPECT_TRUE(log.ContainsExact(
        eng::LogLevel::Error,
        name + ": callback of timer " + std::to_string(tagOnce) + " failed: once"));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);  // the repeat twice, the timeout once
    EXPECT_TRUE(TypeParam::GetTimer(tagRepeat).has_value());
    // A run that throws still uses up the timeout, so it is not tried again.
    EXPECT_FALSE(TypeParam::GetTimer(tagOnce).has_value());

    // The immediate run inside the call is guarded too.
    log.Clear();
    // The exception must not leave SetInterval, as the caller still needs the tag it returns.
    int tagNow = TypeParam::SetInterval(
        kFrame, Action::Lambda([] { throw std::runtime_error("now"); }), true, 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_FALSE(TypeParam::GetTimer(tagNow).has_value());
}

TYPED_TEST(TimerServiceTest, TheNodeLivesAcrossScenesAndIsRemadeWhenGone) {
    Counter c;
    TypeParam::SetInterval(kFrame, c.action(), false, 0);
    eng::GameObject* node = eng::GameObject::Find(TestFixture::T::kNode);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->persistent());
    EXPECT_NE(node->GetComponent<TypeParam>(), nullptr);

    this->world->LoadScene("Next", [] {});
    EXPECT_EQ(eng::GameObject::Find(TestFixture::T::kNode), node);
    this->Frames(1);
    EXPECT_EQ(c.runs, 1);

    // Its object destroyed, the next task makes a new one and everything ticks again.
    eng::GameObject::Destroy(node);
    // Carries out the pending destruction, so that the following frame really runs without a node.
    this->world->FlushDestroyed();
    this->Frames(1);
    // The interval is overdue but has nothing to tick it. The task itself is still pending, as the
    // list does not belong to the node's object.
    EXPECT_EQ(c.runs, 1);
    TypeParam::SetTimeout(kFrame, c.action());
    EXPECT_NE(eng::GameObject::Find(TestFixture::T::kNode), nullptr);
    EXPECT_EQ(c.runs, 2);  // the new node's first tick, at once, runs the overdue interval
    this->Frames(1);
    // Both the interval and the new timeout fall due in this frame, which adds two runs.
    EXPECT_EQ(c.runs, 4);

    // A fresh world gets a fresh node.
    this->world.reset();
    this->world = std::make_unique<eng::World>();
    this->world->MakeCurrent();
    Counter fresh;
    TypeParam::SetTimeout(kFrame, fresh.action());
    EXPECT_NE(eng::GameObject::Find(TestFixture::T::kNode), nullptr);
    this->Frames(1);
    EXPECT_EQ(fresh.runs, 1);
}

TYPED_TEST(TimerServiceTest, AfterAResetOnlyTheNewNodeTicks) {
    TypeParam::SetTimeout(1, Action{});
    // The reset makes the service forget its node, but the object stays in the world. The next
    // task therefore creates a second one.
    eng::StaticReset::ResetAll();
    Counter c;
    TypeParam::SetInterval(0, c.action(), false, 0);  // due on every tick
    EXPECT_EQ(this->world->template FindObjectsOfType<TypeParam>().size(), 2u);
    this->Frames(3);
    // With both nodes ticking, a task that is due on every tick would run 6 times in three frames.
    EXPECT_EQ(c.runs, 3);
}

class TimerClockTest : public testsupport::WorldTest {};

TEST_F(TimerClockTest, TimerStandsStillWhilePausedAndSDKTimerKeepsRealTime) {
    Counter game, real;
    Timer::SetTimeout(0.5f, game.action());
    SDKTimer::SetTimeout(0.5f, real.action());
    world->SetPaused(true);
    // One second of real time passes while paused, twice what either timeout needs, so the
    // standstill of game time is what holds back the first.
    StepFrames(4, kFrame);
    EXPECT_EQ(game.runs, 0);
    EXPECT_EQ(real.runs, 1);
    world->SetPaused(false);
    StepFrames(2, kFrame);
    EXPECT_EQ(game.runs, 1);
}

TEST_F(TimerClockTest, TimerKeepsRunningWithoutFocus) {
    Counter c;
    Timer::SetInterval(kFrame, c.action(), false, 0);
    world->SetFocus(false);
    StepFrames(4, kFrame);
    EXPECT_EQ(c.runs, 4);
}

class SDKTimerFocusTest : public testsupport::WorldTest {
protected:
    // Steps quarter-second frames until the counter moves; returns the real time then.
    double RunUntilHit(const Counter& c, double limit) {
        // Compares with the count on entry, so it also works after earlier runs. The limit ends
        // the loop when the counter never moves, and the caller's time check then fails instead of
        // the test hanging.
        const int before = c.runs;
        while (c.runs == before && eng::Time::realtimeSinceStartup() < limit) Step(kFrame);
        return eng::Time::realtimeSinceStartup();
    }
};

TEST_F(SDKTimerFocusTest, TimeWithoutFocusDoesNotCount) {
    Counter c;
    SDKTimer::SetTimeout(10, c.action());
    StepFrames(8, kFrame);  // 2 s
    world->SetFocus(false);
    StepFrames(20, kFrame);  // 5 s away: nothing runs, whatever is due
    EXPECT_EQ(c.runs, 0);
    world->SetFocus(true);
    // Due at 10 s when set, moved on by the 5 s away, hence 15 s. Frames of a quarter second make
    // the comparison exact.
    EXPECT_DOUBLE_EQ(RunUntilHit(c, 30), 15.0);
    EXPECT_EQ(c.runs, 1);
}

TEST_F(SDKTimerFocusTest, RepeatedReportsOfTheSameStateChangeNothing) {
    Counter c;
    SDKTimer::SetTimeout(10, c.action());
    world->SetFocus(true);  // already focused: no shift
    StepFrames(8, kFrame);
    world->SetFocus(false);  // lost at 2 s
    StepFrames(8, kFrame);
    // If this report replaced the loss time with 4 s, the shift would be 3 s and the task would
    // run at 13 s instead of 15 s.
    world->SetFocus(false);  // still lost: the loss time stays 2 s
    StepFrames(12, kFrame);
    world->SetFocus(true);  // back at 7 s: 5 s away
    StepFrames(4, kFrame);
    // A second report of focus must not add the 5 s again.
    world->SetFocus(true);
    EXPECT_DOUBLE_EQ(RunUntilHit(c, 30), 15.0);
}

TEST_F(SDKTimerFocusTest, FocusBeforeTheServiceExistsIsIgnored) {
    // No task has been set yet, so there is nothing to shift. If this loss were remembered, the
    // timeout below would not run on time.
    SDKTimer::OnFocusChanged(false);
    Counter c;
    SDKTimer::SetTimeout(1, c.action());
    StepFrames(4, kFrame);
    EXPECT_EQ(c.runs, 1);
}

}  // namespace
