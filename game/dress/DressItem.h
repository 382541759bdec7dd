#pragma once
// One wardrobe cell: a piece (or a skin colour) with its frame by unlock kind, its worn,
// rent, liked, new and conflict marks and its three unlock buttons. Tapping it asks the
// dress-up screen to put the piece on or take it off (ClickDollForDress). Cells are
// pooled (DressViewPool) and reused in place when the slot tab changes.
#include <memory>
#include <string>
#include "game/resources/AssetsPath.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/BaseGameObjectPool.h"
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

// The pool of wardrobe cells. Spare cells wait, inactive, under a holder object of the
// scene that outlives the dress-up screen; new and reused cells go under the grid.
class DressViewPool : public SingleTon<DressViewPool> {
public:
    DressViewPool() = default;
    ~DressViewPool();
    BaseGameObjectPool& pool();
    // The grid's content, where cells go (set when the screen opens).
    void SetContent(eng::Transform* content);
    DressItem* Get(int id, bool skin);
    void Remove(DressItem* cell);

private:
    std::unique_ptr<BaseGameObjectPool> pool_;
    eng::Handle<eng::GameObject> holder_;
};
