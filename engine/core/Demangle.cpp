/*
 * Turns a type_index into readable C++ text, falling back to the raw type name when demangling
 * fails.
 */
#include "engine/core/Demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace eng {

std::string DemangledName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer has to release it with
    // std::free.
    std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && text ? std::string(text.get()) : std::string(type.name());
    // A file-local class is still known by its own name.
    constexpr std::string_view kUnnamed = "(anonymous namespace)::";
    for (size_t at = name.find(kUnnamed); at != std::string::npos; at = name.find(kUnnamed, at))
        name.erase(at, kUnnamed.size());
    return name;
}

}  // namespace eng
