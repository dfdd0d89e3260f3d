#pragma once
// The event-analytics service: started once per process with a project id and a receiver
// address, it queues named events with typed properties and posts them in batches to the
// receiver from the frame loop, one batch at a time, so a slow receiver never holds up a frame.
// The queue is bounded; events still unsent at the end are kept in the data folder and sent
// after the next start. Events raised before the start are dropped with a log line.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace game {

class AnalyticsService {
public:
    AnalyticsService() = delete;

    // An event's properties: an object whose key order is kept.
    using Properties = nlohmann::ordered_json;

    static constexpr size_t kMaxQueued = 1000;     // oldest events are dropped beyond this
    static constexpr size_t kBatchSize = 50;       // events per post
    static constexpr double kRetrySeconds = 30;    // wait after a failed post (real time)
    static constexpr double kTimeoutSeconds = 5;   // per post
    static constexpr const char* kStateFile = "analytics.json";
    static constexpr const char* kCrashFile = "analytics_crash.txt";
    // Names of the automatic events.
    static constexpr const char* kAppInstall = "app_install";
    static constexpr const char* kAppStart = "app_start";
    static constexpr const char* kAppEnd = "app_end";
    static constexpr const char* kAppCrash = "app_crash";

    // Starts the service and creates its host object; false (logged) when it already runs.
    static bool start(const std::string& projectId, const std::string& receiverUrl);
    // Whether the service runs.
    static bool started();
    // Switches on the automatic events: installation (first start only), start, end and crash
    // (a crash is reported at the next start).
    static void enableAutoTrack();
    // Queues an event; before the start it is dropped with a log line.
    static void track(const std::string& eventName, Properties properties = Properties::object());
    // Frame loop: posts the next batch when none is in flight and any retry wait has passed.
    static void flush();
    // The end of the program: queues the end event (when switched on) and keeps every unsent
    // event in the data folder.
    static void stop();
    // Events not yet delivered (queued or in flight).
    static size_t pendingEvents();
    // Tests: forgets everything and stops without writing.
    static void resetForTests();
};

}  // namespace game
