#pragma once
// A small installation for the rating tests: the point fixture with helpers that add discount
// programs, FAK profiles, region maps and service centers, and set the two ends of a quote.

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "points_fixture.h"
#include "tariffdata/quote_state.h"

namespace quotiva::testing {

using Pcts = std::array<std::string, 11>;

inline Pcts SamePct(const std::string& pct) {
    Pcts p;
    p.fill(pct);
    return p;
}

// The identity profile with some positions changed: {8, 4} rates class 100 (position 8) as 70
// (class index 4).
inline std::string Profile(std::initializer_list<std::pair<int, int>> changes = {}) {
    std::string p = "000102030405060708091011121314151617";
    for (const auto& [position, cls] : changes) {
        p[static_cast<std::size_t>(2 * position)] = static_cast<char>('0' + cls / 10);
        p[static_cast<std::size_t>(2 * position + 1)] = static_cast<char>('0' + cls % 10);
    }
    return p;
}

class RatingTest : public PointsTest {
protected:
    void addDiscount(const std::string& zone, int region, int ibob, const std::string& floor,
                     const Pcts& pcts) {
        std::vector<Value> row{zone, region, ibob, floor};
        for (const auto& p : pcts) row.emplace_back(p);
        addRows("discounts", {row});
    }
    void addDiscount(const std::string& zone, int region, int ibob, const std::string& floor,
                     const std::string& pct) {
        addDiscount(zone, region, ibob, floor, SamePct(pct));
    }
    // The default program's four rows, each with its own percentage so tests can tell them
    // apart: US 40.0, US to Canada 41.0, Canada to US 42.0, Canada 43.0; no floors.
    void addDefaultProgram(const std::string& floor = "00.00") {
        addDiscount("ALL", 1, 0, floor, "40.0");
        addDiscount("ALL", 4, 1, floor, "42.0");
        addDiscount("ALL", 4, 0, floor, "41.0");
        addDiscount("ALL", 254, 0, floor, "43.0");
    }
    void addFak(const std::string& zone, int region, int ibob, const Value& profile) {
        addRows("faktable", {{zone, region, ibob, profile}});
    }
    void addRegion(const std::string& zone, const std::string& state, int region) {
        addRows("states", {{zone, state, region}});
    }
    // A ZIP with its service center (X: HMD, U: HPR, anything else HGL) and city row.
    void addZip(const std::string& zip, const std::string& sic, const std::string& state) {
        addRows("Fullzip", {{zip, sic}});
        addRows("us_cities", {{zip, "Town " + zip, state}});
    }

    // Sets one end of the quote as the main window leaves it after verification.
    static void SetPoint(LanePoint& p, const std::string& zip, const std::string& state,
                         bool isShipLoc = false) {
        p.Zip = zip;
        p.State = state;
        const bool us = !zip.empty() && zip[0] >= '0' && zip[0] <= '9';
        p.Zip3 = zip.substr(0, 3);
        p.Country = us ? kCountryUS : kCountryCanada;
        p.IsShipLoc = isShipLoc;
    }
    void setPoints(const std::string& origZip, const std::string& origState,
                   const std::string& destZip, const std::string& destState) {
        SetPoint(q.Orig, origZip, origState);
        SetPoint(q.Dest, destZip, destState);
    }
};

}  // namespace quotiva::testing
