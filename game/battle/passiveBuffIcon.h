#pragma once
// One passive or buff icon of a character: its picture and stack number, a short grow-in when
// it appears, a pulse when its passive fires and a pulse of the number when it grows. Passive
// icons are kept by the passive dispatcher, buff icons by the buff component.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerHandlers.h"
#include "game/data/buffExcel.h"
#include "game/data/passiveExcel.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class passiveBuffIcon : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool triggerSuccess = false;  // an action of this passive met its conditions in this firing
    passiveInformation pInfo;     // the passive shown
    buffInformation bInfo;        // the buff shown
    bool isPassive = true;        // a passive icon, or a buff icon
    engine::Ref<engine::Image> icon;
    int32_t num = 1;  // copies of the passive or stacks of the buff
    engine::Ref<engine::Text> buffNum;

    // The icon template: a picture with its number, under `parent`.
    static engine::GameObject* create(engine::GameObject* parent);

    // Sets the icon up as a passive or a buff icon and lets it grow in; without `show` the
    // picture takes no pointer input (no tooltip).
    void show(bool isPassiveIcon, bool show);
    // The icon pulses (its passive fired).
    void playAnimation();
    // The number pulses (it grew).
    void textPlayAnimation();
    // The name of the passive or buff it stands for.
    const std::string& shownName() const { return isPassive ? pInfo.name.str() : bInfo.name.str(); }

    // The number shows exactly while above 1.
    void update() override;
    // Held: the description as a tooltip for as long as it is held (99 s).
    void showTips();
    // Let go: the tooltip goes.
    void hideTips();
    void onPointerDown(engine::PointerEventData&) override { showTips(); }
    void onPointerUp(engine::PointerEventData&) override { hideTips(); }

private:
    engine::TweenHandle iconTween;    // grow-in or pulse of the icon
    engine::TweenHandle numberTween;  // pulse of the number
    static constexpr float appearTime = 0.2f;
    static constexpr float passiveAnimationTime = 0.9f;
    static constexpr float textAnimationTime = 0.4f;
    static constexpr float enlargeScale = 2.f;
};

}  // namespace game
