#pragma once

// The tariff's table recordsets. Only the libraries include this header: the windows reach the
// tables through the named reads of tariffdata, rating, pricing and billoflading.

#include <memory>
#include <string>

#include "tariffdata/table_recordset.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

struct TariffRecordsets {
    using Rs = std::shared_ptr<Recordset>;
    Rs rsAccessorialsView, rsShipzips, rsStates, rsDiscounts, rsTariff, rsBasezone00, rsCan3,
        rsFaktable, rsFullzip, rsUsCities, rsCanCities, rsCanRural, rsZiplist, rsSvcctrs, rsZiparbs,
        rsAccessorials, rsPRDelvyZones, rsPRCharges, rsAKZones, rsAKRates, rsAKAirRates, rsHIZones,
        rsHIRates, rsBLParties, rsCommodity, rsBills, rsBLNotes, rsBLdetail, rsHCDRS235;
    // The work tables, opened when used (see OpenWorkTable).
    Rs rsCanadaRateSheet, rsPonyout;

    // The named recordset's slot ("rsUsCities"), or nullptr.
    Rs* recordsetSlot(const std::string& name);
};

}  // namespace quotiva
