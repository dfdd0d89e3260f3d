#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"

int main() {
    engine::AppConfig cfg;
    cfg.headless = true;
    if (!engine::Application::get().init(cfg)) return 1;
    engine::SceneManager::registerScene("mainMenu", [] { engine::Canvas::createRoot(); });
    engine::SceneManager::loadNow("mainMenu");
    engine::Application::get().frame();
    engine::Application::get().shutdown();
    return 0;
}
