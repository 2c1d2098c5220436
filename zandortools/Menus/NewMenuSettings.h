#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Asset.h"

namespace ZandorTools::Menus {

// How the authoring tools create a new menu: a script file, a template object, a safe area and
// an entry in the menu list. Read by tools only; nothing in the running game reads it. Paths
// are relative to the project folder.
class NewMenuSettings : public Engine::Asset {
public:
    static constexpr std::string_view DEFAULT_MENULIST_PATH =
        "Assets/_Game/Scripts/Menus/MenuLists";
    static constexpr std::string_view DEFAULT_SCRIPT_FILE_PATH = "Assets/_Game/Scripts/Menus";
    static constexpr std::string_view DEFAULT_PREFAB_PATH = "Assets/_Game/Prefabs/Menus";

    // Where the settings asset itself lives, and its file name.
    static constexpr std::string_view DefaultSettingsPath =
        "Assets/ZandorTools/Menus/Templates/Settings";
    static constexpr std::string_view DefaultSettingsName = "NewMenuSettings.asset";

    NewMenuSettings() = default;
    explicit NewMenuSettings(std::string name) : Engine::Asset(std::move(name)) {}

    bool _addToMenuList = true;
    std::string _menuListPath{DEFAULT_MENULIST_PATH};
    bool _createScriptFile = true;
    std::string _scriptFilePath{DEFAULT_SCRIPT_FILE_PATH};
    bool _createPrefab = true;
    std::string _prefabPath{DEFAULT_PREFAB_PATH};
    bool _createSafeArea = true;

    bool AddToMenuList() const { return _addToMenuList; }
    const std::string& MenuListPath() const { return _menuListPath; }
    bool CreateScriptFile() const { return _createScriptFile; }
    const std::string& ScriptFilePath() const { return _scriptFilePath; }
    bool CreatePrefab() const { return _createPrefab; }
    const std::string& PrefabPath() const { return _prefabPath; }
    bool CreateSafeArea() const { return _createSafeArea; }
};

}  // namespace ZandorTools::Menus
