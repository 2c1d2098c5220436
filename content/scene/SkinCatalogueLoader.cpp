/*
 * Turns a JSON catalogue of skins into registered game objects. Load creates the SkinData, reads
 * the default and key looks, then walks the item list, drops repeated ids and sorts each item into
 * the list of its slot. ReadItem does the work for one entry: it checks it, hands the object to
 * the registry, then either appends a garment piece (hat, gloves, belt) or has MakeTexture paint
 * its texture. The registry owns the objects and textures made here, so the raw pointers in the
 * result and in the pieces are valid only while it keeps them.
 */
#include "content/scene/SkinCatalogueLoader.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "content/scene/JsonContentFile.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture.h"
#include "game/Game/SkinData.h"
#include "game/Game/SkinDataObject.h"

namespace Content {

namespace {

using J = JsonContentFile;
using Game::SkinTypes;

// Width and height, in texels, of each garment texture.
constexpr int TextureSize = 32;

// Matches the text exactly, case included: "Hat" gives a slot, "hat" gives nullopt, and ReadItem
// then skips the whole entry.
std::optional<SkinTypes> ParseSlot(const std::string& name) {
    static constexpr std::array<std::pair<std::string_view, SkinTypes>, 7> slots = {{
        {"Skin", SkinTypes::Skin},
        {"Hat", SkinTypes::Hat},
        {"Shirt", SkinTypes::Shirt},
        {"Pants", SkinTypes::Pants},
        {"Gloves", SkinTypes::Gloves},
        {"Belt", SkinTypes::Belt},
        {"Shoes", SkinTypes::Shoes},
    }};
    for (const auto& [text, slot] : slots) {
        if (text == name) {
            return slot;
        }
    }
    return std::nullopt;
}

// Same exact matching as ParseSlot, but a miss is milder: ReadItem warns and the piece keeps the
// shape it was constructed with.
std::optional<Engine::PrimitiveShape> ParseShape(const std::string& name) {
    static constexpr std::array<std::pair<std::string_view, Engine::PrimitiveShape>, 4> shapes = {{
        {"Box", Engine::PrimitiveShape::Box},
        {"Sphere", Engine::PrimitiveShape::Sphere},
        {"Capsule", Engine::PrimitiveShape::Capsule},
        {"Cylinder", Engine::PrimitiveShape::Cylinder},
    }};
    for (const auto& [text, shape] : shapes) {
        if (text == name) {
            return shape;
        }
    }
    return std::nullopt;
}

// Reads three numbers, all or nothing: a missing key gives the fallback silently, a malformed one
// gives it with a warning. [1, 2] and [1, "2", 3] both yield the whole fallback, never a mix;
// whole numbers such as [1, 2, 3] are accepted.
glm::vec3 Vector(const nlohmann::json& entry, const char* key, glm::vec3 fallback,
                 const std::string& where) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        return fallback;
    }
    // The array and size tests must stay first: they short-circuit, so the indexing after them
    // never reaches past the end.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        Engine::Log::Warning(where + ": member \"" + key +
                             "\" is not [x, y, z]; using the default");
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// A texture in the garment's colour with its pattern ("solid", "stripes", "vstripes", "checker",
// "grid", "gradient" from the colour at the top to the pattern colour at the bottom).
const Engine::Texture* MakeTexture(const std::string& name, Engine::Color color,
                                   const nlohmann::json& entry, const std::string& where,
                                   Engine::AssetRegistry& registry) {
    // The texture starts out in the garment's colour, which is why "solid" needs no branch below
    // and an unknown pattern can simply warn and leave it as it is.
    auto texture = std::make_unique<Engine::Texture>(name, TextureSize, TextureSize, color);
    const std::string pattern = J::String(entry, "pattern", "solid", where);
    const Engine::Color second = J::Color(entry, "patternColor", Engine::Color::White(), where);
    if (pattern == "stripes") {
        Engine::ProceduralTexture::Stripes(*texture, 4, color, second);
    } else if (pattern == "vstripes") {
        Engine::ProceduralTexture::Stripes(*texture, 4, color, second, true);
    } else if (pattern == "grid") {
        // Here the pattern colour goes before the garment's colour, the reverse of the other
        // calls.
        Engine::ProceduralTexture::Grid(*texture, 4, second, color, 0.15f);
    } else if (pattern == "gradient") {
        Engine::ProceduralTexture::VerticalGradient(*texture, color, second);
    } else if (pattern == "checker") {
        Engine::ProceduralTexture::Checker(*texture, 4, color, second);
    } else if (pattern != "solid") {
        Engine::Log::Warning(where + ": unknown pattern \"" + pattern + "\"; solid");
    }
    // Ownership moves to the registry; the caller gets a plain pointer to the stored texture.
    return &registry.Add(std::move(texture));
}

// One item; null when the entry is unusable.
Game::SkinDataObject* ReadItem(const nlohmann::json& entry, const std::string& file,
                               Engine::AssetRegistry& registry, std::vector<GarmentPiece>& pieces) {
    if (!entry.is_object()) {
        Engine::Log::Warning("Skins: " + file + ": an entry is not an object; skipped");
        return nullptr;
    }
    const std::string name = J::String(entry, "name", "", file);
    const std::string id = J::String(entry, "id", "", file);
    const std::string where = file + " skin \"" + name + "\"";
    const std::optional<SkinTypes> slot = ParseSlot(J::String(entry, "skinType", "", where));
    // Rejection happens before anything is added to the registry or to the pieces, so a skipped
    // entry leaves no trace in either.
    if (name.empty() || id.empty() || !slot) {
        Engine::Log::Warning("Skins: " + file + ": a skin without name, id or slot (\"" + name +
                             "\"); skipped");
        return nullptr;
    }
    auto item = std::make_unique<Game::SkinDataObject>(name, id);
    item->skinType = *slot;
    // A negative cost becomes 0; without the member, the object's own default cost stays.
    item->initialCost = std::max(0, J::Int(entry, "initialCost", item->initialCost, where));
    // "Currency" (the default) or "RV": an RV item's cost is the number of videos that buy it.
    const std::string mode = J::String(entry, "purchaseMode", "Currency", where);
    if (mode == "RV") {
        item->purchaseMode = ZandorTools::ItemMaster::PurchaseMode::RV;
        // Runs after the clamp above, so for a video item -3 first becomes 0 and then 1.
        if (item->initialCost < 1) {
            Engine::Log::Warning(where + ": a video item costs at least one video; 1");
            item->initialCost = 1;
        }
    } else if (mode != "Currency") {
        Engine::Log::Warning(where + ": unknown purchaseMode \"" + mode + "\"; Currency");
    }
    // The item pointer is empty after the move; use the returned reference from here on.
    Game::SkinDataObject& added = registry.Add(std::move(item));
    // Name, id, slot, cost and purchase mode are set by now, but the textures are not, so OnEnable
    // must not count on them.
    added.OnEnable();
    const bool piece =
        *slot == SkinTypes::Hat || *slot == SkinTypes::Gloves || *slot == SkinTypes::Belt;
    if (piece) {
        GarmentPiece look;
        look.item = &added;
        look.slot = *slot;
        const std::string shapeName = J::String(entry, "shape", "Box", where);
        if (const std::optional<Engine::PrimitiveShape> shape = ParseShape(shapeName)) {
            look.shape = *shape;
        } else {
            Engine::Log::Warning(where + ": unknown shape \"" + shapeName + "\"; a box");
        }
        look.size = Vector(entry, "size", look.size, where);
        look.offset = Vector(entry, "offset", look.offset, where);
        look.color = J::Color(entry, "color", look.color, where);
        pieces.push_back(look);
        return &added;
    }
    // "none" keeps the item registered and returned, but makes no texture for it.
    if (J::String(entry, "pattern", "solid", where) == "none") {
        return &added;
    }
    // Either member alone selects the two-texture form: the absent one falls back to white, and
    // "color" is not read. An id "s1" gives textures named "s1_blue" and "s1_red". Both calls read
    // the same pattern, so an unknown one is warned about twice.
    if (entry.contains("blueColor") || entry.contains("redColor")) {
        added.blueSkinTexture =
            MakeTexture(id + "_blue", J::Color(entry, "blueColor", Engine::Color::White(), where),
                        entry, where, registry);
        added.redSkinTexture =
            MakeTexture(id + "_red", J::Color(entry, "redColor", Engine::Color::White(), where),
                        entry, where, registry);
    } else {
        added.skinTexture = MakeTexture(id, J::Color(entry, "color", Engine::Color::White(), where),
                                        entry, where, registry);
    }
    return &added;
}

}  // namespace

SkinCatalogueLoader::Result SkinCatalogueLoader::Load(const std::filesystem::path& file,
                                                      Engine::AssetRegistry& registry) {
    Result result;
    // Registered before the file is read, so skinData is non-null on each return path, even when
    // reading fails.
    auto data = std::make_unique<Game::SkinData>("SkinData");
    result.skinData = &registry.Add(std::move(data));
    const std::optional<nlohmann::json> root = J::Read(file, "Skins");
    if (!root) {
        return result;
    }
    const std::string name = file.filename().string();
    if (const auto it = root->find("defaultSkin"); it != root->end()) {
        // Stays null when the entry is unusable; the id seeding below allows for that.
        result.skinData->defaultSkin = ReadItem(*it, name, registry, result.garments);
    }
    if (const auto it = root->find("keySkin"); it != root->end()) {
        result.skinData->keySkin = ReadItem(*it, name, registry, result.garments);
    }
    // A missing or malformed list ends the load here, but the two looks read above stay in the
    // result.
    const auto items = root->find("items");
    if (items == root->end() || !items->is_array()) {
        Engine::Log::Error("Skins: " + name + " has no \"items\" list");
        return result;
    }
    // Seeded with the ids of the two special looks, so a catalogue item that repeats one of them
    // is dropped too.
    std::set<std::string> ids;
    for (const Game::SkinDataObject* look :
         {result.skinData->defaultSkin, result.skinData->keySkin}) {
        if (look != nullptr) {
            ids.insert(look->ItemID());
        }
    }
    // The insert both tests and records the id: for "a", "b", "a" the third insert reports failure
    // and that entry is skipped. Entries that are not objects, or have no text id, bypass the test
    // and go on to ReadItem.
    for (const nlohmann::json& entry : *items) {
        // Two skins with one id would share their saved state: the later one is left out.
        if (entry.is_object() && entry.contains("id") && entry["id"].is_string() &&
            !ids.insert(entry["id"].get<std::string>()).second) {
            Engine::Log::Warning("Skins: " + name + ": the id \"" + entry["id"].get<std::string>() +
                                 "\" is used twice; the second skin is skipped");
            continue;
        }
        Game::SkinDataObject* item = ReadItem(entry, name, registry, result.garments);
        // ReadItem has already logged the reason.
        if (item == nullptr) {
            continue;
        }
        Game::SkinData& skins = *result.skinData;
        // The cases cover the seven slots ParseSlot can return. Each list keeps the order of the
        // file; a new slot needs an entry in ParseSlot and a case here.
        switch (item->skinType) {
            case SkinTypes::Hat:
                skins.hatDataObjects.push_back(item);
                break;
            case SkinTypes::Shirt:
                skins.shirtsDataObjects.push_back(item);
                break;
            case SkinTypes::Pants:
                skins.pantsDataObjects.push_back(item);
                break;
            case SkinTypes::Gloves:
                skins.glovesDataObjects.push_back(item);
                break;
            case SkinTypes::Belt:
                skins.beltDataObjects.push_back(item);
                break;
            case SkinTypes::Shoes:
                skins.shoesDataObjects.push_back(item);
                break;
            // The look stays registered but joins no list; body looks are taken from "defaultSkin"
            // and "keySkin" instead.
            case SkinTypes::Skin:
                Engine::Log::Warning("Skins: " + name + ": body look \"" + item->Name() +
                                     "\" in the catalogue; not sold");
                break;
        }
    }
    return result;
}

}  // namespace Content
