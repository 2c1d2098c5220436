#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace Engine {

// Returned by Event::AddListener for a lambda; the only way to remove that lambda again.
struct ListenerToken {
    uint64_t value = 0;
    bool IsNone() const { return value == 0; }
    bool operator==(const ListenerToken&) const = default;
};

// A list of callbacks with typed arguments.
//
// Listeners are either lambdas (removed by the token AddListener returns) or (target, member
// function) pairs (removed by naming the same pair again; the last matching one goes first, as a
// listener added twice is called twice). A pair whose target is an engine Object is skipped and
// dropped once the object is destroyed, so a component that forgets to unsubscribe is never
// called after its death.
//
// Invoke calls listeners in the order they were added. Listeners added during an Invoke are first
// called by the next Invoke; listeners removed during an Invoke are not called after their
// removal. Invoke does not allocate.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    ListenerToken AddListener(Callback callback) {
        auto entry = std::make_unique<Entry>();
        entry->token = nextToken_++;
        entry->callback = std::move(callback);
        entries_.push_back(std::move(entry));
        return ListenerToken{entries_.back()->token};
    }

    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        AddPair(target, method, [target, method](Args... args) { (target->*method)(args...); });
    }
    template <class T>
    void AddListener(const T* target, void (T::*method)(Args...) const) {
        AddPair(target, method, [target, method](Args... args) { (target->*method)(args...); });
    }

    bool RemoveListener(ListenerToken token) {
        for (auto& entry : entries_) {
            if (!entry->removed && entry->token == token.value) {
                MarkRemoved(*entry);
                return true;
            }
        }
        return false;
    }

    template <class T>
    bool RemoveListener(T* target, void (T::*method)(Args...)) {
        return RemovePair(target, MethodKey(method));
    }
    template <class T>
    bool RemoveListener(const T* target, void (T::*method)(Args...) const) {
        return RemovePair(target, MethodKey(method));
    }

    void RemoveAllListeners() {
        for (auto& entry : entries_) {
            entry->removed = true;
        }
        Compact();
    }

    void Invoke(Args... args) {
        ++invokeDepth_;
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries live on the heap, so a listener that adds another (growing the vector)
            // does not move the callback that is running.
            Entry& entry = *entries_[i];
            if (entry.removed) {
                continue;
            }
            if (!entry.owner.IsNone() &&
                ObjectRegistry::Instance().Resolve(entry.owner) == nullptr) {
                entry.removed = true;
                continue;
            }
            entry.callback(args...);
        }
        --invokeDepth_;
        Compact();
    }

    size_t ListenerCount() const {
        size_t count = 0;
        for (const auto& entry : entries_) {
            count += entry->removed ? 0U : 1U;
        }
        return count;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        uint64_t token = 0;
        const void* target = nullptr;
        Key method{};
        ObjectId owner{};
        Callback callback;
        bool removed = false;
    };

    template <class M>
    static Key MethodKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large");
        Key key{};
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class T, class M, class F>
    void AddPair(T* target, M method, F&& call) {
        auto entry = std::make_unique<Entry>();
        entry->token = nextToken_++;
        entry->target = target;
        entry->method = MethodKey(method);
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>) {
            entry->owner = target->Id();
        }
        entry->callback = std::forward<F>(call);
        entries_.push_back(std::move(entry));
    }

    bool RemovePair(const void* target, const Key& method) {
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& entry = *entries_[i];
            if (!entry.removed && entry.target == target && entry.method == method) {
                MarkRemoved(entry);
                return true;
            }
        }
        return false;
    }

    void MarkRemoved(Entry& entry) {
        entry.removed = true;
        if (invokeDepth_ == 0) {
            Compact();
        }
    }

    void Compact() {
        if (invokeDepth_ != 0) {
            return;
        }
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextToken_ = 1;
    int invokeDepth_ = 0;
};

}  // namespace Engine
