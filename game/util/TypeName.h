#pragma once
// Readable C++ type names for messages and object names: "int", "SDKInitSuccessType",
// "const std::string&". Namespaces stay in the name ("eng::Vec2"); unnamed ones do not.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Demangle.h"

template <class T>
std::string TypeName() {
    if constexpr (std::is_lvalue_reference_v<T>)
        return TypeName<std::remove_reference_t<T>>() + "&";
    else if constexpr (std::is_rvalue_reference_v<T>)
        return TypeName<std::remove_reference_t<T>>() + "&&";
    else if constexpr (std::is_const_v<T>)
        return "const " + TypeName<std::remove_const_t<T>>();
    else if constexpr (std::is_same_v<T, std::string>)
        return "std::string";
    else
        return eng::DemangledName(typeid(T));
}
