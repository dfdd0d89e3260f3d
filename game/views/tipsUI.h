#pragma once
// The scene's one floating tooltip: any part of the game shows a short text next to a control
// for some seconds. It places itself 0.1 s later, above the control, or below it when it would
// leave the top of the canvas, and never past the canvas's sides; a short text gets a box no
// wider than itself. A short tip ends early when a panel opens over the control it speaks of.
// A new text replaces the old one. Its clocks run on scaled time.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class tipsUI : public engine::Component {
public:
    static inline engine::Ref<tipsUI> instance;

    engine::Ref<engine::Text> t;           // the tooltip's text
    engine::Ref<engine::CanvasGroup> cg;   // the box's opacity

    // Builds the scene's tooltip under the root canvas (every scene that shows tips makes one).
    static tipsUI* create(engine::GameObject* canvas);
    // The scene's tooltip; a scene without one is logged once and gives none.
    static tipsUI* get();

    // Publishes the instance, remembers the width, starts hidden.
    void awake() override;
    // Placement and the display timer.
    void update() override;
    void onDestroy() override;

    // Shows `s` next to `p` for `time` seconds.
    void showTips(const std::string& s, engine::GameObject* p, float time);
    // Hides the box at once.
    void hideTips();
    // A different width until the next hideTips (a shorter one-line text still narrows it).
    void setTipsWidth(float w);

    bool isShowing() const { return show; }
    float shownFor() const { return duration; }

private:
    void place();
    void fitHeight();
    void applyWidth(float w);

    bool covered() const;

    float initialWidth = 0.f;
    bool watchCover = false;  // the control could be tapped when the tip was placed
    float wantedWidth = 0.f;
    float clock = 0.f;
    bool tipsMove = false;
    engine::Ref<engine::GameObject> target;
    float duration = 99.f;
    float clock2 = 0.f;
    bool show = false;
};

}  // namespace game
