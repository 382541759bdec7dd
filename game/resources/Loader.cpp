/*
 * Sets up the resource layer on first use and turns asset paths into assets through
 * ResourceManager. Synchronous loads all pass through LoadAssetTyped, while LoadAwaiterAsset takes
 * the background route. The path buffer, the set-up flag and the app root's function share one
 * static state, so SetAppRoot affects the mode only if it runs before the first load.
 */
#include "game/resources/Loader.h"

#include "engine/core/RunOnce.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/resources/ResourceError.h"
#include "game/resources/ResourceManager.h"

namespace {
struct LoaderState {
    std::string pathBuilder;
    size_t baseLength = 0;
    bool initialised = false;
    std::function<bool()> appRootIsLoadEdit;
};

// A local static is built at first use, whatever the order of static initialisation. The
// registered reset puts a fresh state in place, after which the next load sets up the layer again.
LoaderState& State() {
    static LoaderState s;
    eng::RunOnce([] { eng::StaticReset::Register([] { State() = LoaderState{}; }); });
    return s;
}
}  // namespace

void Loader::SetAppRoot(std::function<bool()> isLoadEdit) {
    State().appRootIsLoadEdit = std::move(isLoadEdit);
}

bool Loader::initialised() {
    return State().initialised;
}

// Also false before the first load, whichever mode that load will choose.
bool Loader::archiveMode() {
    return State().initialised && !ResourceManager::instance()->editorMode;
}

void Loader::EnsureInit() {
    LoaderState& s = State();
    if (s.initialised) return;
    // Set first: a failed set-up is not tried again.
    s.initialised = true;
    eng::World* w = eng::World::Current();
    // With the data path "/data" the prefix becomes "/data/AssetBundle/Android/" and baseLength
    // 26.
    s.pathBuilder =
        (w ? w->app().packagedDataPath : std::string()) + "/AssetBundle/" + kPlatform + "/";
    s.baseLength = s.pathBuilder.size();
    bool editor = s.appRootIsLoadEdit ? s.appRootIsLoadEdit() : true;
    // The prefix must be complete by now: in archive mode Initialize asks BuildBundlePath for file
    // paths straight away.
    ResourceManager::instance()->Initialize(kPlatform, &Loader::BuildBundlePath, editor, kOffset);
}

std::string Loader::BuildBundlePath(const std::string& name) {
    LoaderState& s = State();
    // Cuts off the name from the previous call. With a 26-character prefix, "a.ab" makes 30, and
    // the buffer goes back to 26 before "b.ab" is added. Callers get a copy, so earlier results
    // stay intact.
    if (s.pathBuilder.size() > s.baseLength) s.pathBuilder.resize(s.baseLength);
    s.pathBuilder += name;
    return s.pathBuilder;
}

std::shared_ptr<eng::Asset> Loader::LoadAssetTyped(const std::string& path, eng::AssetType type) {
    EnsureInit();
    ResourceManager* rm = ResourceManager::instance();
    const bool archive = !rm->editorMode;
    // Tested here because Resource::Load throws for a path that no archive lists, while this
    // function answers with null.
    if (archive && !rm->assetToBundle.count(path)) return nullptr;
    std::shared_ptr<IResource> r = rm->Load(path, false);
    // Releasing before the read below works because Unload only lowers the count and may queue the
    // record; its UnLoad waits for LateUpdate. Editor records keep their count.
    if (archive) rm->Unload(path);
    return r->GetAssetTyped(type);
}

eng::GameObject* Loader::Instantiate(const std::string& path, eng::Transform* parent) {
    auto t = LoadAsset<eng::TemplateAsset>(path);
    if (!t)
        throw ResourceError("Loader.Instantiate() there is no template to clone at " + path + ".");
    return t->Instantiate(parent, false);
}

void Loader::LoadAwaiterAsset(const std::string& path,
                              std::function<void(std::shared_ptr<eng::Sprite>)> callback) {
    EnsureInit();
    ResourceManager* rm = ResourceManager::instance();
    if (!rm->editorMode && !rm->assetToBundle.count(path)) {
        if (callback) callback(nullptr);
        return;
    }
    // A record that is already done runs the callback before this function returns, so callers
    // must expect it during the call as well as later.
    rm->LoadWithCallback(path, true, [callback](std::shared_ptr<IResource> r) {
        if (callback) callback(r->GetAsset<eng::Sprite>());
    });
}
