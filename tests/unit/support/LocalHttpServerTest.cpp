/*
 * Runs the HTTP test server over real loopback connections: handlers are registered, the server
 * starts, and an httplib client posts to it. The first test checks the replies against the
 * server's own log of requests, then stops it while a request is still waiting. The second
 * connects to a port where no server answers.
 */
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>

namespace {

using testsupport::LocalHttpServer;

TEST(LocalHttpServer, AnswersRecordsAndStopsPromptly) {
    LocalHttpServer server;
    server.onPost("/echo", [](const testsupport::ServerRequest& req, testsupport::ServerReply& reply) {
        reply.status = 201;
        reply.body = req.body + "|" + req.header("x-probe");
        reply.headers.emplace_back("X-Reply", "1");
    });
    server.onPost("/slow", [&](const testsupport::ServerRequest&, testsupport::ServerReply&) { server.pause(30); });
    ASSERT_TRUE(server.start());
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(server.url("/echo"), "http://127.0.0.1:" + std::to_string(server.port()) + "/echo");

    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Post("/echo?a=1", httplib::Headers{{"X-Probe", "p"}}, "body", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 201);
    EXPECT_EQ(res->body, "body|p");
    EXPECT_EQ(res->get_header_value("X-Reply"), "1");
    auto missing = client.Post("/nothing", "", "text/plain");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    auto seen = server.received();
    // Requests without a handler are logged too, so the 404 counts as the second entry.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/echo");
    EXPECT_EQ(seen[0].params, (std::vector<std::pair<std::string, std::string>>{{"a", "1"}}));
    // Header lookup ignores case: sent as X-Probe, read as x-probe in the handler.
    EXPECT_EQ(seen[0].header("X-PROBE"), "p");
    EXPECT_EQ(seen[1].path, "/nothing");

    // A handler parked in pause() must not hold stop() for its whole wait.
    std::thread slow([&] {
        httplib::Client c("127.0.0.1", server.port());
        c.Post("/slow", "", "text/plain");
    });
    while (server.received().size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The third log entry shows that /slow has arrived, so stop() meets a request in progress.
    auto before = std::chrono::steady_clock::now();
    server.stop();
    slow.join();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    // Stopping twice must be harmless.
    server.stop();
}

TEST(LocalHttpServer, ClosedPortRefuses) {
    httplib::Client client("127.0.0.1", testsupport::closedLocalPort());
    EXPECT_FALSE(client.Post("/", "", "text/plain"));
}

}  // namespace
