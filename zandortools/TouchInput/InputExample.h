#pragma once

#include <string>
#include <vector>

#include "zandortools/TouchInput/BaseTouchInput.h"

namespace ZandorTools::TouchInput {

// A demonstration receiver: keeps one info panel per finger that is down (its id, isOverUI,
// the length of its diff and its hold duration), flashes a tap marker for 0.1 s of game time,
// and logs every swipe. The panels are plain text here, for whatever draws them.
class InputExample : public BaseTouchInput {
public:
    struct Panel {
        int id = 0;
        // "Id : 0\nOver UI : False\nDiff : 12.00\nHold : 0.05"
        std::string text;
    };

    void OnDown(const FingerTouch& finger) override;
    void OnHeld(const FingerTouch& finger) override;
    void OnUp(const FingerTouch& finger) override;
    void OnTap(const FingerTouch& finger) override;
    // Logs "Swipe Detected! Direction : <UP|RIGHT|DOWN|LEFT>, Angle : <deg>, Length : <px>".
    void OnSwipe(const SwipeInfo& swipe) override;

    const std::vector<Panel>& Panels() const { return panels_; }
    bool TapMarkerVisible() const { return tapMarkerLeft_ > 0.0f; }

    static std::string PanelText(const FingerTouch& finger);
    static constexpr float TapMarkerSeconds = 0.1f;

protected:
    void Update() override;

private:
    std::vector<Panel> panels_;
    float tapMarkerLeft_ = 0.0f;
};

}  // namespace ZandorTools::TouchInput
