#pragma once
// The caret of an input field: a thin bar drawn at a character position of the field's
// text. It lies over the text's rectangle (the field keeps the two in step) and takes no
// pointer input.
#include <string>

#include "engine/ui/Graphic.h"

namespace eng {

class Text;

class InputCaret : public Graphic {
public:
    InputCaret();

    // The text it follows and the text shown there (what the field displays).
    void Follow(Text* text);
    void SetDisplay(std::string display, int caretIndex);
    void SetShown(bool shown);
    bool shown() const { return shown_; }
    int caretIndex() const { return caretIndex_; }
    float caretWidth() const { return width_; }
    void SetCaretWidth(float w);

    // Where the bar stands, in the text's local space: x, and the bottom and top of its line.
    struct Place {
        float x = 0, bottom = 0, top = 0;
    };
    Place ComputePlace() const;

    const char* ClassName() const override { return "InputCaret"; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    Handle<Text> text_;
    std::string display_;
    int caretIndex_ = 0;
    bool shown_ = false;
    float width_ = 2;
};

}  // namespace eng
