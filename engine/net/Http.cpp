/*
 * Carries POST requests from the main thread to one curl worker and brings the answers back.
 * post() files the callback under a new id and queues a job; the worker turns the job into a
 * transfer, drives it and leaves a result with the same id; pollCompletions() or shutdown()
 * matches the id to its callback and runs it. The mutex guards the queue, the results, the stop
 * flag and the multi pointer, while the callback map needs no lock because the worker never
 * touches it. The worker starts on the first post(), and again on the next one after a shutdown().
 */
#include "engine/net/Http.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Job {
    unsigned long id = 0;
    HttpRequest request;
};

struct Finished {
    unsigned long id = 0;
    HttpResponse response;
};

// Shared between the main thread and the worker; `callbacks` and the counters below it are
// touched by the main thread only, so callbacks are never copied or destroyed on the worker.
struct State {
    std::mutex mu;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::vector<Finished> finished;
    bool stop = false;
    CURLM* multi = nullptr;  // the worker's, while it runs; curl_multi_wakeup is thread-safe
    std::thread worker;

    std::map<unsigned long, Http::Callback> callbacks;
    unsigned long nextId = 1;
    bool runningShutdown = false;
};

// Stops and joins the worker; what it leaves in `queue` and `finished` stays for shutdown().
void stopWorker(State& s) {
    {
        std::lock_guard lock(s.mu);
        s.stop = true;
        // The worker clears `multi` under this same lock before it frees the handle, so the
        // pointer cannot go stale between the test and the call.
        if (s.multi) curl_multi_wakeup(s.multi);
    }
    // The worker sleeps in one of two places: in curl's poll while transfers run, or on `wake`
    // when there are none. Both have to be woken, or the join could wait for a long time.
    s.wake.notify_all();
    if (s.worker.joinable()) s.worker.join();
    std::lock_guard lock(s.mu);
    // Reset only after the join: earlier the old worker could miss the request to stop, and left
    // set it would end the next worker at once.
    s.stop = false;
}

void stopWorkerAtExit();

// Never destroyed, so a shutdown() from a late exit handler still finds it; the worker itself
// is stopped by an exit handler registered here (callbacks are left to shutdown()).
State& state() {
    static State* s = [] {
        auto* created = new State;
        std::atexit(stopWorkerAtExit);
        return created;
    }();
    return *s;
}

void stopWorkerAtExit() { stopWorker(state()); }

HttpResponse failure(HttpErrorKind kind, std::string error) {
    HttpResponse r;
    r.errorKind = kind;
    r.error = std::move(error);
    return r;
}

// The URL without credentials, query or fragment, for log lines.
std::string loggableUrl(const std::string& url) {
    std::string s = url.substr(0, url.find_first_of("?#"));
    size_t scheme = s.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t at = s.find('@', hostStart);
    size_t slash = s.find('/', hostStart);
    // An @ counts as the end of the credentials only before the first slash after the scheme;
    // further on it belongs to the path and stays.
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) s.erase(hostStart, at + 1 - hostStart);
    return s;
}

// Each header is sent as one "name: value" line. A line break in either part would begin another
// header, a zero byte would cut the C string short, and a colon or space in the name would change
// where the name ends. An empty value passes.
bool safeHeader(const std::pair<std::string, std::string>& h) {
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    if (h.first.empty() || h.first.find(':') != std::string::npos) return false;
    for (char c : h.first)
        if (bad(c) || c == ' ') return false;
    for (char c : h.second)
        if (bad(c)) return false;
    return true;
}

long millis(double seconds, double fallback) {
    // Zero, negative, infinite and NaN times all take the fallback.
    if (!std::isfinite(seconds) || seconds <= 0) seconds = fallback;
    // The cap of one day gives 86,400,000 ms, which fits a 32-bit long. The floor matters because
    // 0.0001 s would round to 0, and curl takes a time-out of 0 to mean no limit.
    return std::max(1L, std::lround(std::min(seconds, 86400.0) * 1000.0));
}

struct Sink {
    std::string body;
    size_t max = 0;
    bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // Compares with the room left rather than adding the sizes, so the sum cannot overflow, and
    // the inner min keeps the room from going below zero. With a limit of 10 and 8 bytes held, a
    // chunk of 2 is taken and a chunk of 3 ends the transfer.
    if (n > sink->max - std::min(sink->max, sink->body.size())) {
        // Curl reports the short count as a plain write error; this flag is how classify() tells
        // an oversized reply from other write errors.
        sink->tooLarge = true;
        return 0;  // makes curl stop the transfer
    }
    sink->body.append(data, n);
    return n;
}

HttpResponse classify(CURL* curl, CURLcode rc, const HttpRequest& req, const Sink& sink, const char* detail) {
    // Curl does not fill its error buffer for every failure, so an empty one falls back to the
    // general text for the code.
    std::string what = detail[0] ? detail : curl_easy_strerror(rc);
    switch (rc) {
        case CURLE_COULDNT_CONNECT: {
            long osErr = 0;
            curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &osErr);
            if (osErr == ECONNREFUSED) return failure(HttpErrorKind::connection, "connection refused (" + what + ")");
            return failure(HttpErrorKind::connection, "cannot connect (" + what + ")");
        }
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return failure(HttpErrorKind::connection, "connection failed (" + what + ")");
        case CURLE_OPERATION_TIMEDOUT:
            return failure(HttpErrorKind::timeout, "timed out (" + what + ")");
        // Curl returns this itself, for instance when the announced length is over the limit. A
        // reply that did not announce its length can be stopped by writeBody() instead and then
        // arrives as the write error below.
        case CURLE_FILESIZE_EXCEEDED:
            return failure(HttpErrorKind::tooLarge, "reply larger than " + std::to_string(req.maxBodyBytes) + " bytes");
        case CURLE_WRITE_ERROR:
            if (sink.tooLarge)
                return failure(HttpErrorKind::tooLarge, "reply larger than " + std::to_string(req.maxBodyBytes) + " bytes");
            return failure(HttpErrorKind::protocol, what);
        // Codes not listed above, such as a malformed URL or an unsupported scheme, count as
        // protocol errors.
        default:
            return failure(HttpErrorKind::protocol, what);
    }
}

// One transfer on the multi handle: the request, its reply sink and what curl needs to keep
// alive until it ends.
struct Transfer {
    unsigned long id = 0;
    HttpRequest request;
    CURL* curl = nullptr;
    curl_slist* headers = nullptr;
    Sink sink;
    char detail[CURL_ERROR_SIZE] = "";

    ~Transfer() {
        // The easy handle goes first because it still points at the header list and the members of
        // this struct. It must already be off the multi handle by then, which workerMain() sees
        // to.
        if (curl) curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
    }
};

// Sets up `t` for a POST; a failure response when the request cannot be sent as asked.
std::optional<HttpResponse> prepare(Transfer& t) {
    const HttpRequest& req = t.request;
    for (const auto& h : req.headers)
        if (!safeHeader(h)) {
            Log::warn("HTTP POST " + loggableUrl(req.url) + " refused: a request header has a bad name or line break");
            return failure(HttpErrorKind::protocol, "refused a malformed request header");
        }
    t.curl = curl_easy_init();
    if (!t.curl) return failure(HttpErrorKind::connection, "HTTP unavailable (no libcurl handle)");
    t.sink.max = req.maxBodyBytes;

    bool ownExpect = false;
    for (const auto& [name, value] : req.headers) {
        t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        ownExpect = ownExpect || strcasecmp(name.c_str(), "Expect") == 0;
    }
    // Without this curl waits for a "100 Continue" before sending bodies over 1 KiB.
    if (!ownExpect) t.headers = curl_slist_append(t.headers, "Expect:");

    // One limit for the whole transfer, connecting included.
    long timeoutMs = millis(req.timeoutSeconds, 10.0);
    CURL* curl = t.curl;
    curl_easy_setopt(curl, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // Curl does not copy the body but reads it from this address while sending. The Transfer
    // therefore owns the request and must stay at one address until it ends. The explicit size
    // below lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Without this, curl's own connect limit of 300 seconds would cut in before a longer time-out.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // A redirect reply thus ends as a completed transfer with its 3xx status, for the caller to
    // handle.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, which does not work reliably in a program
    // with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t.sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, t.detail);
    return std::nullopt;
}

HttpResponse finish(Transfer& t, CURLcode rc) {
    HttpResponse r;
    // This means only that the exchange completed: a 404 or 500 also lands here, with no error
    // kind, so callers have to look at the status.
    if (rc == CURLE_OK) {
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(t.sink.body);
    } else {
        r = classify(t.curl, rc, t.request, t.sink, t.detail);
        // Filled in after classify(), which builds a new response. A transfer cut off midway can
        // therefore carry an error, an empty body and a status such as 200.
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &r.status);
    }
    if (r.errorKind == HttpErrorKind::none)
        Log::debug("HTTP POST " + loggableUrl(t.request.url) + " -> " + std::to_string(r.status));
    else
        Log::warn("HTTP POST " + loggableUrl(t.request.url) + " failed: " + r.error);
    return r;
}

// The worker drives every open transfer at once on one multi handle, so a slow request holds
// up nothing but itself.
void workerMain(State& s) {
    CURLM* multi = curl_multi_init();
    if (!multi) Log::error("libcurl cannot make a multi handle; HTTP requests will fail");
    {
        std::lock_guard lock(s.mu);
        s.multi = multi;
    }
    // Keyed by the easy handle because that is what curl's completion messages name.
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    // Takes the lock itself, so it must not be called with the lock held: the mutex is not
    // recursive.
    auto done = [&s](unsigned long id, HttpResponse r) {
        std::lock_guard lock(s.mu);
        s.finished.push_back({id, std::move(r)});
    };
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(s.mu);
            // Waits only when idle; with transfers open it just collects new jobs and goes on
            // driving them. The condition is tested before sleeping, so a job queued earlier is
            // not missed.
            if (running.empty()) s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
            if (s.stop) break;
            // Takes the whole queue in one step, so post() does not wait on the main thread while
            // the transfers are set up.
            jobs.swap(s.queue);
        }
        for (Job& job : jobs) {
            auto t = std::make_unique<Transfer>();
            t->id = job.id;
            t->request = std::move(job.request);
            if (!multi) {
                done(t->id, failure(HttpErrorKind::connection, "HTTP unavailable (no libcurl handle)"));
                continue;
            }
            if (auto refused = prepare(*t)) {
                done(t->id, std::move(*refused));
                continue;
            }
            CURLMcode added = curl_multi_add_handle(multi, t->curl);
            if (added != CURLM_OK) {
                done(t->id, failure(HttpErrorKind::connection, curl_multi_strerror(added)));
                continue;
            }
            // std::move is only a cast, so t->curl is still valid when the key is read. Only the
            // pointer moves; the Transfer keeps the address that curl was given.
            running[t->curl] = std::move(t);
        }
        if (running.empty()) continue;
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = running.find(msg->easy_handle);
            if (it == running.end()) continue;
            CURLcode rc = msg->data.result;  // read before the handle goes
            curl_multi_remove_handle(multi, it->first);
            // Needs the handle for the status and the sink for the body, so it runs before the
            // erase below destroys both.
            HttpResponse r = finish(*it->second, rc);
            done(it->second->id, std::move(r));
            running.erase(it);
        }
        // Sleeps until a socket is ready, curl's next timer, or a wake-up from post()/stop.
        if (!running.empty()) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Unfinished transfers are answered by shutdown().
    for (auto& [curl, t] : running) curl_multi_remove_handle(multi, curl);
    running.clear();
    {
        std::lock_guard lock(s.mu);
        // Cleared before the clean-up below, so post() and stopWorker() cannot wake a handle that
        // has been freed.
        s.multi = nullptr;
    }
    if (multi) curl_multi_cleanup(multi);
}

bool ensureWorker(State& s) {
    // The result is kept for the whole run: after one failure no later post() tries again.
    static bool curlReady = [] {
        // Before any thread uses curl: the global set-up is not thread-safe.
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) Log::error(std::string("libcurl failed to start: ") + curl_easy_strerror(rc));
        return rc == CURLE_OK;
    }();
    if (!curlReady) return false;
    // Stays joinable until stopWorker() joins it, which is why a post() after a shutdown() starts
    // a new thread.
    if (s.worker.joinable()) return true;
    try {
        s.worker = std::thread(workerMain, std::ref(s));
    } catch (const std::system_error& e) {
        Log::error(std::string("cannot start the HTTP thread: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace

void Http::post(HttpRequest request, Callback done) {
    State& s = state();
    if (s.runningShutdown) {
        Log::warn("HTTP request posted during shutdown was dropped");
        return;
    }
    unsigned long id = s.nextId++;
    s.callbacks[id] = std::move(done);
    std::lock_guard lock(s.mu);
    // A worker started here blocks on the mutex until post() returns, so it finds the job already
    // queued. Until it has published its multi handle, `multi` is null and the queue alone tells
    // it of the job.
    if (ensureWorker(s)) {
        s.queue.push_back({id, std::move(request)});
        if (s.multi) curl_multi_wakeup(s.multi);
        s.wake.notify_one();
    } else {
        s.finished.push_back({id, failure(HttpErrorKind::connection, "HTTP unavailable")});
    }
}

void Http::pollCompletions() {
    State& s = state();
    std::vector<Finished> ready;
    {
        std::lock_guard lock(s.mu);
        // Swapped out so that callbacks run without the lock and may call post() themselves.
        // Replies that arrive meanwhile wait for the next call.
        ready.swap(s.finished);
    }
    for (auto& f : ready) {
        auto it = s.callbacks.find(f.id);
        if (it == s.callbacks.end()) continue;  // already answered by a shutdown() inside a callback
        // Taken out of the map before it runs, so pending() no longer counts it and a post() from
        // inside the callback can change the map freely.
        Callback cb = std::move(it->second);
        s.callbacks.erase(it);
        if (cb) cb(f.response);
    }
}

int Http::pending() { return static_cast<int>(state().callbacks.size()); }

void Http::shutdown() {
    State& s = state();
    if (s.runningShutdown) return;
    // Joined before the results are gathered, so nothing more can be added to them.
    stopWorker(s);

    std::map<unsigned long, HttpResponse> results;
    {
        std::lock_guard lock(s.mu);
        for (auto& f : s.finished) results[f.id] = std::move(f.response);
        s.finished.clear();
        s.queue.clear();
    }

    auto callbacks = std::move(s.callbacks);
    // A moved-from map has no guaranteed content; this makes it certainly empty.
    s.callbacks.clear();
    // While this is set, a callback that retries by calling post() cannot start a new worker, and
    // a nested shutdown() returns at once.
    s.runningShutdown = true;
    // The map is sorted by id, so the callbacks run in the order of their post() calls.
    for (auto& [id, cb] : callbacks) {
        auto it = results.find(id);
        HttpResponse r = it != results.end() ? std::move(it->second) : failure(HttpErrorKind::shutdown, "shut down");
        if (cb) cb(r);
    }
    s.runningShutdown = false;
}

}  // namespace engine
