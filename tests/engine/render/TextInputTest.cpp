/*
 * Checks how keyboard text is handed to one field at a time. Begin names the owner by address and
 * End counts only from that owner; pushed events wait for Drain, or go straight to a listener if
 * Begin was given one.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextInput.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace eng;
using K = TextInputEvent::Kind;

class TextInputTest : public testsupport::WorldTest {};

TEST_F(TextInputTest, OnlyTheFieldWithTheKeyboardGetsText) {
    TextInput* in = TextInput::Current();
    ASSERT_TRUE(in);
    in->PushText("nobody listens");
    EXPECT_FALSE(in->active());

    // Only the addresses matter here: they tell the two owners apart.
    int first = 0, second = 0;
    in->Begin(&first);
    in->PushText("ab");
    in->Push({K::Backspace, {}});
    // Another field takes the keyboard: what the first had not read is gone.
    in->Begin(&second);
    in->PushText("c");
    in->End(&first);  // not its turn any more: changes nothing
    EXPECT_TRUE(in->active());
    EXPECT_EQ(in->owner(), &second);
    auto got = in->Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (TextInputEvent{K::Text, "c"}));
    EXPECT_TRUE(in->Drain().empty());
    in->End(&second);
    EXPECT_FALSE(in->active());
}

TEST_F(TextInputTest, AListenerGetsEventsAsTheyComeAndMayEndItsTurn) {
    TextInput* in = TextInput::Current();
    int field = 0;
    std::vector<TextInputEvent> seen;
    in->Begin(&field, [&](const TextInputEvent& e) {
        seen.push_back(e);
        // End runs while the Enter event is still being delivered; text pushed afterwards is
        // neither delivered nor queued.
        if (e.kind == K::Enter) in->End(&field);
    });
    in->PushText("ok");
    in->Push({K::Enter, {}});
    in->PushText("after enter");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].kind, K::Enter);
    EXPECT_FALSE(in->active());
    EXPECT_TRUE(in->Drain().empty());
}

}  // namespace
