#include "rating/accessorials.h"

#include <algorithm>

#include "common/numeric.h"
#include "rating/break_charges.h"
#include "rating/grid_cells.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/accessorial_rows.h"
#include "tariffdata/service_centers.h"

namespace quotiva {

namespace {

// The larger of the minimum and the amount for the units, at most the maximum. The prices are
// at the precision they are stored; each becomes single only where it is passed as one.
float Capped(const AccessorialPrice& p, float units) {
    return MinSingle(MaxSingle(ToSingle(p.minimum), ToSingle(p.perUnit * units)),
                     ToSingle(p.maximum));
}

float Hundredweight(const QuoteState& q) {
    return ToSingle(q.Break.TotalWeight / 100.0);
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The charge is priced unrounded and shown to the cent; the total takes it as shown, so the
// rows add up to the totals below them.
void AddChargeRow(QuoteGrid& grid, QuoteState& q, int& row, std::string title, float charge) {
    ++row;
    PutTitleRow(grid, row, std::move(title), FormatDollarsPlain(charge), kRgbBlack);
    q.QuoteTotal = AddShownAmount(q.QuoteTotal, charge);
}

// Prices a picked service on the row FindAccessorial found, writing its row below `row`.
void PriceService(TariffData& td, QuoteState& q, QuoteGrid& grid, QuoteUi& ui,
                  const std::string& name, int& row) {
    q.AccessorialUnits = name == kCodService ? ui.AskCodAmount() : Hundredweight(q);
    if (StartsWith(name, kGuaranteedServicePrefix)) {
        // Charged after the fuel surcharge, by the surcharge step.
        q.GuaranteeSelected = true;
        q.GuaranteeCharge =
            ToSingle(double(td.settings.GuaranteeFactor) * q.Break.NetCharge[q.RatedBreak]);
        return;
    }
    const AccessorialPrice p = FoundAccessorialPrice(td);
    float charge;
    if (p.maximum == 0 && p.perUnit > 0) {
        charge = MaxSingle(ToSingle(p.minimum), ToSingle(p.perUnit * q.AccessorialUnits));
    } else if (p.maximum == 0 && p.perUnit == 0) {
        if (name == kSingleShipmentService && q.Break.TotalWeight > 499) {
            ui.ShowMessage("Single shipment charge does not apply to shipments of more than "
                           "500 lbs.",
                           kMsgNotice, "Charge Error");
            DropFoundQuoteWindowPick(td);
            return;
        }
        charge = ToSingle(p.minimum);
    } else {
        charge = Capped(p, q.AccessorialUnits);
    }
    if (charge > 0) AddChargeRow(grid, q, row, name + " charge", charge);
}

}  // namespace

bool IsReservedAccessorial(const std::string& name) {
    return StartsWith(name, kHighCostSurchargeRow);
}

int ApplyAccessorialCharge(TariffData& td, QuoteState& q, QuoteGrid& grid, QuoteUi& ui,
                           const std::string& name, int row) {
    const std::optional<AccessorialPicks> found = FindAccessorial(td, name);
    if (!found) return row;

    const bool picked = found->apply || found->tempOn;
    // The reserved rows are priced by destination only: a pick on them would charge the
    // surcharge a second time as an ordinary service.
    if (picked && !IsReservedAccessorial(name)) {
        PriceService(td, q, grid, ui, name, row);
        if (StartsWith(name, kGuaranteedServicePrefix)) return row;
    }

    if (name == kHighCostSurchargeRow && IsHighCostDeliveryZip(td, q.Dest.Zip)) {
        q.AccessorialUnits = Hundredweight(q);
        const float charge = Capped(FoundAccessorialPrice(td), q.AccessorialUnits);
        if (charge > 0) AddChargeRow(grid, q, row, "High Cost Delivery Regions Surcharge", charge);
    }
    return row;
}

std::vector<ListedAccessorial> MainWindowAccessorials(TariffData& td) {
    std::vector<ListedAccessorial> list;
    for (const AccessorialMark& row : StoredAccessorialMarks(td))
        if (!IsReservedAccessorial(row.name)) list.push_back({row.name, row.picked});
    return list;
}

std::vector<ListedAccessorial> QuoteWindowAccessorials(TariffData& td, bool offshore) {
    std::vector<ListedAccessorial> list;
    for (AccessorialMark& row : QuoteWindowMarks(td)) {
        if (IsReservedAccessorial(row.name)) continue;
        if (offshore && StartsWith(row.name, kGuaranteedServicePrefix)) continue;
        list.push_back({std::move(row.name), row.picked});
    }
    return list;
}

void SetQuoteWindowPicks(TariffData& td, const std::vector<ListedAccessorial>& picks) {
    std::vector<AccessorialMark> marks;
    marks.reserve(picks.size());
    for (const ListedAccessorial& a : picks) marks.push_back({a.name, a.picked});
    StoreQuoteWindowMarks(td, marks);
}

}  // namespace quotiva
