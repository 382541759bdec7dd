/*
 * Parses a skeleton's JSON text into an immutable SkeletonData and answers lookups by name or
 * index on the result. FromBytes hands its text to FromJson, which runs a SkeletonReader over the
 * sections in a fixed order: header, bones, slots, skin, events, animations. Each section turns
 * names into indices or pointers using what earlier ones stored, so the order matters. The first
 * failure writes one message into the caller's error string and unwinds as false, and the
 * half-filled data is dropped. Attachments get their sprites from the optional resolver and their
 * quad corners and uvs while they are read.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

namespace eng::skel {

using json = nlohmann::ordered_json;

namespace {

// For messages only: quotes inside the text are not escaped.
std::string Quoted(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

// Gives 0 to 15, or -1 for a character that is no hex digit, which callers must test before they
// combine digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A texture path must stay inside the skeleton's folder: no absolute paths, no "..".
bool SafeRelativePath(std::string_view path) {
    // Backslashes and colons are refused anywhere in the path, not only at its start, so that
    // drive letters and Windows separators cannot get round the check on '/' below.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen too: for "a/" the second round starts at 2,
    // the path's size, finds an empty part and refuses the path. "a//b" fails on its empty middle
    // part.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == ".." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// Takes six or eight hex digits with an optional leading '#'. Alpha stays 1 when only six are
// given: "#ff8000" becomes 1, 128/255 (about 0.5), 0, 1. On failure out is left untouched, because
// the channels are collected apart and copied at the end.
bool ParseHexColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[i * 2]), lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Derives the four corners and their uvs from the placement, size and sprite. It has to run again
// after any of these change, since offsets and uvs are stored results.
void RegionAttachment::UpdateGeometry() {
    float hw = width * 0.5f, hh = height * 0.5f;
    Affine2D local = Affine2D::Compose({x, y}, rotation, {scaleX, scaleY});
    // The rectangle is centred on the attachment's own origin before the local transform is
    // applied. The corner order here must match the order of uvs below, or the image would be
    // twisted on the quad.
    offsets[0] = local.Apply({-hw, -hh});
    offsets[1] = local.Apply({-hw, hh});
    offsets[2] = local.Apply({hw, hh});
    offsets[3] = local.Apply({hw, -hh});
    // Without a sprite, or with a texture of no size, the uvs cover the whole 0 to 1 range. The
    // size test also keeps the divisions below from dividing by zero.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
        float tw = static_cast<float>(sprite->texture->width);
        float th = static_cast<float>(sprite->texture->height);
        // Sprite rects count from the top row; mesh uvs from the bottom one.
        u0 = sprite->rect.x / tw;
        u1 = (sprite->rect.x + sprite->rect.width) / tw;
        // The rect's lower edge gives the smaller v. With a texture 100 high and a rect at y 20 of
        // height 30, v0 is 1 - 50/100 = 0.5 and v1 is 1 - 20/100 = 0.8.
        v0 = 1 - (sprite->rect.y + sprite->rect.height) / th;
        v1 = 1 - sprite->rect.y / th;
    }
    uvs[0] = {u0, v0};
    uvs[1] = {u0, v1};
    uvs[2] = {u1, v1};
    uvs[3] = {u1, v0};
}

// Reads one JSON document into a SkeletonData; every failure names the element.
class SkeletonReader {
public:
    // Keeps a view and two references instead of copies, so the file name, options and error
    // string must outlive the reader.
    SkeletonReader(std::string_view file, const SkeletonData::ReadOptions& options,
                   std::string& error)
        : file_(file), options_(options), error_(error) {}

    std::shared_ptr<const SkeletonData> Read(std::string_view text) {
        std::string why;
        std::optional<json> parsed = ParseJson<json>(text, &why);
        if (!parsed) {
            Fail("malformed JSON", why);
            return nullptr;
        }
        const json& root = *parsed;
        if (!root.is_object()) {
            Fail("document", "must be a JSON object");
            return nullptr;
        }
        // The readers fill the object through the raw data_ pointer while this shared_ptr owns it.
        // Callers get it only when every section has succeeded, and then as const.
        auto data = std::make_shared<SkeletonData>();
        data->file_ = std::string(file_);
        data_ = data.get();
        // The || chain stops at the first section that fails, so the message in error_ is that
        // section's. Slots look up bones, the skin looks up slots, and animations look up bones,
        // slots, attachments and events.
        if (!ReadHeader(root) || !ReadBones(root) || !ReadSlots(root) || !ReadSkin(root) ||
            !ReadEvents(root) || !ReadAnimations(root))
            return nullptr;
        return data;
    }

private:
    // Returns false so that a reader can report and leave in one statement, as in return
    // Fail(...).
    bool Fail(const std::string& where, const std::string& what) {
        error_ = std::string(file_) + ": " + where + ": " + what;
        return false;
    }

    // Reads an optional number: a missing key or a JSON null gives the fallback, while any other
    // type is an error instead of being converted.
    bool Number(const json& obj, const char* key, float fallback, float& out,
                const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            out = fallback;
            return true;
        }
        if (!it->is_number()) return Fail(where, Quoted(key) + " must be a number");
        double v = it->get<double>();
        // Checked while the value is still a double, before it is narrowed to float. The limit is
        // inclusive: 1e9 passes, 2e9 is refused.
        if (!std::isfinite(v) || std::fabs(v) > 1e9)
            return Fail(where, Quoted(key) + " is out of range");
        out = static_cast<float>(v);
        return true;
    }

    bool Integer(const json& obj, const char* key, int fallback, int& out,
                 const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            out = fallback;
            return true;
        }
        // A number written with a fraction or exponent is parsed as floating point, so 1.0 is
        // refused here although its value is whole.
        if (!it->is_number_integer()) return Fail(where, Quoted(key) + " must be an integer");
        int64_t v = it->get<int64_t>();
        // The value is read as 64 bits so that one such as 3000000000 is reported instead of being
        // cut down to an int.
        if (v < INT32_MIN || v > INT32_MAX) return Fail(where, Quoted(key) + " is out of range");
        out = static_cast<int>(v);
        return true;
    }

    bool String(const json& obj, const char* key, std::string fallback, std::string& out,
                const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            out = std::move(fallback);
            return true;
        }
        if (!it->is_string()) return Fail(where, Quoted(key) + " must be a string");
        out = it->get<std::string>();
        return true;
    }

    // Also checks that the value is an object, so callers can go on to read further members from
    // it. Unlike the optional readers, it treats a null or an empty name as an error.
    bool RequiredName(const json& obj, std::string& out, const std::string& where) {
        if (!obj.is_object()) return Fail(where, "must be an object");
        auto it = obj.find("name");
        if (it == obj.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return Fail(where, "needs a \"name\" string");
        out = it->get<std::string>();
        return true;
    }

    bool ColorField(const json& obj, const char* key, Color& out, const std::string& where) {
        auto it = obj.find(key);
        // Success without touching out: the colour the caller's object already holds stays as the
        // default.
        if (it == obj.end() || it->is_null()) return true;
        if (!it->is_string() || !ParseHexColor(it->get_ref<const std::string&>(), out))
            return Fail(where, Quoted(key) + " must be a colour \"rrggbbaa\"");
        return true;
    }

    // Interpolation from a key; linear when none is given. Other strings and other types, such as
    // an array of control points, are refused.
    bool Curve(const json& key, CurveType& out, const std::string& where) {
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) {
            out = CurveType::Linear;
            return true;
        }
        if (it->is_string()) {
            const auto& s = it->get_ref<const std::string&>();
            if (s == "linear") {
                out = CurveType::Linear;
                return true;
            }
            if (s == "stepped") {
                out = CurveType::Stepped;
                return true;
            }
        }
        return Fail(where, "\"curve\" must be \"linear\" or \"stepped\"");
    }

    // Optional member that must be an object (or absent).
    bool Section(const json& obj, const char* key, const json*& out, const std::string& where) {
        // A true result with out still null means the section is absent, so callers must test the
        // pointer too. When set, it points into the parsed document and is valid only as long as
        // that document.
        out = nullptr;
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return true;
        if (!it->is_object()) return Fail(where, Quoted(key) + " must be an object");
        out = &*it;
        return true;
    }

    bool ReadHeader(const json& root) {
        const json* header = nullptr;
        if (!Section(root, "skeleton", header, "document")) return false;
        // The header is optional, and so are its two sizes, which become 0 when left out of a
        // header that is there.
        if (!header) return true;
        return Number(*header, "width", 0, data_->width_, "skeleton") &&
               Number(*header, "height", 0, data_->height_, "skeleton");
    }

    // At least one bone is required. Each is appended only after all its fields have been read, so
    // name lookups during the loop see exactly the bones listed before the current one.
    bool ReadBones(const json& root) {
        auto it = root.find("bones");
        if (it == root.end() || !it->is_array() || it->empty())
            return Fail("document", "needs a non-empty \"bones\" array");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& b = (*it)[i];
            BoneData bone;
            // The index equals the bone's position in bones_, because each round either appends
            // one bone or stops the reading. FindBoneIndex returns this stored value and callers
            // index the vector with it.
            bone.index = static_cast<int>(i);
            std::string where = "bones[" + std::to_string(i) + "]";
            if (!RequiredName(b, bone.name, where)) return false;
            where = "bone " + Quoted(bone.name);
            if (data_->FindBoneIndex(bone.name) >= 0) return Fail(where, "is listed twice");
            std::string parent;
            if (!String(b, "parent", "", parent, where)) return false;
            if (!parent.empty()) {
                // Searching only the earlier bones guarantees that a parent's index is below its
                // child's, which rules out cycles and a bone that is its own parent. Skeleton
                // relies on this order when it links bones and computes world transforms.
                bone.parent = data_->FindBoneIndex(parent);
                if (bone.parent < 0)
                    return Fail(where, "parent " + Quoted(parent) +
                                           " not found (parents must be listed before their "
                                           "children)");
            }
            if (!Number(b, "x", 0, bone.x, where) || !Number(b, "y", 0, bone.y, where) ||
                !Number(b, "rotation", 0, bone.rotation, where) ||
                !Number(b, "scaleX", 1, bone.scaleX, where) ||
                !Number(b, "scaleY", 1, bone.scaleY, where))
                return false;
            data_->bones_.push_back(std::move(bone));
        }
        return true;
    }

    // Slots are optional. Their array order is kept and becomes the slot index, which also
    // addresses the slot's list in skin_.
    bool ReadSlots(const json& root) {
        auto it = root.find("slots");
        if (it == root.end() || it->is_null()) return true;
        if (!it->is_array()) return Fail("document", "\"slots\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& s = (*it)[i];
            SlotData slot;
            slot.index = static_cast<int>(i);
            std::string where = "slots[" + std::to_string(i) + "]";
            if (!RequiredName(s, slot.name, where)) return false;
            where = "slot " + Quoted(slot.name);
            if (data_->FindSlotIndex(slot.name) >= 0) return Fail(where, "is listed twice");
            std::string bone;
            if (!String(s, "bone", "", bone, where)) return false;
            if (bone.empty()) return Fail(where, "needs a \"bone\"");
            slot.bone = data_->FindBoneIndex(bone);
            if (slot.bone < 0) return Fail(where, "bone " + Quoted(bone) + " not found");
            // The setup attachment is stored as a name only; it cannot be resolved until the skin
            // has been read, so ReadSkin checks it at its end.
            if (!ColorField(s, "color", slot.color, where) ||
                !String(s, "attachment", "", slot.attachmentName, where))
                return false;
            data_->slots_.push_back(std::move(slot));
        }
        // Gives each slot its own, still empty, attachment list, so ReadSkin can index skin_ by
        // slot without a range check.
        data_->skin_.resize(data_->slots_.size());
        return true;
    }

    bool ReadAttachment(const json& a, RegionAttachment& att, const std::string& where) {
        if (!a.is_object()) return Fail(where, "must be an object");
        std::string type;
        if (!String(a, "type", "region", type, where)) return false;
        if (type != "region") return Fail(where, "unknown attachment type " + Quoted(type));
        std::string texture, sprite;
        if (!String(a, "texture", "", texture, where) || !String(a, "sprite", "", sprite, where))
            return false;
        // Equal means both are empty or both are given, and either case is refused. Past this
        // point exactly one of the two names the image.
        if (texture.empty() == sprite.empty())
            return Fail(where, "needs exactly one of \"texture\" and \"sprite\"");
        if (!Number(a, "x", 0, att.x, where) || !Number(a, "y", 0, att.y, where) ||
            !Number(a, "rotation", 0, att.rotation, where) ||
            !Number(a, "width", 0, att.width, where) ||
            !Number(a, "height", 0, att.height, where) ||
            !Number(a, "scaleX", 1, att.scaleX, where) ||
            !Number(a, "scaleY", 1, att.scaleY, where) || !ColorField(a, "color", att.color, where))
            return false;
        // A size of 0 is accepted and is also what a missing member gives; the size is not taken
        // from the sprite. Negative values are accepted for the scales, not here.
        if (att.width < 0 || att.height < 0)
            return Fail(where, "\"width\" and \"height\" must not be negative");
        TextureRequest request;
        if (!texture.empty()) {
            if (!SafeRelativePath(texture))
                return Fail(where, "texture path " + Quoted(texture) +
                                       " must be relative and stay inside the skeleton's folder");
            att.path = texture;
            // Only the request carries the folder; the attachment keeps the path as written. With
            // folder "hero" and texture "img/arm.png", the resolver is asked for
            // "hero/img/arm.png" while att.path stays "img/arm.png". Sprite names are passed on
            // without the folder.
            request.path = options_.folder.empty() ? texture : options_.folder + "/" + texture;
        } else {
            att.path = sprite;
            att.isSprite = true;
            request.path = sprite;
            request.isSprite = true;
        }
        // Without a resolver the file can still be read: attachments then have no sprite and their
        // uvs span the full range. With one, an image that cannot be found refuses the whole file.
        if (options_.resolver) {
            att.sprite = options_.resolver(request);
            if (!att.sprite || !att.sprite->texture)
                return Fail(where, std::string(att.isSprite ? "sprite " : "texture ") +
                                       Quoted(request.path) + " not found");
        }
        // Must come after the sprite is resolved, since the uvs are computed from its rect and
        // texture size.
        att.UpdateGeometry();
        return true;
    }

    bool ReadSkin(const json& root) {
        const json* skin = nullptr;
        if (!Section(root, "skin", skin, "document")) return false;
        if (skin) {
            // The skin maps slot names to objects that map attachment names to attachments. The
            // same attachment name may appear under several slots, as each slot has a list of its
            // own.
            for (auto& [slotName, attachments] : skin->items()) {
                std::string where = "skin " + Quoted(slotName);
                int slot = data_->FindSlotIndex(slotName);
                if (slot < 0) return Fail(where, "slot not found");
                if (!attachments.is_object()) return Fail(where, "must be an object");
                for (auto& [attName, a] : attachments.items()) {
                    auto att = std::make_shared<RegionAttachment>();
                    att->name = attName;
                    att->slotName = slotName;
                    if (attName.empty()) return Fail(where, "attachment with an empty name");
                    if (!ReadAttachment(a, *att, where + " attachment " + Quoted(attName)))
                        return false;
                    // The ordered JSON type keeps members in document order, so SlotAttachments
                    // lists them as the file does.
                    data_->skin_[static_cast<size_t>(slot)].push_back(std::move(att));
                }
            }
        }
        // Runs even when there is no skin section: a slot that names a setup attachment then fails
        // here. Once this has passed, resetting a slot to its setup pose finds the attachment it
        // names.
        for (const SlotData& slot : data_->slots_)
            if (!slot.attachmentName.empty() &&
                !data_->GetAttachment(slot.index, slot.attachmentName))
                return Fail(
                    "slot " + Quoted(slot.name),
                    "setup attachment " + Quoted(slot.attachmentName) + " not found in the skin");
        return true;
    }

    // Declares the events that animation keys may refer to. The values read here are the defaults
    // for keys that do not give their own, and the position in events_ is the index those keys
    // store.
    bool ReadEvents(const json& root) {
        const json* events = nullptr;
        if (!Section(root, "events", events, "document")) return false;
        if (!events) return true;
        for (auto& [name, e] : events->items()) {
            std::string where = "event " + Quoted(name);
            if (!e.is_object()) return Fail(where, "must be an object");
            EventData ev;
            ev.name = name;
            if (!Integer(e, "int", 0, ev.intValue, where) ||
                !Number(e, "float", 0, ev.floatValue, where) ||
                !String(e, "string", "", ev.stringValue, where))
                return false;
            data_->events_.push_back(std::move(ev));
        }
        return true;
    }

    // Keys: an array of objects with a non-negative "time", in non-decreasing order.
    template <class Key, class ReadValue>
    bool Keys(const json& obj, const char* kind, std::vector<Key>& out, const std::string& where,
              ReadValue readValue) {
        // The shared loop for all timelines: it handles the time and the order, then readValue
        // fills in the rest of the key. readValue must have called Fail before it returns false,
        // since nothing is reported here.
        if (!obj.is_array()) return Fail(where, Quoted(kind) + " must be an array of keys");
        float last = 0;
        for (size_t i = 0; i < obj.size(); ++i) {
            const json& k = obj[i];
            std::string at = where + " " + kind + "[" + std::to_string(i) + "]";
            if (!k.is_object()) return Fail(at, "must be an object");
            Key key;
            if (!Number(k, "time", 0, key.time, at)) return false;
            if (key.time < 0) return Fail(at, "\"time\" must not be negative");
            // Equal times are allowed, so several keys can share one moment: 0, 0.5, 0.5 passes,
            // while 0, 0.5, 0.4 fails at index 2. The order also lets ReadAnimations take a
            // timeline's end from its last key.
            if (i > 0 && key.time < last) return Fail(at, "keys must be in time order");
            last = key.time;
            if (!readValue(k, key, at)) return false;
            out.push_back(std::move(key));
        }
        return true;
    }

    // Adds one BoneTimeline for each bone named, with separate key lists for rotate, translate and
    // scale. Kinds that are not given leave their lists empty.
    bool ReadBoneTimelines(const json& bones, Animation& anim, const std::string& where) {
        if (!bones.is_object()) return Fail(where, "\"bones\" must be an object");
        for (auto& [boneName, timelines] : bones.items()) {
            std::string at = where + " bone " + Quoted(boneName);
            BoneTimeline tl;
            tl.bone = data_->FindBoneIndex(boneName);
            if (tl.bone < 0) return Fail(at, "bone not found");
            if (!timelines.is_object()) return Fail(at, "must be an object");
            for (auto& [kind, keys] : timelines.items()) {
                bool ok;
                if (kind == "rotate") {
                    ok = Keys(keys, "rotate", tl.rotate, at,
                              [&](const json& k, FloatKey& key, const std::string& w) {
                                  return Number(k, "angle", 0, key.value, w) &&
                                         Curve(k, key.curve, w);
                              });
                } else if (kind == "translate" || kind == "scale") {
                    // A component left out of a key must have no effect, which is 1 for a scale
                    // and 0 for a translation. A scale key with only "x": 2 thus becomes 2, 1.
                    float def = kind == "scale" ? 1.0f : 0.0f;
                    ok = Keys(keys, kind.c_str(), kind == "scale" ? tl.scale : tl.translate, at,
                              [&](const json& k, Vec2Key& key, const std::string& w) {
                                  return Number(k, "x", def, key.x, w) &&
                                         Number(k, "y", def, key.y, w) && Curve(k, key.curve, w);
                              });
                } else {
                    // Unknown kinds are refused instead of skipped, so a misspelt timeline shows
                    // up on loading and not as a motion that is missing.
                    return Fail(at, "unknown timeline " + Quoted(kind));
                }
                if (!ok) return false;
            }
            anim.bones.push_back(std::move(tl));
        }
        return true;
    }

    bool ReadSlotTimelines(const json& slots, Animation& anim, const std::string& where) {
        if (!slots.is_object()) return Fail(where, "\"slots\" must be an object");
        for (auto& [slotName, timelines] : slots.items()) {
            std::string at = where + " slot " + Quoted(slotName);
            SlotTimeline tl;
            // Set before the key lists are read, because the attachment keys below look names up
            // in this slot's part of the skin.
            tl.slot = data_->FindSlotIndex(slotName);
            if (tl.slot < 0) return Fail(at, "slot not found");
            if (!timelines.is_object()) return Fail(at, "must be an object");
            for (auto& [kind, keys] : timelines.items()) {
                bool ok;
                if (kind == "color") {
                    ok = Keys(keys, "color", tl.color, at,
                              [&](const json& k, ColorKey& key, const std::string& w) {
                                  // ColorField takes a missing member as success, so a key without
                                  // a colour has to be caught here.
                                  if (!k.contains("color")) return Fail(w, "needs a \"color\"");
                                  return ColorField(k, "color", key.color, w) &&
                                         Curve(k, key.curve, w);
                              });
                } else if (kind == "attachment") {
                    ok = Keys(keys, "attachment", tl.attachment, at,
                              [&](const json& k, AttachmentKey& key, const std::string& w) {
                                  std::string name;
                                  if (!String(k, "name", "", name, w)) return false;
                                  // An empty or missing name is a valid key: its attachment stays
                                  // null, which stands for showing nothing on the slot.
                                  if (name.empty()) return true;
                                  // Names are resolved while loading, so a wrong one refuses the
                                  // file, and playback can use the key's shared pointer without a
                                  // search.
                                  key.attachment = data_->GetAttachment(tl.slot, name);
                                  if (!key.attachment)
                                      return Fail(w, "attachment " + Quoted(name) +
                                                         " not found in the skin");
                                  return true;
                              });
                } else {
                    return Fail(at, "unknown timeline " + Quoted(kind));
                }
                if (!ok) return false;
            }
            anim.slots.push_back(std::move(tl));
        }
        return true;
    }

    bool ReadAnimations(const json& root) {
        const json* animations = nullptr;
        if (!Section(root, "animations", animations, "document")) return false;
        if (!animations) return true;
        for (auto& [name, a] : animations->items()) {
            std::string where = "animation " + Quoted(name);
            if (!a.is_object()) return Fail(where, "must be an object");
            Animation anim;
            anim.name = name;
            const json* bones = nullptr;
            const json* slots = nullptr;
            // Only absence and null are sorted out here; the timeline readers check the type
            // themselves and name the animation in their message.
            if (auto it = a.find("bones"); it != a.end() && !it->is_null()) bones = &*it;
            if (auto it = a.find("slots"); it != a.end() && !it->is_null()) slots = &*it;
            if (bones && !ReadBoneTimelines(*bones, anim, where)) return false;
            if (slots && !ReadSlotTimelines(*slots, anim, where)) return false;
            if (auto it = a.find("events"); it != a.end() && !it->is_null()) {
                bool ok =
                    Keys(*it, "events", anim.events, where,
                         [&](const json& k, EventKey& key, const std::string& w) {
                             std::string evName;
                             // An event key refers to its declaration by "name", which is
                             // required, while its "time" has already been read by Keys.
                             if (!RequiredName(k, evName, w)) return false;
                             auto found =
                                 std::find_if(data_->events_.begin(), data_->events_.end(),
                                              [&](const EventData& e) { return e.name == evName; });
                             if (found == data_->events_.end())
                                 return Fail(w, "event " + Quoted(evName) + " not declared");
                             key.event = static_cast<int>(found - data_->events_.begin());
                             // The declared values serve as fallbacks, each on its own. If the
                             // event declares int 3 and float 0.5, a key with only "int": 5 gets 5
                             // and 0.5.
                             return Integer(k, "int", found->intValue, key.intValue, w) &&
                                    Number(k, "float", found->floatValue, key.floatValue, w) &&
                                    String(k, "string", found->stringValue, key.stringValue, w);
                         });
                if (!ok) return false;
            }
            // The duration is the latest key time over all timelines and events. Keys are in time
            // order, so the last of each list is enough: a rotation ending at 0.8, a colour at 1.2
            // and an event at 1.5 give 1.5. An animation without keys lasts 0 seconds.
            float duration = 0;
            for (const auto& tl : anim.bones) {
                if (!tl.rotate.empty()) duration = std::max(duration, tl.rotate.back().time);
                if (!tl.translate.empty()) duration = std::max(duration, tl.translate.back().time);
                if (!tl.scale.empty()) duration = std::max(duration, tl.scale.back().time);
            }
            for (const auto& tl : anim.slots) {
                if (!tl.color.empty()) duration = std::max(duration, tl.color.back().time);
                if (!tl.attachment.empty())
                    duration = std::max(duration, tl.attachment.back().time);
            }
            // Events count as well; otherwise one placed after the last pose key would lie beyond
            // the animation's end.
            if (!anim.events.empty()) duration = std::max(duration, anim.events.back().time);
            anim.duration = duration;
            data_->animations_.push_back(std::move(anim));
        }
        return true;
    }

    std::string_view file_;
    const SkeletonData::ReadOptions& options_;
    std::string& error_;
    SkeletonData* data_ = nullptr;
};

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(std::string_view text,
                                                           std::string_view file,
                                                           const ReadOptions& options,
                                                           std::string& error) {
    // Cleared first so that a string reused from an earlier call does not keep an old message
    // after a success.
    error.clear();
    try {
        // The reader lives only for this statement, so its references to the arguments are gone by
        // the return; the data holds its own copy of the file name.
        return SkeletonReader(file, options, error).Read(text);
    } catch (const std::exception& e) {
        // A value the readers did not expect; the file is refused, never the process.
        error = std::string(file) + ": " + JsonErrorText(e);
        return nullptr;
    }
}

std::shared_ptr<const SkeletonData> SkeletonData::FromBytes(const std::vector<uint8_t>& bytes,
                                                            std::string_view file,
                                                            const ReadOptions& options,
                                                            std::string& error) {
    // Views the bytes in place with an explicit length, so they need no terminating zero and are
    // not copied.
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return FromJson(text, file, options, error);
}

const BoneData* SkeletonData::FindBone(std::string_view name) const {
    int i = FindBoneIndex(name);
    // Points into this object's vector, so the pointer is valid only while the SkeletonData is
    // alive.
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

// A linear, case-sensitive search. ReadBones also uses it on the partly filled list to find
// duplicates and parents.
int SkeletonData::FindBoneIndex(std::string_view name) const {
    for (const BoneData& b : bones_)
        if (b.name == name) return b.index;
    return -1;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
    int i = FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

// Gives -1 for an unknown name, which both GetAttachment and SlotAttachments accept as an index
// and answer with nothing.
int SkeletonData::FindSlotIndex(std::string_view name) const {
    for (const SlotData& s : slots_)
        if (s.name == name) return s.index;
    return -1;
}

// Compares the names in file order and returns the address of the element itself, so the result
// must not outlive this data.
const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (const EventData& e : events_)
        if (e.name == name) return &e;
    return nullptr;
}

std::shared_ptr<const RegionAttachment> SkeletonData::GetAttachment(int slotIndex,
                                                                    std::string_view name) const {
    // Covers -1 from a failed slot lookup as well as data without slots, where skin_ is empty. A
    // null result therefore means an unknown slot or an unknown attachment, without telling which.
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= skin_.size()) return nullptr;
    for (const auto& a : skin_[static_cast<size_t>(slotIndex)])
        if (a->name == name) return a;
    return nullptr;
}

std::shared_ptr<const RegionAttachment> SkeletonData::GetAttachment(std::string_view slotName,
                                                                    std::string_view name) const {
    // An unknown slot name arrives as -1 and is turned into a null result there, so no check is
    // needed here.
    return GetAttachment(FindSlotIndex(slotName), name);
}

const std::vector<std::shared_ptr<const RegionAttachment>>& SkeletonData::SlotAttachments(
    int slotIndex) const {
    // The function returns a reference, so the empty list must outlive the call; one static list
    // serves all indices out of range.
    static const std::vector<std::shared_ptr<const RegionAttachment>> kNone;
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= skin_.size()) return kNone;
    return skin_[static_cast<size_t>(slotIndex)];
}

}  // namespace eng::skel
