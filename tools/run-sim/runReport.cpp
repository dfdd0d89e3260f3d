/*
 * Boils the text logs of simulated runs down to one Markdown report, with gnuplot data, a script
 * and images beside it. Each log passes once through readRun, which turns its lines into a
 * runFacts; writeReport keeps these in one vector, and the tables are passes over that vector.
 * Runs are grouped in maps under text keys, so the sort order of the keys is the order of a
 * table's lines. Keys that begin with a difficulty carry its two-digit row and a tab, which shown
 * takes off on output. writePlots comes last and appends to the same stream.
 */
#include "runReport.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace runsim {

namespace {

// What one log yields. Whatever the log does not mention keeps its default, so a log that is empty
// or cannot be opened still counts as a run, with an empty end that is neither cleared nor a
// fault.
struct runFacts {
    std::string seed, hero, profession, difficulty, policy, end, why;
    std::string order;  // the difficulty's table row, two digits, so that tables list them in order
    int lastBossRow = 0;  // the last row whose boss the run met
    bool cleared = false;
    std::vector<std::pair<std::string, std::pair<bool, int>>> bosses;  // "row name", won, turns
    int beaten = 0;  // bosses beaten
    std::map<std::string, int> offered, taken, played, steps;
    // A set, so a card held several times in the deck counts once for the run.
    std::set<std::string> deck;
    std::map<int, std::pair<int, int>> goldHp;  // row -> gold, hit points before its boss
};

// Searching backwards from position 0 can match at the start alone, so the rest of a long line is
// not scanned.
bool starts(const std::string& l, const char* p) { return l.rfind(p, 0) == 0; }

// A table key without its ordering prefix (up to the tab).
std::string shown(const std::string& key) {
    const size_t tab = key.find('\t');
    return tab == std::string::npos ? key : key.substr(tab + 1);
}

// Splits at any run of blanks, so readRun can address the fields of a line by their place whatever
// the spacing.
std::vector<std::string> words(const std::string& l) {
    std::istringstream in(l);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Picks the facts out of one log, line by line, by the words a line starts with. Each branch also
// asks for enough words for the places it reads; a line that is too short or of another kind
// matches no branch and is skipped.
runFacts readRun(const std::string& file) {
    runFacts f;
    // Batch logs are named run-d<difficulty row>-<seed>.log.
    const std::string leaf = std::filesystem::path(file).filename().string();
    char order[8];
    // The row follows the five characters of "run-d", and atoi stops at the next dash:
    // "run-d2-17.log" gives "02". A file named otherwise gets "00" and sorts first.
    std::snprintf(order, sizeof order, "%02d", leaf.rfind("run-d", 0) == 0 ? std::atoi(leaf.c_str() + 5) : 0);
    f.order = order;
    std::ifstream in(file);
    // Carried from a boss line to the battle line after it, which has no boss name of its own; the
    // log must therefore name the boss before its battle.
    std::string bossName;
    for (std::string l; std::getline(in, l);) {
        auto w = words(l);
        if (w.empty()) continue;
        if (starts(l, "run ") && w.size() >= 11) {
            f.seed = w[2], f.hero = w[4], f.profession = w[6], f.difficulty = w[8], f.policy = w[10];
        } else if (starts(l, "boss ") && w.size() >= 3) {
            f.lastBossRow = std::max(f.lastBossRow, std::atoi(w[1].c_str()));
            bossName = w[2];
        } else if (starts(l, "battle ") && w.size() >= 5) {
            char key[96];
            // The row is padded to two places because the keys are sorted as text: " 9" comes
            // before "10", while a bare "9" would come after it.
            std::snprintf(key, sizeof key, "%2d %s", std::atoi(w[1].c_str()), bossName.c_str());
            f.bosses.push_back({key, {w[2] == "won", std::atoi(w[4].c_str())}});
            f.beaten += w[2] == "won";
        } else if (starts(l, "offer card ") && w.size() >= 3) {
            f.offered[w[2]]++;
        } else if (starts(l, "take card ") && w.size() >= 3) {
            f.taken[w[2]]++;
        } else if (starts(l, "play ") && w.size() >= 2) {
            f.played[w[1]]++;
        } else if (starts(l, "step ") && w.size() >= 3) {
            f.steps[w[2]]++;
        } else if (starts(l, "status before boss") && w.size() >= 10) {
            // Keyed by row, so a second status line for the same row replaces the first.
            f.goldHp[std::atoi(w[4].c_str())] = {std::atoi(w[6].c_str()), std::atoi(w[8].c_str())};
        } else if (starts(l, "deck ") && w.size() >= 2) {
            std::stringstream names(w[1]);
            for (std::string n; std::getline(names, n, ',');)
                if (!n.empty()) f.deck.insert(n);
        } else if (starts(l, "end ")) {
            // Splits at the first colon: in "end lost: reason" it stands at 8, so the four
            // characters from 4 on give "lost", and the reason starts at 10, behind the colon and
            // the blank. A reason may hold further colons. Without a colon the whole rest is the
            // end.
            const size_t colon = l.find(':');
            f.end = l.substr(4, colon == std::string::npos ? std::string::npos : colon - 4);
            f.why = colon == std::string::npos ? "" : l.substr(colon + 2);
        }
    }
    f.cleared = f.end == "cleared";
    return f;
}

// A whole-number percentage, 1 of 3 giving "33 %". With nothing to divide by it returns a dash,
// which keeps "no cases" apart from "0 %" in the tables.
std::string pct(int n, int of) {
    if (of <= 0) return "–";
    char b[32];
    std::snprintf(b, sizeof b, "%.0f %%", 100.0 * n / of);
    return b;
}


// Runs gnuplot on `script` (no shell); false when it is not installed or fails.
bool gnuplot(const std::string& script) {
    pid_t pid = fork();
    if (pid == 0) {
        execlp("gnuplot", "gnuplot", script.c_str(), static_cast<char*>(nullptr));
        // Reached when execlp could not start the program. _exit ends the child at once, without
        // flushing output buffers copied from the parent, and 127 reaches the parent as a failure.
        _exit(127);
    }
    int status = 0;
    // The test for a positive pid comes first because after a failed fork pid is -1, and waitpid
    // would take that as "any child". A child ended by a signal counts as a failure too.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Two plots beside the report: the share of runs meeting each row's boss per difficulty, and mean
// gold and hit points before each boss.
void writePlots(const std::vector<runFacts>& runs, const std::string& reportFile, std::ofstream& out) {
    // "out/report.md" gives the base "out/report", to which the names of the plot files are
    // appended. A name without the ending is used whole.
    const std::string base = reportFile.size() > 3 && reportFile.ends_with(".md")
                                 ? reportFile.substr(0, reportFile.size() - 3) : reportFile;
    std::map<std::string, std::vector<const runFacts*>> byDifficulty;
    for (const auto& r : runs) byDifficulty[r.order + "\t" + r.difficulty].push_back(&r);
    {
        // The enclosing block closes both data files at its end, so their contents are on disk
        // before gnuplot reads them.
        std::ofstream d(base + "-rows.dat");
        for (int row = 1; row <= 10; ++row) {
            d << row;
            for (const auto& [name, list] : byDifficulty) {
                int n = 0;
                // Meeting a row's boss implies the rows before it: with last rows 2, 5, 5 and 10,
                // row 3 counts three of four runs and gets 75. A list has at least the run that
                // created it, so the division below has no zero divisor.
                for (const auto* r : list) n += r->lastBossRow >= row;
                d << " " << 100.0 * n / static_cast<double>(list.size());
            }
            d << "\n";
        }
        std::ofstream g(base + "-goldhp.dat");
        for (int row = 1; row <= 10; ++row) {
            long gold = 0, hp = 0;
            int n = 0;
            for (const auto& r : runs)
                if (auto it = r.goldHp.find(row); it != r.goldHp.end()) gold += it->second.first, hp += it->second.second, ++n;
            // Rows without a status line from any run are left out, which also keeps the division
            // from zero. The means are cut to whole numbers.
            if (n) g << row << " " << gold / n << " " << hp / n << "\n";
        }
    }
    std::ofstream p(base + ".gp");
    p << "set terminal pngcairo size 900,500\nset grid\nset xlabel 'row'\nset xrange [1:10]\n";
    p << "set output '" << base << "-rows.png'\nset ylabel 'runs meeting the boss (%)'\nset yrange [0:100]\nplot ";
    // Column 1 of the data file is the row, so the difficulties start at 2. This loop and the one
    // that wrote the data walk the same map, and that is what ties each title to its column.
    int column = 2;
    for (const auto& entry : byDifficulty) {
        p << (column > 2 ? ", " : "") << "'" << base << "-rows.dat' using 1:" << column << " with linespoints title '"
          << shown(entry.first) << "'";
        ++column;
    }
    // Autoscale lifts the fixed range of 0 to 100 set for the first plot, which gold or hit points
    // may exceed.
    p << "\nset output '" << base << "-goldhp.png'\nset ylabel 'mean before the boss'\nset autoscale y\n";
    p << "plot '" << base << "-goldhp.dat' using 1:2 with linespoints title 'gold', '' using 1:3 with linespoints title 'hit points'\n";
    // Closed by hand because gnuplot reads the script below, while the stream is still in scope.
    p.close();
    // The report links the images by bare file name, as they lie in its own directory.
    auto leaf = [](const std::string& path) { return std::filesystem::path(path).filename().string(); };
    // Without runs the first plot command would have nothing to draw, so gnuplot is not started.
    if (!byDifficulty.empty() && gnuplot(base + ".gp"))
        out << "\n## Plots\n\n![rows reached](" << leaf(base + "-rows.png") << ")\n\n![gold and hit points]("
            << leaf(base + "-goldhp.png") << ")\n";
    else
        out << "\nNo plots: gnuplot is not installed or failed.\n";
}

}  // namespace

// Entry i of cpuOf is the CPU time in seconds of the run in logFiles[i]; seconds is the elapsed
// time of the whole batch on `jobs` processes. Plots that cannot be drawn leave a note in the
// report and do not make the result false.
bool writeReport(const std::vector<std::string>& logFiles, const std::string& reportFile, double seconds, int jobs,
                 const std::vector<double>& cpuOf,
                 std::string& error) {
    // Filled completely before any grouping, because the groups below hold pointers to its
    // elements, which a growing vector would invalidate.
    std::vector<runFacts> runs;
    for (const auto& f : logFiles) runs.push_back(readRun(f));
    std::ofstream out(reportFile);
    if (!out) {
        error = "cannot write " + reportFile;
        return false;
    }
    int faults = 0;
    for (const auto& r : runs) faults += r.end == "fault";
    out << "# Simulated runs\n\n" << runs.size() << " runs";
    // Taken from the first run, to stand for the whole batch.
    if (!runs.empty()) out << ", policy " << runs.front().policy;
    char speed[128];
    // 100 runs in 50 s on 4 processes give 0.50. A zero time or process count prints 0.00 instead
    // of dividing by it.
    std::snprintf(speed, sizeof speed, ", %.1f s on %d processes (%.2f runs per second per process)", seconds, jobs,
                  seconds > 0 && jobs > 0 ? static_cast<double>(runs.size()) / seconds / jobs : 0.0);
    out << speed << ". Faults: " << faults << ".\n\n";
    // CPU time is what the machine's load does not change: the throughput figure to compare.
    double cpuSeconds = 0, wholeCpu = 0;
    int battles = 0, whole = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        // A run without a measured time counts as zero seconds.
        const double c = i < cpuOf.size() ? cpuOf[i] : 0.0;
        cpuSeconds += c;
        battles += static_cast<int>(runs[i].bosses.size());
        // A whole run: ten boss battles, cleared or lost at the tenth.
        if (runs[i].bosses.size() >= 10) wholeCpu += c, ++whole;
    }
    // The paragraph is left out when no CPU time was measured; the condition also guards the
    // divisions by the sum and by the number of runs.
    if (cpuSeconds > 0 && !runs.empty()) {
        char cpu[384];
        std::snprintf(cpu, sizeof cpu,
                      "CPU time of the runs: %.1f s, %.3f s per run (%.2f runs per CPU-second), %.3f s per boss battle "
                      "(%d battles).",
                      cpuSeconds, cpuSeconds / static_cast<double>(runs.size()), static_cast<double>(runs.size()) / cpuSeconds,
                      battles ? cpuSeconds / battles : 0.0, battles);
        out << cpu;
        if (whole > 0 && wholeCpu > 0) {
            std::snprintf(cpu, sizeof cpu, " Whole runs (ten boss battles): %d, %.3f s each (%.2f whole runs per CPU-second).",
                          whole, wholeCpu / whole, whole / wholeCpu);
            out << cpu;
        }
        out << "\n\n";
    }

    // The reason is part of the key, so one kind of end takes a line for each distinct reason.
    std::map<std::string, int> ends;
    for (const auto& r : runs) ends[r.end + ": " + r.why]++;
    out << "## How runs ended\n\n| end | runs |\n|---|---|\n";
    for (const auto& [k, v] : ends) out << "| " << k << " | " << v << " |\n";
    if (faults) {
        out << "\nSeeds of faulty runs:";
        for (const auto& r : runs)
            if (r.end == "fault") out << " " << r.seed << " (" << r.difficulty << " " << r.hero << " " << r.profession << ")";
        out << "\n";
    }

    // The difficulty's row leads the key, so the groups follow the difficulty table and not the
    // alphabet; within a difficulty they sort by hero, then profession.
    std::map<std::string, std::vector<const runFacts*>> groups;
    for (const auto& r : runs) groups[r.order + "\t" + r.difficulty + " × " + r.hero + " × " + r.profession].push_back(&r);
    out << "\n## Rows reached and runs cleared\n\nShare of runs that met the boss of each row.\n\n"
           "| difficulty × hero × profession | runs | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | cleared |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const auto& [k, list] : groups) {
        out << "| " << shown(k) << " | " << list.size();
        for (int row = 1; row <= 10; ++row) {
            int n = 0;
            for (const auto* r : list) n += r->lastBossRow >= row;
            out << " | " << pct(n, static_cast<int>(list.size()));
        }
        int c = 0;
        for (const auto* r : list) c += r->cleared;
        out << " | " << pct(c, static_cast<int>(list.size())) << " |\n";
    }

    // The ladder: each difficulty cleared by fewer runs than the one before.
    {
        // The same keys as in writePlots, so the table and the plot list the difficulties in the
        // same order.
        std::map<std::string, std::vector<const runFacts*>> ladder;
        for (const auto& r : runs) ladder[r.order + "\t" + r.difficulty].push_back(&r);
        out << "\n## Difficulties\n\nRuns, share cleared, mean bosses beaten, and the share of runs meeting each row's "
               "boss.\n\n| difficulty | runs | cleared | bosses beaten | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 |\n"
               "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
        for (const auto& [k, list] : ladder) {
            int c = 0, beaten = 0;
            for (const auto* r : list) c += r->cleared, beaten += r->beaten;
            char mean[32];
            std::snprintf(mean, sizeof mean, "%.2f", static_cast<double>(beaten) / static_cast<double>(list.size()));
            out << "| " << shown(k) << " | " << list.size() << " | " << pct(c, static_cast<int>(list.size())) << " | " << mean;
            for (int row = 1; row <= 10; ++row) {
                int n = 0;
                for (const auto* r : list) n += r->lastBossRow >= row;
                out << " | " << pct(n, static_cast<int>(list.size()));
            }
            out << " |\n";
        }
    }

    // Hero and profession spread: each within a few points of the others is the aim.
    out << "\n## Heroes and professions\n\nPer difficulty: runs, share cleared, mean bosses beaten.\n\n"
           "| difficulty | hero or profession | runs | cleared | bosses beaten |\n|---|---|---|---|---|\n";
    // Two passes fill one table, heroes first, then professions. Each run appears once in either
    // pass, so the run counts of the table add up to twice the number of runs.
    for (const bool byHero : {true, false}) {
        std::map<std::string, std::vector<const runFacts*>> spread;
        // The " | " inside the key is the Markdown cell border: one key fills two columns.
        for (const auto& r : runs) spread[r.order + "\t" + r.difficulty + " | " + (byHero ? r.hero : r.profession)].push_back(&r);
        for (const auto& [k, list] : spread) {
            int c = 0, beaten = 0;
            for (const auto* r : list) c += r->cleared, beaten += r->beaten;
            char mean[32];
            std::snprintf(mean, sizeof mean, "%.2f", static_cast<double>(beaten) / static_cast<double>(list.size()));
            out << "| " << shown(k) << " | " << list.size() << " | " << pct(c, static_cast<int>(list.size())) << " | " << mean
                << " |\n";
        }
    }

    // Sums over the battles against one boss at one difficulty; turns counts lost battles as well
    // as won ones.
    struct bossFacts {
        int met = 0, won = 0, turns = 0;
    };
    std::map<std::string, bossFacts> bosses;
    for (const auto& r : runs)
        for (const auto& [name, wt] : r.bosses) {
            // The boss name already starts with its padded row, so bosses sort by row within a
            // difficulty.
            auto& b = bosses[r.order + "\t" + r.difficulty + " | " + name];
            b.met++;
            b.won += wt.first;
            b.turns += wt.second;
        }
    out << "\n## Bosses\n\nPer difficulty, each boss's win rate at its row and the turns its battles took.\n\n"
           "| difficulty | row boss | battles | hero won | mean turns |\n|---|---|---|---|---|\n";
    for (const auto& [name, b] : bosses) {
        char t[32];
        std::snprintf(t, sizeof t, "%.1f", b.met ? static_cast<double>(b.turns) / b.met : 0.0);
        out << "| " << shown(name) << " | " << b.met << " | " << pct(b.won, b.met) << " | " << t << " |\n";
    }

    // A card's first mention creates its five counts as zeros, so a card that was played or held
    // but not offered still gets a line, with a dash for its share of offers.
    std::map<std::string, std::array<int, 5>> cards;  // offered, taken, played, final decks, cleared of those
    for (const auto& r : runs) {
        for (const auto& [n, c] : r.offered) cards[n][0] += c;
        for (const auto& [n, c] : r.taken) cards[n][1] += c;
        for (const auto& [n, c] : r.played) cards[n][2] += c;
        for (const auto& n : r.deck) {
            cards[n][3]++;
            // Adds 1 for a cleared run, so this count cannot exceed the one above and their ratio
            // is the clear rate of decks holding the card.
            cards[n][4] += r.cleared;
        }
    }
    out << "\n## Cards\n\n| card | offered | taken | taken of offers | played | final decks holding it | "
           "cleared of those |\n|---|---|---|---|---|---|---|\n";
    for (const auto& [n, c] : cards)
        out << "| " << n << " | " << c[0] << " | " << c[1] << " | " << pct(c[1], c[0]) << " | " << c[2] << " | " << c[3]
            << " | " << pct(c[4], c[3]) << " |\n";

    std::map<std::string, int> steps;
    for (const auto& r : runs)
        for (const auto& [k, c] : r.steps) steps[k] += c;
    out << "\n## Steps met\n\n| kind | times |\n|---|---|\n";
    for (const auto& [k, c] : steps) out << "| " << k << " | " << c << " |\n";

    out << "\n## Gold and hit points before each boss (mean over the runs that got there)\n\n"
           "| row | runs | gold | hit points |\n|---|---|---|---|\n";
    for (int row = 1; row <= 10; ++row) {
        long g = 0, h = 0;
        int n = 0;
        for (const auto& r : runs)
            if (auto it = r.goldHp.find(row); it != r.goldHp.end()) {
                g += it->second.first;
                h += it->second.second;
                ++n;
            }
        // Each mean is over the runs with a status line for this row, not over all runs; a row
        // without any gets no line.
        if (n) out << "| " << row << " | " << n << " | " << g / n << " | " << h / n << " |\n";
    }
    // Must follow the tables, as it writes its section at the current end of the report.
    writePlots(runs, reportFile, out);
    return true;
}

}  // namespace runsim
