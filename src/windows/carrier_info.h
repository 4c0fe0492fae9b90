#pragma once
// The carrier's contact details and the program's title, as the windows show them.

namespace quotiva {

inline constexpr const char* kApplicationTitle = "Quotiva";
inline constexpr const char* kCarrierWebAddress = "www.halvard-freight.example";
inline constexpr const char* kHelpDeskText =
    "Quotiva Help Desk\n"
    "Telephone: (555) 010-2002\n"
    "E-mail: helpdesk@halvard-freight.example";

}  // namespace quotiva
