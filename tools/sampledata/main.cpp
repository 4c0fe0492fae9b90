// quotiva-sampledata <data-source-folder> <installation-folder>
// Builds the sample tariff installation from the committed geography.
// quotiva-sampledata --access-code <code>
// Prints the settings line that holds a new access code of the batch window (fresh random salt),
// for a carrier to put in its installation's data/tq2002.ini under [Batch] as code1 or code2.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "builder.h"
#include "sources.h"
#include "tariffdata/access_codes.h"

int main(int argc, char** argv) {
    using namespace quotiva::sampledata;
    if (argc == 3 && std::string(argv[1]) == "--access-code") {
        try {
            std::printf("%s\n", quotiva::NewAccessCodeSetting(argv[2]).c_str());
            return 0;
        } catch (const std::invalid_argument& e) {
            std::fprintf(stderr, "quotiva-sampledata: %s\n", e.what());
            return 2;
        }
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data-source-folder> <installation-folder>\n"
                             "       %s --access-code <code>\n", argv[0], argv[0]);
        return 2;
    }
    try {
        const Installation in = BuildSampleInstallation(argv[1], argv[2]);
        std::printf("sample installation in %s: %zu ZIPs, %zu Canadian keys, %zu service centers, %zu grids\n", argv[2],
                    in.usCities.size(), in.canCities.size() + in.canRural.size(), in.svcctrs.size(), in.grids.size());
        return 0;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "quotiva-sampledata: bad source data: %s\n", e.what());
    } catch (const BuildError& e) {
        // A list of broken rules ends its own lines; a refusal is one sentence.
        const std::string what = e.what();
        std::fprintf(stderr, "quotiva-sampledata: nothing installed:\n%s%s", what.c_str(),
                     !what.empty() && what.back() == '\n' ? "" : "\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quotiva-sampledata: %s\n", e.what());
    }
    return 1;
}
