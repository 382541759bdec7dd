#include "game/data/JsonRecord.h"

#include <charconv>

namespace JsonRecord {

std::string Path::Text() const {
    std::vector<const Path*> chain;
    for (const Path* p = this; p; p = p->parent) chain.push_back(p);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Path* p = *it;
        if (p->index >= 0) {
            out += "[" + std::to_string(p->index) + "]";
        } else if (!p->member.empty()) {
            if (!out.empty()) out += '.';
            out += p->member;
        }
    }
    return out.empty() ? std::string("(the record)") : out;
}

void Fail(const Path& path, std::string_view expected, const Json& found) {
    std::string what = found.type_name();
    if (found.is_primitive() && !found.is_null()) {
        std::string value = found.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (value.size() > 40) {
            size_t cut = 37;  // not inside a UTF-8 sequence
            while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
            value = value.substr(0, cut) + "...";
        }
        what += " " + value;
    }
    throw ReadError(path.Text() + ": expected " + std::string(expected) + ", found " + what);
}

void FailText(const Path& path, const std::string& message) {
    throw ReadError(path.Text() + ": " + message);
}

std::optional<int32_t> ParseMapKey(std::string_view key) {
    if (key.empty()) return std::nullopt;
    const char* first = key.data();
    const char* last = key.data() + key.size();
    // from_chars takes a minus but no plus and no spaces, which is the writer's form.
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

void Codec<DressRoleData>::Read(const Json& j, DressRoleData& v, const Path& p) {
    if (!j.is_object()) Fail(p, "an outfit object or null", j);
    try {
        from_json(j, v);
    } catch (const std::exception& e) {
        FailText(p, e.what());
    }
}

}  // namespace JsonRecord
