// Start-up: the time from starting the program's process to its main window shown and ready
// (the tariff data loaded, the window shown and activated, the first events handled), beside a
// bare Qt program that shows one empty window, measured the same way in the same run; and the
// peak resident memory of each at that point. After the benchmarks, the medians and their
// ratio are printed.
//
// Without a display the programs run on Qt's offscreen platform. Each run gets an empty settings
// folder, so no saved default origin is verified at start.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds;
    long peakKiB;
};

// Starts `exe --exit-when-ready`, waits for its "ready" line and its end.
Run startAndWait(const char* exe) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    char arg[] = "--exit-when-ready";
    char* argv[] = {const_cast<char*>(exe), arg, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe, &fa, nullptr, argv, environ) != 0)
        throw std::runtime_error(std::string("cannot start ") + exe);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string got;
    char buf[64];
    ssize_t n;
    while (got.find("ready\n") == std::string::npos && (n = read(out[0], buf, sizeof buf)) > 0)
        got.append(buf, static_cast<std::size_t>(n));
    const auto ready = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (got.find("ready\n") == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(exe) + " did not become ready");
    return {std::chrono::duration<double>(ready - start).count(), usage.ru_maxrss};
}

std::map<std::string, std::vector<Run>> samples;

void measure(benchmark::State& state, const char* name, const char* exe) {
    for (auto _ : state) {
        const Run r = startAndWait(exe);
        state.SetIterationTime(r.seconds);
        state.counters["peak_rss_MiB"] = r.peakKiB / 1024.0;
        samples[name].push_back(r);
    }
}

void BM_StartupQuotiva(benchmark::State& state) {
    measure(state, "quotiva", QUOTIVA_EXE);
}
void BM_StartupBareQtWindow(benchmark::State& state) {
    measure(state, "bare", BARE_EXE);
}
BENCHMARK(BM_StartupBareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);
BENCHMARK(BM_StartupQuotiva)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

template <typename T, typename F>
double median(const std::vector<T>& v, F f) {
    std::vector<double> x;
    for (const auto& e : v) x.push_back(f(e));
    std::sort(x.begin(), x.end());
    if (x.empty()) return 0;
    return x.size() % 2 ? x[x.size() / 2] : (x[x.size() / 2 - 1] + x[x.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto config = std::filesystem::temp_directory_path() /
                        ("quotiva-bench-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    // The two programs' runs are interleaved, so a change in the machine's load during the run
    // weighs on both sides of the ratio alike.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto& q = samples["quotiva"];
    const auto& b = samples["bare"];
    if (!q.empty() && !b.empty()) {
        const double mq = median(q, [](const Run& r) { return r.seconds; }) * 1000;
        const double mb = median(b, [](const Run& r) { return r.seconds; }) * 1000;
        std::printf(
            "start-up median: quotiva %.1f ms (%zu runs), bare Qt window %.1f ms (%zu runs), "
            "ratio %.2f\n",
            mq, q.size(), mb, b.size(), mb > 0 ? mq / mb : 0.0);
        std::printf("peak resident memory, median: quotiva %.1f MiB, bare Qt window %.1f MiB\n",
                    median(q, [](const Run& r) { return r.peakKiB / 1024.0; }),
                    median(b, [](const Run& r) { return r.peakKiB / 1024.0; }));
    }
    std::filesystem::remove_all(config);
    return 0;
}
