#pragma once
// What the bill editor computes without its widgets: where a name stands in one of its lists, a
// line's weight from its commodity and quantity, and the bill as its printed form shows it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "billoflading/bill_form.h"
#include "billoflading/bill_store.h"

namespace quotiva {

// The position of `name` in `list`, compared exactly (letter case counting, nothing trimmed),
// searched over the whole list; 0 (the placeholder's place) when it is not there.
int ListIndex(const std::vector<std::string>& list, const std::string& name);

// The number formed by the text's leading digits (0 for none), or nullopt when those digits
// exceed the 32-bit range.
std::optional<std::int64_t> LeadingDigitsValue(const std::string& text);

// A line's weight: the unit weight (the commodity's stored weight, rounded to a whole pound,
// halves to the even one) times the quantity's leading-digit value. nullopt when the unit weight
// is not a finite number from 0 up, or when the product leaves the 32-bit range: the caller then
// leaves the weight box as it was.
std::optional<std::int32_t> ComputeLineWeight(const std::string& unitWeight,
                                              const std::string& quantity);

// The bill with identifier `id` as its front page prints it: its texts, its parties, its bill-to
// party and note when it has them, and its stored lines packed from line 1 with their
// commodities' descriptions, hazardous marks, NMFC numbers and classes. Raises DataError 3021
// when the bill, one of its parties or one of its commodities is not on file.
BillFormData LoadBillFormData(BillStore& store, BillId id);

}  // namespace quotiva
