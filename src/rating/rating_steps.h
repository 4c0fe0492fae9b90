#pragma once
// The rating steps, written once for every caller. One shared step prepares the lane: the lines'
// classes, the FAK profile, the grid line with its lane factors, the lane flags and the discount
// levels, always in this order (the discount levels apply the minimum discounts the lane flags
// just set). Then either the lines' weight-break columns are priced (a quote, a bill of lading)
// or one class's cells are rated (a row of the Canadian rate sheet).

#include <array>
#include <optional>
#include <string>

#include "tariffdata/quote_state.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

struct RatingOptions {
    // The lines are rated at the classes (or, between Canadian points, the densities) entered
    // in their boxes. Off for a bill, whose lines carry their catalogue classes already.
    bool classesFromEntries = true;
    // The lines' classes go through the FAK profile in force. Off for a rate sheet, which rates
    // one bare class and no lines.
    bool fakProfile = true;
    // Every column's discount once the lane's levels are loaded, as percentage text (a bill's
    // special discount; "" is none). The saved levels stay the lane's.
    std::optional<std::string> discountForAll;

    // The main window's quote: the entered classes, the FAK profile, the lane's discounts.
    static RatingOptions Quote() { return {}; }
    // A stored bill: the catalogue's classes, the FAK profile, and with a special discount that
    // discount in every column.
    static RatingOptions Bill(std::optional<std::string> specialDiscount);
};

// The shared step: readies the lane of `q`, whose points, lane (GridCode, a lane with service)
// and lines the caller has set. Every rating starts without the taxes of an earlier one; sets the
// lines' classes and the FAK profile as `options` say, reads the grid line and the lane factors,
// sets the lane flags, clears MinChargeApplies and loads the discount levels (then the discount
// for all columns, if any). Raises DataError for what cannot be rated (a lane without discount
// row, a grid file that cannot be read).
void PrepareLane(TariffData& td, QuoteState& q, const RatingOptions& options);

// A quote or a bill: prepares the lane, then fills q.Break and MinChargeApplies from the lines
// through ComputeBreakCharges. Raises DataError as PrepareLane does, and for a shipment of
// 100,000 lb or more.
void RateShipment(TariffData& td, QuoteState& q, const RatingOptions& options);

// The eleven cells of a rate sheet's row, in dollars with two decimals (the minimum charge,
// then per hundredweight).
using ClassCellRates = std::array<double, kBreakCount>;

// A rate sheet's row: prepares the lane without the lines' classes or a FAK profile (the sheet
// rates one bare class and no lines), then returns the net rate table cell of the class
// `classPct` in every column, without the lane factors. q.Break is left alone. Raises DataError
// as PrepareLane does.
ClassCellRates RateClassCells(TariffData& td, QuoteState& q, float classPct);

}  // namespace quotiva
