#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace eng {
namespace {

bool Enabled(const Script* s) {
    return s->enabled() && !s->IsDestroying();
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct WalkState {
    Affine2D toScreen;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    Canvas* canvas = nullptr;
    Canvas* sortCanvas = nullptr;
    float scale = 1;
};

void Walk(Transform* t, WalkState st, bool isStart, std::vector<UiSystem::DrawnGraphic>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroying()) return;
    st.toScreen = st.toScreen * t->LocalMatrix();
    const auto& comps = go->components();
    Graphic* graphics[8];
    size_t graphicCount = 0;
    std::vector<Graphic*> more;
    // The first component is the transform.
    for (size_t i = 1; i < comps.size(); ++i) {
        auto* b = dynamic_cast<UIBehaviour*>(comps[i].get());
        if (!b || !Enabled(b)) continue;
        switch (b->uiRole()) {
            case UIBehaviour::Role::Canvas:
                // A canvas that sorts on its own is drawn from its own entry.
                if (!isStart && static_cast<Canvas*>(b)->overrideSorting()) return;
                st.canvas = static_cast<Canvas*>(b);
                break;
            case UIBehaviour::Role::Group: {
                auto* g = static_cast<CanvasGroup*>(b);
                if (g->ignoreParentGroups()) {
                    st.alpha = g->alpha();
                    st.blocks = g->blocksRaycasts();
                } else {
                    st.alpha *= g->alpha();
                    st.blocks = st.blocks && g->blocksRaycasts();
                }
                break;
            }
            case UIBehaviour::Role::Mask: {
                Rect r = static_cast<RectMask2D*>(b)->ClipRectFor(st.toScreen);
                st.clip = st.clipped ? Intersect(st.clip, r) : r;
                st.clipped = true;
                break;
            }
            case UIBehaviour::Role::Graphic:
                if (graphicCount < 8)
                    graphics[graphicCount++] = static_cast<Graphic*>(b);
                else
                    more.push_back(static_cast<Graphic*>(b));
                break;
            case UIBehaviour::Role::Other:
                break;
        }
    }
    auto emit = [&](Graphic* g) {
        out.push_back({g, st.canvas, st.sortCanvas, st.toScreen, st.alpha, st.blocks, st.clipped,
                       st.clip, st.scale});
    };
    for (size_t i = 0; i < graphicCount; ++i) emit(graphics[i]);
    for (Graphic* g : more) emit(g);
    for (Transform* child : t->children()) Walk(child, st, false, out);
}

Color32 Tint(Color32 c, const Color& k) {
    auto mul = [](uint8_t v, float f) {
        return static_cast<uint8_t>(std::clamp(v * f, 0.0f, 255.0f) + 0.5f);
    };
    return {mul(c.r, k.r), mul(c.g, k.g), mul(c.b, k.b), mul(c.a, k.a)};
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::LateUpdate, [this] { RunFramePass(); });
}

UiSystem::~UiSystem() {
    world_.RemoveHook(hook_);
}

UiSystem* UiSystem::Current() {
    World* w = World::Current();
    return w ? &w->Extension<UiSystem>() : nullptr;
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    for (auto& h : canvases_)
        if (h.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.get() == canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (auto& h : canvases_) {
        Canvas* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->overrideSorting() || c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->serial() < b->serial();
    });
    return out;
}

void UiSystem::UpdateRootCanvases() {
    std::vector<Handle<Canvas>> roots;
    for (auto& h : canvases_)
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            roots.emplace_back(c);
    for (auto& h : roots) {
        Canvas* c = h.get();
        if (!c) continue;
        if (auto* scaler = c->GetComponent<CanvasScaler>()) scaler->Handle();
        if (h) h->UpdateRootRect();
    }
}

void UiSystem::QueueLayoutRoot(RectTransform* root) {
    if (solving_ && root == solvingRoot_) return;
    for (auto& h : layoutQueue_)
        if (h.get() == root) return;
    layoutQueue_.emplace_back(root);
}

void UiSystem::SolveLayout() {
    if (solving_) return;
    solving_ = true;
    // Marks made while solving join a later round of the same frame.
    for (int round = 0; round < 8 && !layoutQueue_.empty(); ++round) {
        auto batch = std::move(layoutQueue_);
        layoutQueue_.clear();
        std::vector<std::pair<int, Handle<RectTransform>>> roots;
        for (auto& h : batch) {
            RectTransform* r = h.get();
            if (!r || r->gameObject()->IsDestroying()) continue;
            int depth = 0;
            for (Transform* p = r->parent(); p; p = p->parent()) ++depth;
            roots.emplace_back(depth, h);
        }
        std::stable_sort(roots.begin(), roots.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [depth, h] : roots) {
            RectTransform* r = h.get();
            if (!r) continue;
            solvingRoot_ = r;
            LayoutRebuilder::ForceRebuildLayoutImmediate(r);
        }
        solvingRoot_ = nullptr;
    }
    solving_ = false;
}

std::vector<UiSystem::DrawnGraphic> UiSystem::CollectDrawn() const {
    std::vector<DrawnGraphic> out;
    for (Canvas* c : SortedCanvases()) {
        Transform* t = c->transform();
        WalkState st;
        if (Transform* p = t->parent()) {
            st.toScreen = p->LocalToWorld();
            st.alpha = CanvasGroup::InheritedAlpha(p->gameObject());
            st.blocks = CanvasGroup::AllowsRaycasts(p->gameObject());
        }
        st.canvas = c;
        st.sortCanvas = c;
        st.scale = c->scaleFactor();
        Walk(t, st, true, out);
    }
    return out;
}

void UiSystem::RunFramePass() {
    UpdateRootCanvases();
    SolveLayout();
    std::vector<DrawnGraphic> drawn = CollectDrawn();
    // A text that grew its font's atlas makes the uvs of texts built before it stale;
    // they rebuild in the next round.
    for (int round = 0; round < 3; ++round) {
        bool rebuilt = false;
        for (auto& d : drawn) {
            d.graphic->PrepareForRender(d.scale);
            if (d.graphic->verticesDirty()) {
                d.graphic->Rebuild();
                rebuilt = true;
            }
        }
        if (!rebuilt) break;
    }
    EmitDrawList(drawn);
}

void UiSystem::EmitDrawList(const std::vector<DrawnGraphic>& drawn) {
    drawList_.Clear();
    drawList_.screenWidth = Screen::width();
    drawList_.screenHeight = Screen::height();
    auto sorted = SortedCanvases();
    std::vector<std::pair<const Canvas*, Affine2D>> canvasSpace;
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i]->renderOrder_ = static_cast<int>(i);
        Canvas* root = sorted[i]->rootCanvas();
        canvasSpace.emplace_back(sorted[i], root->transform()->LocalToWorld());
    }
    auto spaceOf = [&](const Canvas* c) {
        for (auto& [k, m] : canvasSpace)
            if (k == c) return m;
        return Affine2D{};
    };

    const Canvas* lastSort = nullptr;
    Affine2D space;
    for (const DrawnGraphic& d : drawn) {
        if (d.alpha <= 0) continue;
        const UIMesh& mesh = d.graphic->GetMesh();
        if (mesh.indices.empty()) continue;
        if (d.sortCanvas != lastSort) {
            lastSort = d.sortCanvas;
            space = spaceOf(d.sortCanvas);
        }
        Color tint = d.graphic->rendererColor();
        tint.a *= d.alpha;
        ShaderChannels channels =
            d.canvas ? d.canvas->additionalShaderChannels() : ShaderChannels::None;
        bool uv1 = HasChannel(channels, ShaderChannels::TexCoord1);
        bool uv2 = HasChannel(channels, ShaderChannels::TexCoord2);
        bool uv3 = HasChannel(channels, ShaderChannels::TexCoord3);

        bool plain = tint == Color::White();
        auto base = static_cast<uint32_t>(drawList_.vertices.size());
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const UIVertex& v = mesh.vertices[i];
            DrawVertex out;
            out.position = d.toScreen.Apply({v.position.x, v.position.y});
            out.color = plain ? v.color : Tint(v.color, tint);
            out.uv0 = v.uv0;
            if (uv1) out.uv1 = v.uv1;
            if (uv2) out.uv2 = v.uv2;
            if (uv3) out.uv3 = v.uv3;
            if (i == 0) {
                x0 = x1 = out.position.x;
                y0 = y1 = out.position.y;
            } else {
                x0 = std::min(x0, out.position.x);
                x1 = std::max(x1, out.position.x);
                y0 = std::min(y0, out.position.y);
                y1 = std::max(y1, out.position.y);
            }
            drawList_.vertices.push_back(out);
        }
        if (d.clipped &&
            (x1 < d.clip.x || x0 > d.clip.x + d.clip.width || y1 < d.clip.y ||
             y0 > d.clip.y + d.clip.height || d.clip.width <= 0 || d.clip.height <= 0)) {
            // Entirely outside its mask.
            drawList_.vertices.resize(base);
            continue;
        }
        std::shared_ptr<Material> material = d.graphic->materialForRendering();
        if (!material) material = Material::DefaultUI();
        std::shared_ptr<Texture> texture = d.graphic->mainTexture();

        bool merge = false;
        if (!drawList_.batches.empty()) {
            const DrawBatch& last = drawList_.batches.back();
            merge = last.material == material && last.texture == texture &&
                    last.clipped == d.clipped && (!d.clipped || last.clipRect == d.clip) &&
                    last.canvasToScreen.a == space.a && last.canvasToScreen.d == space.d &&
                    last.canvasToScreen.tx == space.tx && last.canvasToScreen.ty == space.ty &&
                    last.canvasToScreen.b == space.b && last.canvasToScreen.c == space.c;
        }
        if (!merge) {
            DrawBatch b;
            b.material = material;
            b.texture = texture;
            b.clipped = d.clipped;
            b.clipRect = d.clip;
            b.canvasToScreen = space;
            b.firstIndex = static_cast<uint32_t>(drawList_.indices.size());
            drawList_.batches.push_back(std::move(b));
        }
        size_t count = 0;
        for (uint32_t idx : mesh.indices) {
            if (idx >= mesh.vertices.size()) continue;
            drawList_.indices.push_back(base + idx);
            ++count;
        }
        count -= count % 3;
        drawList_.indices.resize(drawList_.batches.back().firstIndex +
                                 drawList_.batches.back().indexCount + count);
        drawList_.batches.back().indexCount += static_cast<uint32_t>(count);
    }
}

std::vector<RaycastResult> UiSystem::Raycast(Vec2 p) const {
    std::vector<RaycastResult> hits;
    std::vector<DrawnGraphic> drawn = CollectDrawn();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const DrawnGraphic& d = *it;
        if (!d.graphic->raycastTarget() || !d.blocksRaycasts) continue;
        if (d.clipped && !d.clip.Contains(p)) continue;
        RectTransform* rt = d.graphic->rectTransform();
        if (!rt) continue;
        const Affine2D& m = d.toScreen;
        if (m.a * m.d - m.b * m.c == 0) continue;
        if (!rt->rect().Contains(m.Inverse().Apply(p))) continue;
        if (!d.graphic->Raycast(p)) continue;
        RaycastResult r;
        r.gameObject = d.graphic->gameObject();
        r.graphic = d.graphic;
        r.screenPosition = p;
        r.sortingLayer = d.sortCanvas ? d.sortCanvas->sortingLayer() : 0;
        r.sortingOrder = d.sortCanvas ? d.sortCanvas->sortingOrder() : 0;
        r.index = static_cast<int>(hits.size());
        hits.push_back(r);
    }
    return hits;
}

}  // namespace eng
