#pragma once
// The viewers' comment stream over a live show's race: a step every 5 s, rows rising and
// fading at the top. Hiding ends the stream.
//   SpeakToast::Ins()->SetShow();  ...  SpeakToast::Ins()->Hide();
//
// The rows are the children "SpeakItem0".."SpeakItem<n-1>" of "AnchorsRoot/root". A step
// plays "popUp", moves every row that takes part up by one row height, and a free one among
// them takes a new comment at the bottom; the rows join one per step. A row that has risen
// above the top fades and comes back free. After every wait the stream broadcasts AddFans.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiScreen.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

class SpeakToast : public UiScreen<SpeakToast> {
public:
    static constexpr const char* LoadPath = AssetsPath::SpeakToast;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr const char* kRowsPath = "AnchorsRoot/root";
    static constexpr const char* kCommentsKey = "commentID";
    static constexpr float kStepSeconds = 5;
    static constexpr int kAvatarCount = 20;

    // One comment row.
    class SpeaKItem : public UiItemBase {
    public:
        static constexpr float kRowHeight = 92;
        static constexpr float kFirstY = 51;
        static constexpr float kFadeAboveY = 250;
        static constexpr float kMoveSeconds = 0.5f;
        static constexpr float kFadeSeconds = 0.5f;
        static constexpr float kRestX = -249;
        static constexpr float kRestY = -41;

        SpeaKItem(eng::GameObject* root, int index);

        int index = 0;
        bool isuse = false;  // shows a comment that has not faded out yet
        int steps = 0;       // steps since the row was last reset

        // A comment: a random avatar and viewer name, the term's text in lines of 28 and 27.
        void SetItem(const std::string& termId);
        // An emoji in place of the text ("Ui/Emoji/" + its name).
        void SetEmojiItem(const std::string& emojiName);
        // One step: up one row height in 0.5 s; a row above the top fades out.
        void SpeakAni();
        // Back at the bottom, free, opaque, no steps taken.
        void SetDefault();
        // The emoji cleared and the row's moves and fade stopped.
        void Clean();
        void OnFadeOut();

    private:
        void FillHeader();
        void RebuildLayout();

        eng::Handle<eng::CanvasGroup> group_;
        eng::Handle<eng::Text> value_;
        eng::Handle<eng::Image> head_;
        eng::Handle<eng::Text> name_;
        eng::Handle<eng::Image> emoji_;
    };

    std::vector<std::unique_ptr<SpeaKItem>> items;
    int UiId = 0;                         // rows that take part in the stream
    float stepSeconds = kStepSeconds;     // the wait between steps
    std::vector<std::string> commentIds;  // term ids of "commentID"

    void Init(eng::GameObject* root) override;
    // Starts a stream from reset rows (a stream already running stops first).
    void SetShow();
    // Ends the stream: every row cleaned, the routine stopped, the screen unloaded.
    void Hide() override;
    // The stream routine, for the screen to run.
    eng::Routine PlayTalk();
    // One step outside the routine with the given content: kind 1 a comment term, any other
    // kind an emoji name.
    void AddSpeakToast(const std::string& text, int kind);

private:
    eng::Routine TalkRoutine();
    // Every row that takes part steps; free rows among them take `fill`.
    template <class Fill>
    void Step(Fill&& fill);
};
