#pragma once
// What a bill of lading's front page shows, field by field: the bill's own texts, its parties,
// its special instructions and its five print lines, in the order the form is filled.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quotiva {

// A party as the form prints it.
struct BillFormParty {
    std::string name, street, city, state, zip;
};

// One of the bill's print lines: the texts of its six columns.
struct BillPrintLine {
    std::string quantity;
    std::string hazmat;  // "X" for a hazardous commodity, " " otherwise; "" on an unused line
    std::string description, nmfc, freightClass, weight;
};

struct BillFormData {
    std::string date, number, pro, poNumber;
    BillFormParty shipper, consignee;
    // Absent when the bill names no bill-to party: its three fields are then not filled at all.
    std::optional<BillFormParty> billTo;
    // Absent when the bill has no note: the instructions field is then not filled.
    std::optional<std::string> instructions;
    // Lines 1 to 5; lines the bill does not have stay empty and are filled with empty texts.
    std::array<BillPrintLine, 5> lines;
};

// The city, state and ZIP line of a party: the city without surrounding blanks, ", ", the state,
// two blanks and the ZIP.
std::string PartyCityStateZip(const BillFormParty& p);

// The field names and values in the order they are filled: the four bill fields, the shipper's,
// the consignee's and (when present) the bill-to party's three fields, the instructions (when
// present), then all thirty line fields, line by line.
std::vector<std::pair<std::string, std::string>> BillFormFields(const BillFormData& bill);

}  // namespace quotiva
