#pragma once
// What the benchmarks of real windows share: a private copy of the sample installation (windows
// write to their database and settings), the median of a run's timings, and the offscreen
// application that Google Benchmark's run needs around it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace quotiva::bench {

// Every folder and file of the sample installation, copied into a temporary folder that goes
// with the object.
class InstallCopy {
public:
    InstallCopy() : tmp_(QDir::tempPath() + "/quotiva-bench-XXXXXX") {
        namespace fs = std::filesystem;
        const fs::path from(QUOTIVA_SAMPLE_INSTALL);
        for (const char* part : {"data", "grids", "graphics", "HLV199", "help", "BL", "BLback.pdf"})
            if (fs::exists(from / part))
                fs::copy(from / part, fs::path(dir()) / part, fs::copy_options::recursive);
    }
    std::string dir() const { return tmp_.path().toStdString(); }

private:
    QTemporaryDir tmp_;
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the registered benchmarks inside an application on the offscreen platform.
inline int RunWindowBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace quotiva::bench
