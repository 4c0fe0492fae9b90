#pragma once
// The tables of the batch run: the destinations it rates (table Fullzip), the codes with a bump
// (table ziparbs) and the work table ponyout its rows go to.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tariffdata/quote_state.h"
#include "tariffdata/table_access.h"

namespace quotiva {

struct TariffData;

// A destination code of Fullzip with the state of its us_cities row.
struct BatchDestination {
    std::string zip;
    std::string usState;
    bool inUsCities = false;
};

// Fullzip in its "byzip" order (ties in the order rows were added), each code with the state of
// its first us_cities row in that table's "byzip" order, as a seek there finds it.
std::vector<BatchDestination> BatchDestinations(TariffData& td);

// Every code of table ziparbs, as stored.
std::vector<std::string> BumpedCodes(TariffData& td);

// The rows ponyout holds now.
long PonyoutRowCount(TariffData& td);

// Writes a batch run's rows to ponyout in one transaction, with the deletion of the earlier rows
// when asked: nothing is kept unless commit() is reached. Every row has the run's origin and
// class and goes through one statement prepared once.
class PonyoutWriter {
  public:
    PonyoutWriter(TariffData& td, bool deleteExisting, const std::string& origin,
                  const std::string& classText);

    // Adds the row of a destination: its minimum charge and ten weight-break rates.
    void add(const std::string& dest, const std::array<float, kBreakCount>& values);
    void commit();

  private:
    Transaction transaction_;
    std::optional<PreparedStatement> insert_;
};

}  // namespace quotiva
