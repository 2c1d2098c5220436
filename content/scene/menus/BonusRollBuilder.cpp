/*
 * Builds the bonus roll screen: a row of slots, each a spinning reel with a tappable card over it,
 * and below them a continue and a reroll button. A Definition supplies the styles, power-ups and
 * sounds, gathered either from the fight data or by searching the loaded assets. Build then
 * creates the generator on an inactive root, instantiates the slots from a shared template, wires
 * all the references and only then restores the root's active state. The reels in turn get a card
 * template of their own, which has the same face as the slot's card.
 */
#include "content/scene/menus/BonusRollBuilder.h"

#include <array>
#include <string>

#include "content/scene/FightData.h"
#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/AssetRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Game/FightingStyle.h"
#include "game/Menus/BonusCard.h"
#include "game/Menus/BonusGeneratorUI.h"
#include "game/Menus/BonusSlot.h"
#include "game/Menus/CasinoRoll.h"
#include "game/Menus/SqueezeOnClick.h"
#include "zandortools/AudioManager/AudioData.h"

namespace Content {

namespace {

// A card, in canvas units; three sit side by side with a gap between them.
constexpr glm::vec2 CardSize{270.0f, 390.0f};
constexpr float CardGap = 30.0f;
// Height of the row's centre above the parent's centre.
constexpr float RowRaise = 80.0f;
constexpr float TitleBandHeight = 84.0f;
constexpr float IconSize = 150.0f;
constexpr float TypeBandHeight = 56.0f;
constexpr glm::vec2 ActionButtonSize{340.0f, 130.0f};
// Measured down from the row's centre: 80 - 330 puts the buttons' centre at -250 and their top
// edge at -185, below the cards' lower edge at 80 - 195 = -115.
constexpr float ActionButtonsDrop = 330.0f;
constexpr float FlyTargetRise = 520.0f;

// The staged roll's styles, as the designer picked them: three styles that show the variety of
// the game at the fourth level.
constexpr std::array<const char*, 3> StagedRollNames{"Ninja", "FireMonk", "Storm"};
// Identifiers matched against the loaded sounds. In FromAssets one that matches nothing gives a
// null sound.
constexpr const char* RollSoundId = "Roulette_1";
constexpr const char* TapSoundId = "Menu_Buttons_1";
constexpr const char* EndRollSoundId = "RouletteEnd";

// The designer's staged styles found among `styles`, in the designer's order.
std::vector<const Game::FightingStyle*> StagedRoll(
    const std::vector<const Game::FightingStyle*>& styles) {
    std::vector<const Game::FightingStyle*> staged;
    // Names form the outer loop so that the result follows their order and not that of `styles`.
    // The break keeps one style per name, and a name that is not found just shortens the list.
    for (const char* name : StagedRollNames) {
        for (const Game::FightingStyle* style : styles) {
            if (style != nullptr && style->Name() == name) {
                staged.push_back(style);
                break;
            }
        }
    }
    // Content without those styles still gets a staged roll: its first real styles.
    if (staged.empty()) {
        // Reached only when no name matched; a partial match is kept as it is and not topped up.
        // With fewer than three styles the roll is as short as the list.
        for (size_t i = 0; i < styles.size() && i < StagedRollNames.size(); ++i) {
            staged.push_back(styles[i]);
        }
    }
    return staged;
}

// The faces every card has: background, title band, icon, type and description.
void BuildCardFace(Engine::SceneObject& root, Menus::BonusCard& card, Engine::Image& background) {
    // The background is passed in because its place differs: a reel card has it as a child, the
    // slot's card uses the button's own image. The texts start empty, and the card's fields are
    // what later code fills them through.
    Engine::Transform& parent = root.GetTransform();
    card.bkg = background;

    Engine::Image& titleBand =
        MenuWidgets::CreateImage("TitleBkg", parent, "panel_small", MenuPalette::Calm);
    // 270 - 24 leaves a band 246 wide, a margin of 12 on each side to match the 12 at the top.
    MenuWidgets::Place(*titleBand.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f},
                       {CardSize.x - 24.0f, TitleBandHeight});
    card.titleBkg = titleBand;

    LabelStyle titleStyle;
    titleStyle.fontSize = 46.0f;
    titleStyle.bold = true;
    titleStyle.shrinkToFit = true;
    Engine::Text& title =
        MenuWidgets::CreateLabel("Title", titleBand.GetTransform(), "", titleStyle);
    MenuWidgets::Stretch(*title.GetRectTransform(), 8.0f);
    card.title = title;

    Engine::Image& icon = MenuWidgets::CreateImage("Icon", parent, "icon_star", MenuPalette::Text);
    MenuWidgets::Place(*icon.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {IconSize, IconSize});
    icon.PreserveAspect(true);
    card.iconImage = icon;

    LabelStyle typeStyle;
    typeStyle.fontSize = 34.0f;
    typeStyle.shrinkToFit = true;
    typeStyle.color = MenuPalette::Text;
    Engine::Text& type = MenuWidgets::CreateLabel("BonusType", parent, "", typeStyle);
    // This band covers 52 to 108 units above the card's lower edge and the description 12 to 48,
    // so a change to either height must keep the two apart.
    MenuWidgets::BottomBand(*type.GetRectTransform(), TypeBandHeight, 52.0f, 14.0f);
    card.bonusType = type;

    LabelStyle descriptionStyle;
    descriptionStyle.fontSize = 24.0f;
    descriptionStyle.shrinkToFit = true;
    Engine::Text& description =
        MenuWidgets::CreateLabel("Description", parent, "", descriptionStyle);
    MenuWidgets::BottomBand(*description.GetRectTransform(), 36.0f, 12.0f, 14.0f);
    card.description = description;
}

// A card of a reel: the same face, not touchable, sized for the reel's layout.
void BuildReelCard(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SizeDelta(CardSize);
    Engine::LayoutElement& layout = root.AddComponent<Engine::LayoutElement>();
    // The reel's column controls its children's heights without stretching them, so the preferred
    // height is what keeps a reel card 390 high.
    layout.PreferredWidth(CardSize.x);
    layout.PreferredHeight(CardSize.y);
    root.AddComponent<Engine::AlphaGroup>();
    Engine::Image& background =
        MenuWidgets::CreateImage("Bkg", root.GetTransform(), "panel", MenuPalette::PanelLight);
    MenuWidgets::Stretch(*background.GetRectTransform());
    Menus::BonusCard& card = root.AddComponent<Menus::BonusCard>();
    BuildCardFace(root, card, background);
}

const Engine::Template& ReelCardTemplate() {
    // Created on first use and kept for the whole run, because each reel stores this template's
    // address in rollingPrefab.
    static const Engine::Template instance("BonusReelCard", &BuildReelCard);
    return instance;
}

// The reel over the card's place: a clipped vertical strip whose top holds the chosen card.
Menus::CasinoRoll& BuildReel(Engine::Transform& parent) {
    Engine::RectTransform& reelRect = MenuWidgets::CreateRect("Reel", parent);
    MenuWidgets::Stretch(reelRect);
    reelRect.Owner().AddComponent<Engine::AlphaGroup>().Alpha(0.0f);
    Engine::ScrollRect& scroll = reelRect.Owner().AddComponent<Engine::ScrollRect>();

    Engine::RectTransform& viewport = MenuWidgets::CreateRect("Viewport", reelRect.GetTransform());
    MenuWidgets::Stretch(viewport);
    viewport.Owner().AddComponent<Engine::RectMask2D>();

    Engine::RectTransform& content = MenuWidgets::CreateRect("Content", viewport.GetTransform());
    // Anchored and pivoted at the viewport's top edge, so the strip grows downwards as cards are
    // added and its first card stays at the top. The zero width delta makes it as wide as the
    // viewport.
    content.AnchorMin({0.0f, 1.0f});
    content.AnchorMax({1.0f, 1.0f});
    content.Pivot({0.5f, 1.0f});
    content.AnchoredPosition({0.0f, 0.0f});
    content.SizeDelta({0.0f, CardSize.y});
    Engine::VerticalLayoutGroup& column =
        content.Owner().AddComponent<Engine::VerticalLayoutGroup>();
    column.ChildControlWidth(true);
    column.ChildControlHeight(true);
    column.ChildForceExpandWidth(true);
    column.ChildForceExpandHeight(false);
    Engine::ContentSizeFitter& fitter = content.Owner().AddComponent<Engine::ContentSizeFitter>();
    // The strip's height follows the cards in it, which gives the scroll view its range whatever
    // the length of a roll.
    fitter.VerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);

    scroll.Viewport(&viewport);
    scroll.Content(&content);
    // Vertical only, with no inertia and with clamped ends: the strip does not drift on after it
    // is moved and cannot rest past its first or last card.
    scroll.Horizontal(false);
    scroll.Vertical(true);
    scroll.Inertia(false);
    scroll.Movement(Engine::ScrollRect::MovementType::Clamped);

    Menus::CasinoRoll& reel = reelRect.Owner().AddComponent<Menus::CasinoRoll>();
    reel.scroller = scroll;
    reel.rollingPrefab = &ReelCardTemplate();
    // Fast at first, settling on the chosen card.
    reel.scrollAnimationEasing = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return reel;
}

// One slot: the reel behind, the tappable card over it, the video mark over both.
void BuildSlot(Engine::SceneObject& root) {
    Engine::RectTransform& rect = root.AddComponent<Engine::RectTransform>();
    rect.SizeDelta(CardSize);
    root.AddComponent<Engine::AlphaGroup>();
    Engine::Transform& parent = root.GetTransform();

    // Built before the button, since later siblings are drawn over earlier ones and the card has
    // to cover the reel.
    Menus::CasinoRoll& reel = BuildReel(parent);

    Engine::Button& button =
        MenuWidgets::CreateButton("BonusCardButton", parent, "panel", MenuPalette::PanelLight);
    MenuWidgets::Stretch(*button.GetRectTransform());
    // Transparent like the reel, so a newly built slot shows neither of the two.
    button.Owner().AddComponent<Engine::AlphaGroup>().Alpha(0.0f);
    Menus::BonusCard& card = button.Owner().AddComponent<Menus::BonusCard>();
    // Needs CreateButton to have put an Image on the button's own object; that image doubles as
    // the card's background.
    Engine::Image* background = button.Owner().GetComponent<Engine::Image>();
    BuildCardFace(button.Owner(), card, *background);

    Engine::Image& videoPanel =
        MenuWidgets::CreateImage("RvPurchasePanel", parent, "panel_small", MenuPalette::Backdrop);
    // The negative inset hangs the band under the card: from 80 units below its lower edge up to
    // 10 below it.
    MenuWidgets::BottomBand(*videoPanel.GetRectTransform(), 70.0f, -80.0f, 0.0f);
    LabelStyle videoStyle;
    videoStyle.fontSize = 34.0f;
    MenuWidgets::AddPanelLabel(videoPanel.GetTransform(), {CardSize.x, 70.0f}, "看视频领取",
                               videoStyle, 6.0f);
    Engine::Image& unavailable = MenuWidgets::CreateImage("Unavailable", videoPanel.GetTransform(),
                                                          "panel_small", MenuPalette::Cooldown);
    MenuWidgets::Stretch(*unavailable.GetRectTransform());
    // Hides the unavailable cover too, as it is a child of this panel.
    videoPanel.Owner().SetActive(false);

    Menus::SqueezeOnClick& squeeze = root.AddComponent<Menus::SqueezeOnClick>();
    // Scales the slot's root and not just the button, so reel, card and video panel shrink
    // together, to 85 % in width and height.
    squeeze.scalingTransform = root;
    squeeze.squeezing = {0.85f, 0.85f, 1.0f};
    squeeze.duration = 0.1f;

    // Added last, when each part it refers to exists.
    Menus::BonusSlot& slot = root.AddComponent<Menus::BonusSlot>();
    slot.innerCard = card;
    slot.casinoRoll = reel;
    slot.button = button;
    slot.rvPurchasePanel = videoPanel.Owner();
    slot.unavailableImg = unavailable.Owner();
}

const Engine::Template& SlotTemplate() {
    static const Engine::Template instance("BonusSlot", &BuildSlot);
    return instance;
}

// Makes one of the two buttons under the row, `x` units from the parent's centre. It starts
// hidden; the generator is given the object in Build and can show it from there.
Engine::Button& ActionButton(const char* name, Engine::Transform& parent, float x,
                             Engine::Color color, const char* text) {
    Engine::Button& button = MenuWidgets::CreateButton(name, parent, "panel", color);
    MenuWidgets::Place(*button.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                       {x, RowRaise - ActionButtonsDrop}, ActionButtonSize);
    LabelStyle style;
    style.fontSize = 60.0f;
    style.bold = true;
    MenuWidgets::AddButtonLabel(button, ActionButtonSize, text, style);
    button.Owner().SetActive(false);
    return button;
}

}  // namespace

BonusRollBuilder::Definition BonusRollBuilder::FromFightData(const FightData& fight,
                                                             const SoundLookup& findSound) {
    Definition definition;
    definition.fightingStyles = fight.allFightingStyles;
    definition.powerUps = fight.allPowerups;
    // Must follow the assignment of fightingStyles, which it picks from.
    definition.fakeRollItems = StagedRoll(definition.fightingStyles);
    // The lookup may be empty; the sounds then keep the Definition's defaults.
    if (findSound) {
        definition.rollSound = findSound(RollSoundId);
        definition.tapSound = findSound(TapSoundId);
        definition.endRollSound = findSound(EndRollSoundId);
    }
    return definition;
}

BonusRollBuilder::Definition BonusRollBuilder::FromAssets(const Engine::AssetRegistry& assets) {
    Definition definition;
    // The assets hold both kinds as FightingStyle, so the attacks tell them apart: a style without
    // any counts as a power-up.
    for (const Game::FightingStyle* style : assets.All<Game::FightingStyle>()) {
        (style->Attacks.empty() ? definition.powerUps : definition.fightingStyles).push_back(style);
    }
    definition.fakeRollItems = StagedRoll(definition.fightingStyles);
    const std::vector<ZandorTools::AudioManager::AudioData*> sounds =
        assets.All<ZandorTools::AudioManager::AudioData>();
    // Returns the first sound that carries the identifier, or null when none does.
    const auto find = [&sounds](std::string_view id) -> ZandorTools::AudioManager::AudioData* {
        for (ZandorTools::AudioManager::AudioData* sound : sounds) {
            if (sound->HasID(id)) {
                return sound;
            }
        }
        return nullptr;
    };
    definition.rollSound = find(RollSoundId);
    definition.tapSound = find(TapSoundId);
    definition.endRollSound = find(EndRollSoundId);
    return definition;
}

Engine::Ref<Menus::BonusGeneratorUI> BonusRollBuilder::Build(Engine::SceneObject& parent,
                                                             const Definition& definition) {
    Engine::RectTransform& rootRect =
        MenuWidgets::CreateRect("BonusGenerator", parent.GetTransform());
    MenuWidgets::Stretch(rootRect);
    Engine::SceneObject& root = rootRect.Owner();
    Engine::Transform& area = root.GetTransform();
    // Fields first: the generator subscribes to its slots when it is enabled.
    const bool wasActive = root.ActiveSelf();
    root.SetActive(false);

    Menus::BonusGeneratorUI& generator = root.AddComponent<Menus::BonusGeneratorUI>();
    generator.fightingStyles = definition.fightingStyles;
    generator.powerUps = definition.powerUps;
    generator.fakeRollItems = definition.fakeRollItems;
    generator.audioData = definition.rollSound;

    // The generator's own slot array sets the count. Offsets are centred on the second slot: with
    // a step of 270 + 30, three slots sit at -300, 0 and 300, so another count needs another
    // centre than 1.
    for (size_t i = 0; i < generator.bonusSlots.size(); ++i) {
        Engine::SceneObject& slotObject = SlotTemplate().Instantiate(&area);
        slotObject.Name("BonusSlot" + std::to_string(i + 1));
        const float x = (static_cast<float>(i) - 1.0f) * (CardSize.x + CardGap);
        MenuWidgets::Place(*slotObject.GetComponent<Engine::RectTransform>(), {0.5f, 0.5f},
                           {0.5f, 0.5f}, {x, RowRaise}, CardSize);
        // The component comes from the slot template, which adds it in BuildSlot; the sounds are
        // set here because the template knows nothing of the Definition.
        Menus::BonusSlot* slot = slotObject.GetComponent<Menus::BonusSlot>();
        slot->audioData = definition.tapSound;
        slot->endRollAudio = definition.endRollSound;
        generator.bonusSlots[i] = slot;
    }

    // Half a button plus 20 to the left, -190, with the reroll button at +190: this leaves 40
    // units between them.
    Engine::Button& skip = ActionButton(
        "ContinueButton", area, -(ActionButtonSize.x / 2.0f + 20.0f), MenuPalette::Go, "继续");
    // The listeners hold a Ref and test it on each click, so a click that comes after the
    // generator is gone does nothing.
    Engine::Ref<Menus::BonusGeneratorUI> self = generator;
    skip.OnClick().AddListener([self] {
        if (Menus::BonusGeneratorUI* owner = self.Get(); owner != nullptr) {
            owner->OnBtnContinue();
        }
    });
    Engine::Button& reroll = ActionButton("RerollButton", area, ActionButtonSize.x / 2.0f + 20.0f,
                                          MenuPalette::Orange, "换一批");
    reroll.OnClick().AddListener([self] {
        if (Menus::BonusGeneratorUI* owner = self.Get(); owner != nullptr) {
            owner->RewardedReroll();
        }
    });
    // A child of the reroll button and stretched over it, so it darkens the whole button and is
    // hidden along with it.
    Engine::Image& unavailable = MenuWidgets::CreateImage("Unavailable", reroll.GetTransform(),
                                                          "panel", MenuPalette::Cooldown);
    MenuWidgets::Stretch(*unavailable.GetRectTransform());

    // An empty rectangle used as a position only: 80 + 520 puts it 600 units above the centre,
    // where the picked card's animation ends.
    Engine::RectTransform& target = MenuWidgets::CreateRect("FlyTarget", area);
    MenuWidgets::Place(target, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, RowRaise + FlyTargetRise},
                       {10.0f, 10.0f});

    // These references have to be set before the root is activated below, like the slots above.
    generator.continueButton = skip.Owner();
    generator.rerollButton = reroll.Owner();
    generator.unavailableImg = unavailable.Owner();
    generator.endTargetForPickAnimation = target.Owner();
    root.SetActive(wasActive);
    return generator;
}

Engine::Ref<Menus::BonusGeneratorUI> BuildBonusRoll(
    Engine::SceneObject& parent, const BonusRollBuilder::Definition& definition) {
    return BonusRollBuilder::Build(parent, definition);
}

}  // namespace Content
