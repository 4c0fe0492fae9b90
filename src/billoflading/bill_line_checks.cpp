#include "billoflading/bill_line_checks.h"

#include "rating/shipment_checks.h"

namespace quotiva {

namespace {

// A class every unused line carries, so that only the bill's own lines can fail the class check.
constexpr const char* kUnusedLineClass = "100";

// The shared messages count the lines the rating sees; the user counts the window's lines.
std::string windowLineMessage(std::string message, int ratedLine, int windowLine) {
    if (ratedLine == windowLine) return message;
    const std::string from = " on line   " + std::to_string(ratedLine + 1) + " ";
    const std::string to = " on line   " + std::to_string(windowLine + 1) + " ";
    const auto at = message.find(from);
    if (at != std::string::npos) message.replace(at, from.size(), to);
    return message;
}

}  // namespace

CheckResult<BillField> CheckBillLinesForRating(const std::vector<BillLineForRating>& lines,
                                               const ClassNames& classes) {
    ShipmentEntry entry;
    for (auto& l : entry.lines) l.classText = kUnusedLineClass;
    for (std::size_t k = 0; k < lines.size() && k < entry.lines.size(); ++k) {
        entry.lines[k].weight = lines[k].weight;
        entry.lines[k].classText = lines[k].cls;
    }
    const auto f = FirstShipmentFailure(entry, classes);
    if (!f || f->line < 0 || f->line >= static_cast<int>(lines.size())) return std::nullopt;
    const int windowLine = lines[static_cast<std::size_t>(f->line)].windowLine;
    // The bill lines' checks are their weights and classes.
    const BillField field = f->field == ShipmentField::Class ? BillField::Class : BillField::Weight;
    return CheckFailure<BillField>{windowLineMessage(f->message, f->line, windowLine),
                                   f->title,
                                   Teller::MessageWindow,
                                   48,
                                   field,
                                   windowLine};
}

}  // namespace quotiva
