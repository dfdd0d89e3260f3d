// Automation scripts: bad lines stop with their line number, selectors find objects, expects
// pass and fail with the exit code, dumps carry names, rectangles and texts.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Textures.h"
#include "support/HeadlessApp.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Shows the object called "hidden" after a number of frames, as a late reply would.
class ShowLater : public Component {
public:
    // Counted down once per update, so the object appears on the 20th. The test is for exactly 0,
    // so later updates, with the count below zero, do not activate it again.
    int framesLeft = 20;
    void update() override {
        if (--framesLeft == 0) gameObject()->findChild("hidden")->setActive(true);
    }
};

class ScriptRunnerTest : public testsupport::HeadlessTest {
protected:
    // Builds a canvas with the children title, hidden and field. The order matters, since the dump
    // test reads title as child 0 and hidden as child 1.
    void SetUp() override {
        HeadlessTest::SetUp();
        SceneManager::registerScene("scriptScene", [] {
            auto canvas = Canvas::createRoot();
            auto title = GameObject::create("title", canvas);
            title->transform().setLocalPosition(100, 200);
            title->transform().setSize(400, 80);
            // The bold tags are there on purpose: selectors, expects and dumps must all see the
            // text without them.
            title->addComponent<Text>()->setText("<b>新游戏</b>");
            auto hidden = GameObject::create("hidden", canvas);
            hidden->addComponent<Text>()->setText("隐藏");
            hidden->setActive(false);
            auto field = GameObject::create("field", canvas);
            field->transform().setLocalPosition(0, -200);
            field->transform().setSize(400, 60);
            field->addComponent<Image>();
            auto fieldText = GameObject::create("Text", field);
            fieldText->transform().setSize(400, 60);
            field->addComponent<InputField>()->setTextComponent(fieldText->addComponent<Text>());
        });
        SceneManager::loadNow("scriptScene");
    }
    // Plays a script to its end; returns the exit code.
    int play(const std::string& source) {
        // The frame hook holds a reference to this local runner, so the hook must be removed
        // before the function returns; otherwise the next frame would call into a dead object.
        ScriptRunner runner;
        // 2 marks a script that did not parse, apart from the 0 and 1 that the tests expect from a
        // played one.
        if (!runner.parse(source)) return 2;
        Application::get().setFrameHook([&runner] { runner.step(); });
        // The cap keeps a script that never quits from hanging the test run.
        for (int i = 0; i < 2000 && !Application::get().quitting(); ++i) frames(1);
        Application::get().setFrameHook(nullptr);
        // The code is read before the quit is cleared. Clearing is needed because the loop above
        // stops on quitting(), so a second play in the same test would otherwise run no frames.
        // The scene, focus and pointer state are not reset between plays.
        int code = Application::get().exitCode();
        Application::get().clearQuit();
        return code;
    }
};

TEST_F(ScriptRunnerTest, BadLinesStopWithTheirLineNumber) {
    struct Case {
        const char* source;
        const char* message;
    } cases[] = {
        {"frames 1\nfly away\n", "script:2: unknown command: fly away"},
        {"wait soon\n", "script:1: expects a number: wait soon"},
        {"# note\n\ndrag a b c\n", "script:3: expects: drag SELECTOR to SELECTOR|X,Y: drag a b c"},
        {"expect colour x\n", "script:1: expects: expect scene|text|exists|missing|placeholders ...: expect colour x"},
        {"expect placeholders none\n", "script:1: expects: expect placeholders COUNT: expect placeholders none"},
        {"quit now\n", "script:1: wrong number of arguments: quit now"},
        // Waits past a day would overflow the frame count.
        {"wait 1\nwait 1e300\n", "script:2: waits longer than a day (86400 seconds): wait 1e300"},
        {"wait 100000000\n", "script:1: waits longer than a day"},
        {"frames 3000000000\n", "script:1: waits longer than a day (5184000 frames): frames 3000000000"},
    };
    for (auto& c : cases) {
        ScriptRunner r;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(r.parse(c.source));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(ScriptRunnerTest, ScriptThatIsNotAFileIsRefused) {
    // Three ways to have no readable file: a directory, a path that runs through something that is
    // not a directory, and a missing file. The directory matters because on Linux it can be opened
    // for reading and only the read fails.
    for (const char* path : {"/tmp", "/dev/null/none", "/no/such/script.txt"}) {
        ScriptRunner r;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(r.load(path)) << path;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("script: cannot read ") + path), std::string::npos) << err;
    }
}

TEST_F(ScriptRunnerTest, SelectorsByPathNameAndText) {
    GameObject* title = GameObject::find("Canvas/title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ScriptRunner::resolve("Canvas/title"), title);
    EXPECT_EQ(ScriptRunner::resolve("title"), title);
    // A text selector matches part of the visible text: two of the title's three characters are
    // enough.
    EXPECT_EQ(ScriptRunner::resolve("text=游戏"), title) << "tags are not part of the text";
    EXPECT_EQ(ScriptRunner::resolve("text=隐藏"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(ScriptRunner::resolve("nothing"), nullptr);
}

TEST_F(ScriptRunnerTest, ExpectsPassAndFailWithTheExitCode) {
    EXPECT_EQ(play("expect scene scriptScene\nexpect text title 新游戏\nexpect exists text=新\n"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("frames 3\nexpect text title 继续\nquit\n"), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script:2: expect text title 继续: its text is \"新游戏\""), std::string::npos) << err;
    // Captured only to keep the expected failure message out of the test output; the text itself
    // is dropped.
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("tap missing\n"), 1);
    testing::internal::GetCapturedStderr();
    // An inactive object counts as missing, just like a name that exists nowhere.
    EXPECT_EQ(play("expect missing text=隐藏\nexpect missing nothing\n"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("expect missing title\n"), 1);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script:1: expect missing title: an active object matches"), std::string::npos) << err;
}

TEST_F(ScriptRunnerTest, TypeGoesIntoTheFocusedInput) {
    // type takes the rest of its line as it stands, so the double space must survive into the
    // field. The frame in between lets the input be handled before the text is compared.
    EXPECT_EQ(play("tap field\ntype 138 0000  1234\nframes 1\nexpect text field 138 0000  1234\n"), 0);
    EXPECT_EQ(GameObject::find("Canvas/field")->getComponent<InputField>()->text(), "138 0000  1234");
    testing::internal::CaptureStderr();
    // The field still has the focus from the play above. Tapping the title must take it away, or
    // type would succeed here.
    EXPECT_EQ(play("tap title\ntype 1\n"), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script:2: type 1: no text input has the focus"), std::string::npos) << err;
}

TEST_F(ScriptRunnerTest, WaitforRunsFramesUntilAMatchOrItsRealTimeIsUp) {
    // The component sits on the canvas, which is active, because the hidden object could not run
    // an update to show itself.
    GameObject::find("Canvas")->addComponent<ShowLater>();
    long before = Time::frameCount();
    EXPECT_EQ(play("waitfor text=隐藏 5\nexpect exists hidden\n"), 0);
    // The selector ignores inactive objects, so it cannot match before the 20th update. A lower
    // frame count would mean that waitfor had matched too early.
    EXPECT_GE(Time::frameCount() - before, 20);

    testing::internal::CaptureStderr();
    // The limit is in real seconds, not fixed frames, so it is measured with a steady clock. The
    // upper bound is loose to leave room for a slow machine.
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(play("waitfor nothing 0.2\nquit\n"), 1);
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script:1: waitfor nothing 0.2: nothing matched within 0.2 s"), std::string::npos) << err;
    EXPECT_GE(took, 0.2);
    EXPECT_LT(took, 2.0);
    ScriptRunner r;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(r.parse("waitfor a soon\n"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("script:1: expects a number"), std::string::npos);
}

// A move walks the pointer without touching the button: a press stays held until its release.
TEST_F(ScriptRunnerTest, MoveKeepsAHeldPressHeld) {
    EXPECT_EQ(play("press title\nmove field\nframes 2\n"), 0);
    // The script has ended without a release, and the press is still held in the next play. The
    // pointer is at (0, -200), the field's position on the canvas.
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 0.f);
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, -200.f);
    // Ends the press left by the first script, so that the last check can show that a move on its
    // own does not start one.
    EXPECT_EQ(play("release field\nframes 1\n"), 0);
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(play("move title\nframes 1\n"), 0);
    EXPECT_FALSE(Input::pointerHeld()) << "a move alone presses nothing";
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 100.f);
}

TEST_F(ScriptRunnerTest, WaitCountsFixedFrames) {
    long before = Time::frameCount();
    EXPECT_EQ(play("wait 0.5\nquit\n"), 0);
    // Waiting runs at 60 fixed frames per second, so 0.5 s gives 30 frames.
    EXPECT_EQ(Time::frameCount() - before, 31) << "30 frames of waiting, then the frame that quits";
}

TEST_F(ScriptRunnerTest, DumpCarriesNamesRectanglesAndTexts) {
    auto j = nlohmann::json::parse(ScriptRunner::dumpTree());
    EXPECT_EQ(j["scene"], "scriptScene");
    auto& canvas = j["roots"][0];
    EXPECT_EQ(canvas["name"], "Canvas");
    auto& title = canvas["children"][0];
    EXPECT_EQ(title["name"], "title");
    EXPECT_EQ(title["text"], "新游戏");
    // The rectangle is given by its lower left corner: the title is centred at (100, 200) and is
    // 400 by 80, so x is 100 - 200 = -100 and y is 200 - 40 = 160.
    EXPECT_EQ(title["rect"], nlohmann::json::array({-100.0, 160.0, 400.0, 80.0}));
    // Unlike selectors, the dump includes inactive objects and marks them as such.
    EXPECT_EQ(canvas["children"][1]["active"], false);
}

// The placeholder check draws the screen and counts what no source served; where the art sources
// are not installed it passes with a log line, since placeholders are then the design.
TEST_F(ScriptRunnerTest, PlaceholderCheckCountsWhatNoSourceServes) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    fs::path dir = fs::temp_directory_path() / ("script-art-" + std::to_string(::getpid()));
    fs::create_directories(dir / "pkg");
    // The file by which the source counts as installed: setSource below is given this directory
    // and the name "probe".
    std::ofstream(dir / "pkg" / "probe") << "x";
    std::ofstream(dir / "catalogue.json") << "[\n" << R"({"path":"ui/画","draw":"testFill"})" << "\n]\n";
    // The catalogue and the textures are shared by the whole process. The first check needs an
    // empty catalogue, whatever ran before.
    ArtCatalogue::clear();
    Textures::clear();

    // Emptied so that the skip line found below can only come from this play.
    Log::clearRecent();
    EXPECT_EQ(play("expect placeholders 0\n"), 0) << "no catalogue: skipped";
    bool skipped = false;
    for (const std::string& l : Log::recent(50)) skipped = skipped || l.find("skipped, not installed") != std::string::npos;
    EXPECT_TRUE(skipped);

    ArtCatalogue::setSource("data", dir / "pkg", "test-art", "probe");
    // The catalogue entry above refers to this drawing by its name. It fills a new surface of the
    // requested size with opaque grey.
    ArtCatalogue::registerDrawing("testFill", [](int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF808080);
        return s;
    });
    ASSERT_TRUE(ArtCatalogue::load(dir / "catalogue.json"));
    GameObject* canvas = GameObject::find("Canvas");
    auto picture = [&](const char* name, const char* sprite) {
        auto* o = GameObject::create(name, canvas);
        o->transform().setSize(50, 50);
        o->addComponent<Image>()->setSprite(sprite);
        return o;
    };
    // One sprite is listed in the catalogue and the other is not, so exactly one placeholder is
    // expected. A count of 2 would mean that the listed drawing was not used.
    picture("served", "ui/画");
    GameObject* missing = picture("unserved", "ui/没有");
    EXPECT_EQ(play("expect placeholders 1\n"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(play("expect placeholders 0\n"), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("1 placeholders drawn"), std::string::npos) << err;
    // The check counts what is drawn, so hiding the image brings the count to 0 although its
    // sprite still has no source.
    missing->setActive(false);
    EXPECT_EQ(play("expect placeholders 0\n"), 0);

    // This directory does not exist, so one of the two sources is not installed. The unserved
    // image is shown again to prove that the check is skipped: counted, it would fail with 1.
    ArtCatalogue::setSource("music", dir / "nowhere", "test-music", "probe");
    missing->setActive(true);
    EXPECT_EQ(play("expect placeholders 0\n"), 0) << "a source not installed: skipped";
    // Clears the shared state again, so that later tests do not see the test drawing or sources
    // whose directory is about to be removed.
    ArtCatalogue::clear();
    Textures::clear();
    fs::remove_all(dir);
}

}  // namespace
