/*
 * Builds the shared layout of the panel screens: a backdrop, a centred panel, a title and a round
 * close button. The Build template adds the Menu component to the returned frame's object and then
 * connects body and transitions, so this part needs no knowledge of the menu's type.
 */
#include "content/scene/menus/PlaceholderScreensBuilder.h"

#include <glm/glm.hpp>

#include "content/scene/menus/MenuPalette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Content {

ScreenFrame PlaceholderScreensBuilder::BuildPanelScreen(const char* name, const char* title,
                                                        Engine::Transform& canvas,
                                                        Engine::Ref<Engine::Button>& closeButton) {
    const ScreenFrame frame = MenuWidgets::CreateScreen(name, canvas, true);
    MenuWidgets::CreateBackdrop(frame, MenuPalette::Backdrop, true);

    const glm::vec2 panelSize{820.0f, 1100.0f};
    Engine::Image& panel =
        MenuWidgets::CreateImage("Panel", *frame.content, "panel", MenuPalette::Panel);
    MenuWidgets::Place(*panel.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f},
                       panelSize);

    LabelStyle titleStyle;
    titleStyle.fontSize = 84.0f;
    titleStyle.bold = true;
    titleStyle.color = MenuPalette::Gold;
    // Clear of the close button on the right, centred on the panel.
    const glm::vec2 titleSize{panelSize.x - 2.0f * 150.0f, 120.0f};
    Engine::Text& label =
        MenuWidgets::CreateLabel("Title", panel.GetTransform(), title, titleStyle);
    MenuWidgets::Place(*label.GetRectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f},
                       titleSize);
    MenuWidgets::FitLabel(label, titleSize.x, titleSize.y);

    const float closeSize = 110.0f;
    Engine::Button& close = MenuWidgets::CreateButton("CloseButton", panel.GetTransform(), "circle",
                                                      MenuPalette::Danger);
    MenuWidgets::Place(*close.GetRectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -30.0f},
                       {closeSize, closeSize});
    MenuWidgets::AddButtonIcon(close, "icon_cross", MenuPalette::Text, closeSize * 0.55f);
    // Handed back through the reference parameter, since the frame has no field for it.
    closeButton = close;
    return frame;
}

}  // namespace Content
