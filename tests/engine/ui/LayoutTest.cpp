/*
 * Checks how layout marks turn into solved rectangles, using two small layout classes made here.
 * Stack places its children from the top down and writes its passes to a shared log, while Fit
 * sizes its own rectangle, so the tests can read both the results and the order of the calls. Both
 * mark their rectangle when they are enabled, and Step() then solves what was marked and builds
 * the meshes. The expected numbers rest on the test font, which at size 20 gives 10 units a
 * character and 20 a line.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

// Stacks its children from the top, each as wide as the stack and as high as it prefers.
class Stack : public UIBehaviour, public ILayoutGroup, public ILayoutElement {
public:
    // The log is held as a plain pointer and written in each pass, so it has to outlive any
    // solving of this stack. The tag tells nested stacks apart in it.
    Stack(Log* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

    void CalculateLayoutInputHorizontal() override { log_->push_back(tag_ + ":calcH"); }
    // Keeps the sum of the children's heights for preferredHeight(). A nested stack among the
    // children answers with its own kept sum, so its pass must run before this one, or the total
    // here is stale.
    void CalculateLayoutInputVertical() override {
        log_->push_back(tag_ + ":calcV");
        total_ = 0;
        for (RectTransform* c : Children()) total_ += LayoutUtility::GetPreferredHeight(c);
    }
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return total_; }
    float flexibleHeight() const override { return -1; }

    // Runs before the vertical passes because a text can't tell how many lines it wraps to until
    // its width is set.
    void SetLayoutHorizontal() override {
        log_->push_back(tag_ + ":setH");
        for (RectTransform* c : Children())
            c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0,
                                             rectTransform()->rect().width);
    }
    // Asks for the heights afresh and runs y down from the top edge: heights of 20, 40 and 20 give
    // insets of 0, 20 and 60.
    void SetLayoutVertical() override {
        log_->push_back(tag_ + ":setV");
        float y = 0;
        for (RectTransform* c : Children()) {
            float h = LayoutUtility::GetPreferredHeight(c);
            c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y, h);
            y += h;
        }
    }
    // A child that comes or goes changes the sum though no text has changed, so the stack has to
    // mark itself.
    void OnTransformChildrenChanged() override {
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }

protected:
    void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

private:
    std::vector<RectTransform*> Children() const {
        std::vector<RectTransform*> out;
        // Hidden children and those being destroyed take no room, so the ones below them close up.
        // The cast relies on the children being RectTransforms.
        for (Transform* t : transform()->children())
            if (t->gameObject()->activeSelf() && !t->gameObject()->IsDestroying())
                out.push_back(static_cast<RectTransform*>(t));
        return out;
    }
    Log* log_;
    std::string tag_;
    float total_ = 0;
};

// Sizes its own rectangle to what its object prefers.
class Fit : public UIBehaviour, public ILayoutSelfController {
public:
    // Called at the end of the vertical pass, while solving is still under way, so a test can make
    // a change from inside it. May be left empty.
    std::function<void()> afterVertical;
    void SetLayoutHorizontal() override {
        rectTransform()->SetSizeWithCurrentAnchors(
            Axis::Horizontal, LayoutUtility::GetPreferredWidth(rectTransform()));
    }
    void SetLayoutVertical() override {
        rectTransform()->SetSizeWithCurrentAnchors(
            Axis::Vertical, LayoutUtility::GetPreferredHeight(rectTransform()));
        if (afterVertical) afterVertical();
    }

protected:
    void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }
};

class LayoutTest : public uitest::UiTest {
protected:
    LayoutTest() : canvas(MakeCanvas()), font(std::make_shared<FixedFont>()) {}

    // The rectangle starts 10 high, so a height of 20 or 40 seen later must have come from the
    // layout.
    Text* MakeText(const std::string& name, Transform* parent, const std::string& s) {
        auto* t = MakeRect(name, parent, {200, 10})->gameObject()->AddComponent<Text>();
        t->SetFont(font);
        t->SetFontSize(20);
        t->SetText(s);
        return t;
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }

    RectTransform* canvas;
    std::shared_ptr<FixedFont> font;
    Log log;
};

TEST_F(LayoutTest, MarksAreSolvedOnceAFrameBeforeMeshes) {
    RectTransform* stackRect = MakeRect("stack", canvas, {200, 400});
    stackRect->gameObject()->AddComponent<Stack>(&log, "stack");
    Text* a = MakeText("a", stackRect, "a");
    Text* b = MakeText("b", stackRect, "two lines wrapped here");
    Text* c = MakeText("c", stackRect, "c");
    a->SetText("aa");
    // Enabling the stack, adding children and changing a text leave marks, but none of them solves
    // anything before the frame.
    EXPECT_EQ(Count("stack:setV"), 0);

    Step();
    EXPECT_EQ(Count("stack:setV"), 1);
    // 200 wide: b wraps to two lines (40 high), so c starts 60 down.
    EXPECT_FLOAT_EQ(a->rectTransform()->anchoredPosition().y, -10);
    // The 22 characters of b need 220, which is more than the 200 there is.
    EXPECT_FLOAT_EQ(b->rectTransform()->rect().height, 40);
    // The position is that of the middle: 20 + 40 above c and half of its own 20 make 70.
    EXPECT_FLOAT_EQ(c->rectTransform()->anchoredPosition().y, -70);
    // The meshes were built for the solved rectangles.
    EXPECT_FALSE(c->verticesDirty());
    EXPECT_EQ(c->cachedLayout().lines.size(), 1u);

    // A frame without new marks must not solve again.
    Step();
    EXPECT_EQ(Count("stack:setV"), 1);

    // Two changes under one stack share a single solve, and b back on one line moves c up by 20.
    b->SetText("one");
    c->SetText("cc");
    Step();
    EXPECT_EQ(Count("stack:setV"), 2);
    EXPECT_FLOAT_EQ(c->rectTransform()->anchoredPosition().y, -50);

    // With a gone, b takes the first 20 and the middle of c lies at 30.
    GameObject::Destroy(a->gameObject());
    StepFrames(2);
    EXPECT_FLOAT_EQ(c->rectTransform()->anchoredPosition().y, -30);
}

TEST_F(LayoutTest, ForceRebuildSolvesASubtreeAtOnce) {
    RectTransform* stackRect = MakeRect("stack", canvas, {200, 400});
    stackRect->gameObject()->AddComponent<Stack>(&log, "stack");
    MakeText("a", stackRect, "a");
    Text* b = MakeText("b", stackRect, "b");
    // Without a Step(), the positions must be right as soon as the call returns.
    LayoutRebuilder::ForceRebuildLayoutImmediate(stackRect);
    EXPECT_FLOAT_EQ(b->rectTransform()->anchoredPosition().y, -30);
    EXPECT_EQ(Count("stack:setV"), 1);
}

TEST_F(LayoutTest, InputsGoChildrenFirstAndPlacementParentsFirst) {
    RectTransform* outer = MakeRect("outer", canvas, {300, 600});
    outer->gameObject()->AddComponent<Stack>(&log, "O");
    RectTransform* inner = MakeRect("inner", outer, {300, 100});
    inner->gameObject()->AddComponent<Stack>(&log, "I");
    Text* t = MakeText("t", inner, "x");
    Step();
    EXPECT_EQ(log, (Log{"I:calcH", "O:calcH", "O:setH", "I:setH", "I:calcV", "O:calcV", "O:setV",
                        "I:setV"}));
    // The inner stack took the text's height; the text its place in it.
    EXPECT_FLOAT_EQ(inner->rect().height, 20);
    EXPECT_FLOAT_EQ(t->rectTransform()->rect().width, 300);

    // A change deep inside solves from the outermost group.
    log.clear();
    t->SetText("y");
    Step();
    EXPECT_EQ(Count("O:setV"), 1);
    EXPECT_EQ(Count("I:setV"), 1);
}

TEST_F(LayoutTest, SelfControllersFollowPreferredSizesAndLateMarksSolveTheSameFrame) {
    Text* first = MakeText("first", canvas, "hello");
    auto* fit = first->gameObject()->AddComponent<Fit>();
    Text* second = MakeText("second", canvas, "x");
    second->gameObject()->AddComponent<Fit>();
    Step();
    EXPECT_FLOAT_EQ(first->rectTransform()->rect().width, 50);
    EXPECT_FLOAT_EQ(first->rectTransform()->rect().height, 20);

    // Solving the first changes the second, which is solved in the same frame.
    fit->afterVertical = [second] { second->SetText("wider"); };
    // Eleven characters make 110; the five of "wider" make 50, up from 10 for "x".
    first->SetText("hello world");
    Step();
    EXPECT_FLOAT_EQ(first->rectTransform()->rect().width, 110);
    EXPECT_FLOAT_EQ(second->rectTransform()->rect().width, 50);
}

TEST_F(LayoutTest, PreferredSizeTakesTheHighestPriorityElement) {
    struct Fixed : UIBehaviour, ILayoutElement {
        float w;
        int priority;
        Fixed(float w_, int p) : w(w_), priority(p) {}
        void CalculateLayoutInputHorizontal() override {}
        void CalculateLayoutInputVertical() override {}
        float minWidth() const override { return -1; }
        float preferredWidth() const override { return w; }
        float flexibleWidth() const override { return -1; }
        float minHeight() const override { return -1; }
        float preferredHeight() const override { return -1; }
        float flexibleHeight() const override { return -1; }
        int layoutPriority() const override { return priority; }
    };
    Text* t = MakeText("t", canvas, "hello");
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(t->rectTransform()), 50);
    // At priority -1 the 500 loses to the text's 50, although it is larger.
    auto* low = t->gameObject()->AddComponent<Fixed>(500, -1);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(t->rectTransform()), 50);
    auto* high = t->gameObject()->AddComponent<Fixed>(30, 1);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(t->rectTransform()), 30);
    high->SetEnabled(false);
    // With the disabled element out of the running, low now ties with the text, and among equals
    // the larger width wins.
    low->priority = 0;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(t->rectTransform()), 500);
    // No element offers a flexible width, and the -1 answers come out as 0, not as a negative
    // size.
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(t->rectTransform()), 0);
}

}  // namespace
