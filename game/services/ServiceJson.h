#pragma once
// The JSON text the outside services are sent: compact, members in the order they were
// added, and every character outside printable ASCII escaped. Quote, backslash,
// backspace, form feed, line feed, carriage return and tab take their two-character
// escapes; everything else outside 32..126 becomes \uXXXX (upper-case hex, UTF-16
// units). The event server signs exactly this text, so it must not change.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Event and property parameters: a JSON object in insertion order.
using EventParams = nlohmann::ordered_json;

namespace ServiceJson {

std::string Write(const nlohmann::ordered_json& value);
// One string literal with its quotes.
std::string Quote(std::string_view utf8);

}  // namespace ServiceJson
