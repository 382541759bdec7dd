#pragma once
// Immutable skeleton data read from our JSON skeleton format (README.md in this folder):
// bones in parent-first order, slots in draw order, the default skin's region attachments
// and the animations. Skeletons and animation states share one SkeletonData; attachments
// are shared separately so that a skeleton can show an attachment of another skeleton's
// data after that data is gone.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace eng::skel {

class Skeleton;

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone, always below this bone's index; -1 for a root
    float x = 0, y = 0;
    float rotation = 0;  // degrees, counter-clockwise
    float scaleX = 1, scaleY = 1;
};

struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color color;
    std::string attachmentName;  // setup attachment; empty for none
};

// A textured quad placed relative to its slot's bone.
class RegionAttachment {
public:
    std::string name;
    std::string slotName;  // slot of the skin it was read for
    // The picture as written in the file: a texture path (relative to the skeleton's
    // folder) or a sprite name.
    std::string path;
    bool isSprite = false;
    std::shared_ptr<Sprite> sprite;  // none when no resolver was given
    float x = 0, y = 0, rotation = 0;
    float width = 0, height = 0;
    float scaleX = 1, scaleY = 1;
    Color color;

    // Corners in bone space: bottom-left, top-left, top-right, bottom-right.
    Vec2 offsets[4];
    // Texture coordinates of the same corners: 0..1, v counted from the bottom row (as UI
    // meshes use them).
    Vec2 uvs[4];

    Texture* texture() const { return sprite ? sprite->texture.get() : nullptr; }
    // Recomputes offsets and uvs from the fields above.
    void UpdateGeometry();
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// An event fired by an animation.
struct Event {
    const EventData* data = nullptr;
    float time = 0;  // in the animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& name() const { return data->name; }
};

enum class CurveType : uint8_t { Linear, Stepped };

struct FloatKey {
    float time = 0;
    float value = 0;
    CurveType curve = CurveType::Linear;  // from this key to the next
};
struct Vec2Key {
    float time = 0;
    float x = 0, y = 0;
    CurveType curve = CurveType::Linear;
};
struct ColorKey {
    float time = 0;
    Color color;
    CurveType curve = CurveType::Linear;
};
struct AttachmentKey {
    float time = 0;
    std::shared_ptr<const RegionAttachment> attachment;  // none: the slot shows nothing
};
struct EventKey {
    float time = 0;
    int event = 0;  // index into SkeletonData::events()
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<FloatKey> rotate;    // degrees added to the setup rotation
    std::vector<Vec2Key> translate;  // added to the setup position
    std::vector<Vec2Key> scale;      // multiplies the setup scale
};
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;            // replaces the slot colour
    std::vector<AttachmentKey> attachment;  // stepped
};

class Animation {
public:
    std::string name;
    float duration = 0;  // time of the last key of any timeline
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // sorted by time

    // Poses the skeleton at `time` (0..duration). Properties without keys are left alone;
    // before a timeline's first key its property takes the setup value (attachments are
    // left alone).
    void Apply(Skeleton& skeleton, float time) const;
    // Puts every property this animation keys back to its setup value (bones and slot
    // colours; attachments stay, so dressing survives).
    void ResetToSetup(Skeleton& skeleton) const;
};

// What a texture path or sprite name resolves to. For textures the path is already joined
// to the skeleton's folder.
struct TextureRequest {
    std::string path;
    bool isSprite = false;
};
// Returns the sprite, or nothing when the picture is missing (the read then fails).
using TextureResolver = std::function<std::shared_ptr<Sprite>(const TextureRequest&)>;

class SkeletonData {
public:
    struct ReadOptions {
        // Folder the texture paths are relative to ("" for none); joined with "/".
        std::string folder;
        // Without a resolver attachments keep their path and no picture; they draw as
        // untextured quads.
        TextureResolver resolver;
    };

    // Reads our JSON skeleton format. `file` names the source in error messages. Returns
    // nothing and fills `error` ("<file>: <element>: <problem>") on any broken input.
    static std::shared_ptr<const SkeletonData> FromJson(std::string_view text,
                                                        std::string_view file,
                                                        const ReadOptions& options,
                                                        std::string& error);
    static std::shared_ptr<const SkeletonData> FromBytes(const std::vector<uint8_t>& bytes,
                                                         std::string_view file,
                                                         const ReadOptions& options,
                                                         std::string& error);

    const std::string& file() const { return file_; }
    float width() const { return width_; }
    float height() const { return height_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<EventData>& events() const { return events_; }
    const std::vector<Animation>& animations() const { return animations_; }

    const BoneData* FindBone(std::string_view name) const;
    int FindBoneIndex(std::string_view name) const;
    const SlotData* FindSlot(std::string_view name) const;
    int FindSlotIndex(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;

    // The default skin's attachment of that name for the slot, or nothing.
    std::shared_ptr<const RegionAttachment> GetAttachment(int slotIndex,
                                                          std::string_view name) const;
    std::shared_ptr<const RegionAttachment> GetAttachment(std::string_view slotName,
                                                          std::string_view name) const;
    // Every attachment of the default skin for the slot, in file order.
    const std::vector<std::shared_ptr<const RegionAttachment>>& SlotAttachments(
        int slotIndex) const;

private:
    friend class SkeletonReader;
    std::string file_;
    float width_ = 0, height_ = 0;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::vector<std::shared_ptr<const RegionAttachment>>> skin_;  // by slot
    std::vector<EventData> events_;
    std::vector<Animation> animations_;
};

// Parses "rrggbbaa" or "rrggbb" (hex, an optional leading '#').
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace eng::skel
