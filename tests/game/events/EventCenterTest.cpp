/*
 * Pins down the event bus: listeners are registered under an enumeration value, and a broadcast
 * runs them in order with its arguments. The first listener fixes the signature of its event,
 * which holds until the last one leaves; a clash throws, while a removal that finds no event only
 * logs. The bus is static and shared by the tests, so listeners stay on it until they are removed
 * or StaticReset empties it. Later tests cover EventSubscriptions, which removes an owner's
 * registrations when the owner ends, and listeners on scene objects that are destroyed while still
 * registered.
 */
#include "game/events/EventCenter.h"
#include "game/events/EventSubscriptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using testsupport::LogCapture;
using Calls = std::vector<std::string>;

// A closure that records its name each time it runs.
Action Record(Calls& calls, std::string name) {
    // The closure copies the name but refers to the list, so the list must outlive any broadcast
    // that can still reach the closure.
    return Action::Lambda([&calls, name] { calls.push_back(name); });
}

// Like Record, with the argument added to the entry: \"kept\" called with 2 records \"kept:2\".
Delegate<int> RecordInt(Calls& calls, std::string name) {
    return Delegate<int>::Lambda(
        [&calls, name](int v) { calls.push_back(name + ":" + std::to_string(v)); });
}

// Three shapes of argument list are tried: none, an int and an enumeration. With no entry for the
// event there is no signature to clash with, so none of them may throw.
TEST(EventCenterTest, BroadcastWithoutListenersDoesNothingAndLogsNothing) {
    LogCapture logs;
    EXPECT_NO_THROW(EventCenter::Broadcast(FunctionType::UpdateDiamond));
    EXPECT_NO_THROW(EventCenter::Broadcast(FunctionType::LanguageClick, 3));
    EXPECT_NO_THROW(
        EventCenter::Broadcast(SDKInitType::InitSuccess, SDKInitSuccessType::BannerInitSuccess));
    EXPECT_TRUE(logs.lines().empty());
}

TEST(EventCenterTest, CallsListenersInOrderWithTheArguments) {
    Calls calls;
    auto first = Delegate<int, bool>::Lambda([&](int id, bool on) {
        calls.push_back("first:" + std::to_string(id) + (on ? "+" : "-"));
    });
    auto second = Delegate<int, bool>::Lambda([&](int id, bool on) {
        calls.push_back("second:" + std::to_string(id) + (on ? "+" : "-"));
    });
    EventCenter::AddListener(FunctionType::ClickDollForDress, first);
    EventCenter::AddListener(FunctionType::ClickDollForDress, second);

    EventCenter::Broadcast(FunctionType::ClickDollForDress, 100201, true);
    // The inner parentheses are needed: braces do not shield commas from the preprocessor, which
    // would split the list into extra macro arguments.
    EXPECT_EQ(calls, (Calls{"first:100201+", "second:100201+"}));
}

// Equal callbacks are not merged. Each registration counts by itself, so adds and removals have to
// be paired.
TEST(EventCenterTest, TheSameCallbackTwiceRunsTwiceAndOneRemovalLeavesOne) {
    Calls calls;
    Action a = Record(calls, "a");
    EventCenter::AddListener(FunctionType::UpdateRedDot, a);
    EventCenter::AddListener(FunctionType::UpdateRedDot, a);
    EventCenter::Broadcast(FunctionType::UpdateRedDot);
    EXPECT_EQ(calls, (Calls{"a", "a"}));

    calls.clear();
    EventCenter::RemoveListener(FunctionType::UpdateRedDot, a);
    EventCenter::Broadcast(FunctionType::UpdateRedDot);
    EXPECT_EQ(calls, (Calls{"a"}));
}

TEST(EventCenterTest, RemovalTakesTheLastEqualRegistration) {
    Calls calls;
    Action a = Record(calls, "a");
    Action b = Record(calls, "b");
    EventCenter::AddListener(FunctionType::UpdateHead, a);
    EventCenter::AddListener(FunctionType::UpdateHead, b);
    EventCenter::AddListener(FunctionType::UpdateHead, a);

    EventCenter::RemoveListener(FunctionType::UpdateHead, a);
    EventCenter::Broadcast(FunctionType::UpdateHead);
    // The list was a, b, a. Taking out the last a leaves a, b; taking out the first would have
    // left b, a, so the order tells the two apart.
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST(EventCenterTest, RemovingAnUnknownCallbackKeepsTheOthers) {
    Calls calls;
    EventCenter::AddListener(FunctionType::LanguageClick, RecordInt(calls, "kept"));
    LogCapture logs;
    // Both closures come from the same helper and share a signature, yet they are separate
    // listeners. The signature fits, so nothing is thrown, and the event exists, so nothing is
    // logged.
    EventCenter::RemoveListener(FunctionType::LanguageClick, RecordInt(calls, "stranger"));
    EventCenter::Broadcast(FunctionType::LanguageClick, 2);
    EXPECT_EQ(calls, (Calls{"kept:2"}));
    EXPECT_TRUE(logs.lines().empty());
}

// Two objects of this type share the method, so a binding can be told apart only by its object.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
};

TEST(EventCenterTest, MemberBindingsAreFoundAgainByObjectAndMethod) {
    Counter one, two;
    EventCenter::AddListener(FunctionType::UpdateTrophy, Action::Bind(&one, &Counter::Hit));
    EventCenter::AddListener(FunctionType::UpdateTrophy, Action::Bind(&two, &Counter::Hit));

    // A fresh binding of the same method on the same object is the same listener.
    EventCenter::RemoveListener(FunctionType::UpdateTrophy, Action::Bind(&one, &Counter::Hit));
    EventCenter::Broadcast(FunctionType::UpdateTrophy);
    EXPECT_EQ(one.hits, 0);
    // Had the removal compared the method alone, it could have taken this listener, the later of
    // the two.
    EXPECT_EQ(two.hits, 1);
}

// The signature belongs to the registrations and not to the id: once the int listener is gone, the
// same id accepts two floats.
TEST(EventCenterTest, AnIdWhoseLastListenerLeftTakesAnotherSignature) {
    Calls calls;
    Delegate<int> byIndex = RecordInt(calls, "index");
    EventCenter::AddListener(FunctionType::MainThemeBanUI, byIndex);
    EventCenter::RemoveListener(FunctionType::MainThemeBanUI, byIndex);

    auto pos = Delegate<float, float>::Lambda([&](float x, float y) {
        // 1.5 + 2.5 is exactly 4, so the cast to int loses nothing and the entry reads \"pos:4\".
        calls.push_back("pos:" + std::to_string(static_cast<int>(x + y)));
    });
    ASSERT_NO_THROW(EventCenter::AddListener(FunctionType::MainThemeBanUI, pos));
    EventCenter::Broadcast(FunctionType::MainThemeBanUI, 1.5f, 2.5f);
    EXPECT_EQ(calls, (Calls{"pos:4"}));

    // Gone again after its last removal: removing once more only logs.
    EventCenter::RemoveListener(FunctionType::MainThemeBanUI, pos);
    LogCapture logs;
    EventCenter::RemoveListener(FunctionType::MainThemeBanUI, pos);
    // The message says that there is no such event code. It is logged as Info and not thrown, so a
    // late second removal does not interrupt its caller.
    EXPECT_TRUE(logs.ContainsExact(eng::LogLevel::Info, "移除监听错误：没有事件码MainThemeBanUI"));
}

// An event is known by its enumeration together with its value. The three listeners also take
// different arguments, so a mix-up would throw as a signature clash.
TEST(EventCenterTest, TheSameValueInAnotherEnumerationIsAnotherEvent) {
    Calls calls;
    EventCenter::AddListener(FunctionType::LanguageClick, RecordInt(calls, "language"));
    EventCenter::AddListener(SDKInitType::InitSuccess,
                             Delegate<SDKInitSuccessType>::Lambda([&](SDKInitSuccessType what) {
                                 calls.push_back("sdk:" + EnumName(what));
                             }));
    EventCenter::AddListener(AdsEvent::广告次数变化, Record(calls, "ads"));

    // The broadcasts run in another order than the registrations, so the recorded order shows that
    // each reached its own listener.
    EventCenter::Broadcast(SDKInitType::InitSuccess, SDKInitSuccessType::RewardInitSuccess);
    EventCenter::Broadcast(AdsEvent::广告次数变化);
    EventCenter::Broadcast(FunctionType::LanguageClick, 1);
    EXPECT_EQ(calls, (Calls{"sdk:RewardInitSuccess", "ads", "language:1"}));
}

TEST(EventCenterTest, FiveArgumentsReachTheListener) {
    std::string seen;
    using Five = Delegate<int, float, bool, std::string, SDKInitSuccessType>;
    EventCenter::AddListener(
        FunctionType::UpdateSuitUI,
        Five::Lambda([&](int a, float b, bool c, std::string d, SDKInitSuccessType e) {
            seen = std::to_string(a) + "/" + std::to_string(b) + "/" + (c ? "T" : "F") + "/" + d +
                   "/" + EnumName(e);
        }));
    // The text is wrapped in std::string to match the listener's parameter type, since a bare
    // literal is an array of char.
    EventCenter::Broadcast(FunctionType::UpdateSuitUI, 7, 0.5f, true, std::string("x"),
                           SDKInitSuccessType::InsertInitSuccess);
    // std::to_string prints a float with six decimals, which turns 0.5 into 0.500000.
    EXPECT_EQ(seen, "7/0.500000/T/x/InsertInitSuccess");
}

// One way of breaking an event's signature. The three steps are closures that the test runs in
// turn: setup, offend, stillOk.
struct MismatchCase {
    const char* label;
    EventId id;
    std::function<void()> setup;    // registers the listener that `offend` clashes with
    std::function<void()> offend;   // the add, remove or broadcast of another signature
    std::function<void()> stillOk;  // the original listener still answers afterwards
    // The whole text of the error, compared character by character, with the event's name and, for
    // add and remove, both callback types.
    const char* message;
};

// The check has to come before any change: after the throw, the listener registered by the setup
// must still be there, alone and with its old signature.
TEST(EventCenterTest, ASignatureMismatchThrowsWithItsTextAndChangesNothing) {
    Calls calls;
    // The listener that three of the rows start from; it takes one int, so the float pair, the
    // empty list and the single float all clash with it.
    auto onIndex = [&] {
        EventCenter::AddListener(FunctionType::LanguageClick, RecordInt(calls, "i"));
    };
    auto onAds = [&] { EventCenter::AddListener(AdsEvent::广告次数变化, Record(calls, "ads")); };
    const MismatchCase cases[] = {
        {"add", FunctionType::LanguageClick, onIndex,
         [] {
             EventCenter::AddListener(FunctionType::LanguageClick,
                                      Delegate<float, float>::Lambda([](float, float) {}));
         },
         [] { EventCenter::Broadcast(FunctionType::LanguageClick, 5); },
         "尝试为事件LanguageClick添加不同类型的委托，当前事件所对应委托是Delegate<int>，"
         "要添加的委托类型为Delegate<float, float>"},
        {"remove", FunctionType::LanguageClick, onIndex,
         [] { EventCenter::RemoveListener(FunctionType::LanguageClick, Action::Lambda([] {})); },
         [] { EventCenter::Broadcast(FunctionType::LanguageClick, 5); },
         "移除监听错误：尝试为事件LanguageClick移除不同类型的委托，当前委托类型为Delegate<int>，"
         "要移除的委托类型为Delegate<>"},
        {"broadcast", FunctionType::LanguageClick, onIndex,
         [] { EventCenter::Broadcast(FunctionType::LanguageClick, 1.5f); },
         [] { EventCenter::Broadcast(FunctionType::LanguageClick, 5); },
         "广播事件错误：事件LanguageClick对应的委托有不同类型"},
        {"broadcast by name", AdsEvent::广告次数变化, onAds,
         [] { EventCenter::Broadcast(AdsEvent::广告次数变化, 1); },
         [] { EventCenter::Broadcast(AdsEvent::广告次数变化); },
         "广播事件错误：事件广告次数变化对应的委托有不同类型"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows reuse the same ids, so the bus is emptied first. A listener left from the row
        // before would answer as well and spoil the count below.
        eng::StaticReset::ResetAll();
        calls.clear();
        c.setup();
        try {
            c.offend();
            // Reached only when the clash goes unnoticed. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "no error thrown";
        } catch (const EventCenterError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        c.stillOk();
        // Exactly one entry means that the old listener ran once, in stillOk, and that the
        // offending call neither ran it nor added another.
        EXPECT_EQ(calls.size(), 1u);
    }
}

// Registering an empty callback still creates the entry for the event, but with nothing in it to
// call. That differs from an event nobody has registered, as the steps below show.
TEST(EventCenterTest, AnEmptyCallbackLeavesAnEmptyEntry) {
    EventCenter::AddListener(FunctionType::UpdateCollectUI, Action());

    try {
        // An empty entry makes even a broadcast without arguments throw, with the text used for a
        // signature clash.
        EventCenter::Broadcast(FunctionType::UpdateCollectUI);
        ADD_FAILURE() << "no error thrown";
    } catch (const EventCenterError& e) {
        EXPECT_STREQ(e.what(), "广播事件错误：事件UpdateCollectUI对应的委托有不同类型");
    }

    LogCapture logs;
    EventCenter::RemoveListener(FunctionType::UpdateCollectUI, Action());
    // The first removal finds the event but no callback under it. The second one below finds no
    // event at all, hence the two different messages.
    EXPECT_TRUE(
        logs.ContainsExact(eng::LogLevel::Info, "移除监听错误：事件UpdateCollectUI没有对应的委托"));
    // That removal dropped the entry.
    logs.Clear();
    EventCenter::RemoveListener(FunctionType::UpdateCollectUI, Action());
    EXPECT_TRUE(logs.ContainsExact(eng::LogLevel::Info, "移除监听错误：没有事件码UpdateCollectUI"));
    // With the entry gone the event is back to having no listeners, and the broadcast is silent
    // again.
    EXPECT_NO_THROW(EventCenter::Broadcast(FunctionType::UpdateCollectUI));
}

// An empty callback fixes no signature, although it has one itself: the entry made with a float
// callback then takes a listener without arguments.
TEST(EventCenterTest, AnEmptyEntryAcceptsAnySignature) {
    Calls calls;
    EventCenter::AddListener(FunctionType::HideDressUI, Delegate<float>());
    EventCenter::AddListener(FunctionType::HideDressUI, Record(calls, "hide"));
    EventCenter::Broadcast(FunctionType::HideDressUI);
    EXPECT_EQ(calls, (Calls{"hide"}));
}

TEST(EventCenterTest, ABroadcastCallsTheListAsItWasWhenItStarted) {
    Calls calls;
    Action late = Record(calls, "late");
    Action removed = Record(calls, "removed");
    // Runs first and edits the list of the very event being sent: it takes out the listener that
    // is due next and adds a new one at the end.
    Action changer = Action::Lambda([&] {
        calls.push_back("changer");
        EventCenter::RemoveListener(FunctionType::UpdateDiamond, removed);
        EventCenter::AddListener(FunctionType::UpdateDiamond, late);
    });
    EventCenter::AddListener(FunctionType::UpdateDiamond, changer);
    EventCenter::AddListener(FunctionType::UpdateDiamond, removed);

    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    // The removed listener still runs and the added one does not, since the edits count from the
    // next broadcast on.
    EXPECT_EQ(calls, (Calls{"changer", "removed"}));

    calls.clear();
    // The changer goes before the second broadcast, as it would otherwise record itself and add
    // another \"late\". What is left is the one it added the first time.
    EventCenter::RemoveListener(FunctionType::UpdateDiamond, changer);
    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    EXPECT_EQ(calls, (Calls{"late"}));
}

// The bus does not catch what a listener throws: the exception reaches the sender with its type
// kept, and the listeners after it are skipped.
TEST(EventCenterTest, AListenerThatThrowsEndsTheBroadcast) {
    Calls calls;
    EventCenter::AddListener(FunctionType::AddFans, Record(calls, "before"));
    EventCenter::AddListener(FunctionType::AddFans,
                             Action::Lambda([] { throw std::runtime_error("listener failed"); }));
    EventCenter::AddListener(FunctionType::AddFans, Record(calls, "after"));

    EXPECT_THROW(EventCenter::Broadcast(FunctionType::AddFans), std::runtime_error);
    // The work of the earlier listener stands; nothing is rolled back.
    EXPECT_EQ(calls, (Calls{"before"}));
}

// StaticReset clears the bus without any removal by the listeners. The table of mismatches above
// relies on this between its rows.
TEST(EventCenterTest, TheResetEmptiesTheBus) {
    Calls calls;
    EventCenter::AddListener(FunctionType::UpdateDiamond, Record(calls, "old"));
    eng::StaticReset::ResetAll();
    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    EXPECT_TRUE(calls.empty());
    // The id is gone too, so another signature is welcome.
    EXPECT_NO_THROW(EventCenter::AddListener(FunctionType::UpdateDiamond, RecordInt(calls, "new")));
}

// Pins the number as well as the name of some members. A value without a member reads as its
// number, so 2 gives \"2\" and does not fail.
TEST(EventCenterTest, EventNamesAreTheMemberNames) {
    const std::pair<EventId, const char*> cases[] = {
        {static_cast<FunctionType>(0), "LanguageClick"},
        {static_cast<FunctionType>(2), "2"},
        {static_cast<FunctionType>(3), "DressTypeClick"},
        {static_cast<FunctionType>(13), "PhotoUpdateMaskPos"},
        {static_cast<FunctionType>(16), "OpenMomentsPanel"},
        {static_cast<FunctionType>(20), "MainThemeBanAdd"},
        {SDKInitType::InitSuccess, "InitSuccess"},
        {AdsEvent::广告次数变化, "广告次数变化"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(id.name(), name);
    EXPECT_EQ(EnumName(static_cast<SDKInitSuccessType>(4)), "BannerInitSuccess");
    EXPECT_EQ(EnumName(static_cast<SDKInitSuccessType>(1)), "1");
}

// These texts appear in the mismatch errors, so changing how a type is written changes those
// messages too.
TEST(EventCenterTest, CallbackTypesReadAsTheirSignature) {
    EXPECT_EQ(EventCenter::DelegateTypeName<>(), "Delegate<>");
    EXPECT_EQ(EventCenter::DelegateTypeName<int>(), "Delegate<int>");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((EventCenter::DelegateTypeName<int, bool>()), "Delegate<int, bool>");
    EXPECT_EQ((EventCenter::DelegateTypeName<float, float>()), "Delegate<float, float>");
    EXPECT_EQ(EventCenter::DelegateTypeName<SDKInitSuccessType>(), "Delegate<SDKInitSuccessType>");
    // The const and the reference stay in the name; they are not reduced to the plain type.
    EXPECT_EQ(EventCenter::DelegateTypeName<const std::string&>(), "Delegate<const std::string&>");
}

// Two owners hold the same callback on one event: each owner's end takes only its own
// registration, and the event goes with the last.
TEST(EventSubscriptionsTest, AnOwnersEndRemovesOnlyWhatItAdded) {
    Calls calls;
    Action shared = Record(calls, "shared");
    // Held by pointer so that the test can choose the moment of its end, with the reset further
    // down, after the inner owner has gone.
    auto outlives = std::make_unique<EventSubscriptions>();
    outlives->Add(FunctionType::UpdateRedDot, shared);
    {
        EventSubscriptions owner;
        owner.Add(FunctionType::UpdateRedDot, shared);
        owner.Add(FunctionType::LanguageClick, RecordInt(calls, "lang"));
        owner.Add(FunctionType::UpdateDiamond, Action());  // nothing to hold
        EventCenter::Broadcast(FunctionType::UpdateRedDot);
        EventCenter::Broadcast(FunctionType::LanguageClick, 2);
        // Two owners registered the same callback, so it runs twice. The empty one added no entry
        // to be called.
        EXPECT_EQ(calls, (Calls{"shared", "shared", "lang:2"}));
        // Clears by hand before the scope ends, so the destructor then meets an owner that holds
        // nothing.
        owner.Clear();
        EXPECT_TRUE(owner.empty());
    }  // a second removal at the owner's end changes nothing
    calls.clear();
    EventCenter::Broadcast(FunctionType::UpdateRedDot);
    EventCenter::Broadcast(FunctionType::LanguageClick, 3);
    // The outer owner's registration survived although the two callbacks are equal: one removal
    // takes out one of them. The language listener belonged to the inner owner alone and is gone.
    EXPECT_EQ(calls, (Calls{"shared"}));
    // While a listener is left the event keeps its signature; once the last goes, it takes any.
    EXPECT_THROW(EventCenter::AddListener(FunctionType::UpdateRedDot, RecordInt(calls, "x")),
                 EventCenterError);
    outlives.reset();
    EXPECT_NO_THROW(EventCenter::AddListener(FunctionType::UpdateRedDot, RecordInt(calls, "x")));
}

// ---- listeners on scene objects ---------------------------------------------

class LanguageListener : public eng::Script {
public:
    // Not owned. It has to be set before the first event arrives, because OnLanguage uses it
    // without a check; Make does so.
    Calls* calls = nullptr;
    std::string tag;
    std::function<void()> onHeard;  // runs after recording
    bool removeOnDestroy = false;

    // Records before running the hook, so the call is in the list even when the hook destroys
    // something.
    void OnLanguage(int index) {
        calls->push_back(tag + ":" + std::to_string(index));
        if (onHeard) onHeard();
    }
    // Builds a new binding at each call. That is enough for a removal, because bindings are
    // compared by object and method.
    Delegate<int> Callback() { return Delegate<int>::Bind(this, &LanguageListener::OnLanguage); }
    // By default the registration is left on the bus when the component dies, which is the state
    // the first scene test needs.
    void OnDestroy() override {
        if (removeOnDestroy) EventCenter::RemoveListener(FunctionType::LanguageClick, Callback());
    }
    const char* ClassName() const override { return "LanguageListener"; }
};

class SceneListenerTest : public testsupport::WorldTest {
protected:
    // Gives the listener a game object of its own, named like its tag, and connects it to the
    // list. It does not register anything; the tests do that themselves.
    LanguageListener* Make(const std::string& tag, eng::Transform* parent = nullptr) {
        auto* go = eng::GameObject::Create(tag, parent);
        auto* l = go->AddComponent<LanguageListener>();
        l->calls = &calls;
        l->tag = tag;
        return l;
    }
    Calls calls;
};

// Destroys a listener while the event is on its way to it, in four ways. A callback bound to a
// scene object must be skipped from then on, even though nobody removes it.
TEST_F(SceneListenerTest, AListenerDestroyedDuringTheBroadcastIsNotCalled) {
    // A member binding knows its object by itself. A closure does not show what it captured, so
    // its owner is passed as a second argument to Lambda.
    enum class Bound { Member, ClosureWithOwner };
    struct Case {
        const char* label;
        std::function<void(LanguageListener*)> destroy;
        Bound bound;
    };
    const Case cases[] = {
        {"its object", [](LanguageListener* v) { eng::GameObject::Destroy(v->gameObject()); },
         Bound::Member},
        {"the component alone", [](LanguageListener* v) { eng::GameObject::Destroy(v); },
         Bound::Member},
        {"its parent",
         [](LanguageListener* v) {
             eng::GameObject::Destroy(v->transform()->parent()->gameObject());
         },
         Bound::Member},
        {"closure of the object", [](LanguageListener* v) { eng::GameObject::Destroy(v); },
         Bound::ClosureWithOwner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The listeners of the row before are still registered, so the bus is emptied for each
        // row.
        eng::StaticReset::ResetAll();
        calls.clear();
        LanguageListener* killer = Make("killer");
        auto* parent = eng::GameObject::Create("parent");
        LanguageListener* victim = Make("victim", parent->transform());
        // A handle and not a plain pointer, because the clean-up at the end must be able to tell
        // whether the parent still exists.
        eng::Handle<eng::GameObject> parentLeft(parent);  // one row destroys it
        killer->onHeard = [&c, victim] { c.destroy(victim); };

        // The killer is registered first, so its hook has run by the time the victim's turn comes.
        EventCenter::AddListener(FunctionType::LanguageClick, killer->Callback());
        if (c.bound == Bound::Member)
            EventCenter::AddListener(FunctionType::LanguageClick, victim->Callback());
        else
            EventCenter::AddListener(
                FunctionType::LanguageClick,
                Delegate<int>::Lambda([victim](int i) { victim->OnLanguage(i); }, victim));
        EventCenter::Broadcast(FunctionType::LanguageClick, 4);
        // The victim was on the list when the broadcast started, yet being destroyed outweighs
        // that.
        EXPECT_EQ(calls, (Calls{"killer:4"}));

        // Freed at the end of the frame, yet still registered: never called again.
        Step();
        calls.clear();
        // The hook holds a plain pointer to the victim, which has been freed by now, so it must
        // not run again.
        killer->onHeard = nullptr;
        EventCenter::Broadcast(FunctionType::LanguageClick, 5);
        EXPECT_EQ(calls, (Calls{"killer:5"}));
        eng::GameObject::Destroy(killer->gameObject());
        // Where the parent is left, destroying it takes the victim's object along, so the next row
        // starts without leftovers.
        if (eng::GameObject* p = parentLeft.get()) eng::GameObject::Destroy(p);
        Step();
    }
}

// The orderly way out: the component removes its own registration in OnDestroy, with a binding
// made at that moment.
TEST_F(SceneListenerTest, AListenerRemovedInItsOnDestroyLeavesTheBus) {
    LanguageListener* screen = Make("screen");
    screen->removeOnDestroy = true;
    EventCenter::AddListener(FunctionType::LanguageClick, screen->Callback());
    EventCenter::Broadcast(FunctionType::LanguageClick, 1);

    {
        LogCapture logs;
        eng::GameObject::Destroy(screen->gameObject());
        // The frame's end carries out the destruction, so the removal happens inside the span of
        // the log capture.
        Step();
        EXPECT_TRUE(logs.lines().empty());  // the removal found its registration
    }
    // The id left with its last listener.
    EXPECT_NO_THROW(EventCenter::AddListener(FunctionType::LanguageClick, Action::Lambda([] {})));
    // One entry, from before the destruction.
    EXPECT_EQ(calls, (Calls{"screen:1"}));
}

}  // namespace
