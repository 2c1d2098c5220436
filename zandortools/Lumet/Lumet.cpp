/*
 * Lists the components that carry marked members. Scan empties the list, asks the registry for the
 * marks of each component's dynamic type, and passes them to Method and Field, which append to the
 * entry that GetMinion finds or adds.
 */
#include "zandortools/Lumet/Lumet.h"

#include <typeindex>

#include "engine/core/Application.h"

namespace ZandorTools::Lumet {

std::vector<Lumet::Minion>& Lumet::minions() {
    static std::vector<Minion>& list = []() -> std::vector<Minion>& {
        static std::vector<Minion> instance;
        // The outer static is initialized once, so the reset is registered once. It empties the
        // vector without replacing it, which keeps `list` valid.
        Engine::Application::RegisterStaticReset([] { instance.clear(); });
        return instance;
    }();
    return list;
}

void Lumet::Scan(std::span<Engine::Component* const> components) {
    minions().clear();
    std::vector<const MemberTable::Method*> methods;
    std::vector<const MemberTable::Field*> fields;
    for (Engine::Component* component : components) {
        if (component == nullptr) {
            continue;
        }
        methods.clear();
        fields.clear();
        MemberRegistry::Collect(std::type_index(typeid(*component)), methods, fields);
        for (const MemberTable::Method* method : methods) {
            Method(*component, *method, method->marker);
        }
        for (const MemberTable::Field* field : fields) {
            Field(*component, *field, field->marker);
        }
    }
}

void Lumet::Method(Engine::Component& component, const MemberTable::Method& method,
                   const Command& marker) {
    GetMinion(component).methods.push_back(MethodReference{&method, marker});
}

void Lumet::Field(Engine::Component& component, const MemberTable::Field& field,
                  const Command& marker) {
    GetMinion(component).fields.push_back(FieldReference{&field, marker});
}

// Searches by address, one entry after another. Adding an entry may move the vector's storage, so
// the returned reference is good only until the next one is added.
Lumet::Minion& Lumet::GetMinion(Engine::Component& component) {
    for (Minion& minion : minions()) {
        if (minion.mono.Get() == &component) {
            return minion;
        }
    }
    Minion& added = minions().emplace_back();
    added.mono = Engine::Ref<Engine::Component>(&component);
    return added;
}

}  // namespace ZandorTools::Lumet
