#pragma once

#include <algorithm>
#include <typeindex>
#include <utility>
#include <vector>

namespace ZandorTools::Core::Startup {

// An ordered list of per-class entries keyed by the class: the start-up registration lists use
// it because C++ cannot enumerate a library's classes. Adding a class twice keeps its first
// place. `Entry` has a `std::type_index type` member. Process-wide per Entry type.
template <class Entry>
class TypeRegistry {
public:
    static void Add(Entry entry) {
        if (Find(entry.type) == Mutable().end()) {
            Mutable().push_back(std::move(entry));
        }
    }
    static void Remove(std::type_index type) {
        if (auto it = Find(type); it != Mutable().end()) {
            Mutable().erase(it);
        }
    }
    static bool Contains(std::type_index type) { return Find(type) != Mutable().end(); }
    static const std::vector<Entry>& Entries() { return Mutable(); }

private:
    static std::vector<Entry>& Mutable() {
        static std::vector<Entry> entries;
        return entries;
    }
    static typename std::vector<Entry>::iterator Find(std::type_index type) {
        return std::find_if(Mutable().begin(), Mutable().end(),
                            [type](const Entry& entry) { return entry.type == type; });
    }
};

}  // namespace ZandorTools::Core::Startup
