#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "zandortools/Core/DesignPatterns/Singleton.h"

namespace Engine {
class Animator;
class Slider;
class Text;
}  // namespace Engine
namespace Menus {
class GameUI;
}
namespace ZandorTools::ItemMaster {
class IEquippable;
}
namespace ZandorTools::LevelManager::Levels::LevelSequences {
class LevelSequenceByWorld;
}

namespace Game {

class AttackButton;
class Fighter;
class FightingStyle;
class LevelConfig;
class SkinData;

// The player's side of the fight: builds up to four attack buttons for the chosen style, runs
// each button's cooldown, buffers a tap on a cooling button, shows the combo counter, decides
// at a level start whether the home screen or the start menu comes first, dresses the player's
// fighter in the equipped skins, and sends the per-level attack report.
//
// A component singleton kept across scene loads. `AttackButtonPrefab`, `EmptyButtonPrefab` and
// `skinData` are set in the scene.
class FightInput : public ZandorTools::Core::DesignPatterns::Singleton<FightInput> {
public:
    static constexpr int ButtonCount = 4;
    // From this level index on the opponent may take one of its alternative names.
    static constexpr int AltNamesFromLevel = 16;

    // A report value: an integer or a text.
    using ReportValue = std::variant<int, std::string>;

    // --- Set in the scene.
    const Engine::Template* AttackButtonPrefab = nullptr;
    const Engine::Template* EmptyButtonPrefab = nullptr;
    const SkinData* skinData = nullptr;

    // --- Run time.
    std::vector<Engine::Ref<AttackButton>> attackButtons;
    const LevelConfig* config = nullptr;
    Engine::Ref<Fighter> playerFighter;
    Engine::Ref<Fighter> enemyFighter;
    Engine::Ref<Engine::Text> combotext;
    Engine::Ref<Engine::Animator> ComboAnimator;
    Engine::Ref<Menus::GameUI> gameUI;
    bool tuto = false;
    int buffer = -1;
    bool launch = true;
    const FightingStyle* currentStyle = nullptr;
    // In insertion order (the report's field order).
    std::vector<std::pair<std::string, ReportValue>> levelReport;
    std::array<int, ButtonCount> AttemptedAttackCounts{};
    std::array<int, ButtonCount> PerformedAttackCounts{};
    ZandorTools::LevelManager::Levels::LevelSequences::LevelSequenceByWorld* sequence = nullptr;
    int levelIndex = 0;
    bool revived = false;
    float savedEnemyHp = 0.0f;

    const LevelConfig* Config() const { return config; }
    void Config(const LevelConfig* value) { config = value; }

    void Begin();
    void StartGame(const FightingStyle* style);
    void Attack(int index);
    void StartCooldown(int index, float duration);
    void UpdateCombo(int count);
    void EndCombo();
    void DisplayButtons();
    void Revive();
    void SendReport();
    void OnSkinEquipped(ZandorTools::ItemMaster::IEquippable& item);
    void OnSkinUnequipped(ZandorTools::ItemMaster::IEquippable& item);

protected:
    void Start() override;

private:
    Engine::Routine Cooldown(int index, Engine::Ref<Engine::Slider> slider, float duration);
    void ListenToSkins();
    bool listeningToSkins_ = false;
};

}  // namespace Game
