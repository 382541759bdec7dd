/*
 * Shows, hides and orders a screen's root, plays its animator and loads its effects over time.
 * Init stores the root and animator by handle, and the methods that use them do nothing, or return
 * null or zero, once those are gone. Animation events named in the clips reach aniCall and endCall
 * through the two callbacks. PreloadEffect looks up the screen's rows by the key from
 * GetPreloadScene and starts a routine that instantiates one effect at a time.
 */
#include "game/ui/UiBase.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "game/data/CommonData.h"
#include "game/resources/EaseUse.h"
#include "game/tables/GlobalExcelData.h"

std::string UiBase::GetEffectFolder() {
    return "Assets/Marquetta/Prefabs/Live/Effect/";
}

// An empty key means no preloading: PreloadEffect then finishes at once.
std::string UiBase::GetPreloadScene() {
    return {};
}

void UiBase::Show() {
    if (eng::GameObject* root = _obj.get()) root->SetActive(true);
}

void UiBase::Init(eng::GameObject* root) {
    _obj = root;
    CurAni = root ? root->GetComponent<eng::Animator>() : nullptr;
    if (eng::Animator* a = CurAni.get()) a->SetEnabled(false);
}

void UiBase::Hide() {
    if (eng::GameObject* root = _obj.get()) root->SetActive(false);
    // Dropped so that an event arriving after the screen is hidden does not run the old action.
    // endCall is kept.
    aniCall = nullptr;
}

void UiBase::SetPanelFirst() {
    // Last among its siblings, the place drawn on top in a canvas.
    if (eng::GameObject* root = _obj.get()) root->transform()->SetAsLastSibling();
}

void UiBase::SetPanelByIndex() {
    if (eng::GameObject* root = _obj.get()) root->transform()->SetSiblingIndex(1000);
}

void UiBase::SetPanelAni(const std::string& state) {
    eng::Animator* a = CurAni.get();
    if (!a) return;
    a->SetEnabled(true);
    a->Play(state);
}

void UiBase::CurAniCallBack() {
    if (aniCall) {
        auto call = aniCall;  // the call may replace aniCall
        call();
    }
}

void UiBase::CurAniEndCallBack() {
    if (endCall) {
        // Copied for the same reason as aniCall: assigning to a std::function while it runs would
        // destroy the closure being executed.
        auto call = endCall;
        call();
    }
}

eng::Transform* UiBase::GetTransform() const {
    eng::GameObject* root = _obj.get();
    return root ? root->transform() : nullptr;
}

eng::Vec3 UiBase::GetLocolPos() const {
    eng::Transform* t = GetTransform();
    return t ? t->localPosition() : eng::Vec3{};
}

eng::Vec3 UiBase::GetWorldPos() const {
    eng::Transform* t = GetTransform();
    return t ? t->position() : eng::Vec3{};
}

void UiBase::PreloadEffect(std::function<void()> onComplete) {
    std::string key = GetPreloadScene();
    const auto& table = CommonData::Instance()->asyLoadingEffectDataList;
    auto it = key.empty() ? table.end() : table.find(key);
    // With no rows both notifications run inside this call, before it returns, so a caller must
    // have its state ready before calling.
    if (it == table.end() || it->second.empty()) {
        OnPreloadFinished();
        if (onComplete) onComplete();
        return;
    }
    StartRoutine(PreloadRoutine(std::move(key), std::move(onComplete)));
}

eng::Routine UiBase::PreloadRoutine(std::string key, std::function<void()> onComplete) {
    // Copy the rows: the run state may be rebuilt while this waits.
    std::vector<const AsyLoadingEffectExcelItem*> rows;
    {
        // The block ends the use of the table before the first wait; no reference or iterator into
        // it is held across a suspension.
        const auto& table = CommonData::Instance()->asyLoadingEffectDataList;
        auto it = table.find(key);
        if (it != table.end()) rows = it->second;
    }
    for (const AsyLoadingEffectExcelItem* row : rows) {
        eng::GameObject* root = _obj.get();
        if (!row || !root) continue;
        eng::Transform* parent = root->transform();
        std::string name = row->path;
        // A path may read "child#effect#rest". For example "top/icon#Fx/glow#2" gives the parent
        // "top/icon" and the name "Fx/glow"; what follows the second '#' is dropped. Without a '#'
        // the whole path is the name and the parent is the root.
        size_t hash = row->path.find('#');
        if (hash != std::string::npos) {
            std::string childPath = row->path.substr(0, hash);
            name = row->path.substr(hash + 1);
            size_t next = name.find('#');
            if (next != std::string::npos) name = name.substr(0, next);
            parent = root->transform()->Find(childPath);
            if (!parent) {
                eng::Log::Error("UiBase: no child '" + childPath + "' for the effect " + row->path);
                // A missing child costs the effect its place, not its loading: it goes under the
                // root instead.
                parent = root->transform();
            }
        }
        std::string templatePath = GetEffectFolder() + name + ".prefab";
        if (auto prefab = EaseUse::LoadPrefab(templatePath)) {
            if (eng::GameObject* effect = prefab->Instantiate(parent)) {
                // The object is named by the last part, so "Fx/glow" becomes "glow".
                size_t slash = name.find_last_of('/');
                effect->SetName(slash == std::string::npos ? name : name.substr(slash + 1));
                if (row->type == 1) effect->transform()->SetAsFirstSibling();
            }
        } else {
            eng::Log::Error("UiBase: cannot load the effect " + templatePath);
        }
        // Also waited after a failed load; skipped rows do not wait. Three rows with a live root
        // therefore take at least 0.03 s before the completion calls.
        co_await eng::WaitSeconds{0.01f};
    }
    OnPreloadFinished();
    if (onComplete) onComplete();
}

// The strings must match the event names stored in the clips.
void UiBase::RegisterAnimationEvents() {
    eng::AnimationEvents::Register("CurAniCallBack", &UiBase::CurAniCallBack);
    eng::AnimationEvents::Register("CurAniEndCallBack", &UiBase::CurAniEndCallBack);
}
