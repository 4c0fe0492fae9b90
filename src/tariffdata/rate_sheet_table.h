#pragma once
// The work table "canada rate sheet": the Canadian rate sheet's rows, kept from the rating to the
// printing of a sheet.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tariffdata/quote_state.h"
#include "tariffdata/table_access.h"

namespace quotiva {

struct TariffData;

// One row of the work table: net rates of the eleven weight-break columns (minimum charge in
// dollars, the others per hundredweight); none for a lane without service.
struct RateSheetRow {
    std::string originCity;
    std::string destCity;
    std::string orig;
    std::string dest;
    std::optional<std::array<float, kBreakCount>> rates;
};

// Writes one sheet's rows in one transaction: opening it empties the work table, so rows an
// interrupted sheet left are never printed with this one; nothing is kept unless commit() is
// reached. Each row goes through one statement prepared once.
class RateSheetWriter {
  public:
    explicit RateSheetWriter(TariffData& td);

    // The origin of the rows added from now on: its item and its base zone.
    void setOrigin(const std::string& originCity, const std::string& orig);
    // Adds a row from the origin; without cells, a lane without service.
    void add(const std::string& destCity, const std::string& dest,
             const std::array<double, kBreakCount>* cells);
    void commit();

  private:
    Transaction transaction_;
    std::optional<PreparedStatement> insert_;
};

// The work table's rows, in the order they were added.
std::vector<RateSheetRow> ReadRateSheetRows(TariffData& td);
// Deletes every row of the work table.
void EmptyRateSheetTable(TariffData& td);

}  // namespace quotiva
