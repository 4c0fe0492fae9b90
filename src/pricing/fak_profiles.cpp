/*
 * Turns the selections of a form into stored class profiles and shows the stored profiles again.
 * Apply and reset both open a transaction, place the FAK table with RequireFakRow, write that row
 * through SyncFakClassSelection, commit, and refill the form. The table's current row is shared
 * state, so reading or writing a profile relies on the row placed before it. FakResetToActual
 * switches the write from the form's selection to the identity profile.
 */
#include "pricing/fak_profiles.h"

#include <cctype>

#include "pricing/discount_program.h"
#include "pricing/row_edit.h"
#include "rating/fak.h"
#include "tariffdata/data_error.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_recordsets.h"

namespace quotiva {

namespace {

// Holds for 0 to 99 only; 7 gives "07".
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// The list of the form that shows `direction`.
int ListFor(const FakForm& form, std::uint8_t direction) {
    return form.listsByDirection() ? direction : 0;
}

std::string DirectionName(std::uint8_t direction) {
    return direction == 1 ? "inbound" : "outbound";
}

// The profile with every position as the rating reads it: damaged positions become the class
// itself, so writing it back changes no class's rating.
std::string ReadableProfile(const std::string& stored) {
    std::string p;
    // The result has 36 characters even when the stored text is shorter: "0017xx" becomes
    // "001702", followed by "03" to "17".
    for (int i = 0; i < kFakClassCount; ++i) p += TwoDigits(ProfileClassIndex(stored, i));
    return p;
}

}  // namespace

int ProfileClassIndex(const std::string& profile, int i) {
    const std::size_t at = static_cast<std::size_t>(2 * i);
    // Position 3 needs characters 6 and 7; a text that ends before the second digit falls back to
    // class 3.
    if (at + 1 >= profile.size()) return i;
    const unsigned char a = static_cast<unsigned char>(profile[at]);
    const unsigned char b = static_cast<unsigned char>(profile[at + 1]);
    if (!std::isdigit(a) || !std::isdigit(b)) return i;
    const int j = (a - '0') * 10 + (b - '0');
    // Two digits can still name no class: "18" at position 3 gives 3, while "05" gives 5.
    return j < kFakClassCount ? j : i;
}

std::string CurrentFakProfile(const TariffData& td) {
    const Value v = td.recordsets->rsFaktable->field("profil");
    return v.isNull() || v.text().empty() ? std::string(kIdentityFakProfile) : v.text();
}

void RequireFakRow(TariffData& td, const std::string& zone, std::uint8_t direction,
                   std::uint8_t region) {
    if (FindFakRecord(td, zone, direction, region)) return;
    throw DataError(kErrNoFakRow, "No FAK profile row for zone " + zone + ", region " +
                                      std::to_string(region) + ", " + DirectionName(direction) +
                                      ".");
}

void FillFakForm(TariffData& td, const std::string& zone, std::uint8_t direction,
                 std::uint8_t region, FakForm& form) {
    const int k = ListFor(form, direction);
    // Emptied before the lookup, so a missing row leaves an empty list instead of another row's
    // classes.
    form.clearFakClasses(k);
    form.deselectActualClasses(k);
    RequireFakRow(td, zone, direction, region);
    const std::string p = CurrentFakProfile(td);
    for (int i = 0; i < kFakClassCount; ++i)
        form.addFakClass(k, td.ClassList[static_cast<std::size_t>(ProfileClassIndex(p, i))]);
}

std::string FakSelectionProfile(const std::string& stored, const FakForm& form, int k) {
    const int f = form.chosenFakRow(k);
    const std::string kept = ReadableProfile(stored);
    if (f < 0 || f >= kFakClassCount) return kept;
    const auto selected = form.selectedActualClasses(k);
    std::string p;
    // With row 4 chosen and actual classes 6 and 7 selected, characters 12 to 15 become "0404" and
    // the rest is copied from the kept profile.
    for (int i = 0; i < kFakClassCount; ++i)
        p += selected[static_cast<std::size_t>(i)] ? TwoDigits(f)
                                                   : kept.substr(static_cast<std::size_t>(2 * i), 2);
    return p;
}

void SyncFakClassSelection(TariffData& td, const PricingState& state, int k, FakForm& form) {
    std::string p;
    // The reset is tested first, so it needs no chosen row and ignores the selection.
    if (state.FakResetToActual) {
        p = kIdentityFakProfile;
    } else {
        const int chosen = form.chosenFakRow(k);
        if (chosen < 0) return;
        // The FAK list holds the 18 classes; any other row is no class to rate as.
        if (chosen >= kFakClassCount)
            throw DataError(kErrBadFormat, "FAK class row " + std::to_string(chosen) +
                                               " is not one of the " +
                                               std::to_string(kFakClassCount) + " classes.");
        p = FakSelectionProfile(CurrentFakProfile(td), form, k);
    }
    Recordset& rs = *td.recordsets->rsFaktable;
    rs.edit();
    rs.setField("profil", Value(p));
    UpdateOrCancel(rs);
}

void ShowFakProfile(TariffData& td, const PricingState& state, const std::string& zone,
                    std::uint8_t direction, std::uint8_t region, FakForm& form) {
    // Two lists run from 1 down to 0, a single list makes one pass. The loops count in int because
    // an unsigned counter would never fall below 0.
    const std::uint8_t first = form.listsByDirection() ? 1 : direction;
    const std::uint8_t last = form.listsByDirection() ? 0 : direction;
    try {
        // Declared inside the try block so that it has ended before the handler reads the rows
        // back.
        Transaction t(*td.dbTariff);
        for (int d = first; d >= last; --d) {
            const auto dir = static_cast<std::uint8_t>(d);
            RequireFakRow(td, zone, dir, region);
            SyncFakClassSelection(td, state, ListFor(form, dir), form);
        }
        t.commit();
    } catch (...) {
        // The stored profiles come back on screen before the failure is reported.
        for (int d = first; d >= last; --d) {
            try {
                // A second DataError is dropped so that the other list is still refilled and the
                // first failure is the one rethrown.
                FillFakForm(td, zone, static_cast<std::uint8_t>(d), region, form);
            } catch (const DataError&) {
            }
        }
        throw;
    }
    // Refilling waits until both rows are written, because it deselects the actual classes that
    // the write reads.
    for (int d = first; d >= last; --d)
        FillFakForm(td, zone, static_cast<std::uint8_t>(d), region, form);
}

void ResetFakProfile(TariffData& td, PricingState& state, const std::string& zone,
                     std::uint8_t direction, std::uint8_t region, FakForm& form) {
    struct ResetFlag {
        PricingState& s;
        explicit ResetFlag(PricingState& st) : s(st) { s.FakResetToActual = true; }
        // Clears the flag on a throw too; left set, the next apply would store the identity
        // profile instead of the user's selection.
        ~ResetFlag() { s.FakResetToActual = false; }
    };
    {
        Transaction t(*td.dbTariff);
        ResetFlag flag(state);
        RequireFakRow(td, zone, direction, region);
        SyncFakClassSelection(td, state, ListFor(form, direction), form);
        t.commit();
    }
    // Reached only after the commit; a failed reset leaves the lists as they were.
    FillFakForm(td, zone, direction, region, form);
}

}  // namespace quotiva
