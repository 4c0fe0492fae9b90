#include "rating/surcharges.h"

#include <string>
#include <vector>

#include "common/carrier_info.h"
#include "common/numeric.h"
#include "rating/accessorials.h"
#include "rating/grid_cells.h"
#include "tariffdata/accessorial_marks.h"
#include "tariffdata/offshore.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/points.h"
#include "tariffdata/settings_keys.h"

namespace quotiva {

namespace {

// The accessorial names in the order of index byname that pricing can act on: the rows picked
// (`apply` or "temp on") and the high-cost row; on any other row ApplyAccessorialCharge finds
// the row unpicked and writes nothing, so it is not called for it. Read first, so that pricing
// one row (which seeks, and may edit, the shared recordset) cannot disturb the walk; read again
// only after the database was written.
const std::vector<std::string>& AccessorialNames(TariffData& td) {
    return td.pricedAccessorials.get(*td.dbTariff, 0, [&td] {
        std::vector<std::string> names;
        for (const AccessorialRowMarks& row : AccessorialRowsByName(td))
            if (row.apply != 0 || row.tempOn != 0 || row.name == kHighCostSurchargeRow)
                names.push_back(row.name);
        return names;
    });
}

// cents(x) of the tax steps: "$##,##0.00" and read back.
float DollarCents(double v) {
    return ParseAmountSingle(FormatDollars(v));
}

class AddOnRows {
public:
    AddOnRows(QuoteState& q, QuoteGrid& grid, float netCharge, bool offshore, int& row)
        : q_(q), grid_(grid), net_(netCharge), offshore_(offshore), row_(row) {}

    // The running total, once anything was added to the net charge.
    void Subtotal() {
        if (!(q_.QuoteTotal > net_)) return;
        ++row_;
        PutTitleRow(grid_, row_, offshore_ ? "TOTAL LAND CHARGES" : "TOTAL CHARGES",
                    FormatDollars(q_.QuoteTotal), kRgbBlack);
    }

    void Charge(const std::string& title, float amount, std::optional<std::uint32_t> color) {
        ++row_;
        if (color) {
            PutTitleRow(grid_, row_, title, FormatDollarsPlain(amount), color);
        } else {
            PutText(grid_, row_, QuoteColumn::Rate, title);
            PutText(grid_, row_, QuoteColumn::Charge, FormatDollarsPlain(amount));
        }
        // As the row shows it, so the total is the sum of its rows.
        q_.QuoteTotal = AddShownAmount(q_.QuoteTotal, amount);
        Subtotal();
    }

private:
    QuoteState& q_;
    QuoteGrid& grid_;
    float net_;
    bool offshore_;
    int& row_;
};

}  // namespace

void AddQuoteSurchargesAndTotals(TariffData& td, const SettingsStore& settings, QuoteState& q,
                                 QuoteGrid& grid, QuoteUi& ui, float netCharge, int& row) {
    const bool offshore = IsAlaskaHawaiiPR(td, q.OffshoreZip);
    AddOnRows rows(q, grid, netCharge, offshore, row);
    q.QuoteTotal = netCharge;

    // A copy: pricing a row may write it (the single-shipment mark), which makes the list stale.
    const std::vector<std::string> names = AccessorialNames(td);
    for (const std::string& name : names) row = ApplyAccessorialCharge(td, q, grid, ui, name, row);
    // With the guaranteed service picked, its own row carries the subtotal.
    if (!q.GuaranteeSelected) rows.Subtotal();

    if (q.Orig.Country + q.Dest.Country == 1) {
        q.SecurityFee = kSecurityFee;
        rows.Charge("Homeland Security Fee", kSecurityFee, kRgbBlack);
    }

    // The user's own setting: a text that is no plain percentage ("12,5", "1e400") refuses the
    // quote, naming the setting, rather than rating with part of it.
    const double setting =
        CheckedUserSetting(settings, settings::kFuelSurcharge, kPercent);
    if (setting > 0) {
        float factor = ToSingle(setting / 100);
        if (q.Break.TotalWeight >= 20000) factor = ToSingle(double(factor) * 2);
        const std::string pct = ShortestText(ToSingle(double(factor) * 100));
        // Not rounded to cents here: the row shows it rounded, and the total adds what it shows.
        const float amount =
            ToSingle(double(factor) * q.Break.NetCharge[q.RatedBreak] + 0.00001);
        rows.Charge("Fuel Surcharge " + pct + "%", amount, std::nullopt);
    }

    if (q.GuaranteeSelected)
        rows.Charge(std::string(kCarrierName) + " KEEPTIME! Service", q.GuaranteeCharge, kRgbBlue);

    AddCanadianSalesTaxes(q, q.QuoteTotal);
    q.QuoteRow = static_cast<std::uint8_t>(row);
    ShowCanadianTaxes(q, grid);
    row = q.QuoteRow;
}

void AddCanadianSalesTaxes(QuoteState& q, float& total) {
    if (!IsCanadaToCanada(q)) return;
    constexpr float kGst = 0.07f, kQst = 0.075f, kHst = 0.15f;
    q.GstAmount = q.QstAmount = q.HstAmount = q.HstAmount2 = 0;
    total = DollarCents(total);
    q.GstAmount = DollarCents(double(total) * kGst + 0.0001);
    const std::string& o = q.Orig.State;
    const std::string& d = q.Dest.State;
    if (o == "QC" && d == "QC") {
        const float base = DollarCents(double(q.GstAmount) + total);
        q.QstAmount = ParseAmountSingle(FormatDollarsPlain(double(base) * kQst + 0.0001));
    }
    // The harmonised tax replaces the GST between the two HST provinces.
    if (o == "NB" && d == "NB") {
        q.GstAmount = 0;
        q.HstAmount = DollarCents(double(total) * kHst);
    }
    if (o == "NS" && d == "NS") {
        q.GstAmount = 0;
        q.HstAmount2 = DollarCents(double(total) * kHst);
    }
    if ((o == "NB" && d == "NS") || (o == "NS" && d == "NB")) {
        q.GstAmount = 0;
        q.HstAmount = DollarCents(double(total) * kHst);
    }
}

void ShowCanadianTaxes(QuoteState& q, QuoteGrid& grid) {
    if (!IsCanadaToCanada(q)) return;
    int row = q.QuoteRow;
    for (int r = 2; r < static_cast<int>(grid.Rows.size()); ++r)
        if (grid.Rows[r][static_cast<int>(QuoteColumn::Rate)].Text.rfind("TOT", 0) == 0) row = r;
    const std::pair<const char*, float> taxes[] = {{"Canadian GST", q.GstAmount},
                                                   {"Quebec QST", q.QstAmount},
                                                   {"Maritimes HST", q.HstAmount},
                                                   {"Maritimes HST", q.HstAmount2}};
    for (const auto& [title, amount] : taxes) {
        if (!(amount > 0)) continue;
        ++row;
        PutTitleRow(grid, row, title, FormatDollars(amount));
    }
    ++row;
    float total = q.QuoteTotal;
    for (const float tax : {q.GstAmount, q.QstAmount, q.HstAmount, q.HstAmount2})
        total = AddShownAmount(total, tax);
    PutTitleRow(grid, row, "TOTAL CHARGES", FormatDollars(total));
    q.QuoteRow = static_cast<std::uint8_t>(row);
}

CanadianFundsResult ShowCanadianFunds(TariffData& td, const SettingsStore& settings, QuoteState& q,
                                      QuoteGrid& grid) {
    const std::string rateText = settings.Get(settings::kExchangeRate);
    td.settings.ExchangeRateText = rateText;
    if (IsCanadaToCanada(q)) return CanadianFundsResult::AlreadyCanadian;
    // The user's own setting: "1,35" or "1e400" names the setting rather than converting with
    // part of it.
    const double rate = CheckedUserSetting(settings, settings::kExchangeRate, kExchangeRateRange);
    if (rate <= 1.0) return CanadianFundsResult::RateNotSet;
    q.QuoteTotal = ParseAmountSingle(FormatDollars(q.QuoteTotal));
    ++q.QuoteRow;
    const bool offshore = IsAlaskaHawaiiPR(td, q.OffshoreZip);
    grid.cell(q.QuoteRow, QuoteColumn::Rate).Text =
        (offshore ? kCanadianLandFundsTitle : kCanadianFundsTitle) + rateText;
    grid.cell(q.QuoteRow, QuoteColumn::Charge).Text =
        FormatDollars(static_cast<double>(q.QuoteTotal) * rate);
    return CanadianFundsResult::Shown;
}

bool IsCanadianFundsRow(const QuoteGrid& grid, int row) {
    const QuoteCell* c = grid.find(row, QuoteColumn::Rate);
    return c && (c->Text.rfind(kCanadianFundsTitle, 0) == 0 ||
                 c->Text.rfind(kCanadianLandFundsTitle, 0) == 0);
}

}  // namespace quotiva
