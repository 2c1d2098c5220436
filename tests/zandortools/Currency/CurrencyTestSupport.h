#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/game/Game/ScratchDataDirectory.h"
#include "tests/support/EngineTest.h"
#include "zandortools/Currency/CurrencyManager.h"
#include "zandortools/Currency/CurrencyPanel.h"

namespace CurrencyTest {

// What one coin did, as its CoinProbe saw it.
struct CoinTrack {
    struct Sample {
        double gameTime = 0.0;
        glm::vec3 position{0.0f};
        float alpha = 1.0f;
    };
    double createdRealTime = 0.0;
    double startGameTime = -1.0;
    double destroyedGameTime = -1.0;
    glm::vec3 destroyedAt{0.0f};
    float destroyedAlpha = 1.0f;
    // After every frame's routines (LateUpdate), from the coin's first frame on.
    std::vector<Sample> samples;
};

// Every coin of the current test, in creation order (cleared by the fixture).
inline std::vector<CoinTrack>& Tracks() {
    static std::vector<CoinTrack> tracks;
    return tracks;
}

// Put on a coin template: records when the coin was created, when it started, where it was
// after each frame and when it was destroyed.
class CoinProbe : public Engine::Component {
protected:
    void Awake() override {
        index_ = Tracks().size();
        Tracks().push_back({});
        Tracks()[index_].createdRealTime = Engine::Time::UnscaledTime();
    }
    // Start may run inside a physics step, where the game time is the physics time: the start
    // is taken as the frame time of the coin's first LateUpdate instead.
    void LateUpdate() override {
        CoinTrack& track = Tracks()[index_];
        if (track.startGameTime < 0.0) {
            track.startGameTime = Engine::Time::GameTime();
        }
        track.samples.push_back({Engine::Time::GameTime(), GetTransform().Position(), Alpha()});
    }
    // Runs at the end of the frame of the coin's last move (objects waiting for destruction get
    // no LateUpdate): this is the state drawn on arrival.
    void OnDestroy() override {
        CoinTrack& track = Tracks()[index_];
        track.destroyedGameTime = Engine::Time::GameTime();
        track.destroyedAt = GetTransform().Position();
        track.destroyedAlpha = Alpha();
    }

private:
    float Alpha() const {
        const Engine::Image* image = Owner().GetComponent<Engine::Image>();
        return image != nullptr ? image->Color().a : 1.0f;
    }

protected:
private:
    size_t index_ = 0;
};

// An engine with a full-screen canvas, the currency manager, its interface area (full screen,
// anchored at the lower-left corner) and one currency panel whose icon sits at `IconPosition`.
// The key/value store the manager keeps its balance in lives in a scratch directory.
class CurrencySceneTest : public FightTesting::ScratchDataDirectory, public Testing::EngineTest {
protected:
    static constexpr glm::vec2 IconPosition{800.0f, 1900.0f};

    CurrencySceneTest() {
        Tracks().clear();
        Engine::Canvas& canvas = Engine::UiFactory::CreateCanvas("Canvas");
        canvasObject = &canvas.Owner();
        Engine::RectTransform& area =
            Engine::UiFactory::CreateRect("UiPanel", canvas.Owner().GetTransform());
        Engine::UiFactory::Stretch(area);
        area.Pivot({0.0f, 0.0f});

        auto& created = Engine::SceneObject::Create("CurrencyManager")
                            .AddComponent<ZandorTools::Currency::CurrencyManager>();
        created.uiPanel = &area;
        uiPanel = &area;
        manager = created;

        icon = AddPanel("Currency", IconPosition);
        Engine::Canvas::ForceUpdateCanvases();
    }

    // A currency panel with its icon centred at `position` (screen pixels).
    Engine::Ref<Engine::Image> AddPanel(const char* name, glm::vec2 position) {
        Engine::RectTransform& holder =
            Engine::UiFactory::CreateRect(name, canvasObject->GetTransform());
        Engine::UiFactory::Stretch(holder);
        Engine::Image& image = Engine::UiFactory::CreateImage("Icon", holder.GetTransform());
        Engine::UiFactory::Place(
            *image.GetRectTransform(),
            Engine::Rect(position.x - 40.0f, position.y - 40.0f, 80.0f, 80.0f));
        image.GetRectTransform()->Pivot({0.5f, 0.5f});
        image.GetRectTransform()->AnchoredPosition(position);
        auto& panel = holder.Owner().AddComponent<ZandorTools::Currency::CurrencyPanel>();
        panel._image = &image;
        panel._text = Engine::UiFactory::CreateText("Amount", holder.GetTransform(), "");
        panels.emplace_back(panel);
        return &image;
    }

    // Frames of `step` seconds each.
    void FrameStep(double step) { Clock().FrameStep(step); }

    Engine::Ref<ZandorTools::Currency::CurrencyManager> manager;
    // In creation order; the first is the fixture's own.
    std::vector<Engine::Ref<ZandorTools::Currency::CurrencyPanel>> panels;
    Engine::Ref<Engine::SceneObject> canvasObject;
    Engine::Ref<Engine::RectTransform> uiPanel;
    Engine::Ref<Engine::Image> icon;
};

}  // namespace CurrencyTest
