// The analytics sender and the eight gameplay events against a local receiver that records what
// arrives: one start per process, automatic events, properties in order with their types, a
// bounded queue, retries, kept events across a restart, and frames that never wait on the
// receiver.
#include "game/account/AnalyticsService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "game/account/AccountSettings.h"
#include "game/account/DeviceInfo.h"
#include "game/account/NetworkManager.h"
#include "game/account/TAEventControl.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"
#include "support/HeadlessApp.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// The receiver looks at slowSeconds and status for each post, so a test can change its behaviour
// midway. SetUp leaves the sender stopped: each test calls initTA itself, after preparing whatever
// the start should find.
class Analytics : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(engine::DataFolder::init(tmp.path().string()));
        AnalyticsService::resetForTests();
        DeviceInfo::resetForTests();
        receiver.onPost("/sync", [this](const testsupport::ServerRequest&, testsupport::ServerReply& reply) {
            if (slowSeconds > 0) receiver.pause(slowSeconds);
            reply.status = status;
        });
        ASSERT_TRUE(receiver.start());
        // One request answered means the accept loop runs, so stop() cannot miss it.
        ASSERT_TRUE(httplib::Client("127.0.0.1", receiver.port()).Get("/ready"));
        AccountSettings s;
        // Only the analytics address leads to the receiver; the account address is there to make
        // the settings complete.
        s.URL_SERVER = "http://127.0.0.1:1";
        s.APPID = "TESTAPP1";
        s.APPSECRET = "0123456789abcdef0123456789abcdef";
        s.TA_PROJECT_ID = "fedcba9876543210fedcba9876543210";
        s.TA_RECEIVER_URL = receiver.url("/sync");
        AccountSettings::setCurrent(s);
        NetworkManager::create();
        frames(1);
        engine::Log::clearRecent();
    }
    // The objects and the HTTP layer go before the receiver stops, so no post is left open against
    // it. The settings and the run's data are static and outlive the fixture.
    void TearDown() override {
        engine::World::get().clear();
        engine::Http::shutdown();
        AnalyticsService::resetForTests();
        receiver.stop();
        AccountSettings::setCurrent(std::nullopt);
        player::hero.reset();
        player::profession1.reset();
        levelProgress::difficulty.reset();
        HeadlessTest::TearDown();
    }
    // Runs frames until the sender has nothing left (at most a few seconds of real waiting).
    void deliver() {
        // Both counts must reach zero, as a post may still be open when no event is waiting. The
        // frames move the sender on, and the short sleep gives the receiver real time to answer.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while ((AnalyticsService::pendingEvents() > 0 || engine::Http::pending() > 0) &&
               std::chrono::steady_clock::now() < end) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(AnalyticsService::pendingEvents(), 0u);
    }
    // Every event the receiver got, in order.
    std::vector<Json> events() {
        std::vector<Json> out;
        for (auto& r : sent()) {
            // With false as the last argument a broken body gives a discarded value instead of an
            // exception, so it is reported as a failed check and skipped. Posts the receiver
            // answered with an error are recorded too, so a retried event appears here twice.
            Json body = Json::parse(r.body, nullptr, false);
            EXPECT_TRUE(body.is_object()) << r.body;
            if (!body.is_object()) continue;
            EXPECT_EQ(body["project_id"], "fedcba9876543210fedcba9876543210");
            for (auto& e : body["events"]) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (auto& e : events()) out.push_back(e["event"]);
        return out;
    }
    NetworkManager& client() { return *NetworkManager::Instance; }
    // The posts the sender made.
    std::vector<testsupport::ServerRequest> sent() {
        std::vector<testsupport::ServerRequest> out;
        // SetUp's own "/ready" request is among those received and must not count as a post.
        for (auto& r : receiver.received())
            if (r.path == "/sync") out.push_back(r);
        return out;
    }

    testsupport::TempDir tmp;
    testsupport::LocalHttpServer receiver;
    double slowSeconds = 0;
    int status = 200;
};

TEST_F(Analytics, EventsBeforeTheStartAreDropped) {
    // initTA has not been called, so the event is not kept for a later start; only the log tells
    // of it.
    TAEventControl::gameStart();
    EXPECT_EQ(AnalyticsService::pendingEvents(), 0u);
    bool said = false;
    for (auto& l : engine::Log::recent()) said = said || l.find("not started; event \"game_start\" dropped") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(Analytics, StartsOnceWithAutomaticEvents) {
    // Repeated calls must leave one sender object and one pair of automatic events.
    client().initTA();
    client().initTA();
    client().initTA();
    int hosts = 0;
    for (auto& root : engine::World::get().roots()) hosts += root->name() == "AnalyticsService";
    EXPECT_EQ(hosts, 1);
    deliver();
    EXPECT_EQ(names(), (std::vector<std::string>{"app_install", "app_start"}));
    auto e = events();
    EXPECT_EQ(e[0]["device_id"], DeviceInfo::deviceId());
    EXPECT_EQ(e[0]["uuid"].get<std::string>().size(), 32u);

    // The end of the program keeps what is unsent; the next start sends it, and no second
    // installation.
    TAEventControl::gameStart();
    // Stopping adds app_end behind the unsent game_start and writes both to the state file; the
    // reset then stands for a new process that has only the file to go by.
    AnalyticsService::stop();
    ASSERT_TRUE(engine::DataFolder::exists(AnalyticsService::kStateFile));
    AnalyticsService::resetForTests();
    client().initTA();
    deliver();
    // The receiver ran throughout, so this list covers both starts. The kept events go out before
    // the second app_start, and app_install is not repeated.
    EXPECT_EQ(names(), (std::vector<std::string>{"app_install", "app_start", "game_start", "app_end", "app_start"}));
    // Index 3 is app_end, whose duration must be a whole number.
    EXPECT_TRUE(events()[3]["properties"]["duration"].is_number_integer());
}

TEST_F(Analytics, PropertiesInOrderWithTheirTypes) {
    heroInformation hero;
    hero.name = "圣骑士";
    player::hero = hero;
    professionInformation p1, p2;
    p1.name = "战士";
    p2.name = "法师";
    player::profession1 = p1;
    // A second profession is set to show that the events name only the first one.
    player::profession2 = p2;
    difficultyInformation difficulty;
    difficulty.index = 3;
    levelProgress::difficulty = difficulty;

    client().initTA();
    TAEventControl::verifySucceed();
    TAEventControl::gameStart();
    TAEventControl::finishTutorial(true);
    TAEventControl::chooseProfessionBuild("狂战", 2);
    TAEventControl::buyEnchantment("火焰石", "火球", "");
    TAEventControl::battleSucceed(1, "巨龙");
    TAEventControl::battleFail(4, "巫妖");
    TAEventControl::finishAGame(false, 7, 10);
    deliver();
    // The expected properties are written as compact JSON because the comparison is on text: it
    // then covers the order of the keys and the types, so that true differs from "true" and 3 from
    // "3".
    struct Want {
        const char* event;
        const char* properties;
    } want[] = {
        {"verifySucceed", "{}"},
        {"game_start", "{}"},
        {"finishTutorial", R"({"haveGrounding":true})"},
        {"chooseProfessionBuild", R"({"heroName":"圣骑士","difficulty":3,"buildName":"狂战","buildLevel":2})"},
        {"buyEnchantment", R"({"enchantmentName":"火焰石","cardName":"火球","fuseCardName":""})"},
        {"battleSucceed", R"({"heroName":"圣骑士","professionName":"战士","difficulty":3,"level":1,"bossName":"巨龙"})"},
        {"battleFail", R"({"heroName":"圣骑士","professionName":"战士","difficulty":3,"level":4,"bossName":"巫妖"})"},
        {"finishAGame",
         R"({"newGame":false,"heroName":"圣骑士","professionName":"战士","professionLevel":7,"difficulty":3,"bossNum":10})"},
    };
    auto got = events();
    // Two automatic events and the eight gameplay ones make ten, which is why the comparison below
    // starts at index 2.
    ASSERT_EQ(got.size(), 2 + std::size(want));  // after the install and start events
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(got[i + 2]["event"], want[i].event);
        EXPECT_EQ(got[i + 2]["properties"].dump(), want[i].properties) << want[i].event;
    }
}

TEST_F(Analytics, ASlowReceiverNeverHoldsUpAFrame) {
    // Every post now takes a second to be answered, far longer than the 0.1 s a frame is allowed
    // below, so a frame that waited for an answer would stand out clearly.
    slowSeconds = 1.0;
    client().initTA();
    for (int i = 0; i < 120; ++i) TAEventControl::gameStart();
    double worst = 0;
    auto start = std::chrono::steady_clock::now();
    // The window is longer than one pause, so it covers frames during the wait as well as the
    // arrival of an answer.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1500)) {
        auto t0 = std::chrono::steady_clock::now();
        frames(1);
        worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_LT(worst, 0.1);
    EXPECT_GT(AnalyticsService::pendingEvents(), 0u);  // still waiting on the receiver meanwhile
    slowSeconds = 0;
    deliver();
    // 120 game_start events plus app_install and app_start: none was lost or sent twice while the
    // receiver was slow.
    EXPECT_EQ(events().size(), 122u);
    for (auto& r : sent()) EXPECT_LE(Json::parse(r.body)["events"].size(), AnalyticsService::kBatchSize);
}

TEST_F(Analytics, TheQueueIsBounded) {
    client().initTA();
    // No frame runs inside the loop, so nothing can leave the queue while it fills. With the
    // automatic events more than 200 are over the limit, and the count must stop exactly at
    // kMaxQueued.
    for (size_t i = 0; i < AnalyticsService::kMaxQueued + 200; ++i) TAEventControl::gameStart();
    EXPECT_EQ(AnalyticsService::pendingEvents(), AnalyticsService::kMaxQueued);
}

TEST_F(Analytics, AFailedPostKeepsItsEventsForALaterTry) {
    status = 500;
    client().initTA();
    TAEventControl::gameStart();
    // Frames run until the first post has arrived. After that only completions are polled, so the
    // error is taken in without the game clock moving towards the retry.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sent().empty() && std::chrono::steady_clock::now() < end) frames(1);
    while (engine::Http::pending() > 0) engine::Http::pollCompletions();
    // app_install, app_start and game_start are all still held after the failed post.
    EXPECT_EQ(AnalyticsService::pendingEvents(), 3u);
    status = 200;
    runFor(29.f);
    EXPECT_EQ(sent().size(), 1u);  // waits 30 s before trying again
    // 29 s and 1.5 s make 30.5 s, just past the wait, so the retry falls in this stretch. It
    // carries the kept events in a single post, which gives two in all.
    runFor(1.5f);
    deliver();
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(Analytics, ACrashIsReportedAtTheNextStart) {
    // The file has to be there before initTA, because a crash is looked for at the start.
    ASSERT_TRUE(engine::DataFolder::writeText(AnalyticsService::kCrashFile, "signal 11\n"));
    client().initTA();
    deliver();
    auto got = events();
    // The crash is reported ahead of the new app_start, since it belongs to the earlier run.
    ASSERT_EQ(names(), (std::vector<std::string>{"app_install", "app_crash", "app_start"}));
    // The line break at the end of the file is not part of the reason.
    EXPECT_EQ(got[1]["properties"]["reason"], "signal 11");
    // The file is removed once reported, or each later start would report the same crash again.
    EXPECT_FALSE(engine::DataFolder::exists(AnalyticsService::kCrashFile));
}

}  // namespace
}  // namespace game
