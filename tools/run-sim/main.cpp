// run-sim: plays whole runs headless through the game's scenes (test tooling).
//
//   run-sim --seed N [--hero I] [--profession I] [--difficulty I] [--policy greedy|random]
//           [--rows R] [--log FILE] [--data-dir DIR] [--assets DIR] [--frame-ms N]
//       one run in this process; its log goes to FILE or standard output. Exit 0 when the run
//       ended (cleared, lost, cut after row R, or at a screen the simulator does not walk),
//       3 on a fault (a cap reached, a seam or operation missing, a run-deck card lost).
//   run-sim --runs N [--difficulty I|all] [--hero I|all] [--profession I|all] [--policy P]
//           [--seed FIRST] [--rows R] [--jobs J] --out DIR [--report FILE]
//       N runs per difficulty, one process each, J at a time (default: every core); the logs go
//       to DIR, the Markdown report to FILE. With --keep-data 1 each run's data folder (and the
//       game's log, game.log) stays under DIR. Runs are forked from this process once it has
//       loaded the platform, the tables and the glyph measures. --trace FILE (one run) or
//       --trace 1 (a batch: one trace-*.tsv per run in DIR) writes the row sweep's counts
//       (rowTrace.h).
//   --frame-ms N: the headless frame in milliseconds (default 33).
//   --play-cap N: cards played in one hero turn before the run ends as a fault (default 60), so
//       that an endless chain of free cards is reported instead of playing on to the frame cap.
//   --level N: the fresh profile's profession and account level (1 to 10, default 1), so that
//       the cards, builds and treasures that open later are offered too.
//   --worths 1 (one run): lists what each card of the profession's and the shared pool is
//       worth as a reward on the typical field of rows 1, 3, 5 and 8, then stops.
//   run-sim --from DIR --report FILE
//       the report over the run logs an earlier batch left in DIR.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "runDriver.h"
#include "runReport.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr, "run-sim: %s\nsee the head of tools/run-sim/main.cpp for the options\n", why);
    return 2;
}

bool toInt(const std::string& s, long long& v) {
    try {
        size_t used = 0;
        v = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Counts the rows of a table list, without starting the game.
int tableRows(const std::string& assets, const std::string& file, const std::string& list) {
    std::ifstream in(assets + "/json/" + file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains(list) || !j[list].is_array()) return 0;
    return static_cast<int>(j[list].size());
}

// A fresh data folder for one run, memory-backed when the machine has it (the game saves after
// every step); empty when none can be made.
std::string tempDataFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                         : fs::temp_directory_path();
    std::string tmpl = (base / "run-sim-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? tmpl : std::string();
}

// `ownData`: the data folder is a temporary one, removed once the run ends.
int runOne(const runsim::runOptions& o, const std::string& logFile, bool ownData = false) {
    namespace fs = std::filesystem;
    runsim::runOptions opt = o;
    std::string made = ownData ? opt.dataDir : std::string();
    if (opt.dataDir.empty()) {
        opt.dataDir = made = tempDataFolder();
        if (made.empty()) return usage("no temporary data folder");
    }
    runsim::runResult r = runsim::playRun(opt);
    if (!made.empty()) {
        std::error_code ec;
        fs::remove_all(made, ec);
    }
    std::string text;
    for (const auto& l : r.log) text += l + "\n";
    if (r.log.empty() || r.log.back().rfind("end ", 0) != 0) text += "end " + r.end + ": " + r.why + "\n";
    if (logFile.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
    } else {
        std::ofstream out(logFile, std::ios::binary);
        out << text;
        if (!out) return usage(("cannot write " + logFile).c_str());
    }
    return r.fault() ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> a;
    for (int i = 1; i < argc; ++i) {
        std::string k = argv[i];
        if (k.rfind("--", 0) != 0 || i + 1 >= argc) return usage(("bad option " + k).c_str());
        a[k.substr(2)] = argv[++i];
    }
    runsim::runOptions o;
    o.assets = a.count("assets") ? a["assets"] : GAME_DEFAULT_ASSETS;
    o.dataDir = a.count("data-dir") ? a["data-dir"] : "";
    if (a.count("trace") && !a.count("runs")) o.trace = a["trace"];
    if (a.count("policy")) o.policy = a["policy"];
    o.worths = a.count("worths") && a["worths"] == "1";
    if (o.policy != "greedy" && o.policy != "random") return usage("--policy takes greedy or random");
    long long v = 0;
    auto num = [&](const char* key, long long& into) {
        if (!a.count(key)) return true;
        return toInt(a[key], into);
    };
    long long seed = 1, rows = 10, runs = 0, jobs = std::max(1u, std::thread::hardware_concurrency());
    if (!num("seed", seed) || !num("rows", rows) || !num("runs", runs) || !num("jobs", jobs) || jobs < 1)
        return usage("a number option does not parse");
    o.seed = static_cast<uint64_t>(seed);
    o.lastRow = static_cast<int>(rows);
    if (a.count("speed")) {
        long long sp = 0;
        if (!toInt(a["speed"], sp) || sp < 1 || sp > 64) return usage("--speed takes 1 to 64");
        o.speed = static_cast<int>(sp);
    }
    if (a.count("play-cap")) {
        long long n = 0;
        if (!toInt(a["play-cap"], n) || n < 1 || n > 1000) return usage("--play-cap takes 1 to 1000");
        o.playCap = static_cast<int>(n);
    }
    if (a.count("level")) {
        long long n = 0;
        if (!toInt(a["level"], n) || n < 1 || n > 10) return usage("--level takes 1 to 10");
        o.level = static_cast<int>(n);
    }
    if (a.count("frame-ms")) {
        long long ms = 0;
        if (!toInt(a["frame-ms"], ms) || ms < 1 || ms > 200) return usage("--frame-ms takes 1 to 200");
        o.frameTime = static_cast<float>(ms) / 1000.f;
    }

    const int heroes = tableRows(o.assets, "hero.json", "allHero");
    const int professions = tableRows(o.assets, "professionPassive.json", "allProfession");
    const int difficulties = tableRows(o.assets, "difficulty.json", "allDifficulty");
    auto pickRange = [&](const char* key, int count, std::vector<int>& out) {
        std::string s = a.count(key) ? a[key] : (runs > 0 ? "all" : "0");
        if (s == "all") {
            for (int i = 0; i < count; ++i) out.push_back(i);
            return count > 0;
        }
        if (!toInt(s, v) || v < 0 || v >= count) return false;
        out.push_back(static_cast<int>(v));
        return true;
    };
    std::vector<int> hs, ps, ds;
    if (!pickRange("hero", heroes, hs) || !pickRange("profession", professions, ps) ||
        !pickRange("difficulty", difficulties, ds))
        return usage("hero, profession or difficulty is not a row of the tables");

    if (a.count("from")) {
        // A report over the logs of an earlier batch (no CPU times: they were not kept).
        if (!a.count("report")) return usage("--from needs --report FILE");
        std::vector<std::string> logs;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(a["from"], ec)) {
            const std::string leaf = f.path().filename().string();
            if (leaf.rfind("run-", 0) == 0 && f.path().extension() == ".log") logs.push_back(f.path().string());
        }
        if (ec || logs.empty()) return usage(("no run logs in " + a["from"]).c_str());
        std::sort(logs.begin(), logs.end());
        std::string error;
        if (!runsim::writeReport(logs, a["report"], 0.0, 0, std::vector<double>(), error)) return usage(error.c_str());
        return 0;
    }
    if (runs <= 0) {
        o.hero = hs.front();
        o.profession = ps.front();
        o.difficulty = ds.front();
        return runOne(o, a.count("log") ? a["log"] : "");
    }

    // Many runs: one child process each, as many at once as --jobs.
    if (!a.count("out")) return usage("--runs needs --out DIR");
    const std::string outDir = a["out"];
    std::filesystem::create_directories(outDir);
    // A stop (SIGTERM, SIGINT) and the children's ends are taken from the pending signals in the
    // wait loop below, so they are blocked from here on; children get the default handling back.
    sigset_t watched, before;
    sigemptyset(&watched);
    for (int sig : {SIGCHLD, SIGTERM, SIGINT}) sigaddset(&watched, sig);
    sigprocmask(SIG_BLOCK, &watched, &before);
    // The platform and the tables are loaded once here; each run is a child forked from this
    // prepared process, so runs never share their game state and skip the start-up.
    std::string why;
    if (!runsim::prepare(o, why)) return usage(why.c_str());
    runsim::warmFonts(o.assets);
    struct job {
        runsim::runOptions opt;
        std::string log;
    };
    std::vector<job> todo;
    for (int d : ds)
        for (long long i = 0; i < runs; ++i) {
            job j;
            j.opt = o;
            j.opt.hero = hs[static_cast<size_t>(i) % hs.size()];
            j.opt.profession = ps[static_cast<size_t>(i / static_cast<long long>(hs.size())) % ps.size()];
            j.opt.difficulty = d;
            j.opt.seed = static_cast<uint64_t>(seed + i);
            const std::string s = std::to_string(seed + i);
            j.log = outDir + "/run-d" + std::to_string(d) + "-" + s + ".log";
            if (a.count("trace")) j.opt.trace = outDir + "/trace-d" + std::to_string(d) + "-" + s + ".tsv";
            if (a.count("keep-data")) {
                // The game's own log of each run stays, for sweeps of what the rows did.
                j.opt.dataDir = outDir + "/data-d" + std::to_string(d) + "-" + s;
                std::filesystem::create_directories(j.opt.dataDir);
            }
            todo.push_back(std::move(j));
        }
    std::fflush(stdout);
    std::fflush(stderr);
    const auto t0 = std::chrono::steady_clock::now();
    size_t next = 0;
    int faults = 0, stopSignal = 0, killed = 0;
    double cpu = 0;  // user and system time of the finished runs
    struct child {
        size_t job;
        std::string ownData;  // the temporary data folder the run was given, if any
    };
    std::map<pid_t, child> running;
    std::map<size_t, double> finished;  // job -> the run's CPU time
    auto stop = [&](int sig) {
        if (stopSignal) return;
        stopSignal = sig;
        for (const auto& [pid, c] : running) kill(pid, SIGTERM);
    };
    auto stopPending = [&] {
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGINT)) stop(SIGINT);
        else if (sigismember(&pending, SIGTERM)) stop(SIGTERM);
    };
    while ((next < todo.size() && !stopSignal) || !running.empty()) {
        stopPending();
        while (!stopSignal && static_cast<long long>(running.size()) < jobs && next < todo.size()) {
            job& j = todo[next];
            const std::string data = j.opt.dataDir.empty() ? tempDataFolder() : std::string();
            if (j.opt.dataDir.empty() && data.empty()) return usage("no temporary data folder");
            runsim::runOptions opt = j.opt;
            if (!data.empty()) opt.dataDir = data;
            pid_t pid = fork();
            if (pid == 0) {
                std::signal(SIGTERM, SIG_DFL);
                std::signal(SIGINT, SIG_DFL);
                sigprocmask(SIG_SETMASK, &before, nullptr);
                _exit(runOne(opt, j.log, !data.empty()));
            }
            if (pid < 0) return usage("fork failed");
            running[pid] = child{next++, data};
        }
        int status = 0;
        struct rusage use {};
        pid_t done = wait4(-1, &status, WNOHANG, &use);
        if (done > 0) {
            auto it = running.find(done);
            if (it == running.end()) continue;
            const child c = it->second;
            running.erase(it);
            // A Ctrl-C reaches the children too: take the stop before their ends.
            stopPending();
            if (WIFSIGNALED(status) && stopSignal) {
                // Stopped with the batch: no log of it is kept, nor its data folder.
                ++killed;
                std::error_code ec;
                if (!c.ownData.empty()) std::filesystem::remove_all(c.ownData, ec);
                std::filesystem::remove(todo[c.job].log, ec);
                continue;
            }
            const double used = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                                static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
            cpu += used;
            finished[c.job] = used;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++faults;
            continue;
        }
        // Nothing ended yet: wait for a child's end or a stop, a second at most.
        const timespec second{1, 0};
        const int sig = sigtimedwait(&watched, nullptr, &second);
        if (sig == SIGTERM || sig == SIGINT) stop(sig);
    }
    std::vector<std::string> logs;  // the finished runs' logs, in the batch's order
    std::vector<double> cpuOf;      // their CPU times
    for (const auto& [at, used] : finished) {
        logs.push_back(todo[at].log);
        cpuOf.push_back(used);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%zu runs in %.1f s on %lld processes, %.1f CPU-s (%.2f runs per CPU-second), %d faulty\n", logs.size(),
                seconds, jobs, cpu, cpu > 0 ? static_cast<double>(logs.size()) / cpu : 0.0, faults);
    if (stopSignal)
        std::printf("stopped by %s: %zu of %zu runs finished, %d running runs killed, %zu not started\n",
                    stopSignal == SIGTERM ? "SIGTERM" : "SIGINT", logs.size(), todo.size(), killed, todo.size() - next);
    if (a.count("report") && !logs.empty()) {
        std::string error;
        if (!runsim::writeReport(logs, a["report"], seconds, static_cast<int>(jobs), cpuOf, error)) return usage(error.c_str());
    } else if (a.count("report")) {
        std::printf("no run finished: no report written\n");
    }
    std::fflush(stdout);
    if (stopSignal) return 128 + stopSignal;
    return faults ? 3 : 0;
}
