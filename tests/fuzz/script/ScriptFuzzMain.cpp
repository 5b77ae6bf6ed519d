// vexel-script-fuzz: runs JavaScript programs that free things at the worst moment in the real script
// host, frame by frame headless. Built with the sanitizer build, a read of freed memory ends the
// run where it happens.
//
//   vexel-script-fuzz [--seed N] [--count N | --time S] [--out DIR]   generated programs from seed N on
//   vexel-script-fuzz --replay FILE...                                 programs from files (the corpus)
//   vexel-script-fuzz --list FILE                                      what a list file names (see ci.txt)
//   vexel-script-fuzz --print N [--count M]                            the program of seed N (and the M-1 after it)
//   vexel-script-fuzz --reduce FILE [--time S]                         the least program that finds the same
//   vexel-script-fuzz --syntax [--seed N] [--count N]                  generated programs only compiled
//   --isolate                                                          one process for each program
//
// The programs are written from a table of everything the script host registers (ApiFamilies.h),
// which a child asks the host for once (DIR/api.txt, made again when the executable is newer), with
// the argument kinds of the binding tables (apikinds.py, at build time).
//
// The programs run in child processes, a thousand to a child, one after another (each in a fresh
// script engine and director); when one crashes, hangs or aborts, its program is printed and saved
// as DIR/found-<seed>.js (with the sanitizer's report beside it), run again alone to tell whether
// it needs the programs before it, and the run goes on with the next one. With --isolate every program
// has a process of its own: slower, and what it finds never depends on another program. The exit
// status is 1 when anything was found.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <js/CompilationAndEvaluation.h>
#include <js/Initialization.h>
#include <js/SourceText.h>
#include <jsapi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/script/ApiFamilies.h"
#include "tests/fuzz/script/ProgramGenerator.h"
#include "tests/fuzz/script/ScriptFuzzHost.h"

namespace {

// A program that runs longer than this has hung (the sanitizer build runs a program in well under
// a second on a quiet machine, and the slowest corpus program in a few). Each statement and frame
// of it is held to the budget of the limits header by the host's watchdog, which ends far sooner;
// this catches what runs outside them. The deep family's programs make tens of thousands of nodes,
// each within the budget: 9 s for two chains of 16,384 text labels in the normal build, and over a
// minute in the sanitizer build, which was reported as a hang.
constexpr unsigned kProgramSeconds = vexel_fuzz::kBudgetScaled ? 180 : 60;

// A child's memory grows with every distinct program it runs: what the programs leave behind in
// the heap's free lists and in the driver's and the sound library's own pools, about 0.4 MB a
// program in the plain build and more in the sanitizer's, whose child reached 3.5 GB after some
// five thousand. A child runs this many and stops, and the next one goes on from there, so that
// several runs side by side stay inside the machine's memory (a machine out of memory stalls a
// program past its time, which was reported as a hang).
constexpr uint64_t kProgramsPerChild = 1000;

struct SeedRange {
    uint64_t first;
    uint64_t last;
};

// What a run does: the program files first, then the generated programs of the seed ranges, less
// the seeds skipped.
struct Plan {
    std::vector<std::string> files;
    std::vector<SeedRange> seeds;
    std::set<uint64_t> skipped;
    double seconds = 0; // 0: no time limit
    std::string out = "script-fuzz";
    std::string prelude;
};

std::string readFile(const std::string& path, bool* ok = nullptr)
{
    std::ifstream in(path, std::ios::binary);
    if (ok) *ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".part";
    std::ofstream(temporary, std::ios::binary) << text;
    std::rename(temporary.c_str(), path.c_str());
}

// The job at `index` of the plan: a file, or a seed; false past the end.
bool jobAt(const Plan& plan, uint64_t index, std::string* file, uint64_t* seed)
{
    if (index < plan.files.size()) {
        *file = plan.files[index];
        return true;
    }
    index -= plan.files.size();
    file->clear();
    for (const SeedRange& range : plan.seeds) {
        const uint64_t size = range.last - range.first + 1;
        if (index < size) {
            *seed = range.first + index;
            return true;
        }
        index -= size;
    }
    return false;
}

// A list file: "program FILE..." (relative to the list), "seeds A-B...", "skip N..." (seeds of those
// ranges that are not run); "#" starts a comment.
bool readList(const std::string& path, Plan* plan)
{
    bool ok = false;
    std::istringstream lines(readFile(path, &ok));
    if (!ok) {
        std::fprintf(stderr, "vexel-script-fuzz: cannot read %s\n", path.c_str());
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string word, value;
        if (!(words >> word)) continue;
        bool good = word == "program" || word == "seeds" || word == "skip";
        int values = 0;
        while (good && words >> value) {
            ++values;
            unsigned long long a = 0, b = 0;
            char rest = 0;
            if (word == "program") {
                plan->files.push_back((folder / value).string());
            } else if (word == "seeds" && std::sscanf(value.c_str(), "%llu-%llu%c", &a, &b, &rest) == 2 && a <= b &&
                       b < UINT64_MAX - 1) {
                plan->seeds.push_back({a, b});
            } else if (word == "skip" && std::sscanf(value.c_str(), "%llu%c", &a, &rest) == 1) {
                plan->skipped.insert(a);
            } else {
                good = false;
            }
        }
        if (!good || values == 0) {
            std::fprintf(stderr, "vexel-script-fuzz: %s:%d: expected program FILE..., seeds A-B... or skip N...\n",
                         path.c_str(), number);
            return false;
        }
    }
    return true;
}

std::string jobName(const std::string& file, uint64_t seed)
{
    return file.empty() ? "seed " + std::to_string(seed) : file;
}

// ---- the child: runs jobs from `start` on, writing the one it runs to DIR/running first.

std::string s_runningPath;

void onAlarm(int)
{
    const char text[] = "vexel-script-fuzz: the program ran too long (a hang)\n";
    ssize_t written = ::write(2, text, sizeof text - 1);
    (void)written;
    ::_exit(124);
}

int runChild(const Plan& plan, uint64_t start, double deadline, bool one)
{
    vexel_fuzz::ScriptFuzzHost host(plan.out + "/fixtures");
    if (!host.ready()) {
        std::fprintf(stderr, "vexel-script-fuzz: no GL context\n");
        return 2;
    }
    ::signal(SIGALRM, onAlarm);
    int failures = 0;
    uint64_t ran = 0, unfinished = 0;
    std::string file;
    uint64_t seed = 0;
    for (uint64_t index = start; jobAt(plan, index, &file, &seed) && (!one || index == start); ++index) {
        if (file.empty() && plan.skipped.count(seed)) continue;
        if (ran == kProgramsPerChild) {
            writeFile(plan.out + "/next", std::to_string(index) + "\n");
            break;
        }
        const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        if (deadline > 0 && now > deadline) {
            writeFile(plan.out + "/unreached", jobName(file, seed) + "\n");
            break;
        }
        bool readable = true;
        const std::string program = file.empty() ? vexel_fuzz::generateProgram(seed) : readFile(file, &readable);
        if (!readable) {
            ++failures;
            std::ofstream(plan.out + "/failures", std::ios::app) << file << ": cannot be read\n";
            continue;
        }
        writeFile(plan.out + "/current.js", program);
        writeFile(s_runningPath, std::to_string(index) + "\n");
        ::alarm(kProgramSeconds);
        const vexel_fuzz::ProgramResult result = host.run(plan.prelude, program);
        ::alarm(0);
        ++ran;
        if (!result.finished) ++unfinished;
        // Counted as they go: a child that crashes tells no more.
        writeFile(plan.out + "/stats", std::to_string(ran) + " " + std::to_string(unfinished) + "\n");
        // A program of the corpus states what it expects and must reach its end.
        if (!file.empty() && !result.finished) {
            ++failures;
            std::ofstream(plan.out + "/failures", std::ios::app)
                << file << ": stopped before its end" << (result.error.empty() ? " without an exception" : ": " + result.error)
                << "\n";
        }
    }
    std::remove(s_runningPath.c_str());
    return failures ? 1 : 0;
}

// ---- the parent: starts children until the plan is done, one more after each crash.

// The sanitizer's summary line and the first frame of the engine in its report.
std::string reportSummary(const std::string& log)
{
    std::istringstream lines(log);
    std::string line, summary, frame, first, statement;
    while (std::getline(lines, line)) {
        if (line.find("vexel-script-fuzz: COST: at ") == 0) statement = line.substr(std::string("vexel-script-fuzz: COST: ").size());
        if (first.empty() && (line.find("ERROR: AddressSanitizer") != std::string::npos || line.find("runtime error:") != std::string::npos ||
                              line.find("vexel-script-fuzz:") == 0 || line.find("Aborting") != std::string::npos ||
                              line.find("Assertion") != std::string::npos))
            first = line;
        if (line.find("SUMMARY:") != std::string::npos) summary = line;
        if (frame.empty() && line.find(" in ") != std::string::npos && line.find("    #") == 0 &&
            (line.find("/vexel/") != std::string::npos || line.find("/extensions/") != std::string::npos))
            frame = line;
    }
    if (!statement.empty()) return first + "\n    " + statement;
    return (summary.empty() ? first : summary) + (frame.empty() ? "" : "\n    first engine frame:" + frame.substr(frame.find(" in ") + 3));
}

// What a finding is, told apart from others of its class by its kind and first engine function,
// not by its addresses, numbers, lines or texts.
std::string signatureOf(const std::string& summary)
{
    std::string text = summary;
    const size_t finding = text.find("FINDING (");
    if (finding != std::string::npos) return text.substr(finding, text.find(')', finding) - finding + 1);
    const size_t cost = text.find("COST: one ");
    if (cost != std::string::npos) {
        // The budget passed, and what the statement called: its helper or the method it calls.
        const size_t budget = text.find("(limits::", cost);
        std::string what;
        std::smatch call;
        const size_t at = text.find("at program.js:");
        const std::string statement = at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
        if (std::regex_search(statement, call, std::regex("return K\\(r\\.([A-Za-z_$0-9]+)\\(")) ||
            std::regex_search(statement, call, std::regex("return K\\(([A-Za-z_$0-9.]+)\\(")) ||
            std::regex_search(statement, call, std::regex(":[0-9]+: (?:T\\(\\(\\) => )?([A-Za-z_$0-9.]+)\\(")))
            what = " " + call[1].str();
        return "COST " + (budget == std::string::npos ? std::string() : text.substr(budget, text.find(')', budget) - budget + 1)) + what;
    }
    text = std::regex_replace(text, std::regex("0x[0-9a-fA-F]+"), "#");
    text = std::regex_replace(text, std::regex("[0-9]+"), "#");
    text = std::regex_replace(text, std::regex("\\([^)]*\\)"), "");
    text = std::regex_replace(text, std::regex(" /[^ ]*"), "");
    return text;
}

// The families a program's first line names.
std::string familiesOf(const std::string& program)
{
    const std::string first = program.substr(0, program.find('\n'));
    const size_t open = first.find('(');
    return open == std::string::npos ? "kinds" : first.substr(open + 1, first.find(')', open) - open - 1);
}

struct ChildOutcome {
    bool crashed = false;   // it ended inside a program: that program found something
    uint64_t crashedAt = 0; // the job it ended in
    bool stoppedEarly = false; // it ran its share of programs: the next child starts at `next`
    uint64_t next = 0;
    bool failed = false;    // a corpus program did not reach its end, or a file was unreadable
    bool broken = false;    // the runner itself failed
    uint64_t ran = 0, unfinished = 0;
};

// Runs the jobs from `start` on (only that one when `one`) in a child process, its output in the log.
ChildOutcome runChildProcess(const Plan& plan, const std::vector<std::string>& childArguments, uint64_t start,
                             double deadline, bool one, const std::string& logPath)
{
    std::remove(s_runningPath.c_str());
    std::remove((plan.out + "/stats").c_str());
    std::remove((plan.out + "/next").c_str());
    const pid_t child = ::fork();
    if (child == 0) {
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            ::dup2(log, 1);
            ::dup2(log, 2);
        }
        std::vector<std::string> arguments = childArguments;
        arguments.push_back("--child");
        arguments.push_back(std::to_string(start));
        arguments.push_back(std::to_string(static_cast<long long>(deadline)));
        if (one) arguments.push_back("--one");
        std::vector<char*> argv;
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ChildOutcome outcome;
    std::istringstream stats(readFile(plan.out + "/stats"));
    stats >> outcome.ran >> outcome.unfinished;
    bool ok = false;
    const std::string running = readFile(s_runningPath, &ok);
    if (ok) {
        outcome.crashed = true;
        outcome.crashedAt = std::strtoull(running.c_str(), nullptr, 10);
        ++outcome.ran;
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        outcome.broken = true;
    } else {
        outcome.failed = WEXITSTATUS(status) == 1;
        const std::string next = readFile(plan.out + "/next", &ok);
        if (ok) {
            outcome.stoppedEarly = true;
            outcome.next = std::strtoull(next.c_str(), nullptr, 10);
        }
    }
    return outcome;
}

double secondsSinceEpoch()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The environment every child runs in, set before the first child starts.
void prepareEnvironment(const Plan& plan)
{
    std::filesystem::create_directories(plan.out);
    // Leaks are not a program's finding (they show only at the exit of a child that ran many), and
    // programs ask for sizes that the engine must refuse with a null allocation, as the system
    // allocator answers them. Later options win over the environment's own.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0:allocator_may_return_null=1";
    ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    // Sound plays through OpenAL Soft's wave back end into nothing (unless the caller chose a
    // driver), in real time, so that a short sound finishes while its program runs.
    if (!std::getenv("ALSOFT_DRIVERS")) {
        const std::string conf = plan.out + "/alsoft.conf";
        std::ofstream(conf) << "[general]\nchannels=stereo\nsample-type=int16\nfrequency=22050\n[wave]\nfile=/dev/null\n";
        ::setenv("ALSOFT_DRIVERS", "wave", 1);
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
}

int runParent(const Plan& plan, const std::vector<std::string>& childArguments, bool isolate)
{
    std::filesystem::create_directories(plan.out + "/fixtures");
    std::remove((plan.out + "/failures").c_str());
    std::remove((plan.out + "/unreached").c_str());
    const auto started = std::chrono::steady_clock::now();
    const double deadline = plan.seconds > 0 ? secondsSinceEpoch() + plan.seconds : 0;
    const std::string logPath = plan.out + "/child.log";
    int found = 0;
    std::set<std::string> signatures;
    uint64_t start = 0, ran = 0, unfinished = 0;
    bool failed = false;
    std::string file;
    uint64_t seed = 0;
    while (jobAt(plan, start, &file, &seed)) {
        if (isolate && file.empty() && plan.skipped.count(seed)) {
            ++start;
            continue;
        }
        if (isolate && deadline > 0 && secondsSinceEpoch() > deadline) {
            writeFile(plan.out + "/unreached", jobName(file, seed) + "\n");
            break;
        }
        const ChildOutcome outcome = runChildProcess(plan, childArguments, start, deadline, isolate, logPath);
        ran += outcome.ran;
        unfinished += outcome.unfinished;
        failed = failed || outcome.failed;
        if (outcome.broken) {
            std::fprintf(stderr, "vexel-script-fuzz: the runner failed before a program ran:\n%s\n", readFile(logPath).c_str());
            return 2;
        }
        if (!outcome.crashed) {
            if (outcome.stoppedEarly) {
                start = outcome.next;
                continue;
            }
            if (!isolate) break;
            ++start;
            continue;
        }
        const uint64_t index = outcome.crashedAt;
        jobAt(plan, index, &file, &seed);
        const std::string stem = plan.out + "/found-" + (file.empty() ? std::to_string(seed) : std::filesystem::path(file).stem().string());
        const std::string program = readFile(plan.out + "/current.js");
        const std::string log = readFile(logPath);
        writeFile(stem + ".js", program);
        writeFile(stem + ".log", log);
        ++found;
        const double after = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::string alone;
        // A program that crashed after others in one process runs again alone: a crash that needs
        // the programs before it is told apart. A cost or a read-back mismatch is the program's own
        // (what it stored, what its own statement asked for): not run again, so that the run goes
        // on (the reduction runs it alone).
        const bool own = log.find("vexel-script-fuzz: COST: ") != std::string::npos || log.find("vexel-script-fuzz: FINDING (") != std::string::npos;
        if (!isolate && index > start && !own) {
            const ChildOutcome again = runChildProcess(plan, childArguments, index, 0, true, plan.out + "/alone.log");
            if (!again.crashed)
                alone = "\n  it does not crash alone: it needs the programs the same process ran before it, jobs " +
                        std::to_string(start) + " to " + std::to_string(index) + " of the run (" +
                        jobName(file, seed) + " is the last)";
        }
        const std::string summary = reportSummary(log);
        const bool fresh = signatures.insert(signatureOf(summary)).second;
        std::ofstream(plan.out + "/findings.txt", std::ios::app)
            << static_cast<long long>(after) << " s\t" << jobName(file, seed) << "\t" << familiesOf(program) << "\t"
            << (fresh ? "new" : "again") << "\t" << std::regex_replace(summary, std::regex("\n *"), " | ") << "\n";
        std::fprintf(stderr, "vexel-script-fuzz: FOUND%s with %s (%s) after %.0f s (saved as %s.js, its report in %s.log):\n  %s%s\n",
                     fresh ? " (of a kind not found before in this run)" : "", jobName(file, seed).c_str(),
                     familiesOf(program).c_str(), after, stem.c_str(), stem.c_str(), summary.c_str(), alone.c_str());
        std::fprintf(stderr, "---- the program (it runs after tests/fuzz/script/prelude.js; replay: vexel-script-fuzz --replay %s.js)\n%s----\n",
                     stem.c_str(), program.c_str());
        start = index + 1;
    }
    const std::string unreached = readFile(plan.out + "/unreached");
    if (!unreached.empty() && (plan.seeds.empty() || plan.seeds.back().last != UINT64_MAX - 1))
        std::fprintf(stderr, "vexel-script-fuzz: the time ran out at %s; what follows it was not run\n",
                     unreached.substr(0, unreached.size() - 1).c_str());
    const std::string failures = readFile(plan.out + "/failures");
    if (!failures.empty()) std::fprintf(stderr, "vexel-script-fuzz: FAILED:\n%s", failures.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "vexel-script-fuzz: %llu programs in %.0f s (%llu ended early, by a refusal that ends a script), %d found\n",
                 static_cast<unsigned long long>(ran), seconds, static_cast<unsigned long long>(unfinished), found);
    return found || failed ? 1 : 0;
}

// ---- the loopback peer: node tests/fuzz/script/peer.js, its ports handed to every child in the
// environment (VEXEL_FUZZ_PEER); without node the programs of the family find no peer and go on.

pid_t s_peer = -1;

void stopPeer()
{
    if (s_peer > 0) {
        ::kill(s_peer, SIGTERM);
        ::waitpid(s_peer, nullptr, 0);
        s_peer = -1;
    }
}

void startPeer()
{
    if (std::getenv("VEXEL_FUZZ_PEER")) return;
    int out[2], in[2];
    if (::pipe(out) != 0) return;
    if (::pipe(in) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    const pid_t peer = ::fork();
    if (peer == 0) {
        ::dup2(out[1], 1);
        ::dup2(in[0], 0);
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) ::dup2(quiet, 2);
        ::close(out[0]);
        ::close(out[1]);
        ::close(in[0]);
        ::close(in[1]);
        ::execlp("node", "node", VX_FUZZ_PEER_SCRIPT, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(in[0]);
    // The peer's standard input stays open in this process only: it ends with the run.
    ::fcntl(in[1], F_SETFD, FD_CLOEXEC);
    if (peer < 0) {
        ::close(out[0]);
        return;
    }
    s_peer = peer;
    std::atexit(stopPeer);
    std::string line;
    char c = 0;
    while (line.size() < 4096 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    if (line.rfind("ports ", 0) == 0) {
        ::setenv("VEXEL_FUZZ_PEER", line.substr(6).c_str(), 1);
    } else {
        std::fprintf(stderr, "vexel-script-fuzz: the loopback peer did not start (node %s): its family finds no peer\n",
                     VX_FUZZ_PEER_SCRIPT);
        stopPeer();
    }
}

// ---- the table of what the host registers

double modified(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_mtime) : -1;
}

// The child of --dump-api: the host asked for what it registers.
int dumpApi(const Plan& plan, const std::string& path)
{
    vexel_fuzz::ScriptFuzzHost host(plan.out + "/fixtures");
    if (!host.ready()) return 2;
    const std::string text = host.describeApi(readFile(VX_FUZZ_API_SCRIPT));
    if (text.empty()) return 2;
    writeFile(path, text);
    return 0;
}

// Loads the table: DIR/api.txt, asked of the host by a child first when it is missing or older than
// the executable or the script that writes it (a child of a run reads what its parent made).
bool prepareApi(const Plan& plan, bool child)
{
    std::filesystem::create_directories(plan.out + "/fixtures");
    const std::string path = plan.out + "/api.txt";
    const double made = modified(path);
    if (!child && (made < 0 || made < modified("/proc/self/exe") || made < modified(VX_FUZZ_API_SCRIPT))) {
        const pid_t dumper = ::fork();
        if (dumper == 0) {
            const int log = ::open((plan.out + "/api.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) {
                ::dup2(log, 1);
                ::dup2(log, 2);
            }
            std::string self = "vexel-script-fuzz", flag = "--dump-api", out = "--out";
            std::string where = path, folder = plan.out;
            char* argv[] = {self.data(), flag.data(), where.data(), out.data(), folder.data(), nullptr};
            ::execv("/proc/self/exe", argv);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(dumper, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "vexel-script-fuzz: the host did not say what it registers (see %s/api.log)\n", plan.out.c_str());
            return false;
        }
    }
    bool ok = false;
    const std::string registered = readFile(path, &ok);
    std::string error;
    if (!ok || !vexel_fuzz::loadApi(registered, readFile(VX_FUZZ_API_KINDS), &error)) {
        std::fprintf(stderr, "vexel-script-fuzz: cannot read the table %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    // The arguments the prelude and the corpus pass (in name order, so that a seed's program is the
    // same wherever the tree lies).
    std::string examples = plan.prelude;
    std::vector<std::string> corpus;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(VX_FUZZ_CORPUS, ignored)) {
        if (entry.path().extension() == ".js") corpus.push_back(entry.path().string());
    }
    std::sort(corpus.begin(), corpus.end());
    for (const std::string& file : corpus) examples += readFile(file);
    vexel_fuzz::loadExamples(examples);
    return true;
}

// ---- --syntax: generated programs compiled, not run (a generator that writes a program the
// script engine cannot read tests nothing)

int checkSyntax(const Plan& plan)
{
    if (!JS_Init()) return 2;
    JSContext* cx = JS_NewContext(64u << 20);
    if (!cx || !JS::InitSelfHostedCode(cx)) return 2;
    static const JSClass global = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};
    JS::RealmOptions options;
    int failures = 0;
    uint64_t count = 0;
    {
        JS::RootedObject object(cx, JS_NewGlobalObject(cx, &global, nullptr, JS::FireOnNewGlobalHook, options));
        JSAutoRealm realm(cx, object);
        for (const SeedRange& range : plan.seeds) {
            for (uint64_t seed = range.first; seed <= range.last; ++seed, ++count) {
                const std::string program = vexel_fuzz::generateProgram(seed);
                JS::CompileOptions compile(cx);
                compile.setFileAndLine("program.js", 1);
                JS::SourceText<mozilla::Utf8Unit> text;
                if (!text.init(cx, program.c_str(), program.size(), JS::SourceOwnership::Borrowed) || !JS::Compile(cx, compile, text)) {
                    ++failures;
                    std::fprintf(stderr, "vexel-script-fuzz: seed %llu does not compile\n", static_cast<unsigned long long>(seed));
                    JS_ClearPendingException(cx);
                }
            }
        }
    }
    std::fprintf(stderr, "vexel-script-fuzz: %llu programs compiled, %d did not\n", static_cast<unsigned long long>(count), failures);
    JS_DestroyContext(cx);
    JS_ShutDown();
    return failures ? 1 : 0;
}

// ---- --reduce: the least program that still finds the same (delta debugging over statements)

// A program's statements: its lines, a function written over several lines taken whole.
std::vector<std::string> statementsOf(const std::string& program)
{
    std::vector<std::string> out;
    std::istringstream lines(program);
    std::string line, block;
    while (std::getline(lines, line)) {
        if (!block.empty()) {
            block += line + "\n";
            if (line == "}") {
                out.push_back(block);
                block.clear();
            }
        } else if (line.rfind("function ", 0) == 0 && line.back() == '{') {
            block = line + "\n";
        } else {
            out.push_back(line + "\n");
        }
    }
    if (!block.empty()) out.push_back(block);
    return out;
}

int reduce(Plan plan, const std::vector<std::string>& childArguments, const std::string& file, double seconds)
{
    bool ok = false;
    const std::string original = readFile(file, &ok);
    if (!ok) {
        std::fprintf(stderr, "vexel-script-fuzz: cannot read %s\n", file.c_str());
        return 2;
    }
    const std::string candidatePath = plan.out + "/reduce-candidate.js";
    plan.files = {candidatePath};
    plan.seeds.clear();
    int trials = 0;
    const auto signature = [&](const std::string& program) {
        writeFile(candidatePath, program);
        ++trials;
        const ChildOutcome outcome = runChildProcess(plan, childArguments, 0, 0, true, plan.out + "/reduce.log");
        return outcome.crashed ? signatureOf(reportSummary(readFile(plan.out + "/reduce.log"))) : std::string();
    };
    const std::string wanted = signature(original);
    if (wanted.empty()) {
        std::fprintf(stderr, "vexel-script-fuzz: %s finds nothing alone: nothing to reduce\n", file.c_str());
        return 1;
    }
    std::fprintf(stderr, "vexel-script-fuzz: reducing %s, which finds: %s\n", file.c_str(), wanted.c_str());
    const auto started = std::chrono::steady_clock::now();
    const auto late = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() > seconds; };
    std::vector<std::string> kept = statementsOf(original);
    // The program's last statement (its __fz.done()) stays: a reduced program is a corpus program.
    std::string last;
    if (!kept.empty() && kept.back().find("__fz.done()") != std::string::npos) {
        last = kept.back();
        kept.pop_back();
    }
    const auto join = [&](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& p : parts) text += p;
        return text + last;
    };
    size_t parts = 2;
    while (kept.size() >= 1 && !late()) {
        const size_t chunk = (kept.size() + parts - 1) / parts;
        bool removed = false;
        for (size_t begin = 0; begin < kept.size() && !late(); begin += chunk) {
            std::vector<std::string> without(kept.begin(), kept.begin() + static_cast<long>(begin));
            without.insert(without.end(), kept.begin() + static_cast<long>(std::min(kept.size(), begin + chunk)), kept.end());
            if (signature(join(without)) == wanted) {
                kept = without;
                removed = true;
                parts = std::max<size_t>(parts - 1, 2);
                break;
            }
        }
        if (!removed) {
            if (chunk <= 1) break;
            parts = std::min(kept.size(), parts * 2);
        }
    }
    const std::string reduced = join(kept);
    const std::string out = plan.out + "/reduced-" + std::filesystem::path(file).stem().string() + ".js";
    writeFile(out, reduced);
    // A finding of timing (a thread, a peer) may have let a run pass by chance: said, so that the
    // program is kept knowingly.
    int again = 0;
    for (int i = 0; i < 3; ++i) again += signature(reduced) == wanted;
    std::fprintf(stderr, "vexel-script-fuzz: %zu statements left of %zu after %d runs%s; it finds the same %d times of 3; saved as %s\n----\n%s----\n",
                 kept.size(), statementsOf(original).size(), trials, late() ? " (the time ran out)" : "", again, out.c_str(), reduced.c_str());
    return again ? 0 : 1;
}

int usage()
{
    std::fprintf(stderr, "usage: vexel-script-fuzz [--seed N] [--count N | --time S] [--out DIR] [--prelude FILE] [--isolate]\n"
                         "       vexel-script-fuzz --replay FILE... | --list FILE | --print N | --reduce FILE | --syntax\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Plan plan;
    std::vector<std::string> childArguments{argv[0]};
    uint64_t seed = 1;
    uint64_t count = 0, printCount = 1;
    bool generated = true, child = false, one = false, isolate = false, print = false, syntax = false;
    std::string dumpPath, reducePath;
    uint64_t childStart = 0;
    double childDeadline = 0;
    std::string preludePath = VX_FUZZ_PRELUDE;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--child" && i + 2 < argc) {
            child = true;
            childStart = std::strtoull(argv[i + 1], nullptr, 10);
            childDeadline = std::strtod(argv[i + 2], nullptr);
            i += 2;
            continue;
        }
        if (a == "--one") {
            one = true;
            continue;
        }
        childArguments.push_back(a);
        if (a == "--isolate") {
            isolate = true;
            continue;
        }
        childArguments.pop_back();
        childArguments.push_back(a);
        if (a == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--count" && hasValue) {
            count = printCount = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--time" && hasValue) {
            plan.seconds = std::strtod(argv[++i], nullptr);
        } else if (a == "--out" && hasValue) {
            plan.out = argv[++i];
        } else if (a == "--prelude" && hasValue) {
            preludePath = argv[++i];
        } else if (a == "--print" && hasValue) {
            print = true;
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--dump-api" && hasValue) {
            dumpPath = argv[++i];
        } else if (a == "--reduce" && hasValue) {
            reducePath = argv[++i];
            generated = false;
        } else if (a == "--syntax") {
            syntax = true;
        } else if (a == "--list" && hasValue) {
            if (!readList(argv[++i], &plan)) return 2;
            generated = false;
        } else if (a == "--replay") {
            generated = false;
            while (i + 1 < argc && argv[i + 1][0] != '-') {
                plan.files.push_back(argv[++i]);
                childArguments.push_back(plan.files.back());
            }
            continue;
        } else {
            return usage();
        }
        if (i < argc && childArguments.back() != argv[i]) childArguments.push_back(argv[i]);
    }
    // Without a count or a time, a hundred programs.
    if (generated && !count && plan.seconds <= 0) count = 100;
    if (generated) plan.seeds.push_back({seed, count ? seed + count - 1 : UINT64_MAX - 1});
    bool ok = false;
    plan.prelude = readFile(preludePath, &ok);
    if (!ok) {
        std::fprintf(stderr, "vexel-script-fuzz: cannot read the prelude %s\n", preludePath.c_str());
        return 2;
    }
    s_runningPath = plan.out + "/running";
    if (!dumpPath.empty()) return dumpApi(plan, dumpPath);
    if (!child) prepareEnvironment(plan);
    if (!prepareApi(plan, child)) return 2;
    if (print) {
        for (uint64_t at = seed; at < seed + std::max<uint64_t>(printCount, 1); ++at) std::fputs(vexel_fuzz::generateProgram(at).c_str(), stdout);
        return 0;
    }
    if (syntax) return checkSyntax(plan);
    if (child) return runChild(plan, childStart, childDeadline, one);
    startPeer();
    if (!reducePath.empty()) {
        std::vector<std::string> arguments = {argv[0], "--out", plan.out, "--replay", plan.out + "/reduce-candidate.js"};
        if (preludePath != VX_FUZZ_PRELUDE) arguments.insert(arguments.end(), {"--prelude", preludePath});
        return reduce(plan, arguments, reducePath, plan.seconds > 0 ? plan.seconds : 900);
    }
    return runParent(plan, childArguments, isolate);
}
