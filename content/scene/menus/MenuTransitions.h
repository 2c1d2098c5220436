#pragma once

namespace Engine {
class AssetRegistry;
}
namespace ZandorTools::Menus {
class Transition;
}

namespace Content {

// The show and hide transitions of the menu screens: data assets kept in an asset registry,
// which owns them and outlives every menu that points at them (the application's registry
// lives for the whole run).
//
// FindOrCreate looks each one up by its name first and creates only the missing ones, so
// building the menus again reuses the same assets, and a transition authored elsewhere under
// one of these names (and loaded before the menus are built) is used as it stands.
//
//   "MenuFadeIn" / "MenuFadeOut"     the manager's defaults: alpha 0 → 1 and 1 → 0, 0.25 s.
//   "MenuPopIn" / "MenuPopOut"       pop-ups and the end-of-fight screens: in, scale 0.5 → 1
//                                    with a small overshoot (0.3 s) and alpha 0 → 1 (0.2 s);
//                                    out, scale 1 → 0.85 and alpha 1 → 0 (0.2 s).
//   "MenuSlideIn" / "MenuSlideOut"   the start menu: rises 8 % of the screen into place while
//                                    fading in (0.3 s), sinks back while fading out (0.2 s).
//   "MenuInstant"                    both ways for the fight overlay: a fade of 0 s at full
//                                    alpha, so it shows and hides within the call, with no
//                                    input block left over.
// All run on real time (the game's slow motion does not slow the menus).
class MenuTransitions {
public:
    static constexpr const char* FadeInName = "MenuFadeIn";
    static constexpr const char* FadeOutName = "MenuFadeOut";
    static constexpr const char* PopInName = "MenuPopIn";
    static constexpr const char* PopOutName = "MenuPopOut";
    static constexpr const char* SlideInName = "MenuSlideIn";
    static constexpr const char* SlideOutName = "MenuSlideOut";
    static constexpr const char* InstantName = "MenuInstant";

    // Owned by the registry given to FindOrCreate.
    const ZandorTools::Menus::Transition* fadeIn = nullptr;
    const ZandorTools::Menus::Transition* fadeOut = nullptr;
    const ZandorTools::Menus::Transition* popIn = nullptr;
    const ZandorTools::Menus::Transition* popOut = nullptr;
    const ZandorTools::Menus::Transition* slideIn = nullptr;
    const ZandorTools::Menus::Transition* slideOut = nullptr;
    const ZandorTools::Menus::Transition* instant = nullptr;

    static MenuTransitions FindOrCreate(Engine::AssetRegistry& registry);
};

}  // namespace Content
