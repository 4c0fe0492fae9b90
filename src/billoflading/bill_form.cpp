/*
 * Flattens a bill into the name and value pairs that fill its form. BillFormFields appends them in
 * a fixed order, taking each party's last line from PartyCityStateZip; absent optional parts add
 * no pairs.
 */
#include "billoflading/bill_form.h"

#include "common/text_rules.h"

namespace quotiva {

std::string PartyCityStateZip(const BillFormParty& p) {
    return TrimBlanks(p.city) + ", " + p.state + "  " + p.zip;
}

std::vector<std::pair<std::string, std::string>> BillFormFields(const BillFormData& bill) {
    std::vector<std::pair<std::string, std::string>> f = {
        {"Date", bill.date}, {"BL_Number", bill.number}, {"PRO", bill.pro}, {"PONbr", bill.poNumber}};
    // The prefix tells the parties' fields apart: "BillTo" gives BillToName, BillToStreet and
    // BillToCSZ.
    auto party = [&f](const char* prefix, const BillFormParty& p) {
        const std::string pre = prefix;
        f.emplace_back(pre + "Name", p.name);
        f.emplace_back(pre + "Street", p.street);
        f.emplace_back(pre + "CSZ", PartyCityStateZip(p));
    };
    party("Shipper", bill.shipper);
    party("Consignee", bill.consignee);
    if (bill.billTo) party("BillTo", *bill.billTo);
    if (bill.instructions) f.emplace_back("SpecialInstructions", *bill.instructions);
    for (std::size_t i = 0; i < bill.lines.size(); ++i) {
        const BillPrintLine& l = bill.lines[i];
        // Field names count from 1, so index 0 gives C1Quant to C1Weight; unused lines still add
        // their six empty values.
        const std::string c = "C" + std::to_string(i + 1);
        f.emplace_back(c + "Quant", l.quantity);
        f.emplace_back(c + "HM", l.hazmat);
        f.emplace_back(c + "Description", l.description);
        f.emplace_back(c + "NMFCNo", l.nmfc);
        f.emplace_back(c + "Class", l.freightClass);
        f.emplace_back(c + "Weight", l.weight);
    }
    return f;
}

}  // namespace quotiva
