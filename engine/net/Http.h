#pragma once
// HTTP POST on libcurl. Transfers run side by side on one worker thread (curl's multi
// interface), so a slow request never holds up another; completions are
// delivered on the main thread by pollCompletions() in the frame loop, never from post().
// Certificate and host checks stay on, redirects are not followed, only http and https are
// allowed, every request has a time-out and a cap on the reply size. Every post() gets exactly
// one callback: from pollCompletions(), or from shutdown() for those still unfinished.
// Call everything here from the main thread.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;
    std::string body;  // raw UTF-8, sent as is
    std::vector<std::pair<std::string, std::string>> headers;
    double timeoutSeconds = 10.0;   // the whole transfer, connecting included
    size_t maxBodyBytes = 1 << 20;  // a longer reply is aborted with tooLarge
};

enum class HttpErrorKind { none, connection, timeout, tooLarge, protocol, shutdown };

struct HttpResponse {
    long status = 0;  // 0 when no reply arrived
    std::string body;   // empty unless the transfer completed
    std::string error;  // empty on a completed transfer (whatever its status)
    HttpErrorKind errorKind = HttpErrorKind::none;
};

class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    // Queues a POST; `done` runs later on the main thread. Dropped (logged) while shutdown()
    // is running its callbacks.
    static void post(HttpRequest request, Callback done);
    // Main thread, once per frame: runs the callbacks of finished transfers.
    static void pollCompletions();
    // Requests whose callback has not run yet.
    static int pending();
    // Stops the worker, abandoning running transfers, then runs every outstanding callback here:
    // finished transfers with their result, unfinished ones with errorKind shutdown. A later
    // post() starts a new worker.
    static void shutdown();
};

}  // namespace engine
