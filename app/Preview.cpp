#include "app/Preview.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/assets/ContentLayout.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Presenter.h"
#include "engine/templates/ObjectTree.h"
#include "game/resources/Loader.h"
#include "game/ui/UiBase.h"
#include "game/ui/UiManager.h"
#include "game/ui/UiScreen.h"

#ifndef GAME_CONTENT_DIR
#define GAME_CONTENT_DIR "content"
#endif

namespace {

namespace fs = std::filesystem;

// Frames before the picture: the scene's manager measures the canvas at 0.2 s, and the
// screens' opening animations run about half a second.
constexpr int kSettleFrames = 15;
constexpr int kDrawFrames = 45;

// The layer the game opens a screen on; templates that are no registered screen (items,
// debug screens of another build) go on the dialogs' canvas.
UiLayer LayerOf(const std::string& assetPath) {
    return UiScreenDirectory::LayerOf(assetPath).value_or(UiLayer::Up);
}

// The asset path the packer gives a template source, by the content's rule files.
std::string AssetPathOf(const std::string& name, std::string& error) {
    if (name.starts_with("Assets/")) return name;
    std::vector<std::string> errors;
    auto layout = eng::ContentLayout::Load({GAME_CONTENT_DIR}, errors);
    if (!layout) {
        error = "the content's rule files are refused: " + (errors.empty() ? "" : errors[0]);
        return "";
    }
    std::error_code ec;
    const fs::path source =
        fs::weakly_canonical(fs::path(GAME_CONTENT_DIR) / "templates" / (name + ".json"), ec);
    for (const auto& archive : layout->archives())
        for (const auto& asset : archive.assets)
            if (asset.kind == eng::AssetKind::Template &&
                fs::weakly_canonical(asset.source, ec) == source)
                return asset.path;
    error = "no template " + name + " (" + source.string() + " is packed by no rule file)";
    return "";
}

}  // namespace

int RunPreview(AppOptions options) {
    if (options.screenshot.empty()) {
        std::fprintf(stderr, "game: --preview needs --screenshot FILE\n");
        return 2;
    }
    std::string error;
    const std::string assetPath = AssetPathOf(options.preview, error);
    if (assetPath.empty()) {
        std::fprintf(stderr, "game: --preview: %s\n", error.c_str());
        return 2;
    }
    // A preview is a pure function of the content: its own data folder, a fixed seed and
    // start time unless asked otherwise.
    options.headless = true;
    options.script.clear();
    options.frames = -1;
    if (!options.seed) options.seed = 1;
    if (!options.startTimeUtc) options.startTimeUtc = ParseUtcDateTime("2024-03-01T10:00:00");
    std::string ownDataDir;  // made here, removed at the end
    if (options.dataDir.empty()) {
        std::string tmpl = (fs::temp_directory_path() / "game-preview-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) {
            std::fprintf(stderr, "game: --preview: cannot make a data folder\n");
            return 2;
        }
        options.dataDir = ownDataDir = tmpl;
    }

    int problems = 0;
    eng::LogSink previous;
    previous = eng::Log::SetSink([&](eng::LogLevel level, std::string_view text) {
        // The boot's chatter stays out of a preview's output.
        if (level == eng::LogLevel::Error) ++problems;
        if (level != eng::LogLevel::Info && previous) previous(level, text);
    });
    auto missing = [&](const std::string& text) {
        eng::Log::Error("preview: " + options.preview + ": " + text);
    };

    int code = 0;
    {
        GameApp app(options);
        eng::World& world = app.world();
        world.StepFrames(kSettleFrames);

        UiManager* ui = UiManager::_instance.get();
        eng::GameObject* root = nullptr;
        const UiLayer layer = LayerOf(assetPath);
        std::string where;
        try {
            if (!ui) throw UiLoadError("the scene has no screen manager");
            auto prototype = Loader::LoadAsset<eng::TemplateAsset>(assetPath);
            if (!prototype) throw UiLoadError("cannot load " + assetPath);
            // A screen goes on its layer and is initialised; an item goes on the dialogs'
            // canvas.
            // (A probe under an inactive parent, so that nothing of it wakes.)
            eng::GameObject* holder = eng::GameObject::Create("preview probe");
            holder->SetActive(false);
            eng::GameObject* probe = prototype->Instantiate(holder->transform());
            const bool screen = probe && probe->GetComponent<UiBase>();
            eng::GameObject::Destroy(holder);
            world.Step();
            if (screen) {
                // The title screen (on a higher layer) would cover a full screen below it.
                for (auto& [path, other] : ui->PanelDic)
                    if (other && path != assetPath) other->SetActive(false);
                root = ui->Load(layer, assetPath);
                eng::Transform* canvas = root->transform()->parent();
                where = canvas ? canvas->gameObject()->name() : "?";
                root->GetComponent<UiBase>()->Init(root);
            } else {
                eng::GameObject* canvas = eng::GameObject::Find("UICanvas");
                if (!canvas) throw UiLoadError("the scene has no UICanvas");
                root = ui->LoadItem(assetPath, canvas->transform());
                where = "UICanvas (an item)";
            }
        } catch (const UiLoadError& e) {
            missing(e.what());
        }
        eng::Handle<eng::GameObject> shown = root;
        if (root) {
            world.StepFrames(kDrawFrames);
            // The game's own logic may have hidden or dropped the template meanwhile (the
            // network watchdog hides the offline notice when online): it is shown again.
            root = shown.get();
            if (!root) {
                missing("the game destroyed the template while it was drawn");
            } else if (!root->activeSelf()) {
                root->SetActive(true);
                world.Step();
            }
        }
        if (root) {
            for (const auto& m : eng::MissingNames(*root))
                missing((m.path.empty() ? root->name() : m.path) + ": no " + m.kind +
                        (m.what.empty() ? "" : " '" + m.what + "'"));
            eng::render::Presenter* p = eng::render::Presenter::Current();
            std::string why = "no renderer";
            if (p && p->SaveScreenshot(options.screenshot, why)) {
                std::printf("preview: %s on %s: %s\n", options.preview.c_str(), where.c_str(),
                            options.screenshot.c_str());
            } else {
                std::fprintf(stderr, "game: --preview: cannot save %s: %s\n",
                             options.screenshot.c_str(), why.c_str());
                code = 1;
            }
        }
        if (problems) {
            std::fprintf(stderr, "preview: %s: %d error(s), see above\n", options.preview.c_str(),
                         problems);
            code = 1;
        }
    }
    eng::Log::SetSink(previous);
    if (!ownDataDir.empty()) {
        std::error_code ec;
        fs::remove_all(ownDataDir, ec);
    }
    return code;
}
