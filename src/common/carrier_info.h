#pragma once
// The carrier's name and contact details and the program's title, as the program shows them.
// Every text that names the carrier takes its name from here.

#include <cstddef>

namespace quotiva {

// The carrier's name as the texts write it ("Your Halvard ... Discount Saves You"), and in
// capitals, as the notices that send the user to the carrier write it ("HALVARD Service").
inline constexpr char kCarrierName[] = "Halvard";

namespace carrier_detail {
struct Capitals {
    char text[sizeof kCarrierName];
};
constexpr Capitals InCapitals() {
    Capitals c{};
    for (std::size_t i = 0; i < sizeof kCarrierName; ++i) {
        const char ch = kCarrierName[i];
        c.text[i] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    return c;
}
inline constexpr Capitals kCarrierNameCapitals = InCapitals();
}  // namespace carrier_detail

inline constexpr const char* kCarrierNameUpper = carrier_detail::kCarrierNameCapitals.text;

inline constexpr const char* kApplicationTitle = "Quotiva";
inline constexpr const char* kCarrierWebAddress = "www.halvard-freight.example";
inline constexpr const char* kHelpDeskText =
    "Quotiva Help Desk\n"
    "Telephone: (555) 010-2002\n"
    "E-mail: helpdesk@halvard-freight.example";

}  // namespace quotiva
