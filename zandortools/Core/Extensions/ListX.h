#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace ZandorTools::Core::Extensions {

// Operations on std::vector<T>. Stateless.
//
// Randomness: the unseeded forms draw from the process-wide Engine::Random source; the seeded
// forms draw from a fresh Engine::RandomSource seeded with the seed, so the same seed on the
// same list always gives the same answer and leaves the process-wide source untouched.
//
// Errors are logged, never thrown: on an empty list RandomIndex returns −1 and RandomItem,
// ShuffleRandomItem, FirstItem and LastItem return a value-initialised T, each after logging an
// error. Items are returned by value (T must be copyable and default-constructible for those).
class ListX {
public:
    ListX() = delete;

    static constexpr std::string_view EmptyListError =
        "Can't get a random item from an empty list !";
    static constexpr std::string_view EmptyFirstError =
        "Can't get the first item of an empty list !";
    static constexpr std::string_view EmptyLastError = "Can't get the last item of an empty list !";

    template <class T>
    static T FirstItem(const std::vector<T>& list) {
        if (list.empty()) {
            Engine::Log::Error(EmptyFirstError);
            return T{};
        }
        return list.front();
    }

    template <class T>
    static T LastItem(const std::vector<T>& list) {
        if (list.empty()) {
            Engine::Log::Error(EmptyLastError);
            return T{};
        }
        return list.back();
    }

    // Fisher–Yates from the end: for i from count − 1 down to 1, j uniform in [0, i], swap.
    template <class T>
    static void Shuffle(std::vector<T>& list, Engine::RandomSource& source) {
        for (size_t i = list.size(); i-- > 1;) {
            const auto j = static_cast<size_t>(source.Range(0, ToInt(i + 1)));
            using std::swap;
            swap(list[i], list[j]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(list, Engine::Random::Source());
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, int seed) {
        Engine::RandomSource source(SeedOf(seed));
        Shuffle(list, source);
    }

    // Uniform index in [0, count); −1 (and an error) for an empty list.
    template <class T>
    static int RandomIndex(const std::vector<T>& list, Engine::RandomSource& source) {
        if (list.empty()) {
            Engine::Log::Error(EmptyListError);
            return -1;
        }
        return source.Range(0, ToInt(list.size()));
    }
    template <class T>
    static int RandomIndex(const std::vector<T>& list) {
        return RandomIndex(list, Engine::Random::Source());
    }
    template <class T>
    static int RandomIndex(const std::vector<T>& list, int seed) {
        Engine::RandomSource source(SeedOf(seed));
        return RandomIndex(list, source);
    }

    template <class T>
    static T RandomItem(const std::vector<T>& list) {
        const int index = RandomIndex(list);
        return index < 0 ? T{} : list[static_cast<size_t>(index)];
    }
    template <class T>
    static T RandomItem(const std::vector<T>& list, int seed) {
        const int index = RandomIndex(list, seed);
        return index < 0 ? T{} : list[static_cast<size_t>(index)];
    }

    // Element seed mod count of a copy shuffled with the seed floor(seed / count): seeds
    // 0 … count − 1 give every element exactly once, then the next order starts. Negative seeds
    // continue the pattern downwards (floored division, non-negative remainder).
    template <class T>
    static T ShuffleRandomItem(const std::vector<T>& list, int seed) {
        if (list.empty()) {
            Engine::Log::Error(EmptyListError);
            return T{};
        }
        const int64_t count = static_cast<int64_t>(list.size());
        int64_t order = seed / count;
        int64_t index = seed % count;
        if (index < 0) {
            index += count;
            order -= 1;
        }
        std::vector<T> copy = list;
        Shuffle(copy, static_cast<int>(order));
        return copy[static_cast<size_t>(index)];
    }

    // Appends item unless an equal element is present. True when appended.
    template <class T>
    static bool AddIfNotContains(std::vector<T>& list, const std::type_identity_t<T>& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) {
            return false;
        }
        list.push_back(item);
        return true;
    }
    template <class T>
    static void AddIfNotContains(std::vector<T>& list,
                                 const std::vector<std::type_identity_t<T>>& items) {
        // Indexing a copy keeps this right when items is list itself.
        const std::vector<T> toAdd = items;
        for (const T& item : toAdd) {
            AddIfNotContains(list, item);
        }
    }

    // Removes the first element equal to item, if any. True when removed.
    template <class T>
    static bool RemoveIfContains(std::vector<T>& list, const std::type_identity_t<T>& item) {
        const auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end()) {
            return false;
        }
        list.erase(found);
        return true;
    }
    template <class T>
    static void RemoveIfContains(std::vector<T>& list,
                                 const std::vector<std::type_identity_t<T>>& items) {
        const std::vector<T> toRemove = items;
        for (const T& item : toRemove) {
            RemoveIfContains(list, item);
        }
    }

private:
    static int ToInt(size_t value) {
        return static_cast<int>(
            std::min(value, static_cast<size_t>(std::numeric_limits<int>::max())));
    }
    // Negative seeds are as good as positive ones: they are sign-extended to 64 bits.
    static uint64_t SeedOf(int seed) { return static_cast<uint64_t>(static_cast<int64_t>(seed)); }
};

}  // namespace ZandorTools::Core::Extensions
