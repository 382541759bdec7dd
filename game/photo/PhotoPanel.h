#pragma once
// The finished photo: shows the picture read under the frame, saves it to the album, and
// hands it with its layout record to the post composer. A crop view ("cutPanel") is in the
// template too; only the one-argument SetShow opens it.
#include <functional>
#include <memory>

#include "game/data/MomentsRecords.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

namespace eng {
class Image;
class RectTransform;
class Texture;
}  // namespace eng

class PhotoPanel : public UiScreen<PhotoPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::PhotoPanel;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr int kSavedTip = 30006;
    static constexpr const char* kShowState = "PhotoPanelPhotBan";

    eng::Handle<eng::GameObject> cutPanel;
    eng::Handle<eng::GameObject> panel;
    eng::Handle<eng::RectTransform> cutRect;
    eng::Handle<eng::RectTransform> front;
    eng::Handle<eng::Image> photoSpr;
    std::function<void()> onDone;    // handed to the post composer
    std::function<void()> onHidden;  // runs once when the screen hides
    std::shared_ptr<MomentsRecords::MomentsData> record;
    std::shared_ptr<eng::Texture> texture;

    void Init(eng::GameObject* root) override;
    void Hide() override;

    void SetShow(std::shared_ptr<MomentsRecords::MomentsData> record,
                 std::shared_ptr<eng::Texture> texture, std::function<void()> onDone,
                 std::function<void()> onHidden);
    void SetShow(std::function<void()> onDone);
    void ShowPhoto(std::shared_ptr<eng::Texture> texture);

    void OnCloseBtnClick();
    void OnSaveBtnClick();
    void OnReleaseBtnClick();
    void CaptureCutRect();
};
