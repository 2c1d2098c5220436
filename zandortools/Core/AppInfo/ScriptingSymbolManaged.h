#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zandortools/Core/DesignPatterns/SingletonAsset.h"
#include "zandortools/Core/DesignPatterns/SingletonAssetAttribute.h"

namespace ZandorTools::Core::AppInfo {

// The compile-time feature symbols the build was made with, loaded at start from the resources
// file "ScriptingSymbolManaged.json".
class ScriptingSymbolManaged : public DesignPatterns::SingletonAsset<ScriptingSymbolManaged> {
public:
    static constexpr DesignPatterns::SingletonAssetAttribute singletonAssetAttribute{
        "ScriptingSymbolManaged"};

    std::vector<std::string> symbols;

    const std::vector<std::string>& Symbols() const { return symbols; }
    // Exact, case-sensitive match.
    bool HasSymbol(std::string_view symbol) const;

    template <class V>
    void VisitFields(V& v) {
        v("symbols", symbols);
    }
};

}  // namespace ZandorTools::Core::AppInfo
