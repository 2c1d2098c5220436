#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace Engine {
class AlphaGroup;
class RectTransform;
class ScrollRect;
class Template;
}  // namespace Engine
namespace ZandorTools::ItemMaster {
class Item;
}

namespace ZandorTools::Shop {

class UIShopItem;

// One tab's page: a scrolling list of cells, one per item, made from `shopItemPrefab` under
// `content`. The switcher fades pages in and out; the shop scrolls a page to a cell.
//
// Scroll positions are the anchored y of `content`, from `minY` (the top) to `maxY`
// (content height less viewport height), measured at the end of the page's first frame.
class UIShopPage : public Engine::Component {
public:
    // Found on the same object on first use when not set.
    Engine::Ref<Engine::AlphaGroup> canvasGroup;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> viewport;
    Engine::Ref<Engine::RectTransform> content;
    // The cell template (its root carries a UIShopItem). Not owned; outlives the page.
    const Engine::Template* shopItemPrefab = nullptr;
    std::vector<Engine::Ref<UIShopItem>> items;
    float viewportHeight = 0.0f;
    float contentHeight = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    Engine::AlphaGroup* CanvasGroup();

    // Replaces the cells with one per item, in order (null items get no cell).
    void Setup(const std::vector<ItemMaster::Item*>& pageItems);
    void ScrollToPosition(float yPosition, float duration);
    // Centres cell `itemIndex` when the content is taller than the viewport.
    void ScrollToItemIndex(int itemIndex, float duration);
    void Fade(float endValue, float duration, float delay);
    // Fades to 1, activating the page after `delay` s of real time.
    void FadeIn(float duration, float delay);
    // Fades to 0, deactivating the page after `duration` + `delay` s of real time.
    void FadeOut(float duration, float delay);
    // Measures the scroll bounds now (also done at the end of the first frame).
    void MeasureBounds();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine MeasureAtEndOfFrame();
    // Object activation outlives the page's own routines (a routine stops when its object is
    // deactivated), so it goes through real-time delayed calls guarded by the object.
    void SetActiveLater(bool active, float delay);
};

}  // namespace ZandorTools::Shop
