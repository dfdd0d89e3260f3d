/*
 * Runs the HTTP client against a small server on this machine. Http::post hands a request to a
 * worker and returns at once; transfers run side by side, and their answers wait until
 * pollCompletions calls the callbacks on the polling thread. pending falls as callbacks run, which
 * is what drain watches. Transfer problems arrive as an errorKind, while an HTTP error status
 * counts as a finished transfer. Http is shared by the whole process, so a test must leave nothing
 * pending for the next.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "support/LocalHttpServer.h"

namespace {

using engine::Http;
using engine::HttpErrorKind;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::LocalHttpServer;
using testsupport::ServerReply;
using testsupport::ServerRequest;
using Clock = std::chrono::steady_clock;

// Polls on this thread, as the frame loop would, until every callback has run.
bool drain(double seconds = 10) {
    // The deadline keeps a lost callback from hanging the test run; drain then returns false.
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Http::pending() > 0 && Clock::now() < end) {
        Http::pollCompletions();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Http::pending() == 0;
}

// Posts one request and waits for its answer.
HttpResponse roundTrip(HttpRequest req) {
    std::optional<HttpResponse> got;
    // The callback writes to a local through a reference, so it has to run before this function
    // returns, and drain waits for that.
    Http::post(std::move(req), [&](const HttpResponse& r) { got = r; });
    EXPECT_TRUE(drain());
    return got.value_or(HttpResponse{});
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Status 201 and the got: prefix show that an answer came from this handler and not from a
        // default.
        server.onPost("/echo", [](const ServerRequest& req, ServerReply& reply) {
            reply.status = 201;
            reply.body = "got:" + req.body;
        });
        ASSERT_TRUE(server.start());
    }
    void TearDown() override { EXPECT_TRUE(drain()); }
    LocalHttpServer server;
};

TEST_F(HttpTest, PostSendsBodyAndHeadersAndDeliversOnlyFromPoll) {
    HttpRequest req;
    req.url = server.url("/echo");
    req.body = R"({"名字":"玩家"})" + std::string(2000, 'x');  // past curl's 1 KiB "Expect" threshold
    req.headers = {{"Content-Type", "application/json; charset=utf-8"}, {"X-Sign", "abc123"}};

    std::optional<HttpResponse> got;
    std::thread::id callbackThread;
    Http::post(req, [&](const HttpResponse& r) {
        got = r;
        callbackThread = std::this_thread::get_id();
    });
    EXPECT_EQ(Http::pending(), 1);

    // The transfer finishes on the worker, but nothing is delivered until we poll.
    auto end = Clock::now() + std::chrono::seconds(10);
    while (server.received().empty() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The server has the request by now. This gives the reply time to reach the worker, so the
    // checks below show a finished answer held back and not one still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(got);
    EXPECT_EQ(Http::pending(), 1);

    ASSERT_TRUE(drain());
    ASSERT_TRUE(got);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(got->status, 201);
    EXPECT_EQ(got->body, "got:" + req.body);
    EXPECT_EQ(got->errorKind, HttpErrorKind::none);
    EXPECT_EQ(got->error, "");

    auto seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, req.body);
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(seen[0].header("X-Sign"), "abc123");
    // An absent header reads as empty. With Expect sent, the client would wait for a go-ahead
    // before sending the body.
    EXPECT_EQ(seen[0].header("Expect"), "");
}

TEST_F(HttpTest, ErrorStatusIsACompletedTransferAndRedirectsAreNotFollowed) {
    server.onPost("/fail", [](const ServerRequest&, ServerReply& reply) {
        reply.status = 500;
        reply.body = "oops";
    });
    server.onPost("/moved", [&](const ServerRequest&, ServerReply& reply) {
        reply.status = 302;
        // Points to a handler that works, so a followed redirect would show as a request for /echo
        // in the check below.
        reply.headers.emplace_back("Location", server.url("/echo"));
    });
    HttpRequest req;
    req.url = server.url("/fail");
    HttpResponse r = roundTrip(req);
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "oops");
    EXPECT_EQ(r.errorKind, HttpErrorKind::none);

    req.url = server.url("/moved");
    r = roundTrip(req);
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.errorKind, HttpErrorKind::none);
    for (const auto& seen : server.received()) EXPECT_NE(seen.path, "/echo");
}

TEST_F(HttpTest, SlowServerTimesOut) {
    // The server holds the reply for 20 s, while the client gives up after 0.3 s. Finishing in
    // under 3 s shows that the client's own limit ended the wait.
    server.onPost("/slow", [&](const ServerRequest&, ServerReply&) { server.pause(20); });
    HttpRequest req;
    req.url = server.url("/slow");
    req.timeoutSeconds = 0.3;
    auto start = Clock::now();
    HttpResponse r = roundTrip(req);
    EXPECT_EQ(r.errorKind, HttpErrorKind::timeout);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    EXPECT_EQ(r.status, 0);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

TEST_F(HttpTest, ClosedPortIsRefused) {
    HttpRequest req;
    // Nothing listens on this port, so the failure comes at connect and counts as connection, not
    // timeout.
    req.url = "http://127.0.0.1:" + std::to_string(testsupport::closedLocalPort()) + "/";
    HttpResponse r = roundTrip(req);
    EXPECT_EQ(r.errorKind, HttpErrorKind::connection);
    EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
    EXPECT_EQ(r.status, 0);
}

TEST_F(HttpTest, ReplySizeCap) {
    server.onPost("/big", [](const ServerRequest& req, ServerReply& reply) {
        reply.body = std::string(std::stoul(req.header("X-Size")), 'b');
        reply.chunked = req.header("X-Chunked") == "1";
    });
    struct Case {
        size_t size;
        bool chunked;
        bool tooLarge;
    };
    // With a length the cap stops the transfer up front; chunked, it stops mid-body.
    const Case cases[] = {{1000, false, false}, {1001, false, true}, {1000, true, false}, {1001, true, true},
                          {200000, true, true}};
    for (const auto& c : cases) {
        HttpRequest req;
        req.url = server.url("/big");
        // The cap is inclusive: 1000 bytes pass and 1001 fail, with or without a declared length.
        req.maxBodyBytes = 1000;
        req.headers = {{"X-Size", std::to_string(c.size)}, {"X-Chunked", c.chunked ? "1" : "0"}};
        HttpResponse r = roundTrip(req);
        std::string label = std::to_string(c.size) + (c.chunked ? " chunked" : "");
        if (c.tooLarge) {
            EXPECT_EQ(r.errorKind, HttpErrorKind::tooLarge) << label << ": " << r.error;
            EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << label << ": " << r.error;
            // The part that had arrived is dropped, so a caller can't take a cut body for a whole
            // one.
            EXPECT_EQ(r.body, "") << label;
        } else {
            EXPECT_EQ(r.errorKind, HttpErrorKind::none) << label << ": " << r.error;
            EXPECT_EQ(r.body.size(), c.size) << label;
        }
    }
}

TEST_F(HttpTest, RefusesOtherProtocolsAndMalformedHeaders) {
    for (std::string url : {"file:///etc/hostname", "ftp://127.0.0.1:1/x", "not a url"}) {
        HttpRequest req;
        req.url = url;
        HttpResponse r = roundTrip(req);
        EXPECT_EQ(r.errorKind, HttpErrorKind::protocol) << url;
        EXPECT_FALSE(r.error.empty()) << url;
        // This matters most for the file URL, where a client that allowed the protocol could
        // return a local file's content.
        EXPECT_EQ(r.body, "") << url;
    }
    // A line break in a value would start a second header. A line break or colon in a name, or an
    // empty name, would likewise change how the line is read.
    const std::vector<std::pair<std::string, std::string>> badHeaders[] = {
        {{"X-A", "1\r\nX-Injected: 1"}}, {{"X-A\n", "1"}}, {{"", "1"}}, {{"X:A", "1"}}};
    for (const auto& headers : badHeaders) {
        HttpRequest req;
        req.url = server.url("/echo");
        req.headers = headers;
        EXPECT_EQ(roundTrip(req).errorKind, HttpErrorKind::protocol);
    }
    // The requests were refused before sending, so none reached the server in a damaged form.
    EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpTest, SelfSignedCertificateIsRejected) {
    LocalHttpServer tls;
    tls.onPost("/echo", [](const ServerRequest&, ServerReply& reply) { reply.body = "should not arrive"; });
    ASSERT_TRUE(tls.startTls());
    HttpRequest req;
    req.url = tls.url("/echo");
    HttpResponse r = roundTrip(req);
    EXPECT_EQ(r.errorKind, HttpErrorKind::connection) << r.error;
    EXPECT_EQ(r.body, "");
    // The handshake fails first, so the request itself was not sent.
    EXPECT_TRUE(tls.received().empty());
}

TEST_F(HttpTest, ShutdownAnswersEveryRequestOnceAndPostWorksAgain) {
    server.onPost("/slow", [&](const ServerRequest&, ServerReply&) { server.pause(20); });
    std::vector<std::pair<std::string, HttpResponse>> answers;
    // Builds a callback that files its answer under a name, so the order of delivery can be
    // checked.
    auto record = [&](std::string name) {
        return [&answers, name](const HttpResponse& r) { answers.emplace_back(name, r); };
    };
    HttpRequest fast;
    fast.url = server.url("/echo");
    HttpRequest slow;
    slow.url = server.url("/slow");

    Http::post(fast, record("finished"));
    // Let the first one finish on the worker without polling for it.
    auto end = Clock::now() + std::chrono::seconds(10);
    while (server.received().empty() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Gives the first transfer time to finish on the worker; without a poll, its answer stays
    // undelivered until shutdown.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Http::post(slow, record("running"));
    Http::post(fast, record("alongside"));
    while (server.received().size() < 3 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    auto start = Clock::now();
    // Shutdown hands out the answers itself: the test doesn't poll, yet three callbacks have run.
    // It ends the 20 s transfer instead of waiting for it, hence the 3 s limit.
    Http::shutdown();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(Http::pending(), 0);
    ASSERT_EQ(answers.size(), 3u);
    // Answers come in the order of posting here. Finished transfers keep their real result, and
    // the one cut short gets the shutdown kind.
    EXPECT_EQ(answers[0].first, "finished");
    EXPECT_EQ(answers[0].second.errorKind, HttpErrorKind::none);
    EXPECT_EQ(answers[0].second.status, 201);
    EXPECT_EQ(answers[1].first, "running");
    EXPECT_EQ(answers[1].second.errorKind, HttpErrorKind::shutdown);
    // Posted after the slow one and finished while it still ran.
    EXPECT_EQ(answers[2].first, "alongside");
    EXPECT_EQ(answers[2].second.errorKind, HttpErrorKind::none);
    EXPECT_EQ(answers[2].second.status, 201);
    // A later poll must not deliver an answer twice.
    Http::pollCompletions();
    EXPECT_EQ(answers.size(), 3u);

    HttpResponse again = roundTrip(fast);
    EXPECT_EQ(again.status, 201);
}

TEST_F(HttpTest, TransfersRunSideBySide) {
    // Two posts to a server that takes 1.5 s each end together, not one after the other; a
    // third, quick one is answered while both still wait.
    server.onPost("/slow", [&](const ServerRequest&, ServerReply& reply) {
        server.pause(1.5);
        reply.body = "slow";
    });
    HttpRequest slow;
    slow.url = server.url("/slow");
    HttpRequest fast;
    fast.url = server.url("/echo");
    std::vector<std::pair<std::string, double>> ends;
    auto start = Clock::now();
    auto record = [&](std::string name) {
        return [&ends, &start, name](const HttpResponse& r) {
            EXPECT_EQ(r.errorKind, HttpErrorKind::none) << name << ": " << r.error;
            ends.emplace_back(name, std::chrono::duration<double>(Clock::now() - start).count());
        };
    };
    Http::post(slow, record("slow1"));
    Http::post(slow, record("slow2"));
    Http::post(fast, record("fast"));
    ASSERT_TRUE(drain());
    ASSERT_EQ(ends.size(), 3u);
    // Posted last but answered first: while polling, answers come as transfers end, not in posting
    // order as in shutdown.
    EXPECT_EQ(ends[0].first, "fast");
    EXPECT_LT(ends[0].second, 1.0);
    EXPECT_GT(ends[2].second, 1.4);
    // One after the other the slow posts would take 3.0 s; together they take about 1.5 s.
    EXPECT_LT(ends[2].second, 2.6) << "the second slow post waited for the first";
}

TEST_F(HttpTest, CallbacksMayPostAgain) {
    HttpRequest req;
    req.url = server.url("/echo");
    req.body = "1";
    std::vector<std::string> bodies;
    Http::post(req, [&](const HttpResponse& first) {
        bodies.push_back(first.body);
        HttpRequest next = req;
        next.body = "2";
        // Posted from inside a callback, and so from within pollCompletions. The new request must
        // count as pending before drain looks again, or drain would return with just the first
        // body recorded.
        Http::post(next, [&](const HttpResponse& second) { bodies.push_back(second.body); });
    });
    ASSERT_TRUE(drain());
    EXPECT_EQ(bodies, (std::vector<std::string>{"got:1", "got:2"}));
}

}  // namespace
