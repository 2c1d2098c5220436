#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace ZandorTools::Core::DesignPatterns::Datastores {

// Store<> is the empty base of all stores; Store<T> holds elements of type T (an Element).
template <class T = void>
class Store;

template <>
class Store<void> {
public:
    virtual ~Store() = default;

protected:
    Store() = default;
    Store(const Store&) = default;
    Store(Store&&) = default;
    Store& operator=(const Store&) = default;
    Store& operator=(Store&&) = default;
};

template <class T>
class Store : public Store<void> {
public:
    // Filled by whoever authors the store; shared with anyone that looks an element up.
    std::vector<std::shared_ptr<T>> elements;

    const std::vector<std::shared_ptr<T>>& Elements() const { return elements; }

    // The first element in list order with that GUID / name, or null.
    std::shared_ptr<T> GetElementByGuid(std::string_view guid) const {
        for (const auto& element : elements) {
            if (element && element->Guid() == guid) {
                return element;
            }
        }
        return nullptr;
    }

    std::shared_ptr<T> GetElementByName(std::string_view name) const {
        for (const auto& element : elements) {
            if (element && element->Name() == name) {
                return element;
            }
        }
        return nullptr;
    }

    // Initialises every element in list order.
    virtual void Initialize() {
        for (const auto& element : elements) {
            if (element) {
                element->Initialize();
            }
        }
    }
};

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
