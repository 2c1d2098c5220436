/*
 * Builds a JSON snapshot of one frame: screen size, menu states, both fighters and the widgets on
 * show, and writes it to a file. Describe gathers it top down from the game's singletons: the menu
 * manager leads to the screens, and the fight input leads to the fighters and attack buttons. The
 * describing helpers read game state and return JSON or fill a WidgetList, whose entries are moved
 * out at the end. Missing objects are tolerated along the way: a null pointer leaves out its entry
 * or yields an empty list, so a snapshot can be taken before a fight or its menus exist.
 */
#include "app/ScreenshotInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RagdollController.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Game/AttackButton.h"
#include "game/Game/FightInput.h"
#include "game/Game/Fighter.h"
#include "game/Game/GameManager.h"
#include "game/Game/SegmentedMesh.h"
#include "game/Menus/MenuLists/MenuList.h"
#include "game/Menus/ShopMenu.h"
#include "game/Menus/StartMenu.h"
#include "zandortools/Menus/MenuManager.h"
#include "zandortools/Shop/UIShopController.h"
#include "zandortools/Shop/UIShopItem.h"
#include "zandortools/Shop/UIShopPage.h"
#include "zandortools/Shop/UIShopTab.h"
#include "zandortools/Shop/UIShopTabAndPageSwitcher.h"

namespace App {

namespace {

using Json = nlohmann::ordered_json;

// Alpha is dropped here; a caller that needs it, such as WidgetList::Add, writes it under a key of
// its own.
Json Rgb(Engine::Color color) {
    return Json::array({color.r, color.g, color.b});
}

// Keeps the z that the camera's projection returns beside the screen x and y, so a reader gets all
// three values.
Json Point(glm::vec3 screen) {
    return Json::array({screen.x, screen.y, screen.z});
}

// The camera that draws the game to the screen: the main one, unless that one renders into a
// texture (a preview), then the first that draws to the screen.
const Engine::Camera* ScreenCamera() {
    const Engine::Camera* main = Engine::Camera::Main();
    // A camera with a target texture draws into that texture, so projecting through it would give
    // points in the wrong picture.
    if (main != nullptr && main->targetTexture == nullptr) {
        return main;
    }
    for (const Engine::Camera* camera : Engine::Camera::AllCameras()) {
        if (camera->targetTexture == nullptr && camera->IsActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

// The texture's mean colour (white without one), for what a textured surface shows overall.
Engine::Color MeanColor(const Engine::Texture* texture) {
    // The null test must come first, since Pixels() is called on the pointer. White is neutral
    // when the result is multiplied with a material colour, so an untextured segment keeps its
    // plain tint.
    if (texture == nullptr || texture->Pixels().empty()) {
        return Engine::Color::White();
    }
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    const auto pixels = texture->Pixels();
    // Steps through four bytes per pixel and stops before an incomplete one. With 10 bytes, i
    // takes 0 and 4 and the last 2 bytes are ignored, which matches the pixel count of 10 / 4 = 2
    // below.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            sum[k] += pixels[i + k];
        }
    }
    // Folding 255 into the divisor averages and scales to 0..1 in one division. Two pixels with
    // red 255 and 0 give 255 / 510 = 0.5.
    const double count = static_cast<double>(pixels.size() / 4) * 255.0;
    return {static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count),
            static_cast<float>(sum[2] / count), static_cast<float>(sum[3] / count)};
}

// The trunk's and the head's solid volumes as the balls they hold: the world centre of each
// body's collider and the radius of the largest ball inside it (a box's half smallest side, a
// capsule's radius). Where two fighters' balls overlap, their bodies surely pass through each
// other.
Json DescribeVolumes(const Engine::RagdollController& ragdoll) {
    using B = Engine::HumanBodyBones;
    Json volumes = Json::object();
    for (B bone : {B::Hips, B::Spine, B::Chest, B::Head}) {
        const Engine::Rigidbody* body = ragdoll.GetBody(bone);
        // A bone without a body gets no key at all, so readers must not expect all four names.
        if (body == nullptr) {
            continue;
        }
        const Engine::Transform& transform = body->GetTransform();
        // Fallback for a body with neither collider type: its own position with radius 0, a ball
        // that takes up no space.
        glm::vec3 centre = transform.Position();
        float radius = 0.0f;
        if (const auto* box = body->Owner().GetComponent<Engine::BoxCollider>(); box != nullptr) {
            // The collider's size is in local units, so the scale is applied before the smallest
            // side is picked. A box of 0.4 × 0.6 × 0.2 at scale 1 gives a radius of 0.1.
            const glm::vec3 size = box->Size() * transform.LossyScale();
            centre = transform.TransformPoint(box->Center());
            radius = 0.5f * std::min({size.x, size.y, size.z});
        } else if (const auto* capsule = body->Owner().GetComponent<Engine::CapsuleCollider>();
                   capsule != nullptr) {
            centre = transform.TransformPoint(capsule->Center());
            // The absolute value keeps a mirrored object from yielding a negative factor. A radius
            // of 0.1 at scale (1, -2, 1) becomes 0.2, as the largest axis wins.
            const glm::vec3 scale = glm::abs(transform.LossyScale());
            radius = capsule->Radius() * std::max({scale.x, scale.y, scale.z});
        }
        volumes[std::string(Engine::HumanBones::Name(bone))] = {
            {"centre", Json::array({centre.x, centre.y, centre.z})}, {"radius", radius}};
    }
    return volumes;
}

// Projects the fighter's bodies and segments through `camera`, which must be the one that draws
// the picture, or the points will not match the image. The side comes from the `ai` flag, not from
// which slot of the fight input held the fighter.
Json DescribeFighter(const Game::Fighter& fighter, const Engine::Camera& camera) {
    Json entry;
    entry["side"] = fighter.ai ? "opponent" : "player";
    entry["name"] = fighter.Owner().Name();
    entry["hp"] = fighter.hp;
    entry["maxHp"] = fighter.maxHp;
    Json bodies = Json::object();
    if (const Engine::RagdollController* ragdoll = fighter.ragdoll.Get(); ragdoll != nullptr) {
        for (Engine::HumanBodyBones bone : Engine::HumanBones::All()) {
            if (const Engine::Rigidbody* body = ragdoll->GetBody(bone); body != nullptr) {
                bodies[std::string(Engine::HumanBones::Name(bone))] =
                    Point(camera.WorldToScreenPoint(body->GetTransform().Position()));
            }
        }
    }
    // Written even when empty, whereas "volumes" below is left out altogether when the fighter has
    // no ragdoll.
    entry["bodies"] = std::move(bodies);
    if (const Engine::RagdollController* ragdoll = fighter.ragdoll.Get(); ragdoll != nullptr) {
        entry["volumes"] = DescribeVolumes(*ragdoll);
    }
    Json segments = Json::array();
    if (const Game::SegmentedMesh* mesh = fighter.skinedMesh.Get(); mesh != nullptr) {
        for (const Game::SegmentedMesh::Segment& segment : mesh->segments) {
            const Engine::MeshRenderer* renderer = segment.renderer.Get();
            // Segments that are switched off are not in the picture, so reporting a point and
            // colour for them would mislead a check against it.
            if (renderer == nullptr || !renderer->IsActiveAndEnabled()) {
                continue;
            }
            const Engine::Material& material = renderer->material;
            const Engine::Color mean = MeanColor(material.TextureFor(renderer->slot));
            // The colour is the material's tint times the texture's mean, an estimate of the
            // overall look without lighting. A red tint of 0.8 over a mean of 0.5 is reported as
            // 0.4.
            segments.push_back(
                {{"name", renderer->Owner().Name()},
                 {"point", Point(camera.WorldToScreenPoint(renderer->AxisPoint(0.0f)))},
                 {"color", Rgb({material.color.r * mean.r, material.color.g * mean.g,
                                material.color.b * mean.b, 1.0f})}});
        }
    }
    entry["segments"] = std::move(segments);
    return entry;
}

// Collects widget entries in call order. The Add methods accept null and skip it, so callers can
// pass the result of a weak handle or a lookup straight in.
class WidgetList {
public:
    // Adds the rectangle of `component`'s object when it is active.
    Json* Add(const std::string& name, const char* kind, const Engine::UIBehaviour* component,
              Engine::Color color) {
        // Activity is tested through the whole hierarchy, so a widget inside a closed screen is
        // skipped even if its own object is switched on.
        if (component == nullptr || !component->Owner().ActiveInHierarchy()) {
            return nullptr;
        }
        const Engine::RectTransform* rect = component->GetRectTransform();
        if (rect == nullptr) {
            return nullptr;
        }
        const Engine::Rect area = rect->ScreenRect();
        // The pairs each begin with a string, which makes nlohmann build an object from the
        // braces; the four plain numbers of "rect" become an array in the order x, y, width,
        // height.
        widgets_.push_back({{"name", name},
                            {"kind", kind},
                            {"rect", {area.x, area.y, area.width, area.height}},
                            {"color", Rgb(color)},
                            {"alpha", color.a}});
        // Points into the array's own storage, which may move when another entry is added. Extend
        // the entry at once and do not keep the pointer across another Add.
        return &widgets_.back();
    }
    void AddText(const std::string& name, const Engine::Text* text) {
        // The colour argument is evaluated before Add can reject a null, hence the separate test.
        // Inside the branch `text` cannot be null, because Add returned an entry for it.
        if (Json* entry = Add(name, "text", text,
                              text != nullptr ? text->DrawColor() : Engine::Color::White())) {
            (*entry)["text"] = text->GetText();
        }
    }
    void AddBar(const std::string& name, const Engine::Slider* slider) {
        if (slider == nullptr) {
            return;
        }
        // The rectangle reported is the slider's own, the full length of the bar, while the colour
        // comes from its fill image. A reader needs "value" to know how much of the rectangle is
        // filled.
        const Engine::RectTransform* fillRect = slider->FillRect();
        const Engine::Image* fill =
            fillRect != nullptr ? fillRect->Owner().GetComponent<Engine::Image>() : nullptr;
        if (Json* entry = Add(name, "bar", slider,
                              fill != nullptr ? fill->DrawColor() : Engine::Color::White())) {
            (*entry)["value"] = slider->NormalizedValue();
        }
    }
    // Empties the list by moving its entries out, so call it last.
    Json Take() { return std::move(widgets_); }

private:
    // Starts as an explicit array because a default Json is null: with no widgets the file then
    // shows [] rather than null.
    Json widgets_ = Json::array();
};

// Does nothing for a null object or one without an Image, so the result of FindNamed can be handed
// over unchecked.
void AddImageOf(WidgetList& list, const std::string& name, const Engine::SceneObject* object) {
    if (const auto* image = object != nullptr ? object->GetComponent<Engine::Image>() : nullptr;
        image != nullptr) {
        list.Add(name, "image", image, image->DrawColor());
    }
}

// The shop's tabs with their badges, the shown page's item pictures, the coin price and badge.
void AddShopWidgets(WidgetList& list, const Menus::ShopMenu& shop) {
    const auto* controller = shop.shopController.Get();
    auto* switcher =
        controller != nullptr
            ? const_cast<ZandorTools::Shop::UIShopController*>(controller)->TabAndPageSwitcher()
            : nullptr;
    // The accessor is reached through a const_cast because the shop arrives here as const; the
    // switcher is used for reading alone.
    if (switcher != nullptr) {
        for (size_t i = 0; i < switcher->tabsAndPages.size(); ++i) {
            const ZandorTools::Shop::UIShopTab* tab = switcher->tabsAndPages[i].tab.Get();
            if (tab == nullptr) {
                continue;
            }
            // Numbers follow the position in the list, counted from 0, and not the tabs found. If
            // the second handle is empty, the names run ShopTab0, ShopTab2.
            const std::string number = std::to_string(i);
            const Engine::Image* back = tab->background.Get();
            list.Add("ShopTab" + number, "button", tab->button.Get(),
                     back != nullptr ? back->DrawColor() : Engine::Color::White());
            list.AddText("ShopTabTitle" + number, tab->title.Get());
            AddImageOf(list, "ShopTabBadge" + number, tab->notif.Get());
        }
    }
    if (const ZandorTools::Shop::UIShopPage* page = shop.page.Get(); page != nullptr) {
        for (size_t i = 0; i < page->items.size(); ++i) {
            const ZandorTools::Shop::UIShopItem* cell = page->items[i].Get();
            const auto* picture = cell != nullptr
                                      ? cell->Owner().GetComponentInChildren<Engine::RawImage>()
                                      : nullptr;
            // A cell without a picture passes null, which Add turns down, so the branch can use
            // `picture` freely. A default handle means no texture, which lets a reader tell an
            // empty cell from a drawn one.
            if (Json* entry =
                    list.Add("ShopCellPicture" + std::to_string(i), "picture", picture,
                             picture != nullptr ? picture->DrawColor() : Engine::Color::White())) {
                (*entry)["hasTexture"] = picture->Texture() != Engine::TextureHandle{};
            }
        }
    }
    list.AddText("ShopPrice", shop.moneyUnlockPriceText.Get());
    AddImageOf(list, "ShopCoinBadge", shop.moneyButtonNotif.Get());
}

// The first object called `name` at or below `root`, depth first; nullptr when there is none.
const Engine::SceneObject* FindNamed(const Engine::Transform& root, std::string_view name) {
    // Tests the object itself before its children and finishes one child's subtree before the
    // next. If a first child holds a "Hint" deep inside and the second child is itself named
    // "Hint", the deep one is returned, so duplicate names depend on child order.
    if (root.Owner().Name() == name) {
        return &root.Owner();
    }
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        if (const Engine::Transform* child = root.GetChild(i); child != nullptr) {
            if (const Engine::SceneObject* found = FindNamed(*child, name); found != nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// Passes null through, so it can wrap FindNamed directly and feed AddText, which skips null too.
const Engine::Text* TextOf(const Engine::SceneObject* object) {
    return object != nullptr ? object->GetComponent<Engine::Text>() : nullptr;
}

// The start screen's title and new-style pop-up, and the tutorial's hand and hint on the fight
// overlay: the parts of the screens before a fight that must not cover each other.
void AddStartScreenWidgets(WidgetList& list, const Menus::MenuList& screens) {
    // Handled ahead of the start menu because the function returns early when that menu is
    // missing, and the tutorial's parts should still be listed then.
    if (const Menus::GameUI* fight = screens.GameUI(); fight != nullptr) {
        if (const Engine::SceneObject* tutorial = fight->tutoBG.Get(); tutorial != nullptr) {
            list.AddText("TutorialHint", TextOf(FindNamed(tutorial->GetTransform(), "Hint")));
            AddImageOf(list, "TutorialHand", FindNamed(tutorial->GetTransform(), "Hand"));
        }
    }
    const Menus::StartMenu* start = screens.StartMenu();
    if (start == nullptr) {
        return;
    }
    // These parts are found by object name, so renaming "Title", "StyleCard", "Heading", "Hint" or
    // "Hand" where the screens are built silently drops them from the report.
    list.AddText("StartTitle", TextOf(FindNamed(start->GetTransform(), "Title")));
    if (const Engine::SceneObject* popup = start->popupStyle.Get(); popup != nullptr) {
        AddImageOf(list, "StylePopupCard", FindNamed(popup->GetTransform(), "StyleCard"));
        list.AddText("StylePopupHeading", TextOf(FindNamed(popup->GetTransform(), "Heading")));
        list.AddText("StylePopupName", start->StyleName.Get());
        if (const Engine::Button* claim = start->claimButton.Get(); claim != nullptr) {
            const auto* face = claim->Owner().GetComponent<Engine::Image>();
            list.Add("ClaimButton", "button", claim,
                     face != nullptr ? face->DrawColor() : Engine::Color::White());
        }
    }
}

// The attack buttons come from the fight input and need no menus, so they are listed before the
// test for null `screens`. What follows depends on the menu list.
Json DescribeWidgets(const Menus::MenuList* screens) {
    WidgetList list;
    for (int i = 0; i < Game::FightInput::ButtonCount; ++i) {
        const Game::FightInput* input = Game::FightInput::Instance();
        // Ends the loop when there is no input or its list is shorter than ButtonCount. The null
        // test has to stay first, as the size is read through the pointer.
        if (input == nullptr || static_cast<size_t>(i) >= input->attackButtons.size()) {
            break;
        }
        const Game::AttackButton* attack = input->attackButtons[static_cast<size_t>(i)].Get();
        if (attack == nullptr) {
            continue;
        }
        // Counted from 1, unlike the shop's tabs and cells, which count from 0: index 0 is
        // reported as AttackButton1, AttackIcon1 and AttackCooldown1.
        const std::string number = std::to_string(i + 1);
        const Engine::Image* background = attack->colorBG.Get();
        list.Add("AttackButton" + number, "button", attack->button.Get(),
                 background != nullptr ? background->DrawColor() : Engine::Color::White());
        if (const Engine::Image* icon = attack->icon.Get(); icon != nullptr) {
            list.Add("AttackIcon" + number, "image", icon, icon->DrawColor());
        }
        list.AddBar("AttackCooldown" + number, attack->slider.Get());
    }
    if (screens == nullptr) {
        return list.Take();
    }
    if (const Menus::GameUI* fight = screens->GameUI(); fight != nullptr) {
        list.AddText("LevelLabel", fight->currentLevelText.Get());
        list.AddText("OpponentName", fight->opponentName.Get());
        list.AddBar("PlayerHealth", fight->PlayerSlider.Get());
        list.AddBar("OpponentHealth", fight->OpponentSlider.Get());
    }
    if (const Menus::StartMenu* start = screens->StartMenu(); start != nullptr) {
        if (const Engine::Button* tap = start->tapToStart.Get(); tap != nullptr) {
            const auto* face = tap->Owner().GetComponent<Engine::Image>();
            list.Add("TapToStart", "button", tap,
                     face != nullptr ? face->DrawColor() : Engine::Color::White());
            // The label is looked up below the button, since it has no handle of its own here;
            // without one, the null is skipped.
            list.AddText("TapToStartLabel", tap->Owner().GetComponentInChildren<Engine::Text>());
        }
        AddImageOf(list, "ShopButtonBadge", start->shopButtonNotif.Get());
    }
    AddStartScreenWidgets(list, *screens);
    if (const Menus::ShopMenu* shop = screens->ShopMenu(); shop != nullptr) {
        AddShopWidgets(list, *shop);
    }
    return list.Take();
}

const char* StateName(ZandorTools::Menus::Menu::States state) {
    using States = ZandorTools::Menus::Menu::States;
    // Without a default case, a compiler can warn when a state is added to the enum and not
    // handled here. NotInit and a value outside the enum both end at the last return.
    switch (state) {
        case States::Hidden:
            return "Hidden";
        case States::Hide:
            return "Hide";
        case States::Shown:
            return "Shown";
        case States::Show:
            return "Show";
        case States::NotInit:
            break;
    }
    return "NotInit";
}

// A menu that does not exist gets no key, which differs from one reported as "NotInit".
Json DescribeMenus(const Menus::MenuList* screens) {
    Json menus = Json::object();
    if (screens == nullptr) {
        return menus;
    }
    // Storing base class pointers lets one loop ask menus of different types for their state. A
    // new screen appears in the report once it has a row here.
    const std::pair<const char*, const ZandorTools::Menus::Menu*> shown[] = {
        {"StartMenu", screens->StartMenu()},     {"HomeScreenMenu", screens->HomeScreenMenu()},
        {"GameUI", screens->GameUI()},           {"WinMenu", screens->WinMenu()},
        {"LooseMenu", screens->LooseMenu()},     {"SplashScreen", screens->SplashScreen()},
        {"BlackScreen", screens->BlackScreen()}, {"ShopMenu", screens->ShopMenu()}};
    for (const auto& [name, menu] : shown) {
        if (menu != nullptr) {
            menus[name] = StateName(menu->State());
        }
    }
    return menus;
}

}  // namespace

std::string ScreenshotInfo::Describe(uint64_t frame) {
    Json info;
    info["frame"] = frame;
    info["screen"] = {{"width", Engine::Screen::Width()}, {"height", Engine::Screen::Height()}};
    // Tells the reader that y is counted from the bottom edge; image files usually store the top
    // row first, so a check on the picture may have to flip y.
    info["origin"] = "bottom-left";
    const Game::GameManager* game = Game::GameManager::Instance();
    // Without a game manager no fight can be running, so the answer is false rather than a missing
    // key.
    info["fightRunning"] = game != nullptr && game->Running();
    auto* manager = ZandorTools::Menus::MenuManager::Instance();
    const Menus::MenuList* screens =
        manager != nullptr ? manager->MenuList<Menus::MenuList>() : nullptr;
    info["menus"] = DescribeMenus(screens);
    Json fighters = Json::array();
    const Engine::Camera* camera = ScreenCamera();
    const Game::FightInput* input = Game::FightInput::Instance();
    // Both are needed: the input holds the fighters and the camera places them on the screen. If
    // either is missing, "fighters" is an empty array. Otherwise the player's entry comes before
    // the enemy's, and an empty handle is skipped.
    if (camera != nullptr && input != nullptr) {
        for (const Engine::Ref<Game::Fighter>& ref : {input->playerFighter, input->enemyFighter}) {
            if (const Game::Fighter* fighter = ref.Get(); fighter != nullptr) {
                fighters.push_back(DescribeFighter(*fighter, *camera));
            }
        }
    }
    info["fighters"] = std::move(fighters);
    info["widgets"] = DescribeWidgets(screens);
    // Indents by two spaces and ends the text with a newline. With its default settings dump
    // throws on strings that are not valid UTF-8, so object names and label texts must be UTF-8.
    return info.dump(2) + "\n";
}

// The whole text is built before the writer is called, and the writer's result is returned
// unchanged.
bool ScreenshotInfo::Write(const std::string& path, uint64_t frame) {
    // The writer logs why it failed.
    return Engine::AtomicFile::WriteAtomically(path, Describe(frame));
}

}  // namespace App
