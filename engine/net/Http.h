#pragma once
// HTTP POST on libcurl. Transfers run on a worker thread; completions are delivered on the main
// thread by pollCompletions() in the frame loop. Certificate and host checks stay on, redirects
// are not followed, every request has a time-out and a cap on the reply size.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::string body;  // raw UTF-8
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 10.0;
    size_t maxBodyBytes = 1 << 20;
};

enum class HttpErrorKind { none, connection, timeout, tooLarge, protocol, shutdown };

struct HttpResponse {
    long status = 0;  // 0 when no reply arrived
    std::string body;
    std::string error;  // empty on a completed transfer
    HttpErrorKind errorKind = HttpErrorKind::none;
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Queues a POST; `done` runs later on the main thread.
    static void post(HttpRequest request, Callback done);
    // Main thread, once per frame: runs the callbacks of finished transfers.
    static void pollCompletions();
    // Transfers queued or running.
    static int pending();
    // Stops the worker; unfinished requests complete with `shutdown`.
    static void shutdown();
};

}  // namespace engine
