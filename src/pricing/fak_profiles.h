#pragma once
// Showing and storing FAK profiles in the FAK windows, without widgets: the windows hand their
// lists to these procedures through FakForm. A profile is 36 characters, eighteen two-digit
// ClassList indexes; position i is the class that actual class i is rated as (src/rating/fak.h).

#include <array>
#include <cstdint>
#include <string>

#include "pricing/pricing_state.h"
#include "rating/fak.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

inline constexpr int kFakClassCount = 18;

// The two lists of one profile in a FAK window: list k is the direction in the FAK window of a
// shipping location's program (1 inbound, 0 outbound) and 0 in the default program's FAK window.
class FakForm {
public:
    virtual ~FakForm() = default;
    // A shipping location's window: the list index is the direction; the default program's: 0.
    virtual bool listsByDirection() const = 0;
    // The rated-as classes of list k: emptied, then one class per actual class in ClassList order.
    virtual void clearFakClasses(int k) = 0;
    virtual void addFakClass(int k, const std::string& cls) = 0;
    // The actual classes of list k: the rows selected, and deselecting all.
    virtual std::array<bool, kFakClassCount> selectedActualClasses(int k) const = 0;
    virtual void deselectActualClasses(int k) = 0;
    // The row chosen among the rated-as classes of list k, or -1.
    virtual int chosenFakRow(int k) const = 0;
};

// The ClassList index that position i of a profile names; a position that does not hold two
// digits 00..17 (damaged or missing text) names class i itself, as the rating reads it.
int ProfileClassIndex(const std::string& profile, int i);

// The profile of the current faktable row ("" read as the identity).
std::string CurrentFakProfile(const TariffData& td);

// Positions the FAK table on the row (FindFakRecord); raises DataError kErrNoFakRow naming the
// zone, region and direction when it is missing.
void RequireFakRow(TariffData& td, const std::string& zone, std::uint8_t direction,
                   std::uint8_t region);

// Shows the profile of (zone, direction, region) in list k of the form (k = the direction when
// the form's lists go by direction, else 0): its rated-as classes get the class each actual class
// is rated as; its actual classes are deselected.
void FillFakForm(TariffData& td, const std::string& zone, std::uint8_t direction,
                 std::uint8_t region, FakForm& form);

// The profile list k of the form asks for on top of `stored`: the selected actual classes rated
// as the class of the chosen FAK row, the others as stored. No chosen row: `stored` unchanged
// (damaged positions read as the rating reads them).
std::string FakSelectionProfile(const std::string& stored, const FakForm& form, int k);

// Writes the profile of the current faktable row from list k of the form, or the identity while
// state.FakResetToActual is set. No FAK row chosen (and no reset): nothing is written; a chosen
// row that is none of the 18 classes raises DataError kErrBadFormat. Runs inside the caller's
// transaction.
void SyncFakClassSelection(TariffData& td, const PricingState& state, int k, FakForm& form);

// Apply: writes the form's profiles as one transaction and shows them again. Lists by direction
// (a shipping location's window): both directions of (zone, region); otherwise the one row (zone,
// direction, region).
// Raises DataError with every row as it was (the stored profiles are shown again either way).
void ShowFakProfile(TariffData& td, const PricingState& state, const std::string& zone,
                    std::uint8_t direction, std::uint8_t region, FakForm& form);

// A reset link: stores the identity profile in the row (zone, direction, region) as one
// transaction (FakResetToActual set around the write) and shows it again.
void ResetFakProfile(TariffData& td, PricingState& state, const std::string& zone,
                     std::uint8_t direction, std::uint8_t region, FakForm& form);

}  // namespace quotiva
