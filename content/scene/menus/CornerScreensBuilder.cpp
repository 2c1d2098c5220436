#include "content/scene/menus/CornerScreensBuilder.h"

#include <glm/glm.hpp>
#include <string>

#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/Menus/Currency.h"
#include "game/Menus/JuicyButton.h"
#include "game/Menus/JuicyToggle.h"
#include "game/Menus/SettingsMenu.h"
#include "zandortools/Currency/CurrencyManager.h"
#include "zandortools/Currency/CurrencyPanel.h"
#include "zandortools/Menus/Menu.h"

namespace Content {

namespace {

constexpr float Margin = 28.0f;
constexpr glm::vec2 PillSize{270.0f, 86.0f};
constexpr float CoinSize = 64.0f;
// The settings panel starts under the fight overlay's health bar (which ends 188 units below
// the top of the safe area).
constexpr float SettingsTop = 212.0f;
// Big enough for a thumb: the switches' own images (their touch areas) are 104 units across.
constexpr float SlotSize = 124.0f;
// Leaves 124 - 2 × 10 = 104 units for the switch's own image inside its disc.
constexpr float SwitchInset = 10.0f;
constexpr float SettingsPadding = 14.0f;
// The height is worked out like the switches' own (104), so the button lines up with the icons and
// not with their larger discs.
constexpr glm::vec2 PrivacySize{140.0f, SlotSize - 2.0f * SwitchInset};

// A round switch in slot `index` of the settings panel: the toggle's own image is its icon
// (the toggle swaps that image's sprite), on a disc that only decorates.
Menus::JuicyToggle& Switch(const char* name, Engine::Transform& panel, int index,
                           const char* onSprite, const char* offSprite) {
    Engine::SpriteAtlas& atlas = Engine::UiSystem::Get().Atlas();
    Engine::Image& disc = MenuWidgets::CreateImage(std::string(name) + "Slot", panel, "circle",
                                                   MenuPalette::PanelLight);
    // One padding comes before each slot: slot 0 starts at 14 and slot 1 at 14 + 138 = 152, which
    // leaves 14 units between the discs.
    const float x = SettingsPadding + static_cast<float>(index) * (SlotSize + SettingsPadding);
    MenuWidgets::Place(*disc.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {x, 0.0f},
                       {SlotSize, SlotSize});
    // The button is a child of the disc, so it follows the slot. It starts with the "on" sprite,
    // and both sprites are handed to the toggle below.
    Engine::Button& button =
        MenuWidgets::CreateButton(name, disc.GetTransform(), onSprite, MenuPalette::Text);
    MenuWidgets::Stretch(*button.GetRectTransform(), SwitchInset);
    button.Owner().GetComponent<Engine::Image>()->PreserveAspect(true);
    Menus::JuicyToggle& toggle = button.Owner().AddComponent<Menus::JuicyToggle>();
    toggle.onSprite = atlas.Get(onSprite);
    toggle.offSprite = atlas.Get(offSprite);
    return toggle;
}

}  // namespace

Menus::Currency& CornerScreensBuilder::BuildCurrency(Engine::Transform& canvas) {
    // The currency manager comes first, so that it is awake when the counter's panel registers.
    // Its object is the full-screen area interface coins fly across, anchored at the lower-left
    // corner. The balance it holds follows the game balance (the save's), which is kept there:
    // a second stored copy would only drift.
    Engine::RectTransform& coinsArea = MenuWidgets::CreateRect("CurrencyManager", canvas);
    MenuWidgets::Stretch(coinsArea);
    coinsArea.Pivot({0.0f, 0.0f});
    auto& manager = coinsArea.Owner().AddComponent<ZandorTools::Currency::CurrencyManager>();
    manager.saveCurrencyInPlayerPref = false;
    manager.uiPanel = coinsArea;

    const ScreenFrame frame = MenuWidgets::CreateScreen("Currency", canvas, true);
    Menus::Currency& screen = frame.object->AddComponent<Menus::Currency>();

    Engine::Image& pill =
        MenuWidgets::CreateImage("Pill", *frame.content, "panel", MenuPalette::Pill);
    MenuWidgets::Place(*pill.GetRectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-Margin, -Margin},
                       PillSize);
    pill.PixelsPerUnitMultiplier(0.5f);
    Engine::Image& coin =
        MenuWidgets::CreateImage("CoinIcon", pill.GetTransform(), "icon_coin", MenuPalette::Gold);
    MenuWidgets::Place(*coin.GetRectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {14.0f, 0.0f},
                       {CoinSize, CoinSize});

    LabelStyle amountStyle;
    amountStyle.fontSize = 48.0f;
    amountStyle.bold = true;
    amountStyle.alignment = Engine::TextAnchor::MiddleRight;
    amountStyle.shrinkToFit = true;
    amountStyle.smallestSize = 22.0f;
    Engine::Text& amount =
        MenuWidgets::CreateLabel("Amount", pill.GetTransform(), "0", amountStyle);
    Engine::RectTransform& amountRect = *amount.GetRectTransform();
    amountRect.AnchorMin({0.0f, 0.0f});
    amountRect.AnchorMax({1.0f, 1.0f});
    amountRect.OffsetMin({14.0f + CoinSize + 12.0f, 8.0f});
    amountRect.OffsetMax({-20.0f, -8.0f});

    screen.currencyIconTranform = coin.Owner();
    screen.currencyText = amount;
    // Counts up or down to every new balance.
    auto& counter = frame.object->AddComponent<ZandorTools::Currency::CurrencyPanel>();
    counter._image = coin;
    counter._text = amount;
    MenuWidgets::FinishScreen(screen, frame, nullptr, nullptr);
    return screen;
}

Menus::SettingsMenu& CornerScreensBuilder::BuildSettings(Engine::Transform& canvas) {
    const ScreenFrame frame = MenuWidgets::CreateScreen("SettingsMenu", canvas, true);
    Menus::SettingsMenu& screen = frame.object->AddComponent<Menus::SettingsMenu>();

    // Four paddings, two slots and the privacy button: 56 + 248 + 140 = 444 wide, and 124 + 28 =
    // 152 high. Another switch needs one more slot and one more padding here, or it would run
    // under the button.
    const glm::vec2 panelSize{SettingsPadding * 4.0f + SlotSize * 2.0f + PrivacySize.x,
                              SlotSize + SettingsPadding * 2.0f};
    // Catches the touches that fall between the switches, so they do not reach the fight.
    Engine::Image& panel =
        MenuWidgets::CreateImage("Panel", *frame.content, "panel", MenuPalette::Pill, true);
    MenuWidgets::Place(*panel.GetRectTransform(), {0.0f, 1.0f}, {0.0f, 1.0f},
                       {Margin, -SettingsTop}, panelSize);
    panel.PixelsPerUnitMultiplier(0.5f);

    Menus::JuicyToggle& mute =
        Switch("MuteToggle", panel.GetTransform(), 0, "icon_sound", "icon_mute");
    Menus::JuicyToggle& haptics =
        Switch("HapticsToggle", panel.GetTransform(), 1, "icon_vibrate", "icon_cross");

    Engine::Button& privacy = MenuWidgets::CreateButton("GdprBtn", panel.GetTransform(),
                                                        "panel_small", MenuPalette::Calm);
    // Hung from the right edge, while the switches count from the left. In the 444 wide panel it
    // covers 290 to 430, and the second switch ends at 276, so the same gap of 14 remains.
    MenuWidgets::Place(*privacy.GetRectTransform(), {1.0f, 0.5f}, {1.0f, 0.5f},
                       {-SettingsPadding, 0.0f}, PrivacySize);
    LabelStyle privacyStyle;
    privacyStyle.fontSize = 44.0f;
    privacyStyle.bold = true;
    MenuWidgets::AddButtonLabel(privacy, PrivacySize, "隐私", privacyStyle, 14.0f);
    Menus::JuicyButton& gdpr = privacy.Owner().AddComponent<Menus::JuicyButton>();

    screen.muteToggle = mute;
    screen.hapticsToggle = haptics;
    screen.gdprBtn = gdpr;
    MenuWidgets::FinishScreen(screen, frame, nullptr, nullptr);

    return screen;
}

}  // namespace Content
