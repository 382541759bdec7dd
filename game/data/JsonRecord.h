#pragma once
// One set of JSON rules for every record the game stores (the save record and the records
// of other features kept in it or beside it). A record lists its fields once, in
// declaration order, and both directions walk that list:
//
//   struct TaskData {
//       int taskID = 0;
//       bool isClaimed = false;
//       template <class Self, class Visit>
//       static void Fields(Self& self, Visit& visit) {
//           visit("taskID", self.taskID);
//           visit("isClaimed", self.isClaimed);
//       }
//   };
//
// Writing: one compact object, members in field order, member name = field name; numbers
// in decimal; a text, record, list or map that is none is null; a map with integer keys
// is an object keyed by the decimal key, in the map's order; an integer pair is
// {"Item1":..,"Item2":..}. In the text only the quote, the backslash and control
// characters are escaped; other characters are written as they are (UTF-8).
//
// Reading: members are matched by name, members the record does not know are ignored, a
// missing member keeps the field's value, null sets a text, record, list or map to none.
// A value of the wrong kind (a text for a number, null for a number or a flag, a number
// past the field's range, a map key that is not a decimal integer) throws
// JsonRecord::ReadError naming the member's path, and the whole read fails. Reading goes
// straight from the text for what the writer writes, and through the library's tree for
// anything else; both give the same results.
//
// Field kinds: bool, int32_t, int64_t, std::optional<std::string>, std::pair<int, int>,
// records, DressRoleData, std::vector<E>, OrderedMap<int, V>, and std::shared_ptr of any
// of these (a shared record, list or map: none is null).
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "game/data/DressRoleData.h"
#include "game/util/OrderedMap.h"

namespace JsonRecord {

using Json = nlohmann::ordered_json;

class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where a value sits in the text; only turned into words when a read fails.
struct Path {
    const Path* parent = nullptr;
    std::string_view member;  // a member name or a map key
    long long index = -1;     // a list position when >= 0

    Path Member(std::string_view name) const { return Path{this, name, -1}; }
    Path Element(size_t i) const { return Path{this, {}, static_cast<long long>(i)}; }
    std::string Text() const;
};

[[noreturn]] void Fail(const Path& path, std::string_view expected, const Json& found);

// The writer's pieces: each appends its value's compact text, byte for byte what the JSON
// library's compact dump of the same value gives, without building the value first.
void AppendText(std::string& out, std::string_view text);
void AppendInt(std::string& out, int64_t v);
inline void AppendName(std::string& out, const char* name) {
    out += '"';
    out += name;  // field names are plain identifiers
    out += "\":";
}
[[noreturn]] void FailText(const Path& path, const std::string& message);

// Reads values straight from the text, for the common well-formed record. It takes only
// what the JSON library would read the same way; anything else (a value of the wrong kind,
// a fraction, a \u escape, a member given twice, a broken text) makes it give up, and the
// text is read through the library instead, which says what is wrong.
class Scanner {
public:
    // Nesting the scanner follows into members no record has; deeper texts go to the
    // library (which has its own bound).
    static constexpr int kJsonMaxDepthForScan = 64;

    explicit Scanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool AtEnd() {
        SkipSpace();
        return p_ == end_;
    }
    // Takes `c` (after any spaces) when it is next.
    bool Take(char c) {
        SkipSpace();
        if (p_ != end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    char Peek() {
        SkipSpace();
        return p_ != end_ ? *p_ : '\0';
    }
    // `null`, taken when it is next.
    bool TakeNull();
    bool Bool(bool& v);
    bool Int(int64_t& v);
    bool String(std::string& out);
    // Any value, checked but kept nowhere.
    bool Skip(int depth = 0);
    // The text of the next value, checked.
    bool Span(std::string_view& text);

private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Literal(const char* word, size_t n);

    const char* p_;
    const char* end_;
};

struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept Record = requires(T& t, FieldProbe& probe) {
    T::Fields(t, probe);
};

template <class T>
struct Codec;

template <>
struct Codec<bool> {
    static bool Scan(Scanner& in, bool& v) { return in.Bool(v); }
    static Json Write(bool v) { return v; }
    static void Append(std::string& out, bool v) { out += v ? "true" : "false"; }
    static void Read(const Json& j, bool& v, const Path& p) {
        if (!j.is_boolean()) Fail(p, "true or false", j);
        v = j.get<bool>();
    }
};

namespace detail {
template <class I>
I ReadInteger(const Json& j, const Path& p, std::string_view expected) {
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) Fail(p, expected, j);
        return static_cast<I>(u);
    }
    if (j.is_number_integer()) {
        auto s = j.get<int64_t>();
        if constexpr (sizeof(I) < sizeof(int64_t)) {
            if (s < std::numeric_limits<I>::min() || s > std::numeric_limits<I>::max())
                Fail(p, expected, j);
        }
        return static_cast<I>(s);
    }
    Fail(p, expected, j);
}
}  // namespace detail

template <>
struct Codec<int32_t> {
    static bool Scan(Scanner& in, int32_t& v) {
        int64_t x;
        if (!in.Int(x) || x < std::numeric_limits<int32_t>::min() ||
            x > std::numeric_limits<int32_t>::max())
            return false;
        v = static_cast<int32_t>(x);
        return true;
    }
    static Json Write(int32_t v) { return v; }
    static void Append(std::string& out, int32_t v) { AppendInt(out, v); }
    static void Read(const Json& j, int32_t& v, const Path& p) {
        v = detail::ReadInteger<int32_t>(j, p, "a 32-bit whole number");
    }
};

template <>
struct Codec<int64_t> {
    static bool Scan(Scanner& in, int64_t& v) { return in.Int(v); }
    static Json Write(int64_t v) { return v; }
    static void Append(std::string& out, int64_t v) { AppendInt(out, v); }
    static void Read(const Json& j, int64_t& v, const Path& p) {
        v = detail::ReadInteger<int64_t>(j, p, "a 64-bit whole number");
    }
};

template <>
struct Codec<std::optional<std::string>> {
    static bool Scan(Scanner& in, std::optional<std::string>& v) {
        if (in.TakeNull()) {
            v.reset();
            return true;
        }
        std::string text;
        if (!in.String(text)) return false;
        v = std::move(text);
        return true;
    }
    static Json Write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
    static void Append(std::string& out, const std::optional<std::string>& v) {
        if (v)
            AppendText(out, *v);
        else
            out += "null";
    }
    static void Read(const Json& j, std::optional<std::string>& v, const Path& p) {
        if (j.is_null())
            v.reset();
        else if (j.is_string())
            v = j.get<std::string>();
        else
            Fail(p, "a text or null", j);
    }
};

template <>
struct Codec<std::pair<int, int>> {
    static bool Scan(Scanner& in, std::pair<int, int>& v);
    static Json Write(const std::pair<int, int>& v) {
        Json j = Json::object();
        j["Item1"] = v.first;
        j["Item2"] = v.second;
        return j;
    }
    static void Append(std::string& out, const std::pair<int, int>& v) {
        out += "{\"Item1\":";
        AppendInt(out, v.first);
        out += ",\"Item2\":";
        AppendInt(out, v.second);
        out += '}';
    }
    static void Read(const Json& j, std::pair<int, int>& v, const Path& p) {
        if (!j.is_object()) Fail(p, "an object with Item1 and Item2", j);
        if (auto it = j.find("Item1"); it != j.end())
            Codec<int32_t>::Read(*it, v.first, p.Member("Item1"));
        if (auto it = j.find("Item2"); it != j.end())
            Codec<int32_t>::Read(*it, v.second, p.Member("Item2"));
    }
};

template <>
struct Codec<DressRoleData> {
    static bool Scan(Scanner& in, DressRoleData& v);
    static Json Write(const DressRoleData& v) { return Json(v); }
    static void Append(std::string& out, const DressRoleData& v);
    static void Read(const Json& j, DressRoleData& v, const Path& p);
};

template <class R>
requires Record<R>
struct Codec<R> {
    // Field names and map keys are unique, so members are appended without the object's
    // own search for an existing name (which makes large maps quadratic).
    struct Writer {
        Json& out;
        template <class F>
        void operator()(const char* name, const F& field) {
            out.template get_ref<Json::object_t&>().emplace_back(name, Codec<F>::Write(field));
        }
    };
    struct Reader {
        const Json& in;
        const Path& path;
        template <class F>
        void operator()(const char* name, F& field) {
            auto it = in.find(name);
            if (it == in.end()) return;
            Codec<F>::Read(*it, field, path.Member(name));
        }
    };
    static Json Write(const R& v) {
        Json j = Json::object();
        Writer w{j};
        R::Fields(v, w);
        return j;
    }
    struct Appender {
        std::string& out;
        bool first = true;
        template <class F>
        void operator()(const char* name, const F& field) {
            if (!first) out += ',';
            first = false;
            AppendName(out, name);
            Codec<F>::Append(out, field);
        }
    };
    static void Append(std::string& out, const R& v) {
        out += '{';
        Appender a{out};
        R::Fields(v, a);
        out += '}';
    }
    static void Read(const Json& j, R& v, const Path& p) {
        if (!j.is_object()) Fail(p, "an object or null", j);
        Reader r{j, p};
        R::Fields(v, r);
    }
    // The member named `name` scanned into its field; `found` when the record has one.
    struct Scanning {
        Scanner& in;
        std::string_view name;
        uint64_t& seen;
        bool found = false, ok = true;
        int index = 0;
        template <class F>
        void operator()(const char* field, F& value) {
            const int i = index++;
            if (found || name != field) return;
            found = true;
            // A member given twice: the library keeps the last one only.
            if (i >= 64 || (seen & (uint64_t{1} << i))) {
                ok = false;
                return;
            }
            seen |= uint64_t{1} << i;
            ok = Codec<F>::Scan(in, value);
        }
    };
    static bool Scan(Scanner& in, R& v) {
        if (!in.Take('{')) return false;
        if (in.Take('}')) return true;
        uint64_t seen = 0;
        std::string name;
        do {
            if (!in.String(name) || !in.Take(':')) return false;
            Scanning s{in, name, seen};
            R::Fields(v, s);
            if (!s.ok || (!s.found && !in.Skip())) return false;
        } while (in.Take(','));
        return in.Take('}');
    }
};

template <class E>
struct Codec<std::vector<E>> {
    static bool Scan(Scanner& in, std::vector<E>& v) {
        if (!in.Take('[')) return false;
        std::vector<E> out;
        if (!in.Take(']')) {
            do {
                if (!Codec<E>::Scan(in, out.emplace_back())) return false;
            } while (in.Take(','));
            if (!in.Take(']')) return false;
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const std::vector<E>& v) {
        Json j = Json::array();
        for (const E& e : v) j.push_back(Codec<E>::Write(e));
        return j;
    }
    static void Append(std::string& out, const std::vector<E>& v) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            Codec<E>::Append(out, v[i]);
        }
        out += ']';
    }
    static void Read(const Json& j, std::vector<E>& v, const Path& p) {
        if (!j.is_array()) Fail(p, "a list or null", j);
        std::vector<E> out;
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            Codec<E>::Read(j[i], out.emplace_back(), p.Element(i));
        v = std::move(out);
    }
};

// A map key as decimal text, as the writer makes it: an optional minus and digits.
std::optional<int32_t> ParseMapKey(std::string_view key);

template <class V>
struct Codec<OrderedMap<int, V>> {
    static bool Scan(Scanner& in, OrderedMap<int, V>& v) {
        if (!in.Take('{')) return false;
        OrderedMap<int, V> out;
        if (!in.Take('}')) {
            std::string name;
            do {
                if (!in.String(name) || !in.Take(':')) return false;
                std::optional<int32_t> key = ParseMapKey(name);
                V value{};
                if (!key || !Codec<V>::Scan(in, value)) return false;
                // As the library reads it: a repeated key keeps its first place.
                out.insert_or_assign(*key, std::move(value));
            } while (in.Take(','));
            if (!in.Take('}')) return false;
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const OrderedMap<int, V>& v) {
        Json j = Json::object();
        auto& members = j.template get_ref<Json::object_t&>();
        members.reserve(v.size());
        for (const auto& [key, value] : v)
            members.emplace_back(std::to_string(key), Codec<V>::Write(value));
        return j;
    }
    static void Append(std::string& out, const OrderedMap<int, V>& v) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : v) {
            if (!first) out += ',';
            first = false;
            out += '"';
            AppendInt(out, key);
            out += "\":";
            Codec<V>::Append(out, value);
        }
        out += '}';
    }
    static void Read(const Json& j, OrderedMap<int, V>& v, const Path& p) {
        if (!j.is_object()) Fail(p, "a map object or null", j);
        OrderedMap<int, V> out;
        out.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
            Path at = p.Member(it.key());
            std::optional<int32_t> key = ParseMapKey(it.key());
            if (!key) FailText(at, "a map key must be a decimal whole number");
            V value{};
            Codec<V>::Read(it.value(), value, at);
            out.insert_or_assign(*key, std::move(value));
        }
        v = std::move(out);
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static bool Scan(Scanner& in, std::shared_ptr<T>& v) {
        if (in.TakeNull()) {
            v.reset();
            return true;
        }
        auto made = std::make_shared<T>();
        if (!Codec<T>::Scan(in, *made)) return false;
        v = std::move(made);
        return true;
    }
    static Json Write(const std::shared_ptr<T>& v) {
        return v ? Codec<T>::Write(*v) : Json(nullptr);
    }
    static void Append(std::string& out, const std::shared_ptr<T>& v) {
        if (v)
            Codec<T>::Append(out, *v);
        else
            out += "null";
    }
    // A value read into a shared field is a new object, so nothing else that held the
    // old one sees the read.
    static void Read(const Json& j, std::shared_ptr<T>& v, const Path& p) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        auto made = std::make_shared<T>();
        Codec<T>::Read(j, *made, p);
        v = std::move(made);
    }
};

// The compact text of a value, or of a record, written straight from its fields.
template <class T>
std::string Write(const T& value) {
    std::string out;
    out.reserve(4096);
    Codec<T>::Append(out, value);
    return out;
}

// Parses the text and reads it into `value`, which holds the new values on entry. False,
// with the reason in `error`, when the text is not JSON or a member has the wrong kind;
// `value` may then be half read, so read into a scratch value.
template <class T>
bool ReadWithLibrary(std::string_view text, T& value, std::string* error);

template <class T>
bool Read(std::string_view text, T& value, std::string* error) {
    if (eng::JsonDepthWithin(text)) {
        // Straight from the text when it is what the writer writes; should the scan give
        // up half way, the library's read sets every member the text has again.
        Scanner in(text);
        try {
            if (Codec<T>::Scan(in, value) && in.AtEnd()) return true;
        } catch (const std::exception&) {
        }
    }
    return ReadWithLibrary(text, value, error);
}

// The same through the JSON library's tree alone.
template <class T>
bool ReadWithLibrary(std::string_view text, T& value, std::string* error) {
    try {
        std::string why;
        std::optional<Json> j = eng::ParseJson<Json>(text, &why);
        if (!j) {
            if (error) *error = why;
            return false;
        }
        Codec<T>::Read(*j, value, Path{});
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace JsonRecord
