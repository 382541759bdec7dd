/*
 * Builds a doll from one body graphic and three containers beside it (back, back2 and forward),
 * and dresses it by swapping attachments on the body's slots. The outfit calls route each value by
 * its slot to the skin tint, a layer or WearOn. WearOn starts a clash check that hides covered
 * slots a frame later and remembers them in hiddenAttachments, from which TakeOff can give them
 * back. The containers are siblings of the body, not children, so moving, scaling and reordering
 * must address all four.
 */
#include "game/doll/DollView.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/skeleton/SkeletonDataAsset.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "game/data/OutfitText.h"
#include "game/main/GameMain.h"
#include "game/resources/ResourcesTools.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/toolbox/ConstClass.h"

namespace {

// Slot ids count from 1. The map form of an outfit is keyed by them, while the text form goes by
// position from 0, so slot 18 is found at index 17.
constexpr int kBackSlot = 18;
constexpr int kForwardSlot = 19;
constexpr int kSkinSlot = 1;

std::vector<std::string> SplitNames(std::string_view text, char separator) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    for (auto piece : StringUtility::Split(text, separator)) out.emplace_back(piece);
    return out;
}

// The whole text must be one number: "120" passes, while "120f", " 120", an empty text and a value
// too large for int give no result.
std::optional<int> ToInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A missing table or row gives an empty list, which later restores nothing.
std::vector<std::string> UnloadOf(std::string_view row) {
    const auto* table = GlobalExcelData::clashEquipData.get();
    const ClashEquipExcelItem* item = table ? table->GetClashEquipExcelItem(row) : nullptr;
    return item ? SplitNames(item->unload, '#') : std::vector<std::string>{};
}

// Runs a doll's routines where there is no app root.
class DollRoutineHost : public eng::Script {
public:
    const char* ClassName() const override { return "DollRoutineHost"; }
};

// Where the doll's graphics act as one: the fresh graphic of a layer shows the first frame
// of its setup pose until the next update.
void Pose(DollView::Graphic* g) {
    if (g && g->IsValid()) g->Update(0);
}

}  // namespace

DollView::DollView(const std::string& prefix, eng::Transform* parent, bool animate, bool follow)
    : defaultAnim(ConstClass::DefaultAnim), HairColorID("50#200#100#100") {
    skeletonData_ = LoadData(prefix);
    material_ = LoadMaterial(prefix);
    Graphic* g = Graphic::NewSkeletonGraphicGameObject(skeletonData_, parent, material_);
    graphic_ = g;
    Init(g->gameObject());
    if (animate && g->IsValid()) {
        g->animationState()->SetAnimation(0, ConstClass::DefaultAnim, true);
        Pose(g);
    }
    // Kept for TakeOff: these are the slots a dress or bottoms may have hidden, to be given back
    // when a coat comes off.
    dressBodyUnload = UnloadOf("dress_body");
    lstsBodyUnload = UnloadOf("lsts_body");
    if (follow) eng::Log::Warning("[DollView] the bone follower is not made: no doll asks for one");
    // "forward", "back", the parent's other children, the doll, "back2".
    eng::Transform* backT = MakeContainer("back", parent);
    backT->SetAsFirstSibling();
    eng::Transform* back2T = MakeContainer("back2", parent);
    eng::Transform* forwardT = MakeContainer("forward", parent);
    // Must follow the same call on back: whichever asks last ends up first.
    forwardT->SetAsFirstSibling();
    back = backT;
    back2 = back2T;
    forward = forwardT;
}

DollView::~DollView() = default;

eng::Transform* DollView::MakeContainer(const char* name, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    return go->transform();
}

std::shared_ptr<eng::skel::SkeletonDataAsset> DollView::LoadData(const std::string& folder) {
    auto asset =
        ResourcesTools::Instance()->GetSkeletonDataAsset(folder + ConstClass::DefaultSkeletonName);
    auto data = std::dynamic_pointer_cast<eng::skel::SkeletonDataAsset>(asset);
    // An asset without readable skeleton data counts as missing, so callers may dereference
    // GetSkeletonData() once they have a non-null asset.
    if (data && !data->GetSkeletonData()) return nullptr;
    return data;
}

std::shared_ptr<eng::Material> DollView::LoadMaterial(const std::string& folder) {
    auto material = std::dynamic_pointer_cast<eng::Material>(
        ResourcesTools::Instance()->GetMaterial(folder + ConstClass::DefaultSkeletonMatName));
    // Without that shader in the engine the material keeps its own.
    if (material && eng::FindShader(eng::skel::kSkeletonGraphicShader))
        material->SetShader(eng::skel::kSkeletonGraphicShader);
    return material;
}

eng::skel::Skeleton* DollView::skeleton() const {
    Graphic* g = graphic_.get();
    return g ? g->skeleton() : nullptr;
}

// Lists the body first, then the back, back2 and forward layers that exist and are valid. The
// pointers are for immediate use, since changing a layer destroys its graphic.
std::vector<DollView::Graphic*> DollView::Graphics() const {
    std::vector<Graphic*> out;
    for (const auto* h : {&graphic_, &backgraphic, &backgraphic2, &forwardgraphic})
        if (Graphic* g = h->get(); g && g->IsValid()) out.push_back(g);
    return out;
}

// The folder comes from the condenseType of the piece's slot. An id without a dress row falls back
// to "brevan_slt", so 120 would give "brevan_slt/120/" under the data root.
std::string DollView::GetDataPath(int id) const {
    const auto* dress = GlobalExcelData::dressupData.get();
    const DressUpExcelItem* row = dress ? dress->GetDressUpExcelItem(id) : nullptr;
    if (!row) return std::string(kDataRoot) + "brevan_slt/" + std::to_string(id) + "/";
    const auto* slots = GlobalExcelData::slotData.get();
    const SlotExcelItem* slot = slots ? slots->GetSlotExcelItem(row->SlotID) : nullptr;
    std::string folder = slot ? slot->condenseType : std::string();
    return std::string(kDataRoot) + folder + "/" + std::to_string(id) + "/";
}

eng::skel::Slot* DollView::GetSlot(const std::string& name) {
    eng::skel::Skeleton* sk = skeleton();
    if (!sk) return nullptr;
    auto it = slotCache_.find(name);
    if (it != slotCache_.end()) return it->second;
    eng::skel::Slot* slot = sk->FindSlot(name);
    // Misses are cached too, so a name the skeleton lacks is searched for only once. The pointers
    // belong to the current skeleton, and the cache must be emptied if that is ever replaced.
    slotCache_.emplace(name, slot);
    return slot;
}

void DollView::WearOnForDress(const OrderedMap<int, int>& outfit) {
    for (const auto& [slot, value] : outfit) {
        // Here -1 means leave the slot as it is. It must not reach the layer methods, where -1
        // takes the layer off.
        if (value == -1) continue;
        if (slot == kForwardSlot)
            TakeOffForForward(value);
        else if (slot == kBackSlot)
            TakeForBackForward(value);
        else if (slot == kSkinSlot)
            BodyColorID(value);
        else
            WearOn(std::to_string(value), true);
    }
}

void DollView::WearOnForDress(std::string_view outfitText) {
    std::vector<int> values = OutfitText::Split(outfitText);
    for (size_t i = 0; i < values.size(); ++i) {
        int value = values[i];
        if (value == -1) continue;
        if (i == 0)
            BodyColorID(value == 0 ? 1 : value);
        else if (i == kBackSlot - 1)
            TakeForBackForward(value);
        else if (i == kForwardSlot - 1)
            TakeOffForForward(value);
        else
            WearOn(std::to_string(value), true);
    }
}

// Lays a piece over the doll: each slot that names an attachment in the piece's setup replaces
// that of the doll's slot with the same name, and other slots stay as they are. An id that is not
// a whole number, or a piece that cannot be loaded, changes nothing.
void DollView::WearOn(const std::string& id, bool clashCheck) {
    auto number = ToInt(id);
    eng::skel::Skeleton* doll = skeleton();
    if (!number || !doll) return;
    auto data = LoadData(GetDataPath(*number));
    if (!data) return;
    const eng::skel::SkeletonData& piece = *data->GetSkeletonData();
    for (const eng::skel::SlotData& slot : piece.slots()) {
        if (slot.attachmentName.empty()) continue;
        // The attachment is looked up by the piece's own slot index; only the name links it to the
        // doll's slot, as the two skeletons number their slots separately.
        if (eng::skel::Slot* target = GetSlot(slot.name))
            target->SetAttachment(piece.GetAttachment(slot.index, slot.attachmentName));
        const auto* clash = GlobalExcelData::clashEquipData.get();
        if (clashCheck && clash && clash->GetClashEquipExcelItem(slot.name))
            StartClashRoutine(slot.name);
    }
}

// Empties slots by name, whichever piece filled them. When two pieces share a slot, the old one
// must therefore come off before the new one goes on.
void DollView::TakeOff(const std::string& id, bool restore) {
    auto number = ToInt(id);
    if (!number || !skeleton()) return;
    auto data = LoadData(GetDataPath(*number));
    if (!data) return;
    for (const eng::skel::SlotData& slot : data->GetSkeletonData()->slots()) {
        if (slot.attachmentName.empty()) continue;
        if (eng::skel::Slot* target = GetSlot(slot.name)) target->SetAttachment(nullptr);
        if (!restore || slot.name != "coat_body") continue;
        // A coat hid the sleeves of what is under it; give back what the dress or the
        // bottoms had hidden.
        eng::skel::Slot* dress = GetSlot("dress_body");
        eng::skel::Slot* bottom = GetSlot("lsts_body");
        // The dress goes first: with both on, only the dress's list is given back.
        if (dress && dress->attachment())
            Restore(dressBodyUnload);
        else if (bottom && bottom->attachment())
            Restore(lstsBodyUnload);
    }
}

// Names that were never hidden are skipped. A slot that was empty when it was hidden has a null
// entry and stays empty. Entries remain in the map after use.
void DollView::Restore(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto it = hiddenAttachments.find(name);
        if (it == hiddenAttachments.end()) continue;
        if (eng::skel::Slot* slot = GetSlot(name)) slot->SetAttachment(it->second);
    }
}

void DollView::StartClashRoutine(const std::string& slotName) {
    // The app root runs it, as every doll's routines; a doll outside the game scene (tools,
    // tests without the scene) runs it on its own graphic.
    eng::Script* host = GameMain::Instance();
    if (!host) {
        eng::GameObject* root = RootObject();
        if (!root) return;
        // The host component is looked up before one is added, so later routines of the same doll
        // share it.
        host = root->GetComponent<DollRoutineHost>();
        if (!host) host = root->AddComponent<DollRoutineHost>();
    }
    // The doll must be owned by a shared_ptr: otherwise the weak pointer is empty and the routine
    // ends without hiding anything. Being weak, it does not keep a dropped doll alive for the
    // extra frame.
    host->StartRoutine(HideClashSlotsRoutine(weak_from_this(), slotName));
}

// Both parameters are taken by value because the routine outlives the call that started it, and a
// reference to the caller's slot name could dangle.
eng::Routine DollView::HideClashSlotsRoutine(std::weak_ptr<DollView> doll, std::string slotName) {
    // By the next frame the rest of an outfit put on in the same call is in place, so the check
    // does not depend on the order of the pieces.
    co_await eng::NextFrame{};
    if (auto self = doll.lock()) self->HideClashSlots(slotName);
}

void DollView::HideClashSlots(const std::string& slotName) {
    const auto* table = GlobalExcelData::clashEquipData.get();
    const ClashEquipExcelItem* row = table ? table->GetClashEquipExcelItem(slotName) : nullptr;
    if (!row || !skeleton()) return;
    // The text "null" in the table means no condition. Any other value names a slot that must hold
    // an attachment for the row to act.
    if (row->equipped != "null") {
        eng::skel::Slot* equipped = GetSlot(row->equipped);
        if (!equipped || !equipped->attachment()) return;
    }
    for (const std::string& name : SplitNames(row->unload, '#')) {
        eng::skel::Slot* slot = GetSlot(name);
        if (!slot) continue;
        // Saved before the slot is emptied; the shared pointer keeps the attachment alive until it
        // is restored or the map is cleared.
        hiddenAttachments[name] = slot->attachmentShared();
        slot->SetAttachment(nullptr);
    }
}

void DollView::ClearContainer(eng::Transform* container, eng::Handle<Graphic>& field) {
    // Cleared before the object is destroyed, so Graphics() stops listing the layer at once.
    field = nullptr;
    if (!container) return;
    // The first live child is the layer; an empty container has nothing to take off.
    for (int i = 0; i < container->childCount(); ++i) {
        eng::Transform* child = container->GetChild(i);
        // A child already marked for destruction can still be listed, so a second clear must skip
        // it to reach the live layer.
        if (child && child->gameObject() && !child->gameObject()->IsDestroying()) {
            eng::GameObject::Destroy(child->gameObject());
            return;
        }
    }
}

DollView::Graphic* DollView::MakeLayer(const Loaded& loaded, eng::Transform* container) {
    Graphic* g = Graphic::NewSkeletonGraphicGameObject(loaded.data, container, loaded.material);
    JoinDollAnimation(g);
    return g;
}

void DollView::JoinDollAnimation(Graphic* layer) {
    // A layer put on while the doll moves takes up the doll's track 0 where it stands, so
    // the layers never fall out of step with the body.
    Graphic* doll = graphic_.get();
    if (!layer || !layer->IsValid() || !doll || !doll->IsValid()) return;
    auto current = doll->animationState()->GetCurrent(0);
    // A doll with nothing on track 0 leaves the new layer in its setup pose.
    if (!current) return;
    auto* state = layer->animationState();
    auto entry = state->SetAnimation(0, current->AnimationName(), current->Loop);
    if (!entry) return;
    entry->TimeScale = current->TimeScale;
    entry->SetTrackTime(current->TrackTime());
    // The queue is copied as well: if the doll plays a one-shot with its idle waiting, the layer
    // also goes on to the idle afterwards.
    for (auto next = current->Next(); next; next = next->Next())
        state->AddAnimation(0, next->AnimationName(), next->Loop, 0);
    // The same speed and clock as the doll's, or the two would drift apart after this point.
    layer->timeScale = doll->timeScale;
    layer->unscaledTime = doll->unscaledTime;
    Pose(layer);
}

// Puts on a back piece of one or two parts, or takes both off for -1. Id 7 loads "brevan/7/" into
// back and, when it exists, "brevan/7f/" into back2.
void DollView::TakeForBackForward(int id) {
    if (id == -1) {
        ClearContainer(back.get(), backgraphic);
        ClearContainer(back2.get(), backgraphic2);
        return;
    }
    std::string folder = std::string(kDataRoot) + "brevan/" + std::to_string(id) + "/";
    Loaded first{LoadData(folder), LoadMaterial(folder)};
    // Checked before anything is cleared, so a piece that cannot be loaded leaves the old one on.
    if (!first.data || !first.material) return;
    ClearContainer(back.get(), backgraphic);
    ClearContainer(back2.get(), backgraphic2);
    if (back) backgraphic = MakeLayer(first, back.get());
    std::string second = std::string(kDataRoot) + "brevan/" + std::to_string(id) + "f/";
    Loaded front{LoadData(second), nullptr};
    // The second part is optional. The old one is already gone by now, so a one-part piece leaves
    // back2 empty.
    if (!front.data) return;
    front.material = LoadMaterial(second);
    // A second part without a material of its own borrows that of the first.
    if (!front.material) front.material = first.material;
    if (back2) backgraphic2 = MakeLayer(front, back2.get());
}

// Despite its name this also puts a piece on: -1 clears the forward layer, and another id replaces
// it. The id needs a row in the dress table, and a failed load leaves the old layer in place.
void DollView::TakeOffForForward(int id) {
    if (id == -1) {
        ClearContainer(forward.get(), forwardgraphic);
        return;
    }
    const auto* dress = GlobalExcelData::dressupData.get();
    if (!dress || !dress->GetDressUpExcelItem(id)) return;
    std::string folder = GetDataPath(id);
    Loaded layer{LoadData(folder), LoadMaterial(folder)};
    if (!layer.data || !layer.material) return;
    ClearContainer(forward.get(), forwardgraphic);
    if (forward) forwardgraphic = MakeLayer(layer, forward.get());
}

// Strips the layers and every slot of the body skeleton. Only attachments go; the slot colours
// keep the last skin tint.
void DollView::ClearAllSlot() {
    TakeForBackForward(-1);
    TakeOffForForward(-1);
    if (eng::skel::Skeleton* sk = skeleton())
        for (eng::skel::Slot& slot : sk->slots()) slot.SetAttachment(nullptr);
    // What the clash routine hid belongs to the outfit just taken off: a later coat
    // take-off must not bring it back.
    hiddenAttachments.clear();
}

// These lists are separated by '&', unlike the '#' of the clash table. Names the skeleton lacks
// are skipped.
void DollView::Tint(const std::string& names, eng::Color colour) {
    for (const std::string& name : SplitNames(names, '&'))
        if (eng::skel::Slot* slot = GetSlot(name)) slot->color = colour;
}

void DollView::BodyColorID(int skinId) {
    // Stored before the lookups, so the id is kept even when the skin has no row or no readable
    // colour; skinColor changes only once the colour has been read.
    bodyColorId_ = skinId;
    const auto* skins = GlobalExcelData::skinData.get();
    const SkinExcelItem* skin = skins ? skins->GetSkinExcelItem(skinId) : nullptr;
    const auto* slots = GlobalExcelData::slotData.get();
    const SlotExcelItem* body = slots ? slots->GetSlotExcelItem(kSkinSlot) : nullptr;
    if (!skin || !body) return;
    eng::Color colour;
    if (!eng::skel::ParseHexColor(skin->Color, colour)) {
        eng::Log::Warning("[DollView] skin " + std::to_string(skinId) +
                          " has no colour: " + skin->Color);
        return;
    }
    skinColor = colour;
    Tint(body->SlotPieces, colour);
    // A key is an opacity in percent on white: 40 gives white at 0.4. Key 0 instead gives the skin
    // colour at alpha 0, which hides the slot.
    auto keyed = [&](int key) {
        return key != 0 ? eng::Color(1, 1, 1, static_cast<float>(key) / 100.0f)
                        : eng::Color(colour.r, colour.g, colour.b, 0);
    };
    Tint(body->SlotPieces0, keyed(skin->Key0));
    Tint(body->SlotPieces1, keyed(skin->Key1));
    Tint(body->SlotPieces2, keyed(skin->Key2));
    // From here the tint is white even for key 0, which then hides the slot. The numbering shifts
    // as well: pieces 3, 4 and 5 take Key4, Key5 and Key6.
    Tint(body->SlotPieces3, eng::Color(1, 1, 1, static_cast<float>(skin->Key4) / 100.0f));
    Tint(body->SlotPieces4, eng::Color(1, 1, 1, static_cast<float>(skin->Key5) / 100.0f));
    Tint(body->SlotPieces5, eng::Color(1, 1, 1, static_cast<float>(skin->Key6) / 100.0f));
}

void DollView::SetPosition(eng::Vec3 position, bool animate, float time, float delay,
                           std::function<void()> done) {
    // All four hang under the same parent, so one local position keeps the layers aligned with the
    // body.
    eng::Transform* parts[] = {back.get(), forward.get(), back2.get(), GetTransform()};
    if (!animate) {
        for (eng::Transform* t : parts)
            if (t) t->SetLocalPosition(position);
        // Without animation the callback runs before this call returns.
        if (done) done();
        return;
    }
    for (eng::Transform* t : parts) {
        if (!t) continue;
        eng::Tween tween = eng::Tweens::MoveLocal(t, position, time);
        // Linear easing is set only together with a delay; otherwise the tween keeps its default
        // ease.
        if (delay > 0) tween.SetEase(eng::Ease::Linear).SetDelay(delay);
        // Tied to the body's tween alone, so the callback runs once and not once per part.
        if (t == GetTransform() && done) tween.OnComplete(done);
    }
}

void DollView::SetScale(float scale, bool animate, float time) {
    eng::Transform* parts[] = {back.get(), forward.get(), back2.get(), GetTransform()};
    for (eng::Transform* t : parts) {
        if (!t) continue;
        if (animate)
            eng::Tweens::Scale(t, scale, time);
        else
            t->SetLocalScale({scale, scale, scale});
    }
}

void DollView::SetPanelFirst() {
    // Each call moves one part to the end, so all four finish behind the parent's other children
    // in the order listed here, with the body last.
    for (eng::Transform* t : {back.get(), forward.get(), back2.get(), GetTransform()})
        if (t) t->SetAsLastSibling();
}
