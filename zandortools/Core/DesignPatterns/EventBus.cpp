/*
 * Creates event objects from factories keyed by type and holds the one hub that owns them. The
 * typed Get and Bind record a factory first, then rely on the untyped Bind to build and store the
 * instance.
 */
#include "zandortools/Core/DesignPatterns/EventBus.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace ZandorTools::Core::DesignPatterns {

using Helpers::BaseEventBusAction;

BaseEventBusAction* EventBus::EventBusHub::Bind(std::type_index eventBusActionType) {
    const auto factory = factories_.find(eventBusActionType);
    if (auto found = eventBusActions.find(eventBusActionType); found != eventBusActions.end()) {
        const std::string name = factory != factories_.end()
                                     ? Engine::DottedTypeName(*factory->second.type)
                                     : std::string(eventBusActionType.name());
        Engine::Log::Error("EventBusAction already registered for type " + name);
        // The existing instance is kept, so its listeners survive a repeated Bind.
        return found->second.get();
    }
    if (factory == factories_.end()) {
        Engine::Log::Error(std::string("EventBusAction type ") + eventBusActionType.name() +
                           " cannot be created: it was never bound through Bind<T> or Get<T>");
        return nullptr;
    }
    auto [inserted, added] = eventBusActions.emplace(eventBusActionType, factory->second.create());
    (void)added;
    return inserted->second.get();
}

EventBus::EventBusHub& EventBus::Hub() {
    // The initialiser runs once, on the first call, so the reset is registered a single time.
    // Clearing empties the event objects but keeps the factories, so the hub can build them again
    // afterwards.
    static EventBusHub& hub = []() -> EventBusHub& {
        static EventBusHub instance;
        // Listeners may point into the objects of the running application; they go with it.
        Engine::Application::RegisterStaticReset([] { instance.Clear(); });
        return instance;
    }();
    return hub;
}

}  // namespace ZandorTools::Core::DesignPatterns
