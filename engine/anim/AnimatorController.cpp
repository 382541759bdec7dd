/*
 * Turns a controller's JSON text into a set of named states and works out curve values at a given
 * time. FromJson drives one Reader from the top down: states, then their curves and events, then
 * keys and values. A step that meets a problem records it and returns false, which stops the walk,
 * and the caller gets a null controller with that message. The order and limits checked while
 * reading are what Evaluate later relies on when it searches for the keys around a time and blends
 * them.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

#include "engine/assets/AssetKinds.h"

namespace eng {
namespace {

using nlohmann::json;

// Ties a property's JSON name to its enum value and to the number of values a full key carries.
// Value() accepts one value fewer for widths 3 and 4, so the width is the upper bound there and
// not an exact count.
struct PropertyName {
    const char* name;
    AnimProperty property;
    int width;
};
// The table behind name lookup, the list of names in error messages, and both AnimProperty
// functions at the end. A property left out of it cannot be read from a file and reports "?" as
// its name and 1 as its width.
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::Position, 3},
    {"localPosition", AnimProperty::LocalPosition, 3},
    {"anchoredPosition", AnimProperty::AnchoredPosition, 2},
    {"scale", AnimProperty::Scale, 3},
    {"rotation", AnimProperty::Rotation, 1},
    {"alpha", AnimProperty::Alpha, 1},
    {"color", AnimProperty::Color, 4},
    {"active", AnimProperty::Active, 1},
};

// The words carry their article so that they fit straight into "expected a number, got a string".
// Numbers are what remains once the other kinds are ruled out.
const char* Kind(const json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "a number";
}

// Reads one file's document piece by piece into the structs it is handed. The methods that return
// bool give false only after Fail has stored a message, so callers just pass the false upwards.
class Reader {
public:
    explicit Reader(std::string_view file) : file_(file) {}
    std::string error;

    // Gives back false every time, so a check can end in "return Fail(...)" or "ok || Fail(...)".
    // Only the first message is kept; an empty `where` drops the middle part, as in "door.json:
    // not valid JSON: ...".
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    // An absent optional key counts as success and leaves `out` as it was, so the caller's default
    // stands. A key that is present must be a number even when it is optional.
    bool Number(const json& obj, const char* key, float& out, const std::string& where,
                bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) return !required || Fail(where, std::string("needs \"") + key + "\"");
        if (!it->is_number())
            return Fail(where, std::string("\"") + key + "\": expected a number, got " + Kind(*it));
        std::optional<float> f = JsonFloat(*it);
        if (!f) return Fail(where, std::string("\"") + key + "\": out of range");
        out = *f;
        return true;
    }

    // Refuses names outside the list, so a misspelt "lop" stops the load instead of leaving the
    // state silently without its loop.
    bool Keys(const json& obj, std::initializer_list<const char*> allowed,
              const std::string& where) {
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (std::none_of(allowed.begin(), allowed.end(),
                             [&](const char* a) { return it.key() == a; }))
                return Fail(where, "unknown key '" + it.key() + "'");
        return true;
    }

    // Reads one key's value into four floats and checks their count against the property. The
    // first key also fixes the curve's width, recognised by `curve.keys` being empty, so the
    // caller must append a key only after this has returned.
    bool Value(const json& v, const PropertyName& p, AnimCurve& curve, Vec4& out,
               const std::string& where) {
        // The fourth float starts at 1 so that a colour given with three values is opaque. Other
        // slots that the file does not fill stay 0.
        float f[4] = {0, 0, 0, 1};
        int n = 0;
        if (p.property == AnimProperty::Active && v.is_boolean()) {
            f[0] = v.get<bool>() ? 1.0f : 0.0f;
            n = 1;
        } else if (p.property == AnimProperty::Color && v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            // Seven characters are '#' and three pairs, nine add the alpha pair. Checking each
            // digit first matters because strtoul would quietly stop at a bad one. The cast is
            // needed since isxdigit is undefined for negative chars.
            bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                      std::all_of(s.begin() + 1, s.end(), [](char c) {
                          return std::isxdigit(static_cast<unsigned char>(c));
                      });
            if (!ok) return Fail(where, "expected a colour \"#RRGGBB(AA)\", got '" + s + "'");
            // i walks the digit pairs and k the channels: "#FF8000" gives 255/255 = 1, 128/255 =
            // about 0.5 and 0, and f[3] keeps its 1.
            for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k)
                f[k] =
                    static_cast<float>(std::strtoul(s.substr(i, 2).c_str(), nullptr, 16)) / 255.0f;
            n = 4;
        } else if (v.is_number()) {
            std::optional<float> x = JsonFloat(v);
            if (!x) return Fail(where, "a value out of range");
            f[0] = *x;
            n = 1;
        } else if (v.is_array()) {
            n = static_cast<int>(v.size());
            // Must come before the loop, because f has room for four values.
            if (n > 4) return Fail(where, "too many values");
            for (int i = 0; i < n; ++i) {
                if (!v[static_cast<size_t>(i)].is_number())
                    return Fail(where, "expected numbers in the value");
                std::optional<float> x = JsonFloat(v[static_cast<size_t>(i)]);
                if (!x) return Fail(where, "a value out of range");
                f[i] = *x;
            }
        } else {
            return Fail(where, std::string("expected a value, got ") + Kind(v));
        }
        // Position and scale may leave out z and colours may leave out alpha; the other properties
        // need their exact count.
        bool fits = p.width == 1   ? n == 1
                    : p.width == 2 ? n == 2
                    : p.width == 3 ? (n == 2 || n == 3)
                                   : (n == 3 || n == 4);
        if (!fits)
            return Fail(where, std::string("\"") + p.name + "\" takes " + std::to_string(p.width) +
                                   " value" + (p.width > 1 ? "s" : "") + ", got " +
                                   std::to_string(n));
        // A colour counts as four values even when alpha was left out, so one curve may mix
        // "#RRGGBB" and "#RRGGBBAA" keys. For a position, a two-value key after a three-value one
        // is an error.
        int width = p.property == AnimProperty::Color ? 4 : n;
        if (curve.keys.empty())
            curve.width = width;
        else if (curve.width != width)
            return Fail(where, "every key of a curve has the same number of values");
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }

    // Fills a fresh curve. On success it has at least one key and its keys are in time order,
    // which State and Evaluate depend on.
    bool Curve(const json& c, AnimCurve& curve, const std::string& where) {
        if (!c.is_object()) return Fail(where, std::string("expected an object, got ") + Kind(c));
        if (!Keys(c, {"path", "property", "keys"}, where)) return false;
        if (auto it = c.find("path"); it != c.end()) {
            if (!it->is_string()) return Fail(where, "\"path\": expected a string");
            curve.path = it->get<std::string>();
        }
        auto prop = c.find("property");
        if (prop == c.end() || !prop->is_string()) return Fail(where, "needs a \"property\" name");
        const PropertyName* p = nullptr;
        for (const auto& k : kProperties)
            if (prop->get_ref<const std::string&>() == k.name) p = &k;
        if (!p) {
            std::string names;
            for (const auto& k : kProperties)
                names += std::string(names.empty() ? "" : ", ") + k.name;
            return Fail(where, "unknown property '" + prop->get<std::string>() + "' (one of " +
                                   names + ")");
        }
        curve.property = p->property;
        // A starting value only: the first key's Value() call replaces it, for example with 2 when
        // a position key is [10, 20].
        curve.width = p->width;
        auto keys = c.find("keys");
        if (keys == c.end() || !keys->is_array() || keys->empty())
            return Fail(where, "needs \"keys\": an array of at least one key");
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            std::string at = where + ": key " + std::to_string(i + 1);
            if (!k.is_object()) return Fail(at, std::string("expected an object, got ") + Kind(k));
            if (!Keys(k, {"time", "value", "interpolation"}, at)) return false;
            AnimKey key;
            if (!Number(k, "time", key.time, at, true)) return false;
            if (key.time < 0) return Fail(at, "a time below 0");
            // Equal times are allowed and make a jump. With keys at 0, 1, 1 and 2, times just
            // below 1 approach the second key, while time 1 itself already gives the third.
            if (!curve.keys.empty() && key.time < curve.keys.back().time)
                return Fail(at, "keys go by time");
            auto v = k.find("value");
            if (v == k.end()) return Fail(at, "needs a \"value\"");
            if (!Value(*v, *p, curve, key.value, at)) return false;
            if (auto in = k.find("interpolation"); in != k.end()) {
                // A value that is not a string becomes an empty one here and so ends in the same
                // error as an unknown word.
                std::string s = in->is_string() ? in->get<std::string>() : "";
                if (s == "linear")
                    key.interpolation = KeyInterpolation::Linear;
                else if (s == "constant")
                    key.interpolation = KeyInterpolation::Constant;
                else if (s == "smooth")
                    key.interpolation = KeyInterpolation::Smooth;
                else
                    return Fail(at, "\"interpolation\": one of linear, constant, smooth");
            }
            // Overrides whatever the file asked for. A blend from 0 to 1 would pass the 0.5
            // threshold midway and switch the object before its key is reached.
            if (curve.property == AnimProperty::Active)
                key.interpolation = KeyInterpolation::Constant;
            curve.keys.push_back(key);
        }
        return true;
    }

    // Needs a time and a function name. The three parameters are optional and keep the defaults of
    // AnimEvent when absent.
    bool Event(const json& e, AnimEvent& ev, const std::string& where) {
        if (!e.is_object()) return Fail(where, std::string("expected an object, got ") + Kind(e));
        if (!Keys(e, {"time", "function", "string", "int", "float"}, where)) return false;
        if (!Number(e, "time", ev.time, where, true)) return false;
        if (ev.time < 0) return Fail(where, "a time below 0");
        auto fn = e.find("function");
        if (fn == e.end() || !fn->is_string() || fn->get_ref<const std::string&>().empty())
            return Fail(where, "needs a \"function\" name");
        ev.function = fn->get<std::string>();
        if (auto s = e.find("string"); s != e.end()) {
            if (!s->is_string()) return Fail(where, "\"string\": expected a string");
            ev.stringParameter = s->get<std::string>();
        }
        if (auto i = e.find("int"); i != e.end()) {
            std::optional<int32_t> n = JsonInt(*i);
            if (!n) return Fail(where, "\"int\": expected a 32-bit integer");
            ev.intParameter = *n;
        }
        return Number(e, "float", ev.floatParameter, where, false);
    }

    // Reads a state and settles its length. Until the name is known, errors use the position given
    // by the caller ("state 3"); after that they use the name.
    bool State(const json& s, AnimState& st, const std::string& where) {
        if (!s.is_object()) return Fail(where, std::string("expected an object, got ") + Kind(s));
        auto name = s.find("name");
        if (name == s.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return Fail(where, "needs a \"name\"");
        st.name = name->get<std::string>();
        std::string at = "state '" + st.name + "'";
        if (!Keys(s, {"name", "length", "loop", "speed", "curves", "events"}, at)) return false;
        // Below 0 means that the length is to be taken from the last key or event.
        float length = -1;
        if (!Number(s, "length", length, at, false)) return false;
        if (auto l = s.find("loop"); l != s.end()) {
            if (!l->is_boolean()) return Fail(at, "\"loop\": expected a boolean");
            st.loop = l->get<bool>();
        }
        if (!Number(s, "speed", st.speed, at, false)) return false;
        if (st.speed < 0) return Fail(at, "\"speed\" below 0");
        float last = 0;
        if (auto cs = s.find("curves"); cs != s.end()) {
            if (!cs->is_array()) return Fail(at, "\"curves\": expected an array");
            for (size_t i = 0; i < cs->size(); ++i) {
                AnimCurve c;
                if (!Curve((*cs)[i], c, at + ": curve " + std::to_string(i + 1))) return false;
                // back() is the curve's latest key, since Curve refuses an empty list and times
                // that go down.
                last = std::max(last, c.keys.back().time);
                st.curves.push_back(std::move(c));
            }
        }
        if (auto es = s.find("events"); es != s.end()) {
            if (!es->is_array()) return Fail(at, "\"events\": expected an array");
            for (size_t i = 0; i < es->size(); ++i) {
                AnimEvent e;
                if (!Event((*es)[i], e, at + ": event " + std::to_string(i + 1))) return false;
                last = std::max(last, e.time);
                st.events.push_back(std::move(e));
            }
            // Unlike keys, events may stand in any order in the file. Times 0.5, 0.2, 0.2 become
            // 0.2, 0.2, 0.5, with the two equal ones still in the order written.
            std::stable_sort(
                st.events.begin(), st.events.end(),
                [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        }
        // With curves that end at 1.0 and an event at 1.5, a state without a length gets 1.5. A
        // given length must reach every event, one exactly at the end included; keys beyond it are
        // accepted.
        if (length < 0) {
            st.length = last;
        } else {
            st.length = length;
            for (const auto& e : st.events)
                if (e.time > length)
                    return Fail(at, "event '" + e.function + "' lies after the length");
        }
        // Tested on the settled length, so a looping state whose keys and events all lie at time 0
        // is refused too. A pass of no duration gives nothing to wrap the time by.
        if (st.loop && st.length <= 0) return Fail(at, "a looping state needs a length above 0");
        return true;
    }

private:
    std::string file_;
};

// Maps the fraction t of a segment, 0 to 1, to the weight of its second key. Constant stays at 0,
// so the first key's value holds; Smooth turns 0.25 into 0.0625 * 2.5 = 0.156 and has zero slope
// at both ends.
float Shape(KeyInterpolation in, float t) {
    switch (in) {
        case KeyInterpolation::Constant:
            return 0;
        case KeyInterpolation::Smooth:
            return t * t * (3 - 2 * t);
        case KeyInterpolation::Linear:
            break;
    }
    return t;
}

}  // namespace

const char* AnimPropertyName(AnimProperty p) {
    for (const auto& k : kProperties)
        if (k.property == p) return k.name;
    return "?";
}

int AnimPropertyWidth(AnimProperty p) {
    for (const auto& k : kProperties)
        if (k.property == p) return k.width;
    return 1;
}

// Blends the two keys around the time. Linear keys of 0 at time 0 and 10 at time 2 give 2.5 at
// time 0.5. All four components are blended whatever the curve's width, so a reader of the result
// has to respect `width`.
Vec4 AnimCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    // These two returns also protect the search below: with the time strictly between the first
    // and last key, `next` is neither begin() nor end(), so both it and the key before it exist.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after the time; the segment starts at the one before it.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    float span = b.time - a.time;
    // The earlier key's interpolation shapes the segment, so that of the last key has no effect.
    // The test on span keeps the division away from zero.
    float t = span > 0 ? Shape(a.interpolation, (time - a.time) / span) : 1;
    return {Lerp(a.value.x, b.value.x, t), Lerp(a.value.y, b.value.y, t),
            Lerp(a.value.z, b.value.z, t), Lerp(a.value.w, b.value.w, t)};
}

// The pointer leads into `states`, so it lasts only while the controller lives and that vector is
// left unchanged.
const AnimState* AnimatorController::FindState(std::string_view name) const {
    int i = StateIndex(name);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

// Compares names exactly, in file order, and gives -1 when none matches. FromJson also uses it on
// the half-filled list to find repeated names.
int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Builds the controller step by step and returns it only when every check has passed. `error` is
// written only on failure, so a caller should judge by the returned pointer.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text,
                                                                       std::string_view file,
                                                                       std::string& error) {
    Reader r(file);
    std::string why;
    std::optional<json> parsed = ParseJson<json>(text, &why);
    if (!parsed) {
        r.Fail("", "not valid JSON: " + why);
        error = r.error;
        return nullptr;
    }
    const json& doc = *parsed;
    try {
        auto out = std::make_shared<AnimatorController>();
        out->name = AssetObjectName(file);
        bool ok = doc.is_object() || r.Fail("", "expected an object at the top");
        ok = ok && r.Keys(doc, {"states", "defaultState"}, "");
        if (ok) {
            auto states = doc.find("states");
            if (states == doc.end() || !states->is_array())
                ok = r.Fail("", "needs \"states\": an array");
            // `ok` has to be tested first: when "states" is missing, the iterator is end() and
            // must not be followed.
            for (size_t i = 0; ok && i < states->size(); ++i) {
                AnimState st;
                ok = r.State((*states)[i], st, "state " + std::to_string(i + 1));
                // The state is looked up before it is added, otherwise it would find itself.
                if (ok && out->StateIndex(st.name) >= 0)
                    ok = r.Fail("state '" + st.name + "'", "a second state of this name");
                if (ok) out->states.push_back(std::move(st));
            }
        }
        if (ok) {
            // Comes after all the states are read, so the default may name one anywhere in the
            // list.
            if (auto d = doc.find("defaultState"); d != doc.end()) {
                if (!d->is_string())
                    ok = r.Fail("", "\"defaultState\": expected a string");
                else if (out->StateIndex(d->get_ref<const std::string&>()) < 0)
                    ok = r.Fail("", "\"defaultState\": no state '" + d->get<std::string>() + "'");
                else
                    out->defaultState = d->get<std::string>();
            }
        }
        if (!ok) {
            error = r.error;
            return nullptr;
        }
        return out;
    } catch (const std::exception& e) {
        // A value the readers did not expect; the file is refused, never the process.
        r.Fail("", JsonErrorText(e));
        error = r.error;
        return nullptr;
    }
}

}  // namespace eng
