/*
 * Tests for a symbol by scanning the loaded list; an empty list gives false.
 */
#include "zandortools/Core/AppInfo/ScriptingSymbolManaged.h"

#include <algorithm>

namespace ZandorTools::Core::AppInfo {

bool ScriptingSymbolManaged::HasSymbol(std::string_view symbol) const {
    return std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
}

}  // namespace ZandorTools::Core::AppInfo
