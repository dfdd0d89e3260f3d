#include "engine/net/Http.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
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
    std::atomic<bool> abort{false};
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
    }
    s.abort = true;
    s.wake.notify_all();
    if (s.worker.joinable()) s.worker.join();
    std::lock_guard lock(s.mu);
    s.stop = false;
    s.abort = false;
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
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) s.erase(hostStart, at + 1 - hostStart);
    return s;
}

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
    if (!std::isfinite(seconds) || seconds <= 0) seconds = fallback;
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
    if (n > sink->max - std::min(sink->max, sink->body.size())) {
        sink->tooLarge = true;
        return 0;  // makes curl stop the transfer
    }
    sink->body.append(data, n);
    return n;
}

int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

HttpResponse classify(CURL* curl, CURLcode rc, const HttpRequest& req, const Sink& sink, const char* detail,
                      bool aborted) {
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
        case CURLE_FILESIZE_EXCEEDED:
            return failure(HttpErrorKind::tooLarge, "reply larger than " + std::to_string(req.maxBodyBytes) + " bytes");
        case CURLE_WRITE_ERROR:
            if (sink.tooLarge)
                return failure(HttpErrorKind::tooLarge, "reply larger than " + std::to_string(req.maxBodyBytes) + " bytes");
            return failure(HttpErrorKind::protocol, what);
        case CURLE_ABORTED_BY_CALLBACK:
            if (aborted) return failure(HttpErrorKind::shutdown, "shut down");
            return failure(HttpErrorKind::protocol, what);
        default:
            return failure(HttpErrorKind::protocol, what);
    }
}

HttpResponse perform(CURL* curl, const HttpRequest& req, std::atomic<bool>& abort) {
    for (const auto& h : req.headers)
        if (!safeHeader(h)) {
            Log::warn("HTTP POST " + loggableUrl(req.url) + " refused: a request header has a bad name or line break");
            return failure(HttpErrorKind::protocol, "refused a malformed request header");
        }

    curl_easy_reset(curl);
    char detail[CURL_ERROR_SIZE] = "";
    Sink sink;
    sink.max = req.maxBodyBytes;

    curl_slist* headers = nullptr;
    bool ownExpect = false;
    for (const auto& [name, value] : req.headers) {
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
        ownExpect = ownExpect || strcasecmp(name.c_str(), "Expect") == 0;
    }
    // Without this curl waits for a "100 Continue" before sending bodies over 1 KiB.
    if (!ownExpect) headers = curl_slist_append(headers, "Expect:");

    long timeoutMs = millis(req.timeoutSeconds, 10.0);
    curl_easy_setopt(curl, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, req.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, millis(req.connectTimeoutSeconds, 5.0)));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(req.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);

    CURLcode rc = curl_easy_perform(curl);
    HttpResponse r;
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(sink.body);
    } else {
        r = classify(curl, rc, req, sink, detail, abort.load());
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_slist_free_all(headers);

    if (r.errorKind == HttpErrorKind::none)
        Log::debug("HTTP POST " + loggableUrl(req.url) + " -> " + std::to_string(r.status));
    else if (r.errorKind != HttpErrorKind::shutdown)
        Log::warn("HTTP POST " + loggableUrl(req.url) + " failed: " + r.error);
    return r;
}

void workerMain(State& s) {
    CURL* curl = curl_easy_init();
    if (!curl) Log::error("libcurl cannot make a transfer handle; HTTP requests will fail");
    for (;;) {
        Job job;
        {
            std::unique_lock lock(s.mu);
            s.wake.wait(lock, [&] { return s.stop || !s.queue.empty(); });
            if (s.stop) break;
            job = std::move(s.queue.front());
            s.queue.pop_front();
        }
        HttpResponse r = curl ? perform(curl, job.request, s.abort)
                              : failure(HttpErrorKind::connection, "HTTP unavailable (no libcurl handle)");
        std::lock_guard lock(s.mu);
        s.finished.push_back({job.id, std::move(r)});
    }
    if (curl) curl_easy_cleanup(curl);
}

bool ensureWorker(State& s) {
    static bool curlReady = [] {
        // Before any thread uses curl: the global set-up is not thread-safe.
        CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) Log::error(std::string("libcurl failed to start: ") + curl_easy_strerror(rc));
        return rc == CURLE_OK;
    }();
    if (!curlReady) return false;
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
    if (ensureWorker(s)) {
        s.queue.push_back({id, std::move(request)});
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
        ready.swap(s.finished);
    }
    for (auto& f : ready) {
        auto it = s.callbacks.find(f.id);
        if (it == s.callbacks.end()) continue;  // already answered by a shutdown() inside a callback
        Callback cb = std::move(it->second);
        s.callbacks.erase(it);
        if (cb) cb(f.response);
    }
}

int Http::pending() { return static_cast<int>(state().callbacks.size()); }

void Http::shutdown() {
    State& s = state();
    if (s.runningShutdown) return;
    stopWorker(s);

    std::map<unsigned long, HttpResponse> results;
    {
        std::lock_guard lock(s.mu);
        for (auto& f : s.finished) results[f.id] = std::move(f.response);
        s.finished.clear();
        s.queue.clear();
    }

    auto callbacks = std::move(s.callbacks);
    s.callbacks.clear();
    s.runningShutdown = true;
    for (auto& [id, cb] : callbacks) {
        auto it = results.find(id);
        HttpResponse r = it != results.end() ? std::move(it->second) : failure(HttpErrorKind::shutdown, "shut down");
        if (cb) cb(r);
    }
    s.runningShutdown = false;
}

}  // namespace engine
