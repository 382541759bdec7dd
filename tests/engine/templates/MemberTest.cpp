/*
 * Loads small JSON templates holding a script whose public members are registered by pointer, and
 * checks what lands in those members. The fixture registers the script before each test and
 * removes it afterwards, and one helper builds the document around the fields under test. Good
 * values are read back from an instantiated clone, while bad ones must stop the load with an exact
 * message.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/templates/Template.h"
#include "engine/templates/TemplateFields.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;
using nlohmann::json;

namespace {

// A script whose template fields are plain members, as most game scripts have them.
class Mover : public Script {
public:
    enum class Path { Linear, Curved };
    float speed = 1;
    bool loop = false;
    std::string label;
    Path path = Path::Linear;
    RectTransform* target = nullptr;
    const char* ClassName() const override { return "Mover"; }
};

class MemberTest : public uitest::UiTest {
protected:
    MemberTest() {
        // Loading finds component types by name in this registry, so registration has to come
        // before FromJson. The enum member also needs a table of names, which supplies the choices
        // listed in the error text.
        ComponentRegistry::Register<Mover>("Mover")
            .Member("speed", &Mover::speed)
            .Member("loop", &Mover::loop)
            .Member("label", &Mover::label)
            .Member("path", &Mover::path,
                    {{"Linear", Mover::Path::Linear}, {"Curved", Mover::Path::Curved}})
            .Member("target", &Mover::target);
    }
    // The registry is reached through static calls and outlives the fixture, so the name is taken
    // out again here.
    ~MemberTest() override { ComponentRegistry::Unregister("Mover"); }

    // The child "goal" gives 'target' something to point at; fields go into the only component of
    // the root.
    static json Doc(json fields) {
        return {{"name", "Root"},
                {"rect", json::object()},
                {"components", {{{"Mover", std::move(fields)}}}},
                {"children", {{{"name", "goal"}, {"rect", json::object()}}}}};
    }
};

TEST_F(MemberTest, MembersAreSetFromTheirKinds) {
    std::string error;
    auto t = Template::FromJson(Doc({{"speed", 2.5},
                                     {"loop", true},
                                     {"label", "go"},
                                     {"path", "Curved"},
                                     {"target", "goal"}})
                                    .dump(),
                                "Mover.json", error);
    ASSERT_TRUE(t) << error;
    GameObject* root = t->Instantiate();
    auto* m = root->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 2.5f);
    EXPECT_TRUE(m->loop);
    EXPECT_EQ(m->label, "go");
    EXPECT_EQ(m->path, Mover::Path::Curved);
    ASSERT_NE(m->target, nullptr);
    // The path "goal" starts below the root, so the root's own name is not part of it.
    EXPECT_EQ(m->target->gameObject()->name(), "goal");

    // Fields left out keep the member's default.
    auto plain = Template::FromJson(Doc(json::object()).dump(), "Mover.json", error);
    ASSERT_TRUE(plain) << error;
    auto* d = plain->Instantiate()->GetComponent<Mover>();
    EXPECT_FLOAT_EQ(d->speed, 1);
    EXPECT_EQ(d->path, Mover::Path::Linear);
    EXPECT_EQ(d->target, nullptr);
}

TEST_F(MemberTest, AValueOfAnotherKindIsRefused) {
    struct Case {
        json fields;
        const char* message;
    };
    const Case cases[] = {
        {{{"speed", "fast"}},
         "Mover.json: Root: Mover: field 'speed': expected a number, got a string"},
        {{{"path", "Round"}},
         "Mover.json: Root: Mover: field 'path': expected one of Linear, Curved, got 'Round'"},
        {{{"target", "nowhere"}},
         "Mover.json: Root: Mover: field 'target': no object at 'nowhere'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Template::FromJson(Doc(c.fields).dump(), "Mover.json", error));
        // The whole text is compared, so a second reported problem would fail the case too.
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
