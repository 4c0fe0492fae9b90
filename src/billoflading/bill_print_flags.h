#pragma once
// How bills are printed, as the bill window holds it between prints: the settings last read or
// stored by the bill-of-lading settings window, and the number of copies its printer dialog
// offers. The print loop reads the stored settings again itself; these only follow them.

#include <string>

namespace quotiva {

struct BillPrintFlags {
    std::string PrintRatesSetting;          // "yes" or "no"
    std::string UseSpecialDiscountSetting;  // "yes" or "no"
    bool PrintRatesFlag = false;
    bool UseSpecialDiscountFlag = false;
    bool PrintBackFlag = false;
    int PrinterCopies = 1;
};

}  // namespace quotiva
