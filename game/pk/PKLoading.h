#pragma once
// The versus splash over the dress-up screen as a duel opens: both avatars and names
// clash, then the splash unloads itself at the end of its animation. The opponent must be
// chosen before it is built.
//   DressPanel::Ins()->SetShow(1, close);
//   PKLoading::Ins()->SetShow();
#include <memory>

#include "game/resources/AssetsPath.h"
#include "game/reward/HeadItem.h"
#include "game/ui/UiScreen.h"

class PKLoading : public UiScreen<PKLoading> {
public:
    static constexpr const char* LoadPath = AssetsPath::PKLoading;
    static constexpr UiLayer kLayer = UiLayer::Base;

    std::unique_ptr<HeadItem> playerHead, npcHead;

    void Init(eng::GameObject* root) override;
    void SetShow();
};
