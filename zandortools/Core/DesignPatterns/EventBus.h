#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/Event.h"
#include "zandortools/Core/DesignPatterns/Helpers/BaseEventBusAction.h"

namespace ZandorTools::Core::DesignPatterns {

// A process-wide, type-keyed registry of event objects: publishers and listeners meet by asking
// the bus for the event object of one class, so neither holds a reference to the other and no
// event names are involved.
//
// An event is a small class with a parameterless constructor and no other content, derived
// from EventBus::EventBusAction<> (no argument) or EventBus::EventBusAction<T> (one T):
//
//     struct OnFinish : EventBus::EventBusAction<> {};
//     EventBus::Get<OnFinish>()->AddListener(this, &LevelFlow::LoadNext);
//     EventBus::Get<OnFinish>()->Invoke();
//
// Lifetime: an event object, once created, lives with its listeners until the hub is cleared:
// by EventBus::Clear(), or when the running Engine::Application is destroyed (the hub registers
// that reset on first use, since the listeners may point into the application's objects).
// Pointers returned by Get/Bind must not be kept beyond that. Main thread only; no locks.
class EventBus {
public:
    EventBus() = delete;

    // A list of callbacks, called in the order added. Listeners are lambdas (removed by the
    // token AddListener returns) or (target, member function) pairs (removed by naming the same
    // pair: the last matching occurrence goes first, so a pair added twice is called twice and
    // one RemoveListener leaves one). A pair whose target is an engine object is dropped once
    // the object is destroyed.
    template <class T = void>
    class EventBusAction : public Helpers::BaseEventBusAction {
    public:
        Engine::Event<T> callback;

        Engine::ListenerToken AddListener(std::function<void(T)> listener) {
            return callback.AddListener(std::move(listener));
        }
        template <class U>
        void AddListener(U* target, void (U::*method)(T)) {
            callback.AddListener(target, method);
        }
        template <class U>
        void AddListener(const U* target, void (U::*method)(T) const) {
            callback.AddListener(target, method);
        }
        bool RemoveListener(Engine::ListenerToken token) { return callback.RemoveListener(token); }
        template <class U>
        bool RemoveListener(U* target, void (U::*method)(T)) {
            return callback.RemoveListener(target, method);
        }
        template <class U>
        bool RemoveListener(const U* target, void (U::*method)(T) const) {
            return callback.RemoveListener(target, method);
        }
        void RemoveAllListener() { callback.RemoveAllListeners(); }
        // Calls every listener with value; nothing happens without listeners.
        void Invoke(T value) { callback.Invoke(std::move(value)); }
        size_t ListenerCount() const { return callback.ListenerCount(); }
    };

    // The registry of event objects, one instance per event class.
    class EventBusHub {
    public:
        EventBusHub() = default;
        EventBusHub(const EventBusHub&) = delete;
        EventBusHub& operator=(const EventBusHub&) = delete;

        // The instance registered for T, created and registered on first request. nullptr only
        // when the object registered under T's identity is not a T.
        template <class T>
        T* Get() {
            static_assert(std::is_base_of_v<Helpers::BaseEventBusAction, T>,
                          "event classes derive from EventBus::EventBusAction");
            const std::type_index type(typeid(T));
            if (auto found = eventBusActions.find(type); found != eventBusActions.end()) {
                return dynamic_cast<T*>(found->second.get());
            }
            RegisterFactory<T>();
            return dynamic_cast<T*>(Bind(type));
        }

        // Registers a new instance of the event class `eventBusActionType` and returns it. If
        // the class is already registered, logs the error "EventBusAction already registered
        // for type <full dotted class name>" and returns the registered instance. A class the
        // hub has never seen through Get<T> or Bind<T> cannot be constructed from its identity
        // alone: that is logged as an error and gives nullptr.
        Helpers::BaseEventBusAction* Bind(std::type_index eventBusActionType);
        template <class T>
        Helpers::BaseEventBusAction* Bind() {
            static_assert(std::is_base_of_v<Helpers::BaseEventBusAction, T>,
                          "event classes derive from EventBus::EventBusAction");
            RegisterFactory<T>();
            return Bind(std::type_index(typeid(T)));
        }

        bool IsRegistered(std::type_index type) const { return eventBusActions.contains(type); }
        size_t Count() const { return eventBusActions.size(); }

        // Drops every event object and its listeners. Never from inside a listener.
        void Clear() { eventBusActions.clear(); }

    private:
        struct Factory {
            const std::type_info* type = nullptr;
            std::unique_ptr<Helpers::BaseEventBusAction> (*create)() = nullptr;
        };

        template <class T>
        void RegisterFactory() {
            static_assert(std::is_default_constructible_v<T>,
                          "event classes need a parameterless constructor");
            factories_.try_emplace(
                std::type_index(typeid(T)),
                Factory{&typeid(T), []() -> std::unique_ptr<Helpers::BaseEventBusAction> {
                            return std::make_unique<T>();
                        }});
        }

        std::unordered_map<std::type_index, std::unique_ptr<Helpers::BaseEventBusAction>>
            eventBusActions;
        // How to build each event class seen so far; kept across Clear.
        std::unordered_map<std::type_index, Factory> factories_;
    };

    // The hub of the process, created on first use.
    static EventBusHub& Hub();

    // The hub's Get<T>().
    template <class T>
    static T* Get() {
        return Hub().Get<T>();
    }

    // Empties the hub (see EventBusHub::Clear).
    static void Clear() { Hub().Clear(); }
};

// The parameterless event: EventBus::EventBusAction<>.
template <>
class EventBus::EventBusAction<void> : public Helpers::BaseEventBusAction {
public:
    Engine::Event<> callback;

    Engine::ListenerToken AddListener(std::function<void()> listener) {
        return callback.AddListener(std::move(listener));
    }
    template <class U>
    void AddListener(U* target, void (U::*method)()) {
        callback.AddListener(target, method);
    }
    template <class U>
    void AddListener(const U* target, void (U::*method)() const) {
        callback.AddListener(target, method);
    }
    bool RemoveListener(Engine::ListenerToken token) { return callback.RemoveListener(token); }
    template <class U>
    bool RemoveListener(U* target, void (U::*method)()) {
        return callback.RemoveListener(target, method);
    }
    template <class U>
    bool RemoveListener(const U* target, void (U::*method)() const) {
        return callback.RemoveListener(target, method);
    }
    void RemoveAllListener() { callback.RemoveAllListeners(); }
    // Calls every listener; nothing happens without listeners.
    void Invoke() { callback.Invoke(); }
    size_t ListenerCount() const { return callback.ListenerCount(); }
};

}  // namespace ZandorTools::Core::DesignPatterns
