/*
 * Keeps two program-wide lists, one of fields and one of update operations, that registrations
 * fill and EasyRemoteConfig later reads. Every registration first makes sure that the lists will
 * be emptied with the Application, then refuses null entries and drops repeats. The typed
 * overloads all lead to Add, so the checks for fields stand in one place. Order of registration is
 * kept, because entries are only appended.
 */
#include "zandortools/EasyRemoteConfigs/RemoteConfigRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace ZandorTools::EasyRemoteConfigs {

namespace {

// A function-local static is built on first use, so the list exists even when a registration runs
// during the start-up of another file's statics.
std::vector<RemoteConfigRegistry::Entry>& FieldList() {
    static std::vector<RemoteConfigRegistry::Entry> fields;
    return fields;
}

std::vector<RemoteConfigRegistry::UpdateOperation>& OperationList() {
    static std::vector<RemoteConfigRegistry::UpdateOperation> operations;
    return operations;
}

// True for a null pointer of any field type and for std::monostate, which has nothing to write to.
bool IsNull(const RemoteConfigField& field) {
    return std::visit(
        [](auto pointer) {
            if constexpr (std::is_pointer_v<decltype(pointer)>) {
                return pointer == nullptr;
            } else {
                return true;
            }
        },
        field);
}

}  // namespace

void RemoteConfigRegistry::HookReset() {
    // The static's initialiser runs once per program run, so the reset is handed over once however
    // many registrations call this.
    static const bool hooked = [] {
        Engine::Application::RegisterStaticReset([] { Clear(); });
        return true;
    }();
    (void)hooked;
}

void RemoteConfigRegistry::Add(std::string key, std::string description, RemoteConfigField field) {
    HookReset();
    if (IsNull(field)) {
        Engine::Log::Error("[RemoteConfigRegistry] " + key + " names no field; not registered");
        return;
    }
    std::vector<Entry>& fields = FieldList();
    // The field decides what is a repeat, not the key: the same pointer under a second key is
    // dropped and the first key stays, while two fields sharing a key are both kept.
    const bool known = std::any_of(fields.begin(), fields.end(),
                                   [&field](const Entry& entry) { return entry.field == field; });
    if (known) {
        Engine::Log::Warning("[RemoteConfigRegistry] The field of " + key +
                             " is registered already; kept once");
        return;
    }
    fields.push_back(Entry{RemoteConfigAttribute(std::move(key), std::move(description)), field});
}

// The overloads limit registration to the variant's pointer types; a pointer to another type, such
// as double, does not compile.
void RemoteConfigRegistry::RegisterField(std::string key, std::string description, int* field) {
    Add(std::move(key), std::move(description), field);
}

void RemoteConfigRegistry::RegisterField(std::string key, std::string description, float* field) {
    Add(std::move(key), std::move(description), field);
}

void RemoteConfigRegistry::RegisterField(std::string key, std::string description, bool* field) {
    Add(std::move(key), std::move(description), field);
}

void RemoteConfigRegistry::RegisterField(std::string key, std::string description,
                                         std::string* field) {
    Add(std::move(key), std::move(description), field);
}

void RemoteConfigRegistry::RegisterUpdateOperation(UpdateOperation operation) {
    HookReset();
    if (operation == nullptr) {
        Engine::Log::Error("[RemoteConfigRegistry] A null update operation was not registered");
        return;
    }
    std::vector<UpdateOperation>& operations = OperationList();
    // Function pointers are compared, so the same operation is found again whatever part of the
    // program registers it.
    if (std::find(operations.begin(), operations.end(), operation) != operations.end()) {
        Engine::Log::Warning("[RemoteConfigRegistry] An update operation is registered already");
        return;
    }
    operations.push_back(operation);
}

// A reference to the live list, not a copy: a later registration may move its elements, so
// iterators must not be held across one.
const std::vector<RemoteConfigRegistry::Entry>& RemoteConfigRegistry::Fields() {
    return FieldList();
}

const std::vector<RemoteConfigRegistry::UpdateOperation>& RemoteConfigRegistry::UpdateOperations() {
    return OperationList();
}

void RemoteConfigRegistry::Clear() {
    FieldList().clear();
    OperationList().clear();
}

}  // namespace ZandorTools::EasyRemoteConfigs
