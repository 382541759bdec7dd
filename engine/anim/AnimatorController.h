#pragma once
// Animator controllers as data: states by name, each a clip of property curves on the
// animator's object or on objects below it, and animation events that call a method by
// name. Read from JSON (README.md has the format); immutable once read, shared by every
// animator that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace eng {

enum class AnimProperty : uint8_t {
    Position,          // world position (x, y, z)
    LocalPosition,     // (x, y, z)
    AnchoredPosition,  // of a rect transform (x, y)
    Scale,             // local scale (x, y, z)
    Rotation,          // local rotation about z, degrees
    Alpha,             // of the canvas group on the object, else of its graphic's colour
    Color,             // of the graphic (r, g, b, a)
    Active,            // the object's own active flag (any value above 0.5 is on)
};
const char* AnimPropertyName(AnimProperty p);
// Values a key of the property carries.
int AnimPropertyWidth(AnimProperty p);

// How the value moves from a key to the next one.
enum class KeyInterpolation : uint8_t {
    Linear,
    Constant,  // holds the key's value until the next key
    Smooth,    // eases out of the key and into the next (flat at both keys)
};

struct AnimKey {
    float time = 0;
    Vec4 value;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
};

struct AnimCurve {
    std::string path;  // of the object from the animator's object ("" for itself)
    AnimProperty property = AnimProperty::LocalPosition;
    // Values the keys carry: the property's width, or 2 for a position or scale whose
    // keys leave z as it is.
    int width = 3;
    std::vector<AnimKey> keys;  // by time; never empty

    // The value at a time: the first key's before it, the last key's after it.
    Vec4 Evaluate(float time) const;
};

// A method called by name on the components of the animator's object. The handler picks
// the argument it takes (none, the text, the integer or the number).
struct AnimEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

struct AnimState {
    std::string name;
    float length = 0;  // seconds of one pass
    bool loop = false;
    float speed = 1;
    std::vector<AnimCurve> curves;
    std::vector<AnimEvent> events;  // by time; equal times keep the file's order
};

class AnimatorController final : public Asset {
public:
    std::vector<AnimState> states;
    // Played when an animator is first enabled with nothing playing ("" for none).
    std::string defaultState;

    const AnimState* FindState(std::string_view name) const;
    int StateIndex(std::string_view name) const;

    // None, with `error` filled ("<file>: state 'Open': curve 2: <problem>"), for broken input.
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view text,
                                                              std::string_view file,
                                                              std::string& error);
};

}  // namespace eng
