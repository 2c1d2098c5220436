#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// The full name of a type with namespaces joined by dots ("Game.GameManager").
std::string DottedTypeName(const std::type_info& type);

template <class T>
const std::string& DottedTypeName() {
    static const std::string name = DottedTypeName(typeid(T));
    return name;
}

}  // namespace Engine
