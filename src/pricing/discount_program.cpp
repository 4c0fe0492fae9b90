/*
 * Reads discount percentages and the floor out of the discounts table as box texts, and writes
 * edited texts back. The table's current row is shared state: RequireDiscountRow places it, and
 * the reads and edits that follow work on that row. Both stores check the texts before they open a
 * transaction, and a throw before the commit leaves the rows as they were.
 */
#include "pricing/discount_program.h"

#include "pricing/discount_formats.h"
#include "pricing/row_edit.h"
#include "rating/discount_levels.h"
#include "rating/rating_errors.h"
#include "tariffdata/data_error.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// Weight break c is field 4 + c, so the eleven breaks fill fields 4 to 14.
constexpr int kFirstPctField = 4;

void SetAllPercentages(Recordset& rs, const std::string& text) {
    for (int c = 0; c < kWeightBreakCount; ++c) rs.setField(kFirstPctField + c, Value(text));
}

}  // namespace

DiscountRowKey DefaultProgramRow(int box) {
    static const DiscountRowKey kRows[kDefaultProgramRows] = {
        {"ALL", 1, 0}, {"ALL", 4, 0}, {"ALL", 4, 1}, {"ALL", 254, 0}};
    // The index is not checked; callers must pass 0 to 3.
    return kRows[box];
}

void RequireDiscountRow(TariffData& td, const DiscountRowKey& key) {
    if (FindDiscountRecord(td, key.zone, key.region, key.direction)) return;
    throw DataError(kErrNoDiscountRow,
                    "No discount program row for zone " + key.zone + ", region " +
                        std::to_string(key.region) + ", " +
                        (key.direction == 1 ? "inbound" : "outbound") + ".");
}

DefaultProgramTexts LoadDefaultProgram(TariffData& td) {
    DefaultProgramTexts t;
    for (int b = 0; b < kDefaultProgramRows; ++b) {
        RequireDiscountRow(td, DefaultProgramRow(b));
        t.boxes[static_cast<std::size_t>(b)] = DiscountBoxText(td);
        // The floor is taken while the table still stands on the first row; the next pass moves
        // it.
        if (b == 0) t.floor = td.recordsets->rsDiscounts->field("Floor").text();
    }
    return t;
}

int FirstBadDefaultProgramEntry(const DefaultProgramTexts& texts) {
    for (int b = 0; b < kDefaultProgramRows; ++b) {
        const std::string& box = texts.boxes[static_cast<std::size_t>(b)];
        // The entry is judged by its padded form: "5" passes because it becomes "05.0", while
        // "125" gives "XX.X" and is refused.
        if (box != kTierText && FormatPct1(box) == kBadPct1) return b;
    }
    if (FormatPct2(texts.floor) == kBadPct2) return kFloorEntry;
    return kNoBadEntry;
}

void SaveDefaultProgram(TariffData& td, const DefaultProgramTexts& texts) {
    const int bad = FirstBadDefaultProgramEntry(texts);
    if (bad != kNoBadEntry)
        throw DataError(kErrBadFormat, bad == kFloorEntry
                                           ? "The floor is not in the format '99.99'."
                                           : "A discount is not in the format '99.9'.");
    Transaction t(*td.dbTariff);
    Recordset& rs = *td.recordsets->rsDiscounts;
    for (int b = 0; b < kDefaultProgramRows; ++b) {
        const std::string& box = texts.boxes[static_cast<std::size_t>(b)];
        const bool tier = box == kTierText;
        // A tiered row keeps its percentages, but the domestic floor is its own entry and is
        // stored whatever the box beside it reads.
        if (tier && b != 0) continue;
        // This lookup comes after the skip, so a missing row is no error when its box, other than
        // the first, reads "tier".
        RequireDiscountRow(td, DefaultProgramRow(b));
        rs.edit();
        // A box of "5" puts "05.0" in all eleven fields, so a row that was tiered no longer is.
        if (!tier) SetAllPercentages(rs, FormatPct1(box));
        if (b == 0) rs.setField("Floor", Value(FormatPct2(texts.floor)));
        UpdateOrCancel(rs);
    }
    t.commit();
}

WeightBreakTexts LoadWeightBreaks(TariffData& td, const DiscountRowKey& key) {
    RequireDiscountRow(td, key);
    WeightBreakTexts w;
    for (int c = 0; c < kWeightBreakCount; ++c)
        w[static_cast<std::size_t>(c)] =
            td.recordsets->rsDiscounts->field(kFirstPctField + c).text();
    return w;
}

std::string SaveWeightBreaks(TariffData& td, const DiscountRowKey& key,
                             const WeightBreakTexts& texts) {
    // Texts are refused here because the padding below would accept them silently: "150" would be
    // stored as "00.0".
    for (int c = 0; c < kWeightBreakCount; ++c) {
        const std::string& text = texts[static_cast<std::size_t>(c)];
        if (!IsWeightBreakBoxText(text))
            throw DataError(kErrBadFormat, "The discount of weight break " + std::to_string(c) +
                                               ", '" + text.substr(0, 20) +
                                               "', is not in the format '99.9'.");
    }
    Transaction t(*td.dbTariff);
    RequireDiscountRow(td, key);
    Recordset& rs = *td.recordsets->rsDiscounts;
    rs.edit();
    for (int c = 0; c < kWeightBreakCount; ++c)
        rs.setField(kFirstPctField + c,
                    Value(PadWeightBreakText(texts[static_cast<std::size_t>(c)])));
    UpdateOrCancel(rs);
    t.commit();
    // Read back from the row as stored, so the caller's box shows what the rating will read.
    RequireDiscountRow(td, key);
    return DiscountBoxText(td);
}

}  // namespace quotiva
