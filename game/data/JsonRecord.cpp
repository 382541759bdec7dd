#include "game/data/JsonRecord.h"

#include <charconv>

#include "engine/unicode/Unicode.h"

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

namespace {

// Whether the text is whole UTF-8 (what the library copies as it is).
bool ValidUtf8(std::string_view s) {
    char32_t cp;
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        if (!eng::unicode::DecodeUtf8(s, i, cp)) return false;
    }
    return true;
}

}  // namespace

void AppendInt(std::string& out, int64_t v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void AppendText(std::string& out, std::string_view text) {
    if (!ValidUtf8(text)) {
        // Broken bytes: the library's own replacement, so the text stays what it was.
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the bytes copied as they are
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

void Codec<DressRoleData>::Append(std::string& out, const DressRoleData& v) {
    out += "{\"hairColorID\":";
    Codec<std::optional<std::string>>::Append(out, v.hairColorID);
    out += ",\"dressDataList\":[";
    for (size_t i = 0; i < v.dressDataList.size(); ++i) {
        if (i) out += ',';
        out += "{\"k\":";
        AppendInt(out, v.dressDataList[i].k);
        out += ",\"v\":";
        AppendInt(out, v.dressDataList[i].v);
        out += '}';
    }
    out += "],\"dressData\":{";
    bool first = true;
    for (const auto& [slot, item] : v.dressData()) {
        if (!first) out += ',';
        first = false;
        out += '"';
        AppendInt(out, slot);
        out += "\":";
        AppendInt(out, item);
    }
    out += "}}";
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
