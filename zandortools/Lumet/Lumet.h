#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "zandortools/Lumet/LumetCommand.h"
#include "zandortools/Lumet/LumetMembers.h"

namespace ZandorTools::Lumet {

// The scan of marked members: which live components carry marks, and which of their members.
// Class-wide state, rebuilt by every Scan. Main thread only; reset with the Application.
class Lumet {
public:
    using Command = ::ZandorTools::Lumet::Command;

    struct FieldReference {
        const MemberTable::Field* field = nullptr;
        Command attribute;
    };
    struct MethodReference {
        const MemberTable::Method* info = nullptr;
        Command attribute;
    };
    // One scanned component and its marked members, in declaration order.
    struct Minion {
        Engine::Ref<Engine::Component> mono;
        std::vector<FieldReference> fields;
        std::vector<MethodReference> methods;
    };

    Lumet() = delete;

    static std::vector<Minion>& minions();

    // Empties minions, then for each component in the given order registers its marked
    // methods and then its marked fields (inherited marks count). Unmarked components leave
    // no entry.
    static void Scan(std::span<Engine::Component* const> components);
    static void Method(Engine::Component& component, const MemberTable::Method& method,
                       const Command& marker);
    static void Field(Engine::Component& component, const MemberTable::Field& field,
                      const Command& marker);
    // The entry of that component, appended when there is none yet.
    static Minion& GetMinion(Engine::Component& component);
};

}  // namespace ZandorTools::Lumet
