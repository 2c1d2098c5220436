#include "zandortools/Core/DesignPatterns/Datastores/Element.h"

#include <utility>

#include "zandortools/Core/DesignPatterns/Datastores/GuidGenerator.h"

namespace ZandorTools::Core::DesignPatterns::Datastores {

Element::Element() : guid(GuidGenerator::NewGuid()) {}

void Element::Initialize() {
    initialized = true;
    // Taken out first so that a callback that queues another (it then runs at once) or that
    // re-enters Initialize cannot run anything twice.
    std::vector<std::function<void()>> queued = std::move(OnInitialize);
    OnInitialize.clear();
    for (auto& callback : queued) {
        if (callback) {
            callback();
        }
    }
}

void Element::AfterInitialization(std::function<void()> callback) {
    if (initialized) {
        if (callback) {
            callback();
        }
        return;
    }
    OnInitialize.push_back(std::move(callback));
}

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
