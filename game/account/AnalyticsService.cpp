/*
 * Collects analytics events in memory and posts them in batches, one post at a time. start()
 * restores kept events and creates a host object whose component calls flush() each frame and
 * stop() when destroyed. track() appends to the queue, flush() moves events from there to
 * inFlight, and the reply either clears them or puts them back. stop() writes what is unsent to
 * the data folder for the next start. The functions share one State, and events tracked before
 * start() are dropped.
 */
#include "game/account/AnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonWriter.h"
#include "engine/net/Http.h"
#include "game/account/DeviceInfo.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Everything the running service knows. stop() and resetForTests() replace it whole and carry only
// the generation over.
struct State {
    bool started = false;
    bool autoTrack = false;
    // Survives between runs through the state file, so the install event is not tracked again at
    // each start.
    bool installSent = false;
    std::string projectId;
    std::string receiver;
    Json device;
    std::deque<Json> queue;
    // Events of the post under way. While this is not empty, flush() sends nothing more.
    std::vector<Json> inFlight;
    // In the seconds of now(); 0 lets the first flush() post at once.
    double retryAt = 0;
    double startedAt = 0;
    // Goes up at each stop or reset, so that a reply to an older run's post can be told apart and
    // ignored.
    uint64_t generation = 0;
    engine::Ref<engine::GameObject> host;
};

State& state() {
    static State s;
    return s;
}

// Carries the service in the frame loop: posts batches and keeps what is unsent at the end.
class AnalyticsHost : public engine::Component {
public:
    void update() override { AnalyticsService::flush(); }
    void onDestroy() override { AnalyticsService::stop(); }
};

// Engine time in seconds, used for waits and durations; event stamps come from unixMillis()
// instead.
double now() { return engine::Time::realtimeSinceStartup(); }

// Two 64-bit numbers of 16 digits each make 32 digits. The generator is seeded once and lives on
// between calls.
std::string randomHex() {
    static std::mt19937_64 gen{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 2; ++i) {
        uint64_t v = gen();
        for (int k = 0; k < 16; ++k, v >>= 4) s += hex[v & 15];
    }
    return s;
}

int64_t unixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool haveFolder() { return !engine::DataFolder::path().empty(); }

// Fatal signals leave a marker that the next start reports as a crash. Only async-signal-safe
// calls here.
char crashPath[4096] = "";
// The handlers found at installation, indexed by signal number, so that onFatalSignal() can hand
// the signal on.
struct sigaction previousAction[NSIG];
const int fatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

void onFatalSignal(int sig) {
    int fd = ::open(crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        char msg[32] = "signal ";
        // 7 is the length of "signal ", where the digits go. Signal 11 adds '1', '1' and a line
        // break, 10 bytes in all; signal 8 skips the tens digit. The number is written by hand
        // because the usual formatting calls are not async-signal-safe.
        size_t n = 7;
        if (sig >= 10) msg[n++] = static_cast<char>('0' + sig / 10);
        msg[n++] = static_cast<char>('0' + sig % 10);
        msg[n++] = '\n';
        ssize_t ignored = ::write(fd, msg, n);
        (void)ignored;
        ::close(fd);
    }
    // The signal is blocked while its handler runs, so the raised one waits until this returns and
    // then meets the restored action. The process thus still ends, or is handled, as it would have
    // been without the marker.
    sigaction(sig, &previousAction[sig], nullptr);
    raise(sig);
}

// Runs at most once per process. A second pass would store onFatalSignal as its own previous
// action, and a raised signal would then come back to it again and again.
void installCrashMarker() {
    static bool installed = false;
    if (installed || !haveFolder()) return;
    std::string path = (engine::DataFolder::path() / AnalyticsService::kCrashFile).string();
    if (path.size() >= sizeof crashPath) return;
    installed = true;
    // The path is copied, with its final zero, before any handler is installed, since the handler
    // cannot build it itself.
    std::memcpy(crashPath, path.c_str(), path.size() + 1);
    for (int sig : fatalSignals) {
        struct sigaction sa {};
        sa.sa_handler = onFatalSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, &previousAction[sig]);
    }
}

// A missing folder or file leaves the state as it was. Each entry is type-checked and the wrong
// ones are skipped, so one bad event does not cost the others.
void loadState(State& s) {
    if (!haveFolder()) return;
    auto text = engine::DataFolder::readText(AnalyticsService::kStateFile);
    if (!text) return;
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::warn("analytics: its state file is broken; starting without kept events");
        return;
    }
    if (auto it = j.find("install_sent"); it != j.end() && it->is_boolean()) s.installSent = it->get<bool>();
    if (auto it = j.find("pending"); it != j.end() && it->is_array())
        for (auto& e : *it)
            if (e.is_object() && s.queue.size() < AnalyticsService::kMaxQueued) s.queue.push_back(e);
    if (!s.queue.empty()) engine::Log::info("analytics: " + std::to_string(s.queue.size()) + " kept events to send");
}

void saveState(const State& s) {
    if (!haveFolder()) return;
    Json j = Json::object();
    j["install_sent"] = s.installSent;
    Json pending = Json::array();
    // Events in flight are older than those in the queue, so they go first and keep the order.
    // Their reply is not known yet; if the post did arrive, they may be sent again later with the
    // same uuid.
    for (auto& e : s.inFlight) pending.push_back(e);
    for (auto& e : s.queue) pending.push_back(e);
    j["pending"] = std::move(pending);
    engine::DataFolder::writeText(AnalyticsService::kStateFile, engine::toCompactJson(j));
}

void enqueue(State& s, Json event) {
    // The limit covers queued and in-flight events together, but only queued ones can be dropped.
    // With a limit of 5, 2 in flight and 3 queued, the oldest queued event makes room. If the
    // events in flight filled the limit alone, the new event would be dropped.
    while (!s.queue.empty() && s.queue.size() + s.inFlight.size() >= AnalyticsService::kMaxQueued) {
        s.queue.pop_front();
        engine::Log::warnOnce("analytics.full", "analytics: the queue is full; the oldest events are dropped");
    }
    if (s.queue.size() + s.inFlight.size() < AnalyticsService::kMaxQueued) s.queue.push_back(std::move(event));
}

// Collected once in start() and sent with each batch; the device id travels in each event instead.
Json deviceJson() {
    DeviceInfo d = DeviceInfo::collect();
    Json j = Json::object();
    j["app_version"] = d.app_version;
    j["device_model"] = d.device_model;
    j["manufacturer"] = d.manufacturer;
    j["os"] = d.os;
    j["os_version"] = d.os_version;
    j["screen_width"] = d.screen_width;
    j["screen_height"] = d.screen_height;
    return j;
}

}  // namespace

bool AnalyticsService::start(const std::string& projectId, const std::string& receiverUrl) {
    State& s = state();
    if (s.started) {
        engine::Log::debug("analytics: already running");
        return false;
    }
    s.started = true;
    s.projectId = projectId;
    s.receiver = receiverUrl;
    s.device = deviceJson();
    s.startedAt = now();
    s.retryAt = 0;
    // Kept events enter the queue before new ones can be tracked, so they are sent first.
    loadState(s);
    auto* host = engine::GameObject::create("AnalyticsService");
    host->addComponent<AnalyticsHost>();
    host->markSurvivor();
    s.host = host->ref();
    engine::Log::info("analytics: started");
    return true;
}

bool AnalyticsService::started() { return state().started; }

// Does its work once per run and needs start() first. The order is deliberate: install, then the
// crash of an earlier run, then this start, and the crash handlers only after the old marker has
// been read and removed.
void AnalyticsService::enableAutoTrack() {
    State& s = state();
    if (!s.started || s.autoTrack) return;
    s.autoTrack = true;
    if (!s.installSent) {
        s.installSent = true;
        track(kAppInstall);
    }
    if (haveFolder()) {
        if (auto marker = engine::DataFolder::readText(kCrashFile)) {
            Properties p = Properties::object();
            // The marker's first line is the reason, for example "signal 11".
            p["reason"] = marker->substr(0, marker->find('\n'));
            track(kAppCrash, p);
            engine::DataFolder::remove(kCrashFile);
        }
    }
    track(kAppStart);
    installCrashMarker();
}

void AnalyticsService::track(const std::string& eventName, Properties properties) {
    State& s = state();
    if (!s.started) {
        engine::Log::info("analytics: not started; event \"" + eventName + "\" dropped");
        return;
    }
    Json e = Json::object();
    e["event"] = eventName;
    e["uuid"] = randomHex();
    e["time"] = unixMillis();
    e["device_id"] = DeviceInfo::deviceId();
    // Anything but an object is replaced by an empty object.
    e["properties"] = properties.is_object() ? std::move(properties) : Properties::object();
    enqueue(s, std::move(e));
}

// Called each frame, so it returns at once while a post is under way, nothing is queued or the
// retry wait still runs.
void AnalyticsService::flush() {
    State& s = state();
    if (!s.started || !s.inFlight.empty() || s.queue.empty() || now() < s.retryAt) return;
    while (!s.queue.empty() && s.inFlight.size() < kBatchSize) {
        s.inFlight.push_back(std::move(s.queue.front()));
        s.queue.pop_front();
    }
    Json body = Json::object();
    body["project_id"] = s.projectId;
    body["device"] = s.device;
    body["events"] = Json::array();
    // Copied, not moved: the originals must stay in inFlight in case the post fails.
    for (auto& e : s.inFlight) body["events"].push_back(e);

    engine::HttpRequest req;
    req.url = s.receiver;
    req.body = engine::toCompactJson(body);
    req.headers = {{"Content-Type", "application/json"}};
    req.timeoutSeconds = kTimeoutSeconds;
    uint64_t generation = s.generation;
    engine::Http::post(std::move(req), [generation](const engine::HttpResponse& r) {
        State& st = state();
        // After a stop or reset, inFlight is empty or belongs to a new run, so a late reply must
        // not touch it.
        if (st.generation != generation || !st.started) return;
        bool ok = r.errorKind == engine::HttpErrorKind::none && r.status >= 200 && r.status < 300;
        if (ok) {
            st.inFlight.clear();
            return;
        }
        // Goes backwards so that the order survives: with a, b in flight and c queued, b and then
        // a are pushed to the front, giving a, b, c.
        for (auto it = st.inFlight.rbegin(); it != st.inFlight.rend(); ++it) st.queue.push_front(std::move(*it));
        st.inFlight.clear();
        while (st.queue.size() > kMaxQueued) st.queue.pop_front();
        st.retryAt = now() + kRetrySeconds;
        std::string why = r.errorKind != engine::HttpErrorKind::none ? r.error : "HTTP " + std::to_string(r.status);
        engine::Log::warn("analytics: post failed (" + why + "); " + std::to_string(st.queue.size()) +
                          " events kept, next try in 30 s");
    });
}

// The end event must come first, while the service still counts as started, and saveState() must
// follow it so that the event is kept for the next start. Only then is the state cleared. A second
// call finds nothing started and returns.
void AnalyticsService::stop() {
    State& s = state();
    if (!s.started) return;
    if (s.autoTrack) {
        Properties p = Properties::object();
        // The cast cuts the fraction: 12.9 seconds become 12.
        p["duration"] = static_cast<int32_t>(now() - s.startedAt);
        track(kAppEnd, p);
    }
    saveState(s);
    uint64_t generation = s.generation + 1;
    s = State{};
    s.generation = generation;
}

size_t AnalyticsService::pendingEvents() { return state().queue.size() + state().inFlight.size(); }

void AnalyticsService::resetForTests() {
    State& s = state();
    // Taken before the host is destroyed, as its onDestroy calls stop(), which also raises the
    // number.
    uint64_t generation = s.generation + 1;
    if (auto* host = s.host.get()) engine::GameObject::destroy(host);
    s = State{};
    s.generation = generation;
}

}  // namespace game
