#pragma once
// The photo studio: the player picks a frame size, a background, a pose and optionally a
// template, places up to ten stickers, moves, scales, mirrors and layers them and the doll,
// then takes the photo (PhotoCapture). The studio shows its own doll in the outfit it is
// given and never changes that outfit.
//   PhotoMain::Ins()->SetShow([] { /* back */ }, outfit, [] { /* posted */ });
// Two looks, by the frozen switch ootdShow: "B" shows the template tab first and the
// bottom photo button; anything else hides the template tab and uses the top button.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/DressRoleData.h"
#include "game/photo/PhotoItem.h"
#include "game/photo/PhotoRentVideoBan.h"
#include "game/photo/PhotoStudio.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiScreen.h"

class DollView;
class MoveItem;
namespace eng {
class Image;
class Material;
class RectTransform;
class Slider;
class Text;
}  // namespace eng

// One tab of the strip: its faces, its label and the code of the list it opens.
class PhotoType : public UiItemBase {
public:
    PhotoType(eng::Transform* root, int code);
    eng::Handle<eng::Transform> transform;
    eng::Handle<eng::GameObject> red, bg, check;
    eng::Handle<eng::Text> text;
    int code = 0;
    void SetSelected(bool selected);
};

// The darkening mask with its clear window over the frame.
class PhotoMaskItem : public UiItemBase {
public:
    static constexpr const char* kMaterialPath = "Assets/Marquetta/DynamicAssets/Shader/GuideMask";
    explicit PhotoMaskItem(eng::GameObject* root);
    eng::Handle<eng::Transform> transform;
    std::shared_ptr<eng::Material> material;  // the image's own instance
    void UpdateSize(float width, float height);
    void UpdateCenter(float x, float y);
};

class PhotoMain : public UiScreen<PhotoMain>, public PhotoStudio {
public:
    static constexpr const char* LoadPath = AssetsPath::PhotoMain;
    static constexpr UiLayer kLayer = UiLayer::Base;
    static constexpr const char* kPhotoFolder = AssetsPath::PhotoPath;
    static constexpr int kBlankTemplate = 10000;
    static constexpr int kFirstPose = 1001;
    static constexpr int kNoFreeStickerTip = 30010;
    static constexpr const char* kCounterTerm = "10905";
    static constexpr int kMaxStickers = 10;
    // Tab codes.
    static constexpr int kSizeTab = -1, kBgTab = 0, kPoseTab = 1, kStickerTab = 2, kTemplateTab = 3;
    static constexpr int kOOTDMode = 6;
    static constexpr const char* kTabStrip = "down/typeScroll/Viewport/Content";

    // --- bound children ---
    eng::Handle<eng::Image> bg;
    eng::Handle<eng::GameObject> up, down, middle, photoBan, maskBan;
    eng::Handle<eng::GameObject> photoBtn, photoBtn2, editBan, dialogItem;
    eng::Handle<eng::Text> titleText, counterText;
    eng::Handle<eng::Slider> slider;
    std::array<eng::Handle<MoveItem>, 3> cuts;  // "middle/cut1".."cut3"
    eng::Handle<eng::RectTransform> listContent;

    // --- state, in declaration order ---
    std::shared_ptr<DollView> dressRole;
    std::unique_ptr<PhotoMaskItem> maskItem;
    std::array<std::unique_ptr<PhotoType>, 5> typeItems;
    std::function<void()> onClose, onDone;
    DressRoleData dressRoleData;
    PhotoRentVideoBan rentVideoBan;
    std::vector<eng::Handle<eng::RectTransform>> moveRectList;
    std::array<int, 5> tabCodes{3, 0, -1, 1, 2};
    int ootdBgId = -1;
    int itemIndex = -1;
    int dressTypeIndex = 3;
    std::vector<eng::Handle<PhotoItem>> photoItemList;
    int bgId = 1;
    int poseId = -1;
    int sizeIndex = 0;
    int templateId = kBlankTemplate;

    void Init(eng::GameObject* root) override;
    void Hide() override;
    void OnDestroy() override;

    void SetShow(std::function<void()> close, const DressRoleData& outfit,
                 std::function<void()> done);

    // --- tabs and list entries ---
    void OnTypeClick(int code);
    void OnSizeClick(int size);
    void OnPhotoClick(int id);
    void OnPoseClick(int id);
    void OnTemplateClick(int id);
    void OnItemClick(int id);
    void RefreshTypeTabs();
    void ApplyOOTDMode();

    // --- the item list ---
    void InitItemScroll();
    void SelectItemCell(int id);
    void HideRentalDress();
    void HideRentalItem();
    int CurrentChoice() const;
    // A cell's gem mark: the popup opens and the locked item shows as a preview.
    void StartPreview(int id);
    // Whether the player may keep the item in a photo: free, owned or rented.
    static bool IsItemPermitted(int id);

    // --- the composition ---
    void ApplyTemplate(int id);
    MoveItem* GetFreeStickerSlot();
    void CloseAllStickers();
    int GetRectCount();
    void UpdateItemUI(int index);
    void UpdateStickerCount();
    MoveItem* MoveItemAt(int index);

    // --- the edit bar ---
    void FlipItem();
    void OnSliderChanged(float value);
    void SyncSliderToScale(float scale);
    void ResetItemScale();
    void BringItemToFront();
    void SendItemToBack();

    void OnMaskMoved(float x, float y);
    void OnHideDressUI();
    void OnBackBtnClick();
    void OnShowBtn();
    void OnCapture();

    // --- developer export and import ---
    void ExportLayoutToClipboard();
    void ImportLayoutFromClipboard();

    // --- PhotoStudio ---
    eng::Script* StudioScript() override { return this; }
    PhotoLayout::Composition CurrentComposition() override;
    void PrepareCapture() override;
    void ShowEditUI() override;
    void CloseForDone() override;

    bool IsOOTDLook() const;
    // The frame's vertical range at the measured canvas height: canvases taller than the
    // reference let it travel half the difference further each way.
    static void FrameRange(int size, float canvasHeight, float referenceHeight, float& minY,
                           float& maxY);

private:
    void CreateDressRole();
    void SetFramesTouchable(bool on);
    void SetBgSprite(const std::string& name);
    void PlaceSticker(MoveItem* item, int id);
    // Whether the element still shows what the current template placed in it.
    bool PlacedByTemplate(const MoveItem& item) const;
    // The item being previewed while the rent-or-buy popup is open (id and the tab).
    int previewId_ = -1;
    int previewTab_ = 0;
    int previewElement_ = -1;
    // What the current template placed: its background and (element index, sticker id).
    int templateBg_ = -1;
    std::vector<std::pair<int, int>> templateElements_;
};
