/*
 * Runs a looping comment stream on a fixed set of rows that are reused. TalkRoutine and
 * AddSpeakToast both go through Step, which moves the rows taking part and hands free ones to a
 * fill callback; SetItem or SetEmojiItem then marks a row as used. SpeakAni starts the fade that
 * ends in SetDefault, which frees the row for a later step. SetShow stops the old routine and
 * tweens and resets UiId and the rows before it starts a new stream.
 */
#include "game/live/SpeakToast.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/events/EventCenter.h"
#include "game/live/CommentLines.h"
#include "game/live/LiveManager.h"
#include "game/resources/AssetsPath.h"
#include "game/resources/EaseUse.h"
#include "game/reward/HeadItem.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"

namespace {

// The upper bound is left out: Draw(1, 21) gives 1 to 20. Without a current world the lowest value
// is returned.
int Draw(int min, int maxExclusive) {
    eng::World* world = eng::World::Current();
    return world ? world->random().Range(min, maxExclusive) : min;
}

}  // namespace

// --- a row -------------------------------------------------------------------------------

SpeakToast::SpeaKItem::SpeaKItem(eng::GameObject* root, int rowIndex) : index(rowIndex) {
    Init(root);
    group_ = At<eng::CanvasGroup>("");
    value_ = At<eng::Text>("Value");
    head_ = At<eng::Image>("headImg");
    name_ = At<eng::Text>("name");
    emoji_ = At<eng::Image>("emojiBan/Image");
}

void SpeakToast::SpeaKItem::FillHeader() {
    isuse = true;
    if (eng::Image* head = head_.get()) {
        const std::string path = HeadItem::kAvatarPath + std::to_string(Draw(1, kAvatarCount + 1));
        if (auto sprite = EaseUse::LoadSprite(path))
            head->SetSprite(sprite);
        else
            eng::Log::Warning("[SpeakToast] no avatar " + path);
    }
    if (eng::Text* name = name_.get()) name->SetText(LiveManager::RandomName() + ":");
}

void SpeakToast::SpeaKItem::RebuildLayout() {
    if (eng::RectTransform* rect = GetRectTransfrom())
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void SpeakToast::SpeaKItem::SetItem(const std::string& termId) {
    FillHeader();
    SetChildActive("emojiBan", false);
    if (eng::Text* value = value_.get()) {
        value->SetText(CommentLines::Break(eng::Localization::Translate(termId)));
        // SetEmojiItem hides this child, so a reused row needs it switched on again.
        value->gameObject()->SetActive(true);
    }
    RebuildLayout();
}

void SpeakToast::SpeaKItem::SetEmojiItem(const std::string& emojiName) {
    FillHeader();
    SetChildActive("Value", false);
    SetChildActive("emojiBan", true);
    if (eng::Image* image = emoji_.get()) {
        const std::string path = std::string(AssetsPath::EmojiPath) + emojiName;
        if (auto sprite = EaseUse::LoadSprite(path))
            image->SetSprite(sprite);
        else
            eng::Log::Warning("[SpeakToast] no emoji " + path);
    }
    RebuildLayout();
}

// The target comes from the step count, not the current position, so a move cut short by the next
// step loses no height. Targets run 51, 143, 235, 327, 419. The fifth step finds the row at 327,
// above 250, and so fades it while it moves on.
void SpeakToast::SpeaKItem::SpeakAni() {
    eng::Transform* t = GetTransform();
    if (!t) return;
    eng::Tweens::KillTarget(t);
    const float before = t->localPosition().y;
    eng::Tweens::MoveLocalY(t, kRowHeight * static_cast<float>(steps) + kFirstY, kMoveSeconds);
    if (before > kFadeAboveY) {
        if (eng::CanvasGroup* group = group_.get())
            eng::Tweens::Fade(group, 0, kFadeSeconds).OnComplete(Guard(&SpeaKItem::OnFadeOut));
    }
    ++steps;
}

void SpeakToast::SpeaKItem::OnFadeOut() {
    SetDefault();
}

void SpeakToast::SpeaKItem::SetDefault() {
    steps = 0;
    if (eng::Transform* t = GetTransform()) t->SetLocalPosition({kRestX, kRestY, 0});
    isuse = false;
    // The fade left the row at alpha 0; without this the next comment would be invisible.
    if (eng::CanvasGroup* group = group_.get()) group->SetAlpha(1);
}

void SpeakToast::SpeaKItem::Clean() {
    if (eng::Image* image = emoji_.get()) image->SetSprite(nullptr);
    // Moves and fades in flight must stop before SetShow resets the row, or they would overwrite
    // the reset.
    if (eng::Transform* t = GetTransform()) eng::Tweens::KillTarget(t);
    if (eng::CanvasGroup* group = group_.get()) eng::Tweens::KillTarget(group);
}

// --- the stream --------------------------------------------------------------------------

void SpeakToast::Init(eng::GameObject* root) {
    UiBase::Init(root);
    items.clear();
    eng::GameObject* rows = Child(kRowsPath);
    if (!rows) return;
    const int count = rows->transform()->childCount();
    // The child count only limits the numbers tried. A number without a row is skipped, so a row's
    // place in items can differ from its index.
    for (int i = 0; i < count; ++i) {
        eng::GameObject* row = Child(std::string(kRowsPath) + "/SpeakItem" + std::to_string(i));
        if (!row) continue;
        items.push_back(std::make_unique<SpeaKItem>(row, i));
        items.back()->SetDefault();
    }
}

void SpeakToast::SetShow() {
    Show();
    StopAllRoutines();
    for (auto& item : items) {
        item->Clean();
        item->SetDefault();
    }
    UiId = 0;
    StartRoutine(PlayTalk());
    // The routine waits a frame before it reads this, so setting it after the start is early
    // enough.
    stepSeconds = kStepSeconds;
}

eng::Routine SpeakToast::PlayTalk() {
    return TalkRoutine();
}

// Rows 0 to UiId take part: one on the first step, two on the second, until the whole list is in.
// A row starts its move before it is filled, and one still fading counts as used until a later
// step.
template <class Fill>
void SpeakToast::Step(Fill&& fill) {
    MusicManager::Instance()->PlaySound("popUp");
    for (size_t i = 0; i < items.size(); ++i) {
        if (static_cast<int>(i) > UiId) break;
        SpeaKItem& row = *items[i];
        row.SpeakAni();
        if (!row.isuse) fill(row);
    }
    if (UiId < static_cast<int>(items.size())) ++UiId;
}

eng::Routine SpeakToast::TalkRoutine() {
    co_await eng::NextFrame{};
    commentIds.clear();
    const auto* globals = GlobalExcelData::globalExcelData.get();
    const std::string joined = globals ? globals->GetParam1(kCommentsKey) : std::string();
    for (std::string_view id : StringUtility::Split(joined, '_'))
        if (!id.empty()) commentIds.emplace_back(id);
    // Without ids the loop still runs: the sound plays, rows move and AddFans goes out, but the
    // fill below returns early.
    if (commentIds.empty())
        eng::Log::Error(std::string("[SpeakToast] Globals \"") + kCommentsKey +
                        "\" names no comment; the rows stay empty");
    while (true) {
        Step([this](SpeaKItem& row) {
            if (commentIds.empty()) return;
            row.SetItem(
                commentIds[static_cast<size_t>(Draw(0, static_cast<int>(commentIds.size())))]);
        });
        co_await eng::WaitSeconds{stepSeconds};
        EventCenter::Broadcast(FunctionType::AddFans);
    }
}

// The flag lets only the first free row take the content. If no row is free, the rows still step
// and the content is not shown.
void SpeakToast::AddSpeakToast(const std::string& text, int kind) {
    bool filled = false;
    Step([&](SpeaKItem& row) {
        if (filled) return;
        filled = true;
        if (kind == 1)
            row.SetItem(text);
        else
            row.SetEmojiItem(text);
    });
    EventCenter::Broadcast(FunctionType::AddFans);
}

void SpeakToast::Hide() {
    for (auto& item : items) item->Clean();
    // The routine ends with the screen: stopped here so nothing steps in the frame that is left.
    StopAllRoutines();
    UiScreen<SpeakToast>::Hide();
}
