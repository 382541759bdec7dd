#pragma once
// The rate-us popup: five stars; four or five open the store page and pay the rate-us
// reward, fewer (or none tapped) open the feedback form. It counts as shown as soon as it
// opens, so it never comes back, whatever the player does in it.
#include <string>

#include "game/ui/UiBase.h"

namespace eng {
class Transform;
}

class PraisePanel : public UiBase {
public:
    inline static const std::string LoadPath = "Assets/Marquetta/Prefabs/Main/PraisePanel.prefab";

    // The chosen star, 0-based; 0 until a star is tapped.
    int mCurStarNum = 0;

    static PraisePanel* Ins();
    static PraisePanel* Live() { return s_ins.get(); }
    // Makes the component known to templates and lets PraiseData open the popup.
    static void Register();

    void Init(eng::GameObject* root) override;
    void Hide() override;
    void SetShow();
    void OnStarClick(eng::Transform* star);
    void OnSubmitClick();

    const char* ClassName() const override { return "PraisePanel"; }

private:
    static inline eng::Handle<PraisePanel> s_ins;
};
