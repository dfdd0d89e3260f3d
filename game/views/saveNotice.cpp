/*
 * Shows a timed warning strip when the save writer reports that a run was not saved. install()
 * routes that report to show(), which builds the canvas once and then reuses it through the shared
 * instance. update() runs the clock that both the closing of the strip and the quiet period are
 * measured by.
 */
#include "game/views/saveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/data/saveGameData.h"
#include "game/views/uiStyle.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {
constexpr int kOrder = 1100;  // above the scenes and the account client's dialogs
}

void saveNotice::install() {
    saveGameData::onRunUnsaved = [] { show(); };
}

void saveNotice::show() {
    auto* notice = instance.get();
    if (!notice) {
        engine::World::BuildScope scope;
        auto* root = engine::Canvas::createRoot("saveNotice", kOrder);
        root->markSurvivor();
        auto* strip = viewBuild::image(root, "strip", 1200, 84, 0, 440, "");
        uiStyle::dressPanel(strip, engine::Color::rgb(0x6A2424, 0.96f));
        strip->raycastTarget = false;
        auto* text = viewBuild::label(strip->gameObject(), "Text", 1160, 70, 0, 0, uiStyle::size::body,
                                      uiStyle::caption);
        text->setText(kText);
        strip->gameObject()->setActive(false);
        notice = root->addComponent<saveNotice>();
        instance = notice->ref<saveNotice>();
    }
    // lastShown starts at -1e9, so the first call passes. After a showing at clock 10, further
    // calls return until clock reaches 70.
    if (notice->showing() || notice->clock - notice->lastShown < kQuietSeconds) return;
    notice->lastShown = notice->clock;
    notice->left = kSeconds;
    // Only the strip is switched; the root stays active, so update() keeps counting the quiet
    // period.
    if (auto* strip = notice->gameObject()->findChild("strip")) strip->setActive(true);
    engine::Log::info(std::string("shown to the player: ") + kText);
}

bool saveNotice::showing() const { return left > 0.f; }

void saveNotice::update() {
    // Unscaled time lets the strip run out even while the game's time scale is zero.
    const float dt = engine::Time::unscaledDeltaTime();
    clock += dt;
    if (left <= 0.f) return;
    left -= dt;
    if (left <= 0.f)
        if (auto* strip = gameObject()->findChild("strip")) strip->setActive(false);
}

void saveNotice::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

}  // namespace game
