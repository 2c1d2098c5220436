/*
 * Builds the list of fights from two JSON files, the level sequence and the styles. Load first
 * collects the style and power-up names, whose positions become the indices used in loadouts. It
 * then walks every world in order, tracking the styles a player would have won, and gives each
 * level its loadouts. Only after that is the list cut to the wanted range and multiplied by the
 * seeds into cases.
 */
#include "app/BalancePlan.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace App {

namespace {

// The false argument makes the parser return a discarded value instead of throwing on bad JSON, so
// both kinds of failure end in a message and an empty result.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& path) {
    std::ifstream stream(path);
    if (!stream) {
        std::fprintf(stderr, "balance: cannot read %s\n", path.string().c_str());
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        std::fprintf(stderr, "balance: %s is not a JSON object\n", path.string().c_str());
        return std::nullopt;
    }
    return json;
}

// Scrambles a 64-bit value so that neighbouring inputs give unrelated outputs. Each step can be
// undone, so two different inputs never share an output. The arithmetic wraps, which is well
// defined for unsigned types.
uint64_t SplitMix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

// Gives the first match, or -1 when the name is not in the list.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

// Mixes again after each part, so the order counts: level 2 with loadout 3 gets another seed than
// level 3 with loadout 2, which a plain xor of the parts would make equal.
uint64_t BalancePlan::FightSeed(uint64_t baseSeed, int level, int loadout, int seedIndex) {
    uint64_t seed = SplitMix(baseSeed);
    seed = SplitMix(seed ^ static_cast<uint64_t>(level));
    seed = SplitMix(seed ^ static_cast<uint64_t>(loadout));
    // The mask clears the high bits, so the seed stays non-negative even when read as a signed
    // 64-bit number.
    return SplitMix(seed ^ static_cast<uint64_t>(seedIndex)) & 0x7fffffffffffull;
}

std::optional<BalancePlan> BalancePlan::Load(const std::filesystem::path& contentDir, int from,
                                             int to, int seeds, uint64_t baseSeed) {
    const auto sequence = ReadJson(contentDir / "levels" / "levels.json");
    const auto styles = ReadJson(contentDir / "fight" / "styles.json");
    if (!sequence || !styles) {
        return std::nullopt;
    }
    BalancePlan plan;
    for (const auto& style : styles->value("styles", nlohmann::json::array())) {
        plan.styleNames_.push_back(style.value("name", ""));
    }
    for (const auto& powerUp : styles->value("powerups", nlohmann::json::array())) {
        plan.powerUpNames_.push_back(powerUp.value("name", ""));
    }
    const auto defaults = styles->value("defaultFightingStyles", nlohmann::json::array());
    // Without default styles the first style is the starter. That index is valid only if there is
    // a style at all, hence the check for an empty list below.
    const int starter =
        defaults.empty() ? 0 : IndexOf(plan.styleNames_, defaults[0].get<std::string>());
    if (plan.styleNames_.empty() || starter < 0) {
        std::fprintf(stderr, "balance: the styles name no starter style\n");
        return std::nullopt;
    }
    plan.starter_ = static_cast<size_t>(starter);

    std::map<std::string, nlohmann::json> configs;
    for (const auto& level : sequence->value("levels", nlohmann::json::array())) {
        configs[level.value("id", "")] = level;
    }
    // Walk the whole sequence: what a player owns at a level depends on the levels before it.
    std::vector<Level> all;
    const auto worlds = sequence->value("worlds", nlohmann::json::array());
    for (size_t w = 0; w < worlds.size(); ++w) {
        // Won styles do not carry over between worlds; each world begins with the starter alone.
        std::vector<int> owned{starter};
        bool rolled = false;
        for (const auto& id : worlds[w].value("levels", nlohmann::json::array())) {
            const nlohmann::json& config = configs[id.get<std::string>()];
            Level level;
            level.number = static_cast<int>(all.size()) + 1;
            level.id = id.get<std::string>();
            level.world = worlds[w].value("worldName", "");
            level.worldIndex = static_cast<int>(w);
            level.boss = config.value("boss", false);
            // Handled before the loadouts are made, so the level that brings a style is already
            // played with it.
            if (config.value("newStyle", false)) {
                rolled = true;
                const int won = IndexOf(plan.styleNames_, config.value("styleName", ""));
                if (won >= 0 && std::find(owned.begin(), owned.end(), won) == owned.end()) {
                    owned.push_back(won);
                }
            }
            level.afterRoll = rolled;
            level.loadouts.push_back({LoadoutKind::Rewards, "rewards", owned, {}});
            // The order of the loadouts is part of every seed: rewards is 0, the styles follow
            // from 1, then the power-ups. With 3 styles the first power-up is loadout 4, so adding
            // a style gives the power-up fights other seeds.
            for (size_t s = 0; s < plan.styleNames_.size(); ++s) {
                level.loadouts.push_back(
                    {LoadoutKind::Style, plan.styleNames_[s], {static_cast<int>(s)}, {}});
            }
            for (size_t p = 0; p < plan.powerUpNames_.size(); ++p) {
                level.loadouts.push_back({LoadoutKind::PowerUp,
                                          plan.powerUpNames_[p],
                                          {starter},
                                          {static_cast<int>(p)}});
            }
            all.push_back(std::move(level));
            // A won boss fight takes the collected styles and power-ups away.
            if (all.back().boss) {
                // Done after the boss level is stored, so the boss itself is still met with the
                // collected styles.
                owned = {starter};
                rolled = false;
            }
        }
    }
    const int last = static_cast<int>(all.size());
    // Clips the range to the levels there are: with 20 levels, 18 to 50 becomes 18 to 20, while 30
    // to 50 leaves first = 30 above end = 20 and is refused.
    const int first = std::max(from, 1);
    const int end = to == 0 ? last : std::min(to, last);
    if (first > end) {
        std::fprintf(stderr, "balance: levels %d to %d hold no level (the game has %d)\n", from,
                     to == 0 ? last : to, last);
        return std::nullopt;
    }
    // Level numbers start at 1 and iterator offsets at 0: 18 to 20 copies offsets 17 up to, but
    // not including, 20.
    plan.levels_.assign(all.begin() + (first - 1), all.begin() + end);
    for (size_t l = 0; l < plan.levels_.size(); ++l) {
        for (size_t o = 0; o < plan.levels_[l].loadouts.size(); ++o) {
            for (int s = 0; s < seeds; ++s) {
                // The case stores the position in the cut list, but the seed uses the level's own
                // number. In a range from 5, position 0 is seeded as level 5, just as in a full
                // run.
                plan.cases_.push_back(
                    {static_cast<int>(l), static_cast<int>(o), s,
                     FightSeed(baseSeed, plan.levels_[l].number, static_cast<int>(o), s)});
            }
        }
    }
    return plan;
}

}  // namespace App
