#pragma once
// The readable C++ name of a type for messages and object names: "int",
// "eng::Vec2", "std::vector<int, std::allocator<int> >". Unnamed namespaces leave no trace
// ("(anonymous namespace)::Local" reads "Local").
#include <string>
#include <typeindex>

namespace eng {

std::string DemangledName(std::type_index type);

}  // namespace eng
