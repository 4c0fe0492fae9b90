#include "builder.h"

#include "region_map.h"

#include "rules.h"
#include "sample_access.h"
#include "sources.h"
#include "synthesis.h"
#include "writer.h"

namespace quotiva::sampledata {

Installation BuildSampleInstallation(const std::string& sourceDir, const std::string& installDir) {
    // Held from the start: a program running is told at once, not after the seconds of the
    // build, and one started later is refused until the swap has ended.
    InstallationHold hold(installDir);
    const SourceData src = ReadSources(sourceDir);
    Installation in;
    try {
        in = Synthesize(src);
        AddSampleAccessCodes(in);
    } catch (const std::runtime_error& e) {
        // Sources too thin for the tariff (no Alaska, too few places for the centers) end here.
        throw BuildError(std::string("cannot build from ") + sourceDir + ": " + e.what());
    }
    const auto violations = CheckInstallation(in, &src);
    if (!violations.empty()) throw BuildError(DescribeViolations(violations));
    const RegionMap regionMap = ReadRegionMap(sourceDir, in);
    // The map and the guide pages go into the staging folder with the rest, so the swap puts
    // them in place with their folders: a kill never leaves new folders without them.
    Install(hold, in, installDir,
            [&regionMap](const std::string& staging) { WriteRegionMap(regionMap, staging); });
    return in;
}

}  // namespace quotiva::sampledata
