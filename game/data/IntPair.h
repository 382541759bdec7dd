#pragma once
#include <stdexcept>

// One entry of an outfit's pair list: slot `k` wears item `v`.
struct IntPair {
    int k = 0;
    int v = 0;
    bool operator==(const IntPair&) const = default;
};

template <class BasicJson>
void to_json(BasicJson& j, const IntPair& p) {
    j = BasicJson::object();
    j["k"] = p.k;
    j["v"] = p.v;
}

// Members other than "k" and "v" are ignored; a missing one keeps its value.
template <class BasicJson>
void from_json(const BasicJson& j, IntPair& p) {
    if (!j.is_object()) throw std::invalid_argument("IntPair: not a JSON object");
    if (auto it = j.find("k"); it != j.end()) p.k = it->template get<int>();
    if (auto it = j.find("v"); it != j.end()) p.v = it->template get<int>();
}
