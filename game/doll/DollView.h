#pragma once
// One doll on a UI canvas: the base skeleton drawn as a UI graphic, dressed by copying the
// attachments of each piece's own skeleton onto the doll's slots of the same names, plus the
// back layer (slot 18, one skeleton behind the doll and an optional second one in front of
// it) and the forward layer (slot 19), which are whole skeletons of their own. A doll shows
// what it is told; the wardrobe rules live with the outfit model.
//
// Made only by DollManager::CreateDollDress. Held by shared pointer: the clash routine and
// tweens hold weak references, so a doll destroyed with its screen is simply skipped.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/ui/UiItemBase.h"
#include "game/util/OrderedMap.h"

namespace eng {
class Material;
class Transform;
}  // namespace eng

class DollView : public UiItemBase, public std::enable_shared_from_this<DollView> {
public:
    using Graphic = eng::skel::SkeletonGraphic;
    using Attachment = std::shared_ptr<const eng::skel::RegionAttachment>;

    static constexpr const char* kDataRoot = "Assets/Marquetta/DynamicAssets/";

    // Builds the doll under the parent from the skeleton folder `prefix` (ending in "/").
    DollView(const std::string& prefix, eng::Transform* parent, bool animate, bool follow);
    ~DollView() override;
    DollView(const DollView&) = delete;
    DollView& operator=(const DollView&) = delete;

    std::string defaultAnim;
    eng::Color skinColor;
    eng::Handle<eng::Transform> back, back2, forward;
    eng::Handle<Graphic> backgraphic, backgraphic2, forwardgraphic;
    // Attachments the clash routine took off, kept so a coat's take-off can restore them.
    std::unordered_map<std::string, Attachment> hiddenAttachments;
    std::string HairColorID;
    std::vector<std::string> dressBodyUnload, lstsBodyUnload;

    // The doll's own graphic and skeleton (none once the graphic is destroyed).
    Graphic* graphic() const { return graphic_.get(); }
    eng::skel::Skeleton* skeleton() const;
    eng::GameObject* RootObject() const { return _obj.get(); }

    // A whole outfit over what the doll shows, in the map's order.
    void WearOnForDress(const OrderedMap<int, int>& outfit);
    // The same from the outfit text, by position (skin colour 0 reads as 1).
    void WearOnForDress(std::string_view outfitText);
    void WearOn(const std::string& id, bool clashCheck);
    void TakeOff(const std::string& id, bool restore);
    // Slot 18; -1 takes the layer off.
    void TakeForBackForward(int id);
    // Slot 19; -1 takes the layer off.
    void TakeOffForForward(int id);
    // Both layers off, every doll slot empty, the clash routine's memory forgotten.
    void ClearAllSlot();
    std::string GetDataPath(int id) const;
    eng::skel::Slot* GetSlot(const std::string& name);

    int BodyColorID() const { return bodyColorId_; }
    void BodyColorID(int skinId);

    void SetPosition(eng::Vec3 position, bool animate = false, float time = 0, float delay = 0,
                     std::function<void()> done = {});
    void SetScale(float scale, bool animate = false, float time = 0);
    void SetPanelFirst() override;

    // The doll graphic, then each layer graphic that exists.
    std::vector<Graphic*> Graphics() const;

private:
    struct Loaded {
        std::shared_ptr<eng::skel::SkeletonDataAsset> data;
        std::shared_ptr<eng::Material> material;
    };
    static std::shared_ptr<eng::skel::SkeletonDataAsset> LoadData(const std::string& folder);
    static std::shared_ptr<eng::Material> LoadMaterial(const std::string& folder);
    eng::Transform* MakeContainer(const char* name, eng::Transform* parent);
    Graphic* MakeLayer(const Loaded& loaded, eng::Transform* container);
    void ClearContainer(eng::Transform* container, eng::Handle<Graphic>& field);
    void JoinDollAnimation(Graphic* layer);
    void StartClashRoutine(const std::string& slotName);
    static eng::Routine HideClashSlotsRoutine(std::weak_ptr<DollView> doll, std::string slotName);
    void HideClashSlots(const std::string& slotName);
    void Restore(const std::vector<std::string>& names);
    void Tint(const std::string& names, eng::Color colour);

    int bodyColorId_ = 1;
    std::shared_ptr<eng::Material> material_;
    std::shared_ptr<eng::skel::SkeletonDataAsset> skeletonData_;
    eng::Handle<Graphic> graphic_;
    std::unordered_map<std::string, eng::skel::Slot*> slotCache_;
};
