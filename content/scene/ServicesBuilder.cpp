#include "content/scene/ServicesBuilder.h"

#include "content/scene/menus/LabelStyle.h"
#include "content/scene/menus/MenuPalette.h"
#include "content/scene/menus/MenuWidgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Menus/WinMenu.h"
#include "zandortools/EasyRemoteConfigs/EasyRemoteConfig.h"
#include "zandortools/EasyRemoteConfigs/RemoteConfigRegistry.h"
#include "zandortools/EasyReviews/EasyReview.h"
#include "zandortools/Menus/SafeArea.h"
#include "zandortools/PivraManager/Advertisement.h"
#include "zandortools/PivraManager/LoadingAdsBackground.h"

namespace Content {

namespace {

using ZandorTools::PivraManager::Advertisement;
using ZandorTools::PivraManager::Advertisements::LoadingAdsBackground;

// The cover under the wrapper: a dimmed full screen with a line of text and a close button, on
// a canvas of its own so it lies over every screen while an ad is on its way.
void BuildLoadingCover(Engine::Transform& parent) {
    Engine::SceneObject& root = MenuWidgets::CreateCanvas("LoadingAdsBackground", &parent,
                                                          ServicesBuilder::CoverSortingOrder);
    auto& cover = root.AddComponent<LoadingAdsBackground>();

    Engine::Transform& layer = root.GetTransform();
    // Blocks touches: nothing under the cover may be tapped while an ad is on its way.
    Engine::Image& dim =
        MenuWidgets::CreateImage("Dim", layer, "white", MenuPalette::Backdrop, true);
    MenuWidgets::Stretch(*dim.GetRectTransform());
    LabelStyle text;
    text.fontSize = 52.0f;
    Engine::Text& label = MenuWidgets::CreateLabel("Label", layer, "广告加载中…", text);
    MenuWidgets::Place(*label.GetRectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f},
                       {700.0f, 90.0f});
    Engine::Button& close =
        MenuWidgets::CreateButton("CloseButton", layer, "circle", MenuPalette::PanelLight);
    MenuWidgets::Place(*close.GetRectTransform(), {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -160.0f},
                       {120.0f, 120.0f});
    MenuWidgets::AddButtonIcon(close, "icon_cross", MenuPalette::Text, 64.0f);
    close.OnClick().AddListener(&cover, &LoadingAdsBackground::ButtonClose);
}

}  // namespace

void ServicesBuilder::Build() {
    // Built inactive: the creation hooks run once every part is in place.
    Engine::SceneObject& ads = Engine::SceneObject::Create("Advertisement", nullptr);
    ads.SetActive(false);
    auto& wrapper = ads.AddComponent<Advertisement>();
    // The game manager initialises the wrapper once the first level has loaded.
    wrapper.m_autoInitAtStart = false;
    BuildLoadingCover(ads.GetTransform());
    ads.SetActive(true);
    // The banner loads a few seconds in, mid-fight: its strip is kept free from the first frame
    // so the attack buttons never move under the player's thumb.
    ZandorTools::Menus::SafeArea::ReserveAdsHeight(Advertisement::BannerHeight());

    Engine::SceneObject& review = Engine::SceneObject::Create("EasyReview", nullptr);
    review.AddComponent<ZandorTools::EasyReviews::EasyReview>();

    Engine::SceneObject& remote = Engine::SceneObject::Create("EasyRemoteConfig", nullptr);
    remote.SetActive(false);
    remote.AddComponent<ZandorTools::EasyRemoteConfigs::EasyRemoteConfig>().initializeAtStart =
        true;
    remote.SetActive(true);
}

void ServicesBuilder::RegisterRemoteConfigs() {
    using ZandorTools::EasyRemoteConfigs::RemoteConfigRegistry;
    RemoteConfigRegistry::RegisterField("InterStartAt", "Minimal level before first interstitial",
                                        &Menus::WinMenu::firstLevelBeforeInter);
    RemoteConfigRegistry::RegisterField("InterEvery", "Minimal time before interstitial",
                                        &Advertisement::m_interEvery);
    RemoteConfigRegistry::RegisterUpdateOperation(&Advertisement::OnRemoteConfigsUpdatedExample);
}

}  // namespace Content
