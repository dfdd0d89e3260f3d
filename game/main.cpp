// Program entry: reads the options, starts the platform, opens the main menu and runs the loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScriptRunner.h"
#include "game/CommandLine.h"
#include "game/GameInfo.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleExitScenes.h"
#include "game/battle/battlefieldScene.h"
#include "game/data/ContentCheck.h"
#include "game/views/artSetup.h"
#include "game/views/saveNotice.h"
#include "game/adventure/beforeBattleScene.h"
#include "game/adventure/levelScene.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/meta/encyclopediaScene.h"
#include "game/meta/gameOverScene.h"
#include "game/meta/historyScene.h"
#include "game/meta/mainMenuScene.h"

// The exit code is 2 for bad options, a missing assets folder or a script that does not load, 1
// when the data folder or the application cannot start, and 0 after help or version. Otherwise it
// is the result of the content check or of the run loop. Bad options are reported before help and
// version are looked at, so an error wins when both are present.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    game::CommandLine cl = game::CommandLine::parse(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "game: %s\n%s", cl.error.c_str(), game::CommandLine::usage());
        return 2;
    }
    if (cl.help) {
        std::fputs(game::CommandLine::usage(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("game %s\n", GAME_VERSION);
        return 0;
    }
    // Done ahead of the check branch below, so the content check and a normal run both start with
    // it in place.
    game::actionStaticFunction::installSeams();
    std::string assets = cl.assetsDir.empty() ? GAME_DEFAULT_ASSETS : cl.assetsDir;
    // The error_code overload reports a file system error as false instead of throwing, so an
    // unreadable path ends in the same message and exit code 2 as a missing one.
    if (std::error_code ec; !std::filesystem::is_directory(assets, ec)) {
        std::fprintf(stderr, "game: the assets folder %s does not exist or is not a folder\n", assets.c_str());
        return 2;
    }
    engine::Resources::setRoot(assets);
    game::artSetup::init(assets);
    // The check returns before the preferences, the application and the scenes are set up. It
    // still needs the resource root and the art set just above.
    if (cl.check) {
        if (!engine::DataFolder::init(cl.dataDir)) return 1;
        return game::runContentCheck(assets, engine::DataFolder::path().string());
    }

    if (!engine::DataFolder::init(cl.dataDir)) {
        std::fprintf(stderr, "game: the data folder cannot be written: %s\n", engine::DataFolder::path().string().c_str());
        return 1;
    }
    engine::KeyValueStore::instance().open("prefs.json");
    // The two generators are seeded one apart, so seed 7 gives 7 to the game and 8 to the cosmetic
    // one.
    if (cl.seed) {
        engine::Random::game().seed(*cl.seed);
        engine::Random::cosmetic().seed(*cl.seed + 1);
    }

    // The frame hook below holds this object by reference, so it must live in main until the loop
    // has ended and the application is shut down.
    engine::ScriptRunner script;
    if (!cl.script.empty() && !script.load(cl.script)) return 2;

    engine::AppConfig cfg;
    cfg.headless = cl.headless;
    cfg.fontFile = cl.fontFile;
    cfg.title = game::workingTitle();
    auto& app = engine::Application::get();
    if (!app.init(cfg)) {
        app.shutdown();
        return 1;
    }
    if (!cl.script.empty()) app.setFrameHook([&script] { script.step(); });
    else if (cl.headless) engine::Log::info("headless without a script: runs until interrupted");

    game::registerMainMenuScene();
    game::registerBeforeBattleScene();
    game::registerLevelScene();
    game::registerBattlefieldScene();
    game::registerGameOverScene();
    game::registerHistoryScene();
    game::registerEncyclopediaScene();
    game::registerBattleExitPlaceholders();
    game::saveNotice::install();
    std::string first = "mainMenu";
    // The scenes must be registered by now, because hasScene and loadNow look them up by name. An
    // unknown name is logged and the main menu opens instead.
    if (!cl.scene.empty()) {
        // A test opens a screen directly, on the tables and the saves of its data folder.
        game::loadJson::loadjson();
        game::loadGameData::loadData();
        if (engine::SceneManager::hasScene(cl.scene)) first = cl.scene;
        else engine::Log::warn("--scene: no scene named \"" + cl.scene + "\"; opening the main menu");
    }
    engine::SceneManager::loadNow(first);
    // The loop's result is kept while the application shuts down. The log file closes last, after
    // anything the shutdown may still write.
    int code = app.run();
    app.shutdown();
    engine::Log::closeFile();
    return code;
}
