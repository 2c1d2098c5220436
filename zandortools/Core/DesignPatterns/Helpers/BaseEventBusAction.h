#pragma once

namespace ZandorTools::Core::DesignPatterns::Helpers {

// Common base of every event class of the event bus; it lets the bus keep events of every
// class in one registry. Carries nothing itself.
class BaseEventBusAction {
public:
    BaseEventBusAction() = default;
    virtual ~BaseEventBusAction() = default;
    BaseEventBusAction(const BaseEventBusAction&) = delete;
    BaseEventBusAction& operator=(const BaseEventBusAction&) = delete;
};

}  // namespace ZandorTools::Core::DesignPatterns::Helpers
