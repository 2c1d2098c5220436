/*
 * Reads a folder of animation JSON into one FighterAnimationSet in a fixed order: clips first,
 * then the controller, whose clip lookups resolve against the map just filled, then the attack
 * index. A file that cannot be read is logged and left out while the load goes on, so a partly
 * filled set is a normal result and `messages` is where a caller learns of it.
 */
#include "tests/content/animations/FighterAnimationSet.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/anim/AnimationJson.h"
#include "zandortools/Core/Startup/ContentDirectory.h"

namespace AnimationContent {

namespace {

constexpr std::string_view kClipSuffix = ".clip.json";

// Nullopt means the file could not be opened; an empty file gives an empty string, which is left
// to the parser to judge.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Engine::Log::Error("FighterAnimationSet: cannot read " + path.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReadIndex(const std::string& text, FighterAnimationSet& set) {
    // With exceptions turned off, malformed text comes back as a discarded value. The key is then
    // tested before it is read, because indexing a const object needs the key to exist.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.contains("attacks") || !json["attacks"].is_array()) {
        Engine::Log::Error("FighterAnimationSet: attacks.index.json has no list of attacks");
        return;
    }
    for (const nlohmann::json& row : json["attacks"]) {
        AttackEntry entry;
        entry.clip = row.value("clip", std::string());
        // A null or textual strikeTime leaves the optional empty, just as an absent one does.
        if (row.contains("strikeTime") && row["strikeTime"].is_number()) {
            entry.strikeTime = row["strikeTime"].get<float>();
        }
        const std::string bone = row.value("bone", std::string());
        if (!bone.empty()) {
            const std::optional<Engine::HumanBodyBones> parsed = Engine::HumanBones::Parse(bone);
            if (!parsed) {
                Engine::Log::Error("FighterAnimationSet: attack '" + entry.clip +
                                   "' strikes with '" + bone + "', which is not a bone");
            }
            // A misspelt bone keeps its row but ends up as LastBone, the same as a row naming no
            // bone; only the logged error tells them apart.
            entry.bone = parsed.value_or(Engine::HumanBodyBones::LastBone);
        }
        entry.ground = row.value("ground", false);
        set.attacks.push_back(std::move(entry));
    }
}

}  // namespace

std::filesystem::path FighterAnimationSet::DefaultFolder() {
    return ZandorTools::Core::Startup::ContentDirectory() / "animations";
}

FighterAnimationSet FighterAnimationSet::Load(const std::filesystem::path& folder) {
    FighterAnimationSet set;
    // Created before the first read, so that errors from listing the folder onwards reach
    // `messages`.
    Engine::LogCapture capture;

    std::vector<std::filesystem::path> clipFiles;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the suffix: "Jab.clip.json" (13 characters against 10)
        // passes, a bare ".clip.json" does not.
        if (name.size() > kClipSuffix.size() && name.ends_with(kClipSuffix)) {
            clipFiles.push_back(entry.path());
        }
    }
    if (error) {
        Engine::Log::Error("FighterAnimationSet: cannot list " + folder.string());
    }
    // Directory order is the file system's; sorting keeps runs identical.
    std::sort(clipFiles.begin(), clipFiles.end());
    for (const std::filesystem::path& path : clipFiles) {
        const std::optional<std::string> text = ReadText(path);
        if (!text) {
            continue;
        }
        const std::string file = path.filename().string();
        std::optional<Engine::AnimationClip> clip = Engine::AnimationJson::ParseClip(*text, file);
        if (!clip) {
            continue;
        }
        const std::string name = clip->Name();
        // The first file in sorted order keeps a contested name; later ones are dropped.
        if (set.clips.contains(name)) {
            Engine::Log::Error("FighterAnimationSet: two clips are named '" + name + "'");
            continue;
        }
        set.files[name] = file;
        set.clips.emplace(name, std::move(*clip));
    }

    if (const std::optional<std::string> text = ReadText(folder / "Fighter.controller.json")) {
        // The controller receives addresses of map elements, so every clip has to be in place by
        // now.
        set.controller = Engine::AnimationJson::ParseController(
            *text, "Fighter.controller.json",
            [&set](std::string_view name) { return set.FindClip(std::string(name)); });
    }
    if (const std::optional<std::string> text = ReadText(folder / "attacks.index.json")) {
        ReadIndex(*text, set);
    }
    set.messages = capture.Entries();
    return set;
}

const Engine::AnimationClip* FighterAnimationSet::FindClip(const std::string& name) const {
    const auto it = clips.find(name);
    return it != clips.end() ? &it->second : nullptr;
}

// Searches in index order, so the first of several rows for a clip wins. The pointer lasts only
// until `attacks` grows.
const AttackEntry* FighterAnimationSet::FindAttack(const std::string& clip) const {
    const auto it = std::find_if(attacks.begin(), attacks.end(),
                                 [&clip](const AttackEntry& entry) { return entry.clip == clip; });
    return it != attacks.end() ? &*it : nullptr;
}

}  // namespace AnimationContent
