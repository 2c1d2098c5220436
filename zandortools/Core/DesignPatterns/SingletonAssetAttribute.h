#pragma once

#include <concepts>
#include <string_view>

namespace ZandorTools::Core::DesignPatterns {

// Names the data asset of a singleton asset class in the resources folder (without the
// ".json" extension). A class declares it as
//
//     static constexpr SingletonAssetAttribute singletonAssetAttribute{"BuildHelpersSetting"};
//
// and subclasses inherit it with the member. The text must live for the whole program (a
// string literal).
struct SingletonAssetAttribute {
    std::string_view filename;

    constexpr explicit SingletonAssetAttribute(std::string_view name) : filename(name) {}

    constexpr std::string_view Filename() const { return filename; }
};

// True when T declares or inherits a SingletonAssetAttribute.
template <class T>
concept HasSingletonAssetAttribute = requires {
    { T::singletonAssetAttribute } -> std::convertible_to<SingletonAssetAttribute>;
};

}  // namespace ZandorTools::Core::DesignPatterns
