#pragma once
// One cell of the photo studio's item list: a frame size, background, pose, sticker or
// template with its thumbnail and marks (selected, gem price, reward request, running
// rental, recommended by the OOTD topic). A tap applies the item through the studio.
// Cells are pooled copies of one template (PhotoViewPool); a reused cell keeps its button
// bindings and only its id changes.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/resources/AssetsPath.h"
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
struct stickerExcelItem;

class PhotoItem : public eng::Script, public UiKit {
public:
    static constexpr const char* LoadPath = AssetsPath::PhotoItem;
    static constexpr const char* kThumbFolder = AssetsPath::PhotoSlt;

    // --- fields, in declaration order ---
    eng::Handle<eng::Transform> transform_;
    eng::Handle<eng::Image> spr;
    eng::Handle<eng::GameObject> check, rentBan, suo, like;
    eng::Handle<eng::Text> rentText;
    eng::Handle<eng::Button> clickBtn, coinBtn, videoBtn;
    int id = 0;

    void InitItem(eng::Transform* root, int id);
    // Binds the three buttons; once per new cell.
    void InitDefaultSpr();
    void UpdateFrame();
    void UpdateLikeMark();
    void OnSelete(int selectedId);
    void Clean() {}
    void OnClick(bool closePopup);
    void OnRentBtnClick();
    void OnVideoBtnClick();
    void OnUnlockVideoDone();
    const stickerExcelItem* Row() const;

    const char* ClassName() const override { return "PhotoItem"; }
    eng::GameObject* KitRoot() const override;
    std::string KitOwner() const override;

private:
    void OnClickBtn();
    void Bind(eng::Transform* root);
    bool bound_ = false;
};

// The pool of item cells ("PhotoItem"), parked under "PhotoViewPool".
class PhotoViewPool : public SingleTon<PhotoViewPool>, public ItemPool<PhotoItem> {
public:
    PhotoViewPool() : ItemPool("PhotoItem", "PhotoViewPool", PhotoItem::LoadPath) {}
    PhotoItem* Get(int id);
};
