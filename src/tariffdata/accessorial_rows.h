#pragma once
// Table accessorials as a quote prices its services and the quote window keeps its picks: the
// row of a service by name, its price, and the quote window's "temp on" marks. The user's
// standing "apply" marks are accessorial_marks.h's.

#include <optional>
#include <string>
#include <vector>

#include "tariffdata/accessorial_marks.h"

namespace quotiva {

struct TariffData;

// The two marks of a service's row: the user's standing pick and the quote window's.
struct AccessorialPicks {
    bool apply = false;
    bool tempOn = false;
};

// Seeks the row of service `name` (index "byname"); none when the table has no such row. The
// recordset stays on the row for FoundAccessorialPrice and DropFoundQuoteWindowPick.
std::optional<AccessorialPicks> FindAccessorial(TariffData& td, const std::string& name);

// A row's price: the minimum, the maximum (0 for none) and the dollars per unit, at the
// precision they are stored.
struct AccessorialPrice {
    double minimum = 0;
    double maximum = 0;
    double perUnit = 0;
};

// The price of the row FindAccessorial found, each amount checked as one (plausible_numbers.h).
AccessorialPrice FoundAccessorialPrice(TariffData& td);

// Takes the quote window's pick off the row FindAccessorial found.
void DropFoundQuoteWindowPick(TariffData& td);

// Every row in name order (index "byname", where the recordset is left), each marked picked
// where the quote window picked it ("temp on").
std::vector<AccessorialMark> QuoteWindowMarks(TariffData& td);

// Stores each mark as the quote-window pick of the row a seek by its name lands on; a name the
// table does not hold is passed over. Leaves the recordset on index "byname".
void StoreQuoteWindowMarks(TariffData& td, const std::vector<AccessorialMark>& marks);

// Clears every quote-window pick ("temp on") of table accessorials.
void ClearQuoteWindowPicks(TariffData& td);

}  // namespace quotiva
