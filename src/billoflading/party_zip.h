#pragma once
// The state or province of a party's ZIP or postal code, looked up in the point tables the way
// the address book's ZIP box does: a code that reads as a number in "us_cities"; otherwise the
// whole postal code in "can_rural", then its first four characters in "can_cities".

#include <optional>
#include <string>

#include "tariffdata/tariff_data.h"

namespace quotiva {

// The code the lookup seeks for a ZIP box's text, blanks around it aside: a ZIP+4, written as
// nine digits or as "12345-6789", by its five-digit ZIP; a postal code without its blanks
// ("M5V 1A1" as "M5V1A1"). The bill rating reads a party's point the same way; any other text
// is sought as it is.
std::string PartyLookupCode(const std::string& text);

// The state or province abbreviation, or nothing when the tables do not hold the code (an
// empty code included). Selects the "byzip" index of the three recordsets first, as every
// seeker of the city tables does, and leaves it selected.
std::optional<std::string> PartyZipState(TariffData& td, const std::string& code);

}  // namespace quotiva
