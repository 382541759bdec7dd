/*
 * Draws a caret as one quad, finding its place by laying out the displayed string again with the
 * followed text's own settings. The setters just record state and mark the vertices dirty;
 * ComputePlace runs when the mesh is rebuilt. The result is in the text's local space, so the bar
 * stands correctly only while its rectangle matches the text's.
 */
#include "engine/ui/InputCaret.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

namespace eng {

InputCaret::InputCaret() {
    SetRaycastTarget(false);
}

void InputCaret::Follow(Text* text) {
    text_ = text;
    SetVerticesDirty();
}

void InputCaret::SetDisplay(std::string display, int caretIndex) {
    if (display == display_ && caretIndex == caretIndex_) return;
    display_ = std::move(display);
    caretIndex_ = caretIndex;
    SetVerticesDirty();
}

void InputCaret::SetShown(bool shown) {
    // InputField::Update calls this again and again, so an unchanged state must not trigger a
    // rebuild and its text layout.
    if (shown == shown_) return;
    shown_ = shown;
    SetVerticesDirty();
}

void InputCaret::SetCaretWidth(float w) {
    width_ = std::max(1.0f, w);
    SetVerticesDirty();
}

InputCaret::Place InputCaret::ComputePlace() const {
    Place place;
    Text* text = text_.get();
    RectTransform* rt = text ? text->rectTransform() : nullptr;
    if (!rt) return place;
    Rect r = rt->rect();
    TextSettings settings = text->GetGenerationSettings(r);
    TextLayout layout = TextGenerator::Populate(display_, settings);
    float ascent = layout.face.ascent, descent = layout.face.descent;
    if (layout.lines.empty()) {
        // Nothing shown: the first line's place by the alignment.
        TextLayout probe = TextGenerator::Populate("|", settings);
        // The probe supplies the line height and baseline; x comes from the rectangle and the
        // alignment alone, so the probe's own width doesn't shift the caret.
        if (!probe.lines.empty()) {
            const TextLine& l = probe.lines.front();
            place.x = r.x + r.width * HorizontalFraction(settings.alignment);
            place.bottom = l.baseline - probe.face.descent;
            place.top = l.baseline + probe.face.ascent;
        }
        return place;
    }
    // The last line serves when no line contains the index. Otherwise the first match wins, and
    // since the end is inclusive, an index shared by two lines stays on the earlier one.
    const TextLine* line = &layout.lines.back();
    for (const TextLine& l : layout.lines)
        if (caretIndex_ >= l.start && caretIndex_ <= l.end) {
            line = &l;
            break;
        }
    place.x = line->x;
    for (const TextGlyph& g : layout.glyphs) {
        if (g.index < line->start || g.index >= line->end) continue;
        if (g.index == caretIndex_) {
            place.x = g.x;
            break;
        }
        // Remembers the right edge of the last glyph before the caret. In "abc" with index 3 no
        // glyph matches, so the bar stands after the c.
        if (g.index < caretIndex_) place.x = g.x + g.metrics.advance;
    }
    place.bottom = line->baseline - descent;
    place.top = line->baseline + ascent;
    return place;
}

void InputCaret::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    if (!shown_ || !text_) return;
    Place p = ComputePlace();
    Color32 c = Color32::From(color());
    // The bar is centred on the place: width 2 at x 50 spans 49 to 51.
    float x0 = p.x - width_ * 0.5f, x1 = p.x + width_ * 0.5f;
    vh.AddVert(Vec3{x0, p.bottom, 0}, c, Vec2{0, 0});
    vh.AddVert(Vec3{x0, p.top, 0}, c, Vec2{0, 1});
    vh.AddVert(Vec3{x1, p.top, 0}, c, Vec2{1, 1});
    vh.AddVert(Vec3{x1, p.bottom, 0}, c, Vec2{1, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace eng
