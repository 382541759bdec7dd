/*
 * Turns the canvases of a world into a flat list of graphics in draw order, and that list into
 * batched vertices and indices. A pass runs scalers, layout, a walk of the object trees, mesh
 * rebuilds and the writing of the list, in that order, since each step uses what the earlier ones
 * settled. The walk's result holds raw pointers and is collected afresh by every pass that does
 * work. The list is patched in place through slots_, one slot per emitted graphic, matched by
 * stamps. Raycasts do a walk of their own, so they see the scene as it is now.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <atomic>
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

// Looks at the component alone. Walk has turned away inactive and dying objects before it asks.
bool Enabled(const Script* s) {
    return s->enabled() && !s->IsDestroying();
}

// Rectangles that do not meet give a zero size, not a negative one: x 0..10 and 20..30 yield x 20,
// width 0. Outside() takes such an empty clip as hiding everything.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What an object hands down to its subtree. Walk takes it by value, so changes reach the children
// but not the siblings. clip has a meaning only while clipped is set; sortCanvas is the canvas the
// walk started from, canvas the nearest one.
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

// Appends a parent's graphics before those of its children, and children in their order, so later
// entries are drawn over earlier ones.
void Walk(Transform* t, WalkState st, bool isStart, std::vector<UiSystem::DrawnGraphic>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->IsDestroying()) return;
    // Done before the components are read, because a mask on this object needs the object's own
    // matrix for its clip rectangle.
    st.toScreen = st.toScreen * t->LocalMatrix();
    const auto& comps = go->components();
    // Graphics are held back until all components are read, so a group or mask listed after a
    // graphic still applies to it. Eight fit without allocation; the rest go to the vector, which
    // is emitted second to keep component order.
    Graphic* graphics[8];
    size_t graphicCount = 0;
    std::vector<Graphic*> more;
    // The first component is the transform.
    for (size_t i = 1; i < comps.size(); ++i) {
        if (!comps[i]->isUiBehaviour()) continue;
        auto* b = static_cast<UIBehaviour*>(comps[i].get());
        if (!Enabled(b)) continue;
        switch (b->uiRole()) {
            case UIBehaviour::Role::Canvas:
                // A canvas that sorts on its own is drawn from its own entry.
                if (!isStart && static_cast<Canvas*>(b)->overrideSorting()) return;
                st.canvas = static_cast<Canvas*>(b);
                break;
            case UIBehaviour::Role::Group: {
                auto* g = static_cast<CanvasGroup*>(b);
                // Ignoring the parents replaces the inherited values. Otherwise alphas multiply,
                // so 0.5 within 0.5 gives 0.25, and one group that does not block is enough to
                // turn raycasts off.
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
                // Nested masks narrow the clip; the first one sets it, as there is nothing yet to
                // intersect with.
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

// Adding 0.5 before the cut to a byte rounds to nearest: 255 * 0.5 = 127.5 becomes 128. The clamp
// comes first, so a factor above 1 ends at 255.5, which is cut to 255.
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
    // The hook's lambda holds this, so it must not outlive the object.
    world_.RemoveHook(hook_);
}

UiSystem* UiSystem::Current() {
    World* w = World::Current();
    return w ? &w->Extension<UiSystem>() : nullptr;
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
    // A canvas listed twice would be walked and drawn twice.
    for (auto& h : canvases_)
        if (h.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    // Handles whose canvas is already gone are swept out along the way.
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.get() == canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (auto& h : canvases_) {
        Canvas* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // A nested canvas that does not override sorting is left out, because the walk of the
        // canvas above it draws it.
        if (c->overrideSorting() || c->isRootCanvas()) out.push_back(c);
    }
    // The serial settles ties, so equal layers and orders do not fall back on the order of
    // registration.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->serial() < b->serial();
    });
    return out;
}

void UiSystem::UpdateRootCanvases() {
    // Works on a copy of the handles, so canvases registered or removed during the loop cannot
    // disturb it.
    std::vector<Handle<Canvas>> roots;
    for (auto& h : canvases_)
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            roots.emplace_back(c);
    for (auto& h : roots) {
        Canvas* c = h.get();
        if (!c) continue;
        if (auto* scaler = c->GetComponent<CanvasScaler>()) scaler->Handle();
        // Tested again, as the scaler has run since the last test and the canvas may be gone.
        if (h) h->UpdateRootRect();
    }
}

void UiSystem::QueueLayoutRoot(RectTransform* root) {
    // A root that marks itself while it is being rebuilt would come back in each round and use
    // them all up. Marks of other roots are still taken.
    if (solving_ && root == solvingRoot_) return;
    for (auto& h : layoutQueue_)
        if (h.get() == root) return;
    layoutQueue_.emplace_back(root);
}

void UiSystem::SolveLayout() {
    // A call from within a rebuild returns at once; the outer loop picks up what was queued
    // meanwhile.
    if (solving_) return;
    solving_ = true;
    // Marks made while solving join a later round of the same frame.
    for (int round = 0; round < 8 && !layoutQueue_.empty(); ++round) {
        // The queue is emptied first, so marks made by the rebuilds land in a fresh one. What is
        // left after eight rounds stays queued, and RunFramePass then asks for another frame.
        auto batch = std::move(layoutQueue_);
        layoutQueue_.clear();
        std::vector<std::pair<int, Handle<RectTransform>>> roots;
        for (auto& h : batch) {
            RectTransform* r = h.get();
            if (!r || r->gameObject()->IsDestroying()) continue;
            // Depth is the number of ancestors: a root with a parent and a grandparent gets 2.
            int depth = 0;
            for (Transform* p = r->parent(); p; p = p->parent()) ++depth;
            roots.emplace_back(depth, h);
        }
        // Outer roots go first, since rebuilding them can change the size of the inner ones.
        std::stable_sort(roots.begin(), roots.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [depth, h] : roots) {
            RectTransform* r = h.get();
            // An earlier rebuild of this batch may have destroyed the object.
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
    CollectDrawnInto(out);
    return out;
}

void UiSystem::CollectDrawnInto(std::vector<DrawnGraphic>& out) const {
    out.clear();
    for (Canvas* c : SortedCanvases()) {
        Transform* t = c->transform();
        WalkState st;
        // The walk starts at the canvas itself, so matrix, alpha and raycast blocking of its
        // ancestors are fetched here. Clipping is not: a canvas with its own sorting starts
        // unclipped even below a mask.
        if (Transform* p = t->parent()) {
            st.toScreen = p->LocalToWorld();
            st.alpha = CanvasGroup::InheritedAlpha(p->gameObject());
            st.blocks = CanvasGroup::AllowsRaycasts(p->gameObject());
        }
        st.canvas = c;
        st.sortCanvas = c;
        st.scale = c->scaleFactor();
        // The true flag keeps Walk from turning back at the very canvas it is asked to draw.
        Walk(t, st, true, out);
    }
}

void UiSystem::RunFramePass() {
    // again_ starts out true, so the first pass runs. The screen size is compared on its own
    // because the list depends on it as well as on the scene.
    if (!again_ && passRevision_ == world_.sceneRevision() && layoutQueue_.empty() &&
        drawList_.screenWidth == Screen::width() && drawList_.screenHeight == Screen::height())
        return;
    UpdateRootCanvases();
    SolveLayout();
    CollectDrawnInto(drawn_);
    // A text that grew its font's atlas makes the uvs of texts built before it stale;
    // they rebuild in the next round.
    for (int round = 0; round < 3; ++round) {
        // A round that rebuilds nothing ends the loop early. After the third, graphics that are
        // still dirty are drawn as they are and caught by again_ below.
        bool rebuilt = false;
        for (auto& d : drawn_) {
            // Comes before the dirty test, so a mesh it marks dirty is rebuilt in the same round.
            d.graphic->PrepareForRender(d.scale);
            if (d.graphic->verticesDirty()) {
                d.graphic->Rebuild();
                rebuilt = true;
            }
        }
        if (!rebuilt) break;
    }
    again_ = !layoutQueue_.empty();
    for (auto& d : drawn_)
        if (d.graphic->verticesDirty() || d.graphic->isFading()) again_ = true;
    // The next pass comes with the next frame, which a window must not wait for.
    if (again_) world_.RequestFrame();
    EmitDrawList(drawn_);
    // Changes made by the pass itself (layout, rebuilds) are in the list.
    passRevision_ = world_.sceneRevision();
}

void UiSystem::TruncateAt(size_t slot) {
    if (slot >= slots_.size()) return;
    const Slot& s = slots_[slot];
    drawList_.vertices.resize(s.vertexBase);
    drawList_.indices.resize(s.indexBase);
    // A slot that opened its batch takes the batch with it. Otherwise earlier slots share the
    // batch, which stays and is shortened to end where this slot began: firstIndex 6 and indexBase
    // 18 leave 12 indices.
    drawList_.batches.resize(s.startsBatch ? s.batch : s.batch + 1);
    if (!drawList_.batches.empty()) {
        DrawBatch& last = drawList_.batches.back();
        last.indexCount = s.indexBase - last.firstIndex;
    }
    // Has to come last, since s refers to an element that this removes.
    slots_.resize(slot);
}

namespace {

// The graphic's mesh in screen pixels, tinted, into `out` (room for every vertex).
Rect EmitVertices(const UIMesh& mesh, const Affine2D& toScreen, const Color& tint, bool uv1,
                  bool uv2, bool uv3, DrawVertex* out) {
    // White leaves colours as they are, so the multiplication per vertex can be skipped.
    bool plain = tint == Color::White();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UIVertex& v = mesh.vertices[i];
        DrawVertex& o = out[i];
        o.position = toScreen.Apply({v.position.x, v.position.y});
        o.color = plain ? v.color : Tint(v.color, tint);
        o.uv0 = v.uv0;
        // Channels the canvas does not ask for are zeroed, so a reused place keeps no coordinates
        // of its former content.
        o.uv1 = uv1 ? v.uv1 : Vec4{};
        o.uv2 = uv2 ? v.uv2 : Vec4{};
        o.uv3 = uv3 ? v.uv3 : Vec4{};
        // The box starts from the first vertex; starting from 0 would stretch it to the screen
        // origin. An empty mesh gives a zero rectangle.
        if (i == 0) {
            x0 = x1 = o.position.x;
            y0 = y1 = o.position.y;
        } else {
            x0 = std::min(x0, o.position.x);
            x1 = std::max(x1, o.position.x);
            y0 = std::min(y0, o.position.y);
            y1 = std::max(y1, o.position.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Only the positions of vertices already in place (the graphic moved).
Rect EmitPositions(const UIMesh& mesh, const Affine2D& toScreen, DrawVertex* out) {
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& p = mesh.vertices[i].position;
        Vec2 q = toScreen.Apply({p.x, p.y});
        // Colours and uvs stay as EmitVertices left them, so this fits only a slot whose mesh,
        // tint and channels are unchanged.
        out[i].position = q;
        if (i == 0) {
            x0 = x1 = q.x;
            y0 = y1 = q.y;
        } else {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The mesh's indices that name a vertex, whole triangles only.
size_t UsableIndices(const UIMesh& mesh) {
    size_t count = 0;
    for (uint32_t idx : mesh.indices)
        if (idx < mesh.vertices.size()) ++count;
    // Rounded down to whole triangles: 8 usable indices give 6. EmitIndices filters by the same
    // test and fills room sized by this count, so the two must stay in step.
    return count - count % 3;
}

void EmitIndices(const UIMesh& mesh, uint32_t base, size_t count, uint32_t* out) {
    size_t n = 0;
    for (uint32_t idx : mesh.indices) {
        if (n == count) break;
        if (idx < mesh.vertices.size()) out[n++] = base + idx;
    }
}

// The comparisons are strict, so a box that just touches the clip's edge still counts as visible.
bool Outside(const Rect& b, bool clipped, const Rect& clip) {
    return clipped &&
           (b.x + b.width < clip.x || b.x > clip.x + clip.width || b.y + b.height < clip.y ||
            b.y > clip.y + clip.height || clip.width <= 0 || clip.height <= 0);
}

bool SameState(const DrawBatch& b, const std::shared_ptr<Material>& material,
               const std::shared_ptr<Texture>& texture, bool clipped, const Rect& clip,
               const Affine2D& space) {
    // Materials and textures are compared by pointer: two separate objects with equal content
    // still split the batch. The clip counts only when clipping is on.
    return b.material == material && b.texture == texture && b.clipped == clipped &&
           (!clipped || b.clipRect == clip) && b.canvasToScreen == space;
}

// Shared by all UiSystems, so lists of different worlds do not carry the same revision either.
std::atomic<uint64_t> g_listRevision{0};

}  // namespace

void UiSystem::EmitDrawList(const std::vector<DrawnGraphic>& drawn) {
    if (drawList_.screenWidth != Screen::width() || drawList_.screenHeight != Screen::height())
        TruncateAt(0);
    drawList_.screenWidth = Screen::width();
    drawList_.screenHeight = Screen::height();
    drawList_.revision = ++g_listRevision;
    // The list is sorted again here to number the canvases and to note the matrix of each one's
    // root, which becomes the batch's canvasToScreen.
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
    size_t slot = 0;
    bool inPlace = true;  // every slot so far stands where the last list had it
    for (const DrawnGraphic& d : drawn) {
        // A graphic skipped here takes no slot, so one that fades to 0 moves the later ones a slot
        // forward.
        if (d.alpha <= 0) continue;
        Graphic* g = d.graphic;
        const UIMesh& mesh = g->GetMesh();
        if (mesh.indices.empty()) continue;
        if (d.sortCanvas != lastSort) {
            lastSort = d.sortCanvas;
            space = spaceOf(d.sortCanvas);
        }
        Color tint = g->rendererColor();
        tint.a *= d.alpha;
        ShaderChannels channels =
            d.canvas ? d.canvas->additionalShaderChannels() : ShaderChannels::None;
        bool uv1 = HasChannel(channels, ShaderChannels::TexCoord1);
        bool uv2 = HasChannel(channels, ShaderChannels::TexCoord2);
        bool uv3 = HasChannel(channels, ShaderChannels::TexCoord3);
        // Holds what decides the vertex data. The stamp is filled in once the slot is known; the
        // channels are bits, so uv1 and uv3 together give 1 | 4 = 5.
        Graphic::Emitted key{0, g->meshRevision(), d.toScreen, tint,
                             static_cast<uint8_t>((uv1 ? 1 : 0) | (uv2 ? 2 : 0) | (uv3 ? 4 : 0))};
        std::shared_ptr<Material> material = g->materialForRendering();
        if (!material) material = Material::DefaultUI();
        std::shared_ptr<Texture> texture = g->mainTexture();

        // Only the batch of the graphic just before can be joined; going further back would change
        // the draw order. That batch already has this pass's state.
        const bool merge = !drawList_.batches.empty() && slot > 0 &&
                           SameState(drawList_.batches[slots_[slot - 1].batch], material, texture,
                                     d.clipped, d.clip, space);

        if (inPlace && slot < slots_.size()) {
            Slot& s = slots_[slot];
            // The stamp ties a graphic to a slot. If another graphic has since been written there,
            // the slot has a newer stamp and neither same nor moved holds.
            key.stamp = s.stamp;
            const bool same = g->emitted_ == key;
            // This graphic's own mesh is in the slot, in the same colours: only moved.
            const bool moved = !same && g->emitted_.stamp == s.stamp &&
                               g->emitted_.meshRevision == key.meshRevision &&
                               g->emitted_.tint == key.tint && g->emitted_.channels == key.channels;
            const bool sameMesh = same || moved;
            size_t vcount = sameMesh ? s.vertexCount : mesh.vertices.size();
            size_t icount = sameMesh ? s.indexCount : UsableIndices(mesh);
            // A slot is reused when the counts and the batch boundary fit: a place for 4 vertices
            // and 6 indices takes another quad, but not a mesh of 8 vertices.
            if (vcount == s.vertexCount && icount == s.indexCount && s.startsBatch == !merge) {
                Rect bounds = s.bounds;
                DrawVertex* at = drawList_.vertices.data() + s.vertexBase;
                if (moved)
                    bounds = EmitPositions(mesh, d.toScreen, at);
                else if (!same)
                    bounds = EmitVertices(mesh, d.toScreen, tint, uv1, uv2, uv3, at);
                // When the graphic has left its clip, control falls through to TruncateAt, which
                // drops whatever was just written here.
                if (!Outside(bounds, d.clipped, d.clip)) {
                    // The slot that opens a batch also sets its state, so a new texture or clip
                    // rectangle alone needs no vertices written.
                    if (!merge) {
                        DrawBatch& b = drawList_.batches[s.batch];
                        b.material = material;
                        b.texture = texture;
                        b.clipped = d.clipped;
                        b.clipRect = d.clip;
                        b.canvasToScreen = space;
                    }
                    if (!same) {
                        if (!moved)
                            EmitIndices(mesh, s.vertexBase, icount,
                                        drawList_.indices.data() + s.indexBase);
                        // A move gets a new stamp too, and the graphic must remember the same one,
                        // or the next pass would write its whole mesh again.
                        s.stamp = nextStamp_++;
                        s.bounds = bounds;
                        key.stamp = s.stamp;
                        g->emitted_ = key;
                    }
                    ++slot;
                    continue;
                }
            }
            // From here on the list is written anew.
            TruncateAt(slot);
            // The slots behind this one are gone, so the remaining graphics are appended.
            inPlace = false;
        }

        auto base = static_cast<uint32_t>(drawList_.vertices.size());
        // The resize may move the buffer, so the pointer into it is taken afterwards.
        drawList_.vertices.resize(base + mesh.vertices.size());
        Rect bounds =
            EmitVertices(mesh, d.toScreen, tint, uv1, uv2, uv3, drawList_.vertices.data() + base);
        if (Outside(bounds, d.clipped, d.clip)) {
            // Entirely outside its mask.
            drawList_.vertices.resize(base);
            continue;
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
        size_t count = UsableIndices(mesh);
        auto indexBase = static_cast<uint32_t>(drawList_.indices.size());
        drawList_.indices.resize(indexBase + count);
        EmitIndices(mesh, base, count, drawList_.indices.data() + indexBase);
        // For a merged graphic this extends the previous batch, whose indices end exactly where
        // the new ones begin.
        drawList_.batches.back().indexCount += static_cast<uint32_t>(count);

        Slot s;
        s.stamp = nextStamp_++;
        s.vertexBase = base;
        s.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
        s.indexBase = indexBase;
        s.indexCount = static_cast<uint32_t>(count);
        s.batch = static_cast<uint32_t>(drawList_.batches.size() - 1);
        s.startsBatch = !merge;
        s.bounds = bounds;
        slots_.push_back(s);
        key.stamp = s.stamp;
        g->emitted_ = key;
        ++slot;
    }
    // Fewer graphics than last time leave slots over at the end. If the list was written anew,
    // they were cut off already.
    if (inPlace) TruncateAt(slot);
}

std::vector<RaycastResult> UiSystem::Raycast(Vec2 p) const {
    std::vector<RaycastResult> hits;
    std::vector<DrawnGraphic> drawn = CollectDrawn();
    // Walks backwards, as the last drawn lies on top; index 0 is therefore the topmost hit. Alpha
    // is not looked at, so a fully faded graphic can still be hit.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const DrawnGraphic& d = *it;
        if (!d.graphic->raycastTarget() || !d.blocksRaycasts) continue;
        if (d.clipped && !d.clip.Contains(p)) continue;
        RectTransform* rt = d.graphic->rectTransform();
        if (!rt) continue;
        const Affine2D& m = d.toScreen;
        // A matrix that flattens the graphic, such as a scale of 0, has no inverse.
        if (m.a * m.d - m.b * m.c == 0) continue;
        // The point is taken into the graphic's own space, so rotated and scaled rectangles are
        // tested exactly. The graphic's own Raycast is asked last.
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
