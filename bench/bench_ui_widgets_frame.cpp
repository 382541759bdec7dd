// One frame of a busy list screen built from the widgets: about 1,000 UI objects (a scroll
// view whose content is a column of rows laid out by layout groups and sized by a fitter,
// a recycling grid of 500 items, and a block of static panels), with 200 tweens running:
// moves and resizes of laid-out children (which re-solve the layout), fades and colours.
// Each frame runs update, tweens, layout, list recycling, mesh building and the draw list;
// the scrolling case keeps the grid gliding so views are handed on every few frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/scroll/GridList.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace eng;

// With the default anchors, both at the parent's centre, size is the real size. With anchors that
// lie apart, it is added to the span between them, so a width of 0 fills the parent.
RectTransform* Rect(const std::string& name, Transform* parent, Vec2 size, Vec2 pos = {},
                    Vec2 aMin = {0.5f, 0.5f}, Vec2 aMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetPlacement(aMin, aMax, pivot, size, pos);
    return rt;
}

// The pointers are for picking tween targets and own nothing. Build raises objects by hand beside
// each creation, and its last loop relies on that count to stop at 1,000, so a new object needs
// its own increment.
struct Screenful {
    std::vector<RectTransform*> cells;   // children of layout groups
    std::vector<RectTransform*> panels;  // free-standing
    std::vector<Image*> images;
    std::vector<Text*> texts;
    GridList* grid = nullptr;
    int objects = 0;
};

Screenful Build() {
    Screen::SetResolution(1080, 2340);
    auto font = std::make_shared<FixedFont>();
    auto sprite = Sprite::Create(Texture::Create(64, 64, PixelFormat::RGBA32), {0, 0, 64, 64},
                                 {0.5f, 0.5f}, {8, 8, 8, 8});
    Screenful s;
    auto* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>();
    Transform* canvas = canvasGo->transform();
    ++s.objects;

    // A scroll view over a column of 60 rows of four labelled cells.
    RectTransform* view = Rect("scroll", canvas, {1000, 900}, {0, 450});
    view->gameObject()->AddComponent<Image>()->SetSprite(sprite);
    view->gameObject()->AddComponent<RectMask2D>();
    // Stretched along the top edge of the view with no extra width; the height of 0 is a start
    // value that the fitter replaces.
    RectTransform* column = Rect("content", view, {0, 0}, {}, {0, 1}, {1, 1}, {0.5f, 1});
    // The column sizes its rows by what they ask for and does not stretch them. The fitter then
    // makes the column as tall as all rows together, which gives the scroll view its range.
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(8);
    v->SetChildControlHeight(true);
    v->SetChildControlWidth(true);
    v->SetChildForceExpandHeight(false);
    column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(column);
    scroll->SetHorizontal(false);
    s.objects += 2;
    for (int r = 0; r < 60; ++r) {
        RectTransform* row = Rect("row", column, {1000, 120});
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetSpacing(10);
        h->SetPadding({10, 10, 10, 10});
        // The row must leave the cell widths alone, or it would overwrite the sizes that the
        // tweens of StartTweens write.
        h->SetChildControlWidth(false);
        h->SetChildForceExpandWidth(false);
        ++s.objects;
        for (int c = 0; c < 4; ++c) {
            RectTransform* cell = Rect("cell", row, {220, 100});
            auto* img = cell->gameObject()->AddComponent<Image>();
            img->SetSprite(sprite);
            img->SetType(Image::Type::Sliced);
            auto* t = Rect("label", cell, {200, 40})->gameObject()->AddComponent<Text>();
            t->SetFont(font);
            t->SetFontSize(24);
            t->SetText("Row " + std::to_string(r) + " / " + std::to_string(c));
            // The three lists grow in step, so cell c of row r is at index r * 4 + c in each, with
            // 240 entries apiece after the rows.
            s.cells.push_back(cell);
            s.images.push_back(img);
            s.texts.push_back(t);
            s.objects += 2;
        }
    }

    // A recycling grid of 500 items, three to a row.
    RectTransform* gridRect = Rect("grid", canvas, {1000, 800}, {0, -450});
    gridRect->gameObject()->AddComponent<Image>()->SetSprite(sprite);
    gridRect->gameObject()->AddComponent<RectMask2D>();
    RectTransform* gridContent = Rect("content", gridRect, {0, 0}, {}, {0, 1}, {1, 1}, {0.5f, 1});
    s.grid = gridRect->gameObject()->AddComponent<GridList>();
    s.grid->SetContent(gridContent);
    s.grid->SetCellSize({320, 180});
    s.grid->SetCellSpacing({10, 10});
    s.grid->SetFixedCount(3);
    s.objects += 2;
    // Both are shared because the grid's callbacks use them after Build has returned. A handle in
    // idle gives null once its object is gone; made counts the objects that getItem creates.
    auto idle = std::make_shared<std::vector<Handle<GameObject>>>();
    auto made = std::make_shared<int>(0);
    // Takes the item returned last, passing over handles whose object no longer exists, and builds
    // a new one of three objects when none is left. A reused item comes back inactive, as
    // returnItem left it.
    s.grid->getItem = [idle, sprite, font, made](int) -> GameObject* {
        while (!idle->empty()) {
            GameObject* go = idle->back().get();
            idle->pop_back();
            if (go) return go;
        }
        RectTransform* cell = Rect("item", nullptr, {10, 10});
        cell->gameObject()->AddComponent<Image>()->SetSprite(sprite);
        // The icon must be made before the name, since provideData looks for the text at child 1.
        Rect("icon", cell, {96, 96}, {-80, 0})
            ->gameObject()
            ->AddComponent<Image>()
            ->SetSprite(sprite);
        auto* t = Rect("name", cell, {180, 40}, {60, 0})->gameObject()->AddComponent<Text>();
        t->SetFont(font);
        t->SetFontSize(24);
        *made += 3;
        return cell->gameObject();
    };
    s.grid->returnItem = [idle](Transform* t) {
        t->gameObject()->SetActive(false);
        idle->emplace_back(t->gameObject());
    };
    s.grid->provideData = [](Transform* t, int i) {
        t->GetChild(1)->gameObject()->GetComponent<Text>()->SetText("Item " + std::to_string(i));
    };
    // Comes after the cell size, the column count and the callbacks, because views can be asked
    // for from here on.
    s.grid->SetItemCount(500);
    // Adds the objects that getItem has made up to this point; views built later are not counted.
    s.objects += *made;

    // Static panels fill the rest.
    while (s.objects < 1000) {
        // A full panel adds ten objects and 10 % 3 is 1, so the next panel moves on by one column:
        // a count of 545 gives x = 340, and 555 gives x = -340.
        RectTransform* panel = Rect("panel", canvas, {300, 160},
                                    {static_cast<float>(s.objects % 3 * 340 - 340), -1000});
        panel->gameObject()->AddComponent<Image>()->SetSprite(sprite);
        ++s.objects;
        s.panels.push_back(panel);
        for (int k = 0; k < 9 && s.objects < 1000; ++k) {
            auto* img = Rect("part", panel, {30, 30}, {k * 32.0f - 128, 0})
                            ->gameObject()
                            ->AddComponent<Image>();
            img->SetSprite(sprite);
            // Added behind the 240 cell images, so the fades in StartTweens, which use indices
            // below 200, touch cells and not these parts.
            s.images.push_back(img);
            ++s.objects;
        }
    }
    return s;
}

// Starts 50 tweens of each kind. Cells, images and texts have at least 240 entries and need no
// wrap; the panel index does wrap, and needs at least one panel.
void StartTweens(Screenful& s) {
    for (size_t i = 0; i < 200; ++i) {
        switch (i % 4) {
            case 0:  // a laid-out cell changes size: its row and the column solve again
                // As i is a multiple of four, this is the first cell of row i / 4, for rows 0 to
                // 49. One cell growing from 220 to 260 takes the row's content, with spacing and
                // padding, from 930 to 970 of the 1,000 available.
                Tweens::SizeDelta(s.cells[i % s.cells.size()], {260, 100}, 0.8f)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::AnchorPosY(s.panels[i % s.panels.size()], -900, 1.0f)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case 2:
                Tweens::Fade(s.images[i], 0.2f, 0.6f).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                Tweens::ColorTo(s.texts[i], Color{1, 0, 0, 1}, 0.5f).SetLoops(-1, LoopType::Yoyo);
                break;
        }
    }
}

void BM_WidgetScreenFrameStill(benchmark::State& state) {
    StaticReset::ResetAll();
    World world;
    world.MakeCurrent();
    Screenful s = Build();
    // Building and solving the layout for the first time falls in this untimed frame.
    world.Step();
    for (auto _ : state) world.Step(1.0 / 60);
    state.counters["objects"] = s.objects;
    state.counters["triangles"] =
        static_cast<double>(world.Extension<UiSystem>().drawList().TriangleCount());
}
BENCHMARK(BM_WidgetScreenFrameStill);

void BM_WidgetScreenFrame200TweensScrolling(benchmark::State& state) {
    StaticReset::ResetAll();
    World world;
    world.MakeCurrent();
    Screenful s = Build();
    StartTweens(s);
    world.Step();
    for (auto _ : state) {
        // Keep the grid gliding down the list, and start over near its end.
        if (s.grid->verticalNormalizedPosition() < 0.05f) s.grid->JumpToIndex(0);
        // Set anew on each frame so the glide does not die down. At 1/60 s a frame this is about
        // 25 units, and grid rows are 190 apart, so a new row comes in roughly every eighth frame.
        s.grid->SetVelocity({0, 1500});
        world.Step(1.0 / 60);
    }
    state.counters["objects"] = s.objects;
    state.counters["tweens"] = Tweens::ActiveCount();
    // The views shown at the end, far fewer than the 500 items, as the grid recycles them.
    state.counters["gridViews"] = static_cast<double>(s.grid->ShownIndices().size());
}
BENCHMARK(BM_WidgetScreenFrame200TweensScrolling);

}  // namespace

BENCHMARK_MAIN();
