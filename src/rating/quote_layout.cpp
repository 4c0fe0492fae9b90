#include "rating/quote_layout.h"

#include <array>
#include <string>

#include "common/carrier_info.h"
#include "common/numeric.h"
#include "rating/break_charges.h"
#include "rating/discount_levels.h"
#include "rating/freight_classes.h"
#include "rating/grid_cells.h"
#include "rating/offshore_charges.h"
#include "rating/surcharges.h"
#include "tariffdata/offshore.h"
#include "tariffdata/plausible_numbers.h"
#include "tariffdata/points.h"

namespace quotiva {

namespace {

// The weight each BreakColumn stands for, shown on the "Rated as" row.
constexpr std::array<int, kBreakCount> kNominalBreakWeight = {
    0, 0, 500, 1000, 2000, 5000, 10000, 15000, 20000, 25000, 30000};
// Where the deficit row's title starts, left of the class column, so the long title fits.
constexpr int kDeficitTitleLeftTwips = 2275;

std::string Lbs(const std::string& weight) {
    return weight + " lbs";
}

// Writes the grid's line section: the lines, minimum-charge, "Rated as", deficit and summary
// rows. Leaves q.QuoteRow on the summary row (or the last line row).
class LineSection {
public:
    LineSection(QuoteState& q, QuoteGrid& grid) : q_(q), b_(q.Break), grid_(grid) {
        c2c_ = IsCanadaToCanada(q);
    }

    void Write() {
        const int rb = q_.RatedBreak;
        const int nb = b_.NaturalBreak;
        const int lines = b_.LineCount;
        int row = 0;
        bool deficitRow = false;
        if (rb < nb) {
            row = MinimumCharge();
        } else if (lines == 1) {
            ClassAndWeight(0);
            if (rb > nb) {
                q_.MinChargeApplies = false;
                TitleInClass(1, "Rated as:");
                PutText(grid_, 1, QuoteColumn::Weight, Lbs(ShortestText(b_.BreakWeight[rb])));
                row = 1;
            }
            RateAndCharge(row, b_.LineRate[rb][0], b_.GrossCharge[rb]);
        } else {
            for (int i = 0; i < lines; ++i) {
                ClassAndWeight(i);
                RateAndCharge(i, b_.LineRate[rb][i], b_.LineCharge[rb][i]);
            }
            row = lines;
            if (rb > nb) {
                q_.MinChargeApplies = false;
                Deficit(row);
                deficitRow = true;
            }
        }
        if (lines >= 2) row = Summary(row, deficitRow);
        q_.QuoteRow = static_cast<std::uint8_t>(row);
    }

private:
    void ClassAndWeight(int i) {
        if (!c2c_)
            PutText(grid_, i, QuoteColumn::Class, ShownClassForLine(q_, q_.Lines[i].Class, i));
        PutText(grid_, i, QuoteColumn::Weight, Lbs(q_.Lines[i].Weight));
    }

    void TitleInClass(int row, const char* title) {
        PutText(grid_, row, QuoteColumn::Class, title).Align = CellAlign::Left;
    }

    // A line's rate and charge; between two Canadian points the net values after the discount.
    void RateAndCharge(int row, float rate, float charge) {
        const auto c = static_cast<std::uint8_t>(q_.RatedBreak);
        PutText(grid_, row, QuoteColumn::Rate,
                c2c_ ? NetAfterBreakDiscount(q_, rate, c) : FormatDollarsPlain(rate));
        PutText(grid_, row, QuoteColumn::Charge,
                c2c_ ? NetAfterBreakDiscount(q_, charge, c) : FormatDollars(charge));
    }

    // The minimum charge is cheapest: the lines, and "M" with the charge on the last of them.
    // Between Canadian points no discount row follows and the quote says the discount is in the
    // amount shown, so that amount is the net the total is built on, not the gross.
    int MinimumCharge() {
        int row = 0;
        for (int i = 0; i < b_.LineCount; ++i) {
            if (Val(q_.Lines[i].Weight) == 0) break;
            ClassAndWeight(i);
            row = i;
        }
        PutText(grid_, row, QuoteColumn::Rate, "M");
        PutText(grid_, row, QuoteColumn::Charge,
                FormatDollarsPlain(q_.MinChargeApplies || c2c_ ? b_.NetCharge[0]
                                                               : b_.GrossCharge[0]));
        return row;
    }

    // The deficit weight's row. Between Canadian points it is net of the discount like the
    // line rows above it, which the quote says include the discount.
    void Deficit(int row) {
        const int rb = q_.RatedBreak;
        QuoteCell& title = PutText(grid_, row, QuoteColumn::Class, "Deficit Amount");
        title.Align = CellAlign::Left;
        title.LeftTwips = kDeficitTitleLeftTwips;
        PutText(grid_, row, QuoteColumn::Weight, Lbs(ShortestText(b_.DeficitWeight[rb])));
        RateAndCharge(row, b_.DeficitRate[rb], b_.DeficitCharge[rb]);
    }

    // The sum of the charges shown above `row`. Between Canadian points it is the summary row's
    // amount: each line (and deficit) charge there is net of the discount, rounded on its own,
    // and the summary must be their sum, not the net of their gross rounded once.
    float ShownChargesAbove(int row) const {
        float sum = 0;
        for (int r = 0; r < row && r < static_cast<int>(grid_.Rows.size()); ++r) {
            const std::string& charge = grid_.Rows[r][static_cast<int>(QuoteColumn::Charge)].Text;
            if (!IsBlankCaption(charge)) sum = AddShownAmount(sum, ParseAmountSingle(charge));
        }
        return sum;
    }

    int Summary(int row, bool afterDeficit) {
        const int rb = q_.RatedBreak;
        int summary;
        if (afterDeficit) {
            TitleInClass(row + 1, "Rated as");
            summary = row + 2;
            PutText(grid_, summary, QuoteColumn::Weight,
                    Lbs(std::to_string(kNominalBreakWeight[rb])));
        } else {
            summary = row + 1;
            TitleInClass(summary, "TOTALS");
            PutText(grid_, summary, QuoteColumn::Weight, Lbs(std::to_string(b_.TotalWeight)));
        }
        std::string charge;
        if (q_.MinChargeApplies)
            charge = FormatDollars(c2c_ ? ShownChargesAbove(summary) : b_.NetCharge[rb]);
        else if (c2c_)
            charge = FormatFixed2(ShownChargesAbove(summary));
        else
            charge = FormatDollars(b_.GrossCharge[rb]);
        PutText(grid_, summary, QuoteColumn::Charge, charge);
        return summary;
    }

    QuoteState& q_;
    const BreakResults& b_;
    QuoteGrid& grid_;
    bool c2c_ = false;
};

// The discount row (when a discount was given) and the net-charge row.
int DiscountAndNet(QuoteState& q, QuoteGrid& grid, int row) {
    const int rb = q.RatedBreak;
    ++row;
    const bool c2c = IsCanadaToCanada(q);
    if (c2c) {
        ++row;
        PutText(grid, row, QuoteColumn::Charge,
                std::string(kCarrierName) + " Canada discount included in above rate ");
    } else if (!q.MinChargeApplies && Val(q.DiscountPct[rb]) > 0) {
        grid.DiscountBoxRow = row;
        grid.DiscountBoxText = q.DiscountPct[rb];
        // The blanks leave room for the discount box, which sits on this row.
        PutText(grid, row, QuoteColumn::Rate,
                std::string("Your ") + kCarrierName + "        % Discount Saves You");
        PutText(grid, row, QuoteColumn::Charge, FormatDollars(q.Break.DiscountAmount[rb])).Color =
            kRgbRed;
    }
    ++row;
    if (!c2c) {
        PutText(grid, row, QuoteColumn::Rate, "Net Charges");
        PutText(grid, row, QuoteColumn::Charge, FormatDollars(q.Break.NetCharge[rb]));
    }
    return row;
}

// The offshore rows, one blank row apart, with their own running total of the amounts as they
// are shown; QuoteTotal keeps the land total.
void OffshoreRows(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
                  QuoteUi& ui) {
    namespace k = settings;
    float total = q.QuoteTotal;
    int row = q.QuoteRow;
    auto put = [&](const char* title, float amount) {
        row += 2;
        PutTitleRow(grid, row, title, FormatDollars(amount));
        total = AddShownAmount(total, amount);
    };
    const std::int32_t weight = q.Break.TotalWeight;

    float ocean = ComputeOceanCharge(td, settings, q, q.OceanCube, weight);
    if (q.DestIsAK) {
        const double pct = CheckedSetting(settings, k::kAKDiscount, kPercent);
        float discount = RoundToCents(pct / 100 * ocean);
        discount = RoundToCents(discount);
        ocean = RoundToCents(double(ocean) - discount, 0);
    }
    put(q.DestIsAK ? "BEYOND CHARGES" : "OCEAN CHARGES", ocean);

    if (q.DestIsAK) {
        const float air = ComputeAlaskaAirCharge(td, q, q.OffshoreZone);
        if (air < 0) {
            ui.ShowMessage(std::string("Contact your ") + kCarrierNameUpper +
                               " representative about outbound service to this point.",
                           kMsgNotice, std::string(kCarrierNameUpper) + " Service");
            // Without the air leg the quote has no true total: say so rather than show one.
            grid.Complete = false;
        } else if (air > 0) {
            put("AIR CHARGES", air);
        }
    }

    put("BUNKER SURCHARGE",
        ComputeBunkerSurcharge(settings, q, q.DestIsPR ? static_cast<float>(weight) : ocean));
    if (q.DestIsPR) put("DOCUMENT CHARGE", ToSingle(CheckedSetting(settings, k::kPRDocs, kMoney)));
    if (q.DestIsHI) put("WHARFAGE CHARGE", HawaiiWharfage(settings, q.OceanCube));
    if (q.DestIsPR || q.DestIsHI) {
        const bool willCall = q.DestIsHI && q.HawaiiWillCall;
        put(willCall ? "WILL CALL CHARGES" : "ZONE DLVY CHARGES",
            OceanLinehaulCharge(td, settings, q, q.OceanCube, weight));
    }
    if (q.DestIsHI && IsMilitaryBaseZip(td, q.OffshoreZip))
        put("MILITARY BASE CHARGE",
            ToSingle(CheckedSetting(settings, k::kHIMilitaryBase, kMoney)));
    if (grid.Complete) put("TOTAL CHARGES", total);
    q.QuoteRow = static_cast<std::uint8_t>(row);
}

void Marquee(const TariffData& td, QuoteState& q, QuoteGrid& grid, bool offshore) {
    const std::string amount =
        FormatDollars(double(td.settings.GuaranteeFactor) * q.Break.NetCharge[q.RatedBreak]);
    std::string text = offshore ? std::string("Thank you for choosing ") + kCarrierName + "!"
                                : "You can Keeptime! this shipment for only " + amount;
    if (IsWestCoastJointLine(q, q.OrigCompany, q.DestCompany))
        text += " -- or -- You can defer this shipment and save " + amount;
    q.MarqueeText = text;
    grid.MarqueeText = text;
    grid.MarqueeVisible = true;
}

}  // namespace

void ShowQuote(TariffData& td, const SettingsStore& settings, QuoteState& q, QuoteGrid& grid,
               QuoteUi& ui, QuoteOf of) {
    if (of == QuoteOf::MainWindowShipment && !q.ChangingDiscount) ui.HideMainWindow();
    // Every layout starts clean: nothing of an earlier quote (captions, colours, alignment, the
    // Canadian-funds row) may survive into this one.
    grid.Clear();
    grid.ZipBoxColor = q.FakApplies ? kRgbBlack : kRgbBlue;
    q.QuoteRow = 0;

    q.RatedBreak = LowestChargeBreak(q);
    if (q.RatedBreak != 0) q.MinChargeApplies = false;
    LineSection(q, grid).Write();

    // Between Canadian points the shipment's own row (its line, or the summary of its lines)
    // shows the net the quote is totalled on, rounded its own way: the total starts from it as
    // shown.
    const float net = IsCanadaToCanada(q)
                          ? ParseAmountSingle(grid.cell(q.QuoteRow, QuoteColumn::Charge).Text)
                          : q.Break.NetCharge[q.RatedBreak];
    int row = DiscountAndNet(q, grid, q.QuoteRow);
    q.GuaranteeSelected = false;
    q.GuaranteeCharge = 0;
    AddQuoteSurchargesAndTotals(td, settings, q, grid, ui, net, row);
    q.QuoteRow = static_cast<std::uint8_t>(row);

    const bool offshore = IsAlaskaHawaiiPR(td, q.OffshoreZip);
    if (offshore) OffshoreRows(td, settings, q, grid, ui);
    Marquee(td, q, grid, offshore);
}

}  // namespace quotiva
