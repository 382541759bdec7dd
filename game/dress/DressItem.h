#pragma once
// One wardrobe cell: a piece (or a skin colour) with its frame by unlock kind, its worn,
// rent, liked, new and conflict marks and its three unlock buttons. Tapping it asks the
// dress-up screen to put the piece on or take it off (ClickDollForDress). Cells are
// pooled (DressViewPool) and reused in place when the slot tab changes.
#include <string>
#include "game/resources/AssetsPath.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/ItemPool.h"
#include "game/ui/UiKit.h"
#include "game/util/SingleTon.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng
struct DressUpExcelItem;
struct SkinExcelItem;

class DressItem : public eng::Script, public UiKit {
public:
    static constexpr const char* LoadPath = AssetsPath::DressItem;
    static constexpr const char* kDressFolder = "Assets/Marquetta/DynamicAssets/Ui/Dress/";

    // --- fields, in declaration order ---
    eng::Handle<eng::Transform> transform_;
    eng::Handle<eng::Button> clickBtn, videoBtn, coinBtn, trophyBtn;
    eng::Handle<eng::Image> icon, frame;
    eng::Handle<eng::GameObject> check, check1, rentBan;
    eng::Handle<eng::Text> rentText;
    eng::Handle<eng::GameObject> like, newMark, huchi;
    const DressUpExcelItem* dressupRow = nullptr;
    const SkinExcelItem* skinRow = nullptr;
    bool selected = false;

    void InitItem(eng::Transform* root, int id);
    void InitSkinItem(eng::Transform* root, int skinId);
    // Binds the four buttons; once per new cell.
    void InitDefaultSpr();
    void UpdateFrame();
    void InitUnlock();
    void OnSelete();
    void OnClick();
    void ToggleSelect(bool closePopup);
    void OnVideoBtnClick();
    void OnBuyBtnClick();
    void OnRentBtnClick();
    void Clean();

    // The id the cell stands for (the piece, or the skin colour).
    int Id() const;
    bool IsSkin() const { return skinRow != nullptr; }

    const char* ClassName() const override { return "DressItem"; }
    eng::GameObject* KitRoot() const override { return gameObject(); }
    std::string KitOwner() const override { return ClassName(); }

private:
    void Bind(eng::Transform* root);
    void OnUnlockVideoDone();
    bool bound_ = false;
};

// The pool of wardrobe cells ("DressItem"), parked under "DressViewPool".
class DressViewPool : public SingleTon<DressViewPool>, public ItemPool<DressItem> {
public:
    DressViewPool() : ItemPool("DressItem", "DressViewPool", DressItem::LoadPath) {}
};
