#include "game/meta/mainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameInfo.h"
#include "game/account/NetworkManager.h"
#include "game/views/musicControl.h"

namespace game {

void registerMainMenuScene() {
    engine::SceneManager::registerScene("mainMenu", [] {
        engine::Time::setTimeScale(1.f);
        NetworkManager::create();  // the account client; only the first copy stays
        musicControl::create();    // the music player; likewise
        auto* canvas = engine::Canvas::createRoot("Canvas");
        auto* bg = engine::GameObject::create("background", canvas);
        bg->transform().setSize(engine::Canvas::kWidth, engine::Canvas::kHeight);
        auto* bgImage = bg->addComponent<engine::Image>();
        bgImage->color = engine::Color::rgb(0x1B2433);
        bgImage->raycastTarget = false;

        auto* title = engine::GameObject::create("title", canvas);
        title->transform().setLocalPosition(0, 120);
        title->transform().setSize(1200, 200);
        auto* text = title->addComponent<engine::Text>();
        text->setFontSize(120);
        text->setBold(true);
        text->color = engine::Color::rgb(0xF2D9A0);
        text->setText(workingTitle());
    });
}

}  // namespace game
