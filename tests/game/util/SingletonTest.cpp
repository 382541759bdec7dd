/*
 * Tests the two singleton bases: SingleTon for plain objects and MonoSingleton for components
 * living in a scene. The plain one creates its object on the first read and drops it on a static
 * reset. The component one first searches the scene and creates a persistent object only when
 * nothing active is found. Captured log lines tell the two paths apart, since finding an object
 * logs a message and creating one does not.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/util/MonoSingleton.h"
#include "game/util/SingleTon.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using testsupport::LogCapture;

// ---- SingleTon ----------------------------------------------------------------

class Ledger : public SingleTon<Ledger> {
public:
    // Counts constructions, so a test can tell reading the instance from making a new one.
    Ledger() { ++made; }
    static inline int made = 0;
    int value = 0;
};

TEST(PlainSingletonTest, TheFirstReadMakesTheOneInstance) {
    // The other test makes Ledgers as well, so the count has to start from zero here.
    Ledger::made = 0;
    Ledger* first = Ledger::Instance();
    first->value = 7;
    EXPECT_EQ(Ledger::Instance(), first);
    EXPECT_EQ(Ledger::Instance()->value, 7);
    EXPECT_EQ(Ledger::made, 1);
}

TEST(PlainSingletonTest, TheResetDropsTheInstanceAlsoWhenItWasSet) {
    auto replacement = std::make_unique<Ledger>();
    replacement->value = 42;
    // A plain pointer kept for the comparison, because ownership moves into the singleton on the
    // next line.
    Ledger* set = replacement.get();
    Ledger::SetInstance(std::move(replacement));
    EXPECT_EQ(Ledger::Instance(), set);

    eng::StaticReset::ResetAll();
    // Compares the value and not the address, since a new object may be given the memory of the
    // freed one. A zero instead of 42 shows that it is new.
    EXPECT_EQ(Ledger::Instance()->value, 0);
}

// ---- MonoSingleton ------------------------------------------------------------

class Watchdog : public MonoSingleton<Watchdog> {
public:
    // Counts Awake runs per object, so 1 means that this very object was set up once.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Reads its own Instance while it is being made.
class SelfReader : public MonoSingleton<SelfReader> {
public:
    SelfReader* seenInAwake = nullptr;
    // Runs while the outer Instance call is still creating this component, so the call enters
    // Instance a second time.
    void Awake() override { seenInAwake = Instance(); }
};

class MonoSingletonTest : public testsupport::WorldTest {
protected:
    // Puts a Watchdog into the scene without going through Instance, as if it had been placed
    // there by hand.
    Watchdog* Place(const std::string& name) {
        return eng::GameObject::Create(name)->AddComponent<Watchdog>();
    }
};

TEST_F(MonoSingletonTest, APlacedObjectIsFoundAndLoggedOnce) {
    Watchdog* placed = Place("NetWatch");
    LogCapture logs;
    EXPECT_EQ(Watchdog::Instance(), placed);
    EXPECT_EQ(Watchdog::Instance(), placed);
    // Two reads and one line: the second read uses the held pointer and does not search again.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0].first, eng::LogLevel::Info);
    EXPECT_EQ(logs.lines()[0].second, "单例已经创建过了 NetWatch");
    // An object that was merely found stays tied to its scene; only one made by Instance becomes
    // persistent.
    EXPECT_FALSE(placed->gameObject()->persistent());
}

TEST_F(MonoSingletonTest, AFoundObjectGoesWithItsScene) {
    Watchdog* placed = Place("NetWatch");
    {
        LogCapture logs;
        ASSERT_EQ(Watchdog::Instance(), placed);
    }
    // The placed object is not persistent and goes with the old scene. The held pointer must then
    // count as empty, and the next read creates a new object.
    world->LoadScene("Next", [] {});
    Watchdog* now = Watchdog::Instance();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->gameObject()->name(), "(Singleton) Watchdog");
}

TEST_F(MonoSingletonTest, AnAbsentClassGetsAPersistentObjectOfItsOwn) {
    LogCapture logs;
    Watchdog* made = Watchdog::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "(Singleton) Watchdog");
    EXPECT_EQ(made->awakes, 1);
    EXPECT_TRUE(made->gameObject()->persistent());
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_STREQ(made->ClassName(), "Watchdog");

    world->LoadScene("Next", [] {});
    Step();
    EXPECT_EQ(Watchdog::Instance(), made);
    // The persistent object survived the change of scene, and the read after it did not add a
    // second.
    EXPECT_EQ(world->FindObjectsOfType<Watchdog>().size(), 1u);
}

TEST_F(MonoSingletonTest, AnInactiveObjectIsNotFound) {
    Watchdog* hidden = Place("Hidden");
    // The search passes over inactive objects, so the read below makes a new Watchdog beside the
    // hidden one.
    hidden->gameObject()->SetActive(false);
    Watchdog* made = Watchdog::Instance();
    EXPECT_NE(made, hidden);
    EXPECT_EQ(made->gameObject()->name(), "(Singleton) Watchdog");
}

TEST_F(MonoSingletonTest, DuplicatesLogAnErrorAndTheFirstIsUsed) {
    Watchdog* first = Place("First");
    Place("Second");
    LogCapture logs;
    EXPECT_EQ(Watchdog::Instance(), first);
    EXPECT_TRUE(logs.ContainsExact(eng::LogLevel::Error, "不能重复创建单例"));
    // The error takes the place of the usual found message; the two are not logged together.
    EXPECT_FALSE(logs.Contains(eng::LogLevel::Info, "单例已经创建过了"));
    // The extra object is reported but not removed.
    EXPECT_EQ(world->FindObjectsOfType<Watchdog>().size(), 2u);
}

TEST_F(MonoSingletonTest, ADestroyedInstanceIsSearchedForAgain) {
    Watchdog* made = Watchdog::Instance();
    eng::GameObject::Destroy(made->gameObject());
    // The object is really destroyed only when the frame ends, so the Step has to come before the
    // next read.
    Step();

    LogCapture logs;
    Watchdog* again = Watchdog::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name(), "(Singleton) Watchdog");
    // One Awake shows a new object, and the empty log below shows that it was made and not found.
    EXPECT_EQ(again->awakes, 1);
    EXPECT_EQ(world->FindObjectsOfType<Watchdog>().size(), 1u);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(MonoSingletonTest, ReadingInstanceFromAwakeDoesNotDeadlock) {
    LogCapture logs;  // the inner read finds the object being made and says so
    SelfReader* made = SelfReader::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInAwake, made);
    // Finding the object from inside Awake must not make the outer call treat it as a placed one,
    // which would not be persistent.
    EXPECT_TRUE(made->gameObject()->persistent());
    EXPECT_EQ(world->FindObjectsOfType<SelfReader>().size(), 1u);
}

TEST_F(MonoSingletonTest, TheResetForgetsTheHeldInstance) {
    Watchdog* made = Watchdog::Instance();
    // Drops the held pointer but leaves the object in the world, unlike the plain singleton, whose
    // object goes with the reset.
    eng::StaticReset::ResetAll();
    // Still in the scene, so it is found again rather than made twice.
    LogCapture logs;
    EXPECT_EQ(Watchdog::Instance(), made);
    EXPECT_TRUE(logs.ContainsExact(eng::LogLevel::Info, "单例已经创建过了 (Singleton) Watchdog"));
}

}  // namespace
