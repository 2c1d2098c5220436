#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ZandorTools::Core::DesignPatterns::Datastores {

// One entry of a store (a data asset). It moves once from not initialised to initialised;
// callbacks queued before that moment run at that moment, later ones run at once.
class Element {
public:
    Element();
    virtual ~Element() = default;
    Element(const Element&) = default;
    Element(Element&&) = default;
    Element& operator=(const Element&) = default;
    Element& operator=(Element&&) = default;

    std::string guid;  // a new GUID at construction (see GuidGenerator)
    std::string _name = "Unnamed";
    bool initialized = false;
    std::vector<std::function<void()>> OnInitialize;  // queued until Initialize

    const std::string& Guid() const { return guid; }
    const std::string& Name() const { return _name; }

    // Marks the element initialised and runs the queued callbacks in the order they were
    // added, then drops them. A callback added while they run runs at once.
    virtual void Initialize();

    // Runs `callback` now when initialised, otherwise at Initialize; never twice.
    void AfterInitialization(std::function<void()> callback);
};

}  // namespace ZandorTools::Core::DesignPatterns::Datastores
