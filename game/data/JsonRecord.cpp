/*
 * Reads and writes record values as JSON text without building a tree, and words the errors of the
 * tree reader. A Scanner moves one cursor forward through the text, and a false from it means
 * giving up, not that the text is bad: the caller then reads the whole text again through the
 * library. For that reason the cursor and half-filled outputs are not restored on failure. Writing
 * only appends to one string, and the pair and outfit codecs are put together from these same
 * pieces.
 */
#include "game/data/JsonRecord.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "engine/unicode/Unicode.h"

namespace JsonRecord {

// The parent links run from the value up to the root, so they are collected first and printed in
// reverse. Member "tasks", element 2, member "taskID" gives "tasks[2].taskID". The root has no
// name and no index and adds nothing. The parents are plain pointers, so the text must be made
// while the enclosing reads still hold their paths.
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
    // Only a single value is quoted; an object or array is named by its type alone. The replace
    // handler keeps broken UTF-8 from making dump throw its own error in place of the ReadError.
    if (found.is_primitive() && !found.is_null()) {
        std::string value = found.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (value.size() > 40) {
            // 37 bytes and the three dots make 40. If a three-byte character starts at byte 36,
            // byte 37 is a continuation byte and the cut moves back to 36.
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
    // A number past 32 bits sets ec, and trailing characters leave ptr short of the end; both give
    // none. Leading zeros are accepted, so "007" and "7" are the same key.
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
        // The loop has no step of its own for longer characters and relies on the decoder moving i
        // past each one.
        if (!eng::unicode::DecodeUtf8(s, i, cp)) return false;
    }
    return true;
}

}  // namespace

void AppendInt(std::string& out, int64_t v) {
    // The longest value, the 64-bit minimum, takes 20 characters, so the conversion cannot run out
    // of room and ec needs no test.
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
        // Unsigned, because a signed char would make every byte from 0x80 up negative and send it
        // into the control-character branch.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Writes the plain bytes before the escape, then starts the next run after it. For a"b
        // this appends a, then the escaped quote, and leaves b for the next run.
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

bool Scanner::Literal(const char* word, size_t n) {
    SkipSpace();
    // The length is tested first so that memcmp stays inside the text. What follows the word is
    // not looked at: "nullx" passes here and fails when the caller looks for a comma, a bracket or
    // the end.
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    return true;
}

// When this is false the value is still in place, so a caller can go on to try another kind.
bool Scanner::TakeNull() {
    return Peek() == 'n' && Literal("null", 4);
}

bool Scanner::Bool(bool& v) {
    char c = Peek();
    if (c == 't' && Literal("true", 4)) {
        v = true;
        return true;
    }
    if (c == 'f' && Literal("false", 5)) {
        v = false;
        return true;
    }
    return false;
}

bool Scanner::Int(int64_t& v) {
    SkipSpace();
    bool negative = p_ != end_ && *p_ == '-';
    // Works on a copy of the cursor, which moves only once the whole number is accepted.
    const char* q = p_ + (negative ? 1 : 0);
    if (q == end_ || *q < '0' || *q > '9') return false;
    uint64_t u = 0;
    const char* first = q;
    for (; q != end_ && *q >= '0' && *q <= '9'; ++q) {
        // Nineteen digits are at most 9999999999999999999, which fits 64 unsigned bits, so u
        // cannot wrap before the signed limit is tested below.
        if (q - first >= 19) return false;  // past what 64 bits hold: the library decides
        u = u * 10 + static_cast<uint64_t>(*q - '0');
    }
    if (*first == '0' && q - first > 1) return false;  // a leading zero is no JSON
    // A fraction or an exponent makes a floating-point number, which no field takes.
    if (q != end_ && (*q == '.' || *q == 'e' || *q == 'E')) return false;
    // The 64-bit minimum is refused here too, as its digits are one above the maximum; the library
    // reads that one.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    v = negative ? -static_cast<int64_t>(u) : static_cast<int64_t>(u);
    p_ = q;
    return true;
}

bool Scanner::String(std::string& out) {
    if (!Take('"')) return false;
    out.clear();
    // Plain bytes from run up to the cursor are copied in one piece when an escape or the closing
    // quote is reached.
    const char* run = p_;
    while (p_ != end_) {
        auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            out.append(run, p_);
            ++p_;
            return true;
        }
        // A raw control character is not allowed inside a JSON string; it has to be escaped.
        if (c < 0x20) return false;
        if (c == '\\') {
            out.append(run, p_);
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    // One code unit outside the surrogates; pairs are left to the library.
                    unsigned cp = 0;
                    for (int i = 1; i <= 4; ++i) {
                        // The cursor stands on the u, so the digits are at offsets 1 to 4. An
                        // offset past the end reads as a zero byte, which is no hex digit and
                        // gives up.
                        char h = end_ - p_ > i ? p_[i] : '\0';
                        unsigned d = h >= '0' && h <= '9'   ? unsigned(h - '0')
                                     : h >= 'a' && h <= 'f' ? unsigned(h - 'a' + 10)
                                     : h >= 'A' && h <= 'F' ? unsigned(h - 'A' + 10)
                                                            : 16u;
                        if (d == 16) return false;
                        cp = cp * 16 + d;
                    }
                    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
                    if (cp < 0x80) {
                        out += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        out += static_cast<char>(0xC0 | (cp >> 6));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (cp >> 12));
                        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    // Stops on the last hex digit; the shared step after the switch moves past it,
                    // as it does for one-letter escapes.
                    p_ += 4;
                    break;
                }
                default:
                    return false;
            }
            run = ++p_;
            continue;
        }
        if (c < 0x80) {
            ++p_;
            continue;
        }
        // Well-formed UTF-8 only (RFC 3629), as the library checks it.
        auto at = [&](ptrdiff_t i) {
            // Past the end this gives 0, which is no continuation byte, so a sequence cut short is
            // refused without reading beyond the text.
            return end_ - p_ > i ? static_cast<unsigned char>(p_[i]) : 0u;
        };
        auto cont = [&](ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            unsigned b = at(i);
            return b >= lo && b <= hi;
        };
        // n stays 0 for a lead byte no branch takes, such as C0, F5 or a lone continuation byte.
        // The narrower second-byte ranges shut out overlong forms (after E0 and F0), surrogates
        // (after ED) and values above U+10FFFF (after F4).
        int n = 0;
        if (c >= 0xC2 && c <= 0xDF)
            n = cont(1) ? 2 : 0;
        else if (c == 0xE0)
            n = cont(1, 0xA0) && cont(2) ? 3 : 0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            n = cont(1) && cont(2) ? 3 : 0;
        else if (c == 0xED)
            n = cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        else if (c == 0xF0)
            n = cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        else if (c >= 0xF1 && c <= 0xF3)
            n = cont(1) && cont(2) && cont(3) ? 4 : 0;
        else if (c == 0xF4)
            n = cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        if (n == 0) return false;
        p_ += n;
    }
    // The text ended before the closing quote.
    return false;
}

bool Scanner::Skip(int depth) {
    // Each nested object or array is one more call, so this also bounds the stack used.
    if (depth > kJsonMaxDepthForScan) return false;
    char c = Peek();
    if (c == '{') {
        ++p_;
        if (Take('}')) return true;
        std::string name;
        do {
            // Names go through String like any text, so a broken name inside an ignored member
            // still gives up.
            if (!String(name) || !Take(':') || !Skip(depth + 1)) return false;
        } while (Take(','));
        return Take('}');
    }
    if (c == '[') {
        ++p_;
        if (Take(']')) return true;
        do {
            if (!Skip(depth + 1)) return false;
        } while (Take(','));
        return Take(']');
    }
    if (c == '"') {
        std::string text;
        return String(text);
    }
    if (c == 't' || c == 'f') {
        bool b;
        return Bool(b);
    }
    if (c == 'n') return TakeNull();
    // Anything else must be a whole number. An ignored member holding 1.5 therefore sends the
    // whole text to the library.
    int64_t i;
    return Int(i);
}

bool Scanner::Span(std::string_view& text) {
    // Spaces are skipped first so that the view starts at the value itself. The view points into
    // the scanned text and is valid only as long as that is.
    SkipSpace();
    const char* first = p_;
    if (!Skip()) return false;
    text = std::string_view(first, static_cast<size_t>(p_ - first));
    return true;
}

bool Codec<std::pair<int, int>>::Scan(Scanner& in, std::pair<int, int>& v) {
    if (!in.Take('{')) return false;
    // An empty object is accepted and leaves both numbers as they were; so does leaving out one of
    // them.
    if (in.Take('}')) return true;
    std::string name;
    bool seen[2] = {false, false};
    do {
        if (!in.String(name) || !in.Take(':')) return false;
        int which = name == "Item1" ? 0 : (name == "Item2" ? 1 : -1);
        if (which < 0) {
            if (!in.Skip()) return false;
            // In a do-while, continue goes to the condition, so the comma after the ignored member
            // is still taken.
            continue;
        }
        if (seen[which]) return false;
        seen[which] = true;
        if (!Codec<int32_t>::Scan(in, which == 0 ? v.first : v.second)) return false;
    } while (in.Take(','));
    return in.Take('}');
}

// The outfit as its own reader (DressRoleData.h) takes it, members in the text's order.
bool Codec<DressRoleData>::Scan(Scanner& in, DressRoleData& v) {
    if (!in.Take('{')) return false;
    if (in.Take('}')) return true;
    std::string name, key;
    bool seen[3] = {false, false, false};
    do {
        if (!in.String(name) || !in.Take(':')) return false;
        int which = name == "hairColorID"     ? 0
                    : name == "dressDataList" ? 1
                    : name == "dressData"     ? 2
                                              : -1;
        if (which < 0) {
            if (!in.Skip()) return false;
            continue;
        }
        if (seen[which]) return false;
        seen[which] = true;
        if (which == 0) {
            if (!Codec<std::optional<std::string>>::Scan(in, v.hairColorID)) return false;
        } else if (in.TakeNull()) {
            // A null list or map leaves the field unchanged, as from_json does.
            continue;
        } else if (which == 1) {
            // The writer's list is empty; pairs in it are left to the library's reader.
            if (!in.Take('[') || !in.Take(']')) return false;
        } else {
            if (!in.Take('{')) return false;
            // Fetched before the test for an empty object, so that {} also builds the map, as in
            // from_json.
            auto& map = v.dressData();
            if (in.Take('}')) continue;
            do {
                int64_t item;
                if (!in.String(key) || !in.Take(':') || !in.Int(item)) return false;
                // Uses the same key rule as from_json, not ParseMapKey, so both ways of reading
                // accept the same slots.
                std::optional<int> slot = dress_role_json::SlotKey(key);
                if (!slot || item < std::numeric_limits<int>::min() ||
                    item > std::numeric_limits<int>::max())
                    return false;
                map.insert_or_assign(*slot, static_cast<int>(item));
            } while (in.Take(','));
            if (!in.Take('}')) return false;
        }
    } while (in.Take(','));
    return in.Take('}');
}

// Keeps the member order of to_json. No hair colour, no pairs and item 12 in slot 1 give
// {"hairColorID":null,"dressDataList":[],"dressData":{"1":12}}.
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
    // Reading the map builds it if need be, so pairs still waiting in dressDataList are written in
    // both members.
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
        // from_json and the library throw errors that do not say where the outfit sits. They are
        // turned into a ReadError that starts with the outfit's path; v may be partly filled by
        // then.
        from_json(j, v);
    } catch (const std::exception& e) {
        FailText(p, e.what());
    }
}

}  // namespace JsonRecord
