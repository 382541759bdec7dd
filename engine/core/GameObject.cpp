/*
 * Runs the scene tree: objects own their components, transforms link objects as parents and
 * children, and scripts get Awake, OnEnable and OnDisable as activity changes. The world takes
 * ownership of new objects and runs those callbacks through CallSafely. Activity is cached per
 * object against the world's structure revision, so code that changes an active flag or a parent
 * link must report it with NoteStructureChange. Flags are updated before the callbacks run,
 * because a callback may re-enter these methods. Destroy requests go to the world through
 * MarkDestroy instead of deleting on the spot.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng {

// ---- Component -------------------------------------------------------------

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // The caller gets a reference, so an unattached component needs a string that outlives the
    // call.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

World* Component::world() const {
    return gameObject_ ? gameObject_->world() : nullptr;
}

// ---- Script ----------------------------------------------------------------

bool Script::isActiveAndEnabled() const {
    return enabled_ && gameObject() && !IsDestroying() && !gameObject()->IsDestroying() &&
           gameObject()->activeInHierarchy();
}

void Script::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    if (go) {
        go->world()->NoteSceneChange();
        go->world()->NoteStructureChange();
    }
    // On an inactive object only the flag changes here; PropagateActive reads it and calls
    // OnEnable once the object becomes active.
    if (!go || !go->activeInHierarchy() || IsDestroying()) return;
    World* w = go->world();
    if (value) {
        // enabledCalled_ keeps OnEnable and OnDisable paired: each runs only if the other, or
        // nothing, came before. It is set ahead of the call so that re-entry from the callback
        // does not repeat it.
        if (!enabledCalled_) {
            enabledCalled_ = true;
            w->CallSafely("OnEnable", [this] { OnEnable(); });
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        // Routines stop before OnDisable runs. Since enabled_ is already false, a StartRoutine
        // from inside OnDisable is refused, so nothing restarts them.
        w->StopRoutinesOf(this);
        w->CallSafely("OnDisable", [this] { OnDisable(); });
    }
}

RoutineId Script::StartRoutine(Routine routine) {
    World* w = world();
    if (!w || !isActiveAndEnabled()) {
        Log::Warning(std::string("StartRoutine on an inactive script ") + ClassName());
        return {};
    }
    return w->StartRoutine(this, std::move(routine));
}

void Script::StopRoutine(RoutineId id) {
    if (World* w = world()) w->StopRoutine(id);
}

void Script::StopAllRoutines() {
    if (World* w = world()) w->StopRoutinesOf(this);
}

// ---- GameObject ------------------------------------------------------------

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent,
                                   std::unique_ptr<Transform> transform) {
    World* w = World::Current();
    if (!w) {
        Log::Error("GameObject::Create without a current world");
        return nullptr;
    }
    std::unique_ptr<GameObject> go(new GameObject());
    go->name_ = std::move(name);
    go->world_ = w;
    // Raw pointers are taken before the moves empty their owners; the heap objects themselves stay
    // where they are. Pushing the transform now, before anything can be attached, makes it the
    // first component.
    GameObject* raw = go.get();
    transform->gameObject_ = raw;
    raw->transform_ = transform.get();
    raw->components_.push_back(std::move(transform));
    w->AddObject(std::move(go));
    if (parent) raw->transform_->SetParent(parent, false);
    return raw;
}

GameObject::~GameObject() {
    // Components go in reverse order; the transform (first) last.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    const uint64_t revision = world_ ? world_->structureRevision() : 0;
    // The cached answer holds only while the revision is unchanged. A miss asks the parent, which
    // fills its own cache in turn, so siblings asking later stop one level up.
    if (world_ && activeCacheRevision_ == revision) return activeCache_;
    const Transform* parent = transform_ ? transform_->parent() : nullptr;
    const bool active = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    activeCache_ = active;
    activeCacheRevision_ = revision;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent the object is inactive whichever way its own flag goes, so no
    // callbacks are due and only the flag is stored.
    bool parentActive =
        !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
    activeSelf_ = active;
    world_->NoteSceneChange();
    world_->NoteStructureChange();
    if (parentActive && !IsDestroying()) PropagateActive(active);
}

void GameObject::PropagateActive(bool nowActive) {
    // Own scripts first, then children that are active themselves.
    auto scripts = GetComponents<Script>();
    // This list is a copy, so a callback that adds a component does not disturb the loop.
    for (Script* s : scripts) {
        if (nowActive) {
            if (!s->awoken_) {
                s->awoken_ = true;
                world_->CallSafely("Awake", [s] { s->Awake(); });
            }
            // enabled_ is read after Awake, so a script that disables itself there gets no
            // OnEnable.
            if (s->enabled_ && !s->enabledCalled_ && !s->IsDestroying()) {
                s->enabledCalled_ = true;
                world_->CallSafely("OnEnable", [s] { s->OnEnable(); });
            }
        } else if (s->enabledCalled_) {
            s->enabledCalled_ = false;
            world_->StopRoutinesOf(s);
            world_->CallSafely("OnDisable", [s] { s->OnDisable(); });
        }
    }
    // Copied as well, since a callback may reparent or reorder children. A child with its own flag
    // off is skipped with its whole subtree, whose effective state did not change.
    auto kids = transform_->children();
    for (Transform* child : kids) {
        GameObject* c = child->gameObject();
        if (c->activeSelf_ && !c->IsDestroying()) c->PropagateActive(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    world_->NoteSceneChange();
    world_->NoteStructureChange();
    if (auto* s = dynamic_cast<Script*>(raw)) {
        world_->RegisterScript(s);
        // On an inactive object Awake is left to the first PropagateActive(true), where awoken_
        // ensures it runs once.
        if (activeInHierarchy()) {
            s->awoken_ = true;
            world_->CallSafely("Awake", [s] { s->Awake(); });
            if (s->enabled_ && !s->IsDestroying() && !s->enabledCalled_) {
                s->enabledCalled_ = true;
                world_->CallSafely("OnEnable", [s] { s->OnEnable(); });
            }
        }
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* w = World::Current();
    return w ? w->FindActive(nameOrPath) : nullptr;
}

void GameObject::Destroy(GameObject* object) {
    if (!object) return;
    object->world_->MarkDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || !component->gameObject()) return;
    // The cast gives null for other components, which never equals the object's transform.
    if (dynamic_cast<Transform*>(component) == component->gameObject()->transform()) {
        Log::Warning("A transform cannot be destroyed on its own; destroy its object");
        return;
    }
    component->gameObject()->world_->MarkDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The flag goes on the root, whichever descendant was passed in, because SetParent clears it
    // on objects that get a parent.
    Transform* root = object->transform()->root();
    root->gameObject()->persistent_ = true;
}

// ---- Transform -------------------------------------------------------------

void Transform::NoteChanged() {
    if (World* w = world()) w->NoteSceneChange();
}

Transform::~Transform() {
    DetachFromParent();
    // Children may outlive this transform, so their links are cleared to keep them from pointing
    // at freed memory; they become roots.
    for (Transform* c : children_) c->parent_ = nullptr;
    if (!children_.empty())
        if (World* w = world()) w->NoteStructureChange();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    Transform* old = parent_;
    auto& sib = old->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The link is cut before the old parent is told, so its Changed already sees the child list
    // without this transform.
    parent_ = nullptr;
    if (World* w = world()) w->NoteStructureChange();
    // The old parent's children changed (layout of UI parents follows them).
    old->Changed();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf climbs from the new parent to its root; meeting this transform there would mean a
    // cycle, and the parent walks elsewhere would never end.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Warning("SetParent refused: the new parent lies under the object");
        return;
    }
    GameObject* go = gameObject();
    // Activity and world values must be read while the old parent is still linked.
    bool wasActive = go->activeInHierarchy();
    Vec3 worldPos = position();
    Vec3 worldScale = lossyScale();
    float worldRot = eulerAngles().z;
    DetachFromParent();
    parent_ = parent;
    // DetachFromParent reports nothing for a former root, and activity may have been cached while
    // the parent was null, so the new link needs its own note.
    if (World* w = world()) w->NoteStructureChange();
    if (parent) {
        parent->children_.push_back(this);
        go->persistent_ = false;  // only roots are kept across loads
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        // Divides the parent's scale out, so world scale 3 under a parent of scale 2 becomes local
        // 1.5. A zero parent scale gives 0 to avoid dividing by zero.
        Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        localEuler_.z = worldRot - (parent ? parent->eulerAngles().z : 0);
    }
    OnParentChanged();
    Changed();
    // Callbacks run last, when links and placement are settled, and only if the move changed the
    // effective state.
    bool nowActive = go->activeInHierarchy();
    if (wasActive != nowActive && go->activeSelf() && !go->IsDestroying())
        go->PropagateActive(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots are ordered by creation in the world.
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    if (index < 0) index = 0;
    // The limit is the size after removal: SetAsLastSibling among three siblings passes 3, which
    // becomes 2, the end of the remaining list.
    if (index > static_cast<int>(sib.size())) index = static_cast<int>(sib.size());
    sib.insert(sib.begin() + index, this);
    parent_->Changed();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Each path part selects the first matching child, inactive ones included, and the search
        // goes on below that child alone.
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (!c->gameObject()->IsDestroying() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        start = end + 1;
        if (end == path.size()) break;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Changed();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Changed();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    Changed();
}

Affine2D Transform::LocalMatrix() const {
    return Affine2D::Compose(localPosition_.xy(), localEuler_.z, {localScale_.x, localScale_.y});
}

Affine2D Transform::LocalToWorld() const {
    Affine2D m = LocalMatrix();
    // Each ancestor multiplies from the left, so a point passes through the nearest transform
    // first and the root last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Vec2 p = parent_ ? parent_->LocalToWorld().Apply(LocalMatrix().Apply({0, 0}))
                     : LocalMatrix().Apply({0, 0});
    float z = localPosition_.z;
    // Depth stays outside the 2D matrix: z values are simply added, untouched by scale, so 1 under
    // a parent at 5 gives 6.
    for (const Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    // Solve for the local position that puts the origin at `world`.
    Affine2D parentM = parent_ ? parent_->LocalToWorld() : Affine2D{};
    Vec2 inParent = parentM.Inverse().Apply(world.xy());
    Affine2D local = LocalMatrix();
    Vec2 originNow = local.Apply({0, 0});
    Vec2 delta = inParent - originNow;
    float parentZ = 0;
    // Takes off the same ancestor sum that position() adds, so reading the position back returns
    // the requested z.
    for (const Transform* t = parent_; t; t = t->parent_) parentZ += t->localPosition_.z;
    localPosition_ = {localPosition_.x + delta.x, localPosition_.y + delta.y, world.z - parentZ};
    Changed();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // A per-axis product that leaves rotation out, so it is no exact world scale when a rotated
    // transform sits under an unevenly scaled one.
    for (const Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    // Only z adds up along the parents; x and y are this transform's own values.
    for (const Transform* t = parent_; t; t = t->parent_) e.z += t->localEuler_.z;
    return e;
}

void Transform::SetEulerAngles(Vec3 e) {
    float parentZ = parent_ ? parent_->eulerAngles().z : 0;
    // The reverse of eulerAngles(): a requested z of 90 under a parent at 30 stores 60, while x
    // and y are stored as given.
    localEuler_ = {e.x, e.y, e.z - parentZ};
    Changed();
}

}  // namespace eng
