/*
 * Builds the icon's objects and runs its scale animations and tooltip. create wires the picture
 * and the number into the component; the owner then fills in pInfo or bInfo and num and calls
 * show. From there update keeps the number in step with num.
 */
#include "game/battle/passiveBuffIcon.h"

#include "game/views/tipsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

engine::GameObject* passiveBuffIcon::create(engine::GameObject* parent) {
    engine::World::BuildScope scope;
    auto* obj = engine::GameObject::create("passiveBuffIcon", parent);
    obj->transform().setSize(48, 48);
    auto* picture = obj->addComponent<engine::Image>();
    auto* numObj = engine::GameObject::create("buffNum", obj);
    numObj->transform().setSize(40, 30);
    numObj->transform().setLocalPosition(18, -16);
    auto* number = numObj->addComponent<engine::Text>();
    number->setFontSize(24);
    // Rimmed: the count reads over the icon's edge and whatever stands behind it.
    number->setBold(true);
    number->setOutline(3.f);
    number->raycastTarget = false;
    numObj->setActive(false);
    auto* self = obj->addComponent<passiveBuffIcon>();
    self->icon = picture->ref<engine::Image>();
    self->buffNum = number->ref<engine::Text>();
    return obj;
}

// pInfo or bInfo must be filled in beforehand, since the sprite is read from it here.
void passiveBuffIcon::show(bool isPassiveIcon, bool show) {
    isPassive = isPassiveIcon;
    if (auto* picture = icon.get()) {
        picture->raycastTarget = show;
        picture->setSprite(isPassive ? pInfo.image.str() : bInfo.image.str());
    }
    if (auto* number = buffNum.get()) number->gameObject()->setActive(!isPassive);
    // The old tween goes first, or two of them would drive the same scale. A pulse during the
    // grow-in therefore cuts it short and runs from 2 down to 1.
    iconTween.kill();
    transform().setLocalScale(0.1f);
    iconTween = engine::Tweens::scale(gameObject(), 1.f, appearTime);
}

void passiveBuffIcon::playAnimation() {
    iconTween.kill();
    transform().setLocalScale(enlargeScale);
    iconTween = engine::Tweens::scale(gameObject(), 1.f, passiveAnimationTime);
}

void passiveBuffIcon::textPlayAnimation() {
    auto* number = buffNum.get();
    if (!number) return;
    numberTween.kill();
    number->transform().setLocalScale(enlargeScale);
    numberTween = engine::Tweens::scale(number->gameObject(), 1.f, textAnimationTime);
}

void passiveBuffIcon::update() {
    auto* number = buffNum.get();
    if (!number) return;
    // Overrides what show set: a buff icon with num 1 loses its number here, and a passive icon
    // with num 2 gains one.
    number->gameObject()->setActive(num > 1);
    if (num > 1) number->setText(std::to_string(num));
}

void passiveBuffIcon::showTips() {
    auto* picture = icon.get();
    // raycastTarget doubles as the memory of the `show` argument.
    if (picture && !picture->raycastTarget) return;  // shown without tips
    if (auto* tips = tipsUI::get()) tips->showTips(isPassive ? pInfo.des.str() : bInfo.des.str(), gameObject(), 99.f);
}

void passiveBuffIcon::hideTips() {
    if (auto* tips = tipsUI::instance.get()) tips->hideTips();
}

}  // namespace game
