#include "rating/accessorials.h"

#include <algorithm>

#include "common/numeric.h"
#include "rating/break_charges.h"
#include "rating/grid_cells.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/service_centers.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// A row's price: the minimum, the maximum (0 for none) and the dollars per unit, at the
// precision they are stored; each becomes single only where it is passed as one.
struct AccessorialPrice {
    double minimum = 0;
    double maximum = 0;
    double perUnit = 0;
};

AccessorialPrice ReadPrice(const Recordset& rs) {
    return {CheckedField(rs, "Minimum", kMoney), CheckedField(rs, "maximum", kMoney),
            CheckedField(rs, "per cwt", kMoney)};
}

// The larger of the minimum and the amount for the units, at most the maximum.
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

// Prices a picked service on the row `rs` stands on, writing its row below `row`.
void PriceService(const TariffData& td, QuoteState& q, QuoteGrid& grid, QuoteUi& ui,
                  Recordset& rs, const std::string& name, int& row) {
    q.AccessorialUnits = name == kCodService ? ui.AskCodAmount() : Hundredweight(q);
    if (StartsWith(name, kGuaranteedServicePrefix)) {
        // Charged after the fuel surcharge, by the surcharge step.
        q.GuaranteeSelected = true;
        q.GuaranteeCharge =
            ToSingle(double(td.settings.GuaranteeFactor) * q.Break.NetCharge[q.RatedBreak]);
        return;
    }
    const AccessorialPrice p = ReadPrice(rs);
    float charge;
    if (p.maximum == 0 && p.perUnit > 0) {
        charge = MaxSingle(ToSingle(p.minimum), ToSingle(p.perUnit * q.AccessorialUnits));
    } else if (p.maximum == 0 && p.perUnit == 0) {
        if (name == kSingleShipmentService && q.Break.TotalWeight > 499) {
            ui.ShowMessage("Single shipment charge does not apply to shipments of more than "
                           "500 lbs.",
                           kMsgNotice, "Charge Error");
            rs.edit();
            rs.setField("temp on", false);
            rs.update();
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
    Recordset& rs = *td.recordsets->rsAccessorials;
    if (rs.index() != "byname") rs.setIndex("byname");
    rs.seek(name);
    if (rs.noMatch()) return row;

    const bool picked = rs.field("apply").yes() || rs.field("temp on").yes();
    // The reserved rows are priced by destination only: a pick on them would charge the
    // surcharge a second time as an ordinary service.
    if (picked && !IsReservedAccessorial(name)) {
        PriceService(td, q, grid, ui, rs, name, row);
        if (StartsWith(name, kGuaranteedServicePrefix)) return row;
    }

    if (name == kHighCostSurchargeRow && IsHighCostDeliveryZip(td, q.Dest.Zip)) {
        q.AccessorialUnits = Hundredweight(q);
        const float charge = Capped(ReadPrice(rs), q.AccessorialUnits);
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
    Recordset& rs = *td.recordsets->rsAccessorials;
    rs.setIndex("byname");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        std::string name = rs.field("Name").text();
        if (IsReservedAccessorial(name)) continue;
        if (offshore && StartsWith(name, kGuaranteedServicePrefix)) continue;
        list.push_back({std::move(name), rs.field("temp on").yes()});
    }
    return list;
}

void SetQuoteWindowPicks(TariffData& td, const std::vector<ListedAccessorial>& picks) {
    Recordset& rs = *td.recordsets->rsAccessorials;
    rs.setIndex("byname");
    for (const ListedAccessorial& a : picks) {
        rs.seek(Value(a.name));
        if (rs.noMatch()) continue;
        rs.edit();
        rs.setField("temp on", a.picked ? 1 : 0);
        rs.update();
    }
}

void ClearQuoteWindowPicks(TariffData& td) {
    // Most quotes pick nothing in the quote window: then no row is walked.
    const auto& rows = AccessorialRowsByName(td);
    if (std::none_of(rows.begin(), rows.end(),
                     [](const AccessorialRowMarks& r) { return r.tempOn != 0; }))
        return;
    Recordset& rs = *td.recordsets->rsAccessorials;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (!rs.field("temp on").yes()) continue;
        rs.edit();
        rs.setField("temp on", 0);
        rs.update();
    }
}

}  // namespace quotiva
