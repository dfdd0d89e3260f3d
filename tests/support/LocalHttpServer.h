#pragma once
// A small HTTP server on 127.0.0.1 with an ephemeral port, for tests that talk to a fake
// service: register handlers by method and path, start, read back what arrived, stop. It runs
// on its own threads; handlers run there too.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// One request as the server received it.
struct ServerRequest {
    std::string method;
    std::string path;  // without the query
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::pair<std::string, std::string>> params;  // query parameters
    // The first header called `name` (any case); empty when absent.
    std::string header(std::string_view name) const;
};

// What a handler answers; the defaults give an empty 200 JSON reply.
struct ServerReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    bool chunked = false;  // send without a Content-Length, in small chunks
};

class LocalHttpServer {
public:
    using Handler = std::function<void(const ServerRequest&, ServerReply&)>;

    LocalHttpServer();
    // Stops the server if it still runs.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Answers `method` ("GET", "POST", ...) requests to exactly `path`; may be called any time.
    // Requests nobody answers get 404.
    void on(const std::string& method, const std::string& path, Handler handler);
    // Shorthand for on("POST", path, handler).
    void onPost(const std::string& path, Handler handler) { on("POST", path, std::move(handler)); }
    // Binds 127.0.0.1 on a free port and starts serving; false when it cannot bind.
    bool start();
    // The same over TLS, with a self-signed certificate made on the spot for 127.0.0.1, so a
    // client that verifies certificates must refuse it.
    bool startTls();
    // Stops serving, wakes handlers in pause() and waits for the server thread. Idempotent.
    void stop();

    // The bound port (0 before start).
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + `path` ("https://" after startTls).
    std::string url(const std::string& path = "/") const;
    // Every request received so far, oldest first (recorded before its handler runs).
    std::vector<ServerRequest> received() const;
    // For handlers: waits `seconds`, or less when the server stops, so a deliberately slow
    // handler never holds up the end of a test.
    void pause(double seconds);

private:
    bool serve();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
    mutable std::mutex mu_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::vector<ServerRequest> received_;
};

// A port on 127.0.0.1 that nothing listens on (bound once, then closed), for refused
// connections.
int closedLocalPort();

}  // namespace testsupport
