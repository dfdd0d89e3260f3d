/*
 * Registers simple scenes, a coloured background with one caption, under the names a battle leaves
 * to. The scene's objects are created inside the registered callback, not at registration.
 */
#include "game/battle/battleExitScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

void placeholder(const std::string& name, const std::string& caption) {
    if (engine::SceneManager::hasScene(name)) return;
    // The caption is captured by value because the callback outlives this call and a reference
    // would dangle.
    engine::SceneManager::registerScene(name, [caption] {
        // A finished battle can leave time slowed to 0.1 or stopped at 0, so normal speed is
        // restored here.
        engine::Time::setTimeScale(1.f);
        auto* canvas = engine::Canvas::createRoot("Canvas");
        auto* bg = engine::GameObject::create("background", canvas);
        bg->transform().setSize(engine::Canvas::kWidth, engine::Canvas::kHeight);
        auto* image = bg->addComponent<engine::Image>();
        image->color = engine::Color::rgb(0x1B2433);
        image->raycastTarget = false;
        auto* title = engine::GameObject::create("title", canvas);
        title->transform().setSize(1200, 160);
        auto* text = title->addComponent<engine::Text>();
        text->setFontSize(80);
        text->setText(caption);
    });
}

}  // namespace

void registerBattleExitPlaceholders() {
    placeholder("levelScene", "关卡");
    placeholder("gameOver", "结算");
}

}  // namespace game
