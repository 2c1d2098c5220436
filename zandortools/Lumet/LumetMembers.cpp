#include "zandortools/Lumet/LumetMembers.h"

#include <unordered_map>

namespace ZandorTools::Lumet {

namespace {

std::unordered_map<std::type_index, MemberTable>& Tables() {
    // Filled while the program starts, before main: a function-local static is built on first
    // use whatever the order in which the marks' translation units start.
    static std::unordered_map<std::type_index, MemberTable> tables;
    return tables;
}

void CollectInto(std::type_index type, std::vector<const MemberTable::Method*>& methods,
                 std::vector<const MemberTable::Field*>& fields, int depth) {
    const MemberTable* table = MemberRegistry::Find(type);
    // A class cannot inherit itself through a chain deeper than this.
    if (table == nullptr || depth > 16) {
        return;
    }
    for (const std::type_index& base : table->bases) {
        CollectInto(base, methods, fields, depth + 1);
    }
    for (const auto& method : table->methods) {
        methods.push_back(&method);
    }
    for (const auto& field : table->fields) {
        fields.push_back(&field);
    }
}

}  // namespace

void MemberRegistry::Register(std::type_index type, MemberTable table) {
    Tables().insert_or_assign(type, std::move(table));
}

const MemberTable* MemberRegistry::Find(std::type_index type) {
    const auto& tables = Tables();
    const auto found = tables.find(type);
    return found != tables.end() ? &found->second : nullptr;
}

void MemberRegistry::Collect(std::type_index type, std::vector<const MemberTable::Method*>& methods,
                             std::vector<const MemberTable::Field*>& fields) {
    CollectInto(type, methods, fields, 0);
}

}  // namespace ZandorTools::Lumet
