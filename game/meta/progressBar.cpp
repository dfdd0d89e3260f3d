/*
 * Replays a run's boss kills along a bar on the game-over screen. initialize sets the boss
 * portraits and empties the bar; update then advances a clock, reveals one mark per duration with
 * its experience pop-up, and releases gameOverControl's pause when the kills run out.
 */
#include "game/meta/progressBar.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/levelProgress.h"
#include "game/meta/gameOverControl.h"

namespace game {

void progressBar::awake() {
    instance = ref<progressBar>();
    if (auto* c = engine::GameObject::find("Canvas")) canvas = c->ref();
}

void progressBar::onDestroy() {
    if (instance.get() == this) instance = {};
}

void progressBar::initialize() {
    const auto& bosses = levelProgress::bossList;
    for (size_t i = 0; i < bossFinishList.size(); ++i) {
        auto& mark = bossFinishList[i];
        // Slots without a mark, a parent or a boss keep the picture they have.
        if (!mark || !mark->parent() || i >= bosses.size() || !bosses[i]) continue;
        if (auto* head = mark->parent()->getComponent<engine::Image>()) head->setSprite(bosses[i]->head.str());
    }
    if (bar) bar->setValueWithoutNotify(0.f);
}

void progressBar::update() {
    if (!start) return;
    auto* control = gameOverControl::instance.get();
    const int32_t kills = control ? control->result.kills : 0;
    // Boss n is due at (n - 1) durations: the first at 0, the fourth at 3. At most one mark
    // appears per frame, so after a long frame the rest follow one by one.
    if (clock >= duration * static_cast<float>(bossNum - 1)) {
        const size_t at = static_cast<size_t>(bossNum - 1);
        // With four kills, the stop comes at 4 durations, when bossNum is 5. Without a control,
        // kills is 0.
        if (kills < bossNum || at >= bossFinishList.size()) {
            start = false;
            if (control) control->pause = false;
        } else {
            auto& mark = bossFinishList[at];
            if (mark) mark->setActive(true);
            if (expText && canvas && mark && mark->parent()) {
                auto* pop = expText(canvas.get());
                const auto p = mark->parent()->transform().worldPosition();
                pop->transform().setLocalPosition(p.x + 15.f, p.y + 100.f);
                auto* t = pop->findChild("Text") ? pop->findChild("Text")->getComponent<engine::Text>() : nullptr;
                const int32_t exp = control && at < control->result.bossExp.size() ? control->result.bossExp[at] : 0;
                if (t) t->setText("+" + std::to_string(exp));
                engine::GameObject::destroy(pop, 0.8f);
            }
            ++bossNum;
        }
    }
    // The factor is one ninth, so the bar reaches 1 at 9 durations, just when a tenth mark falls
    // due.
    if (bar) bar->setValueWithoutNotify(clock * 0.11111111f / duration);
    clock += engine::Time::deltaTime();
}

}  // namespace game
