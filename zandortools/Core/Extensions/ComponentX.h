#pragma once

#include <concepts>
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace ZandorTools::Core::Extensions {

// Value copies between components of the same class. Stateless.
//
// C++ has no run-time reflection, so a class opts in to being copied by declaring
//     void CopyFieldsFrom(const T& other);   // or: bool CopyFieldsFrom(const T& other);
// that copies its own fields and writable properties from `other` (engine objects themselves,
// with their identity and owner, are not copyable). A bool result of false reports that some
// value could not be copied; it is logged as "GetCopyOf error" and the copy counts as done.
// A class without CopyFieldsFrom is left as it is.
class ComponentX {
public:
    ComponentX() = delete;

    static constexpr std::string_view CopyError = "GetCopyOf error";

    // When comp and other are exactly the same class (typeid of the objects): copies other's
    // values into comp through T::CopyFieldsFrom and returns comp as a T. Different classes:
    // nullptr, nothing copied.
    template <class T>
    requires std::derived_from<T, Engine::Component>
    static T* CopyFieldsOf(Engine::Component& comp, const T& other) {
        if (typeid(comp) != typeid(other)) {
            return nullptr;
        }
        T* target = dynamic_cast<T*>(&comp);
        if (target == nullptr || target == &other) {
            return target;
        }
        if constexpr (requires(T & to, const T& from) {
                          { to.CopyFieldsFrom(from) } -> std::same_as<bool>;
                      }) {
            if (!target->CopyFieldsFrom(other)) {
                Engine::Log::Error(CopyError);
            }
        } else if constexpr (requires(T & to, const T& from) { to.CopyFieldsFrom(from); }) {
            target->CopyFieldsFrom(other);
        }
        return target;
    }
};

}  // namespace ZandorTools::Core::Extensions
