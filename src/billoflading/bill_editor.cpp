/*
 * Looks up list positions, works out line weights and gathers a stored bill for printing.
 * LoadBillFormData starts from the bill's id and follows the ids in it to parties and commodities;
 * a missing record throws, so a caller never receives a half-filled form.
 */
#include "billoflading/bill_editor.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "tariffdata/data_error.h"

namespace quotiva {

int ListIndex(const std::vector<std::string>& list, const std::string& name) {
    for (std::size_t p = 0; p < list.size(); ++p)
        if (list[p] == name) return static_cast<int>(p);
    return 0;
}

std::optional<std::int64_t> LeadingDigitsValue(const std::string& text) {
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        // Testing after each digit keeps v small enough that the next step cannot overflow 64
        // bits.
        if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return v;
}

std::optional<std::int32_t> ComputeLineWeight(const std::string& unitWeight,
                                              const std::string& quantity) {
    const char* begin = unitWeight.c_str();
    char* end = nullptr;
    const double w = std::strtod(begin, &end);
    // When end equals begin, no number was read; the upper bound keeps the cast below within
    // range.
    if (end == begin || !std::isfinite(w) || w < 0 || w > 2147483647.0) return std::nullopt;
    // The default rounding mode rounds halves to the even neighbour.
    const auto unit = static_cast<std::int64_t>(std::nearbyint(w));
    const std::optional<std::int64_t> qty = LeadingDigitsValue(quantity);
    if (!qty) return std::nullopt;
    // Dividing avoids forming a product that is too large, and a unit of 0 must skip the division.
    // For "2.5" and "12 pcs" the unit rounds to 2 and the result is 24.
    if (unit != 0 && *qty > std::numeric_limits<std::int32_t>::max() / unit) return std::nullopt;
    return static_cast<std::int32_t>(unit * *qty);
}

namespace {

BillFormParty formParty(BillStore& store, PartyId id) {
    StoredParty p;
    if (!store.LoadParty(id, p))
        throw DataError(3021, "The party " + std::to_string(id) + " of the bill is not on file.");
    return {p.name, p.address, p.city, p.state, p.zip};
}

}  // namespace

BillFormData LoadBillFormData(BillStore& store, BillId id) {
    StoredBill b;
    if (!store.LoadBill(id, b)) throw DataError(3021, "The bill is not on file.");
    BillFormData f;
    f.date = b.date;
    f.number = b.number;
    f.pro = b.proNumber;
    f.poNumber = b.poNumber;
    f.shipper = formParty(store, b.shipperId);
    f.consignee = formParty(store, b.consigneeId);
    // Id 0 means no bill-to party, so nothing is looked up that could throw.
    if (b.billToId != 0) f.billTo = formParty(store, b.billToId);
    if (!b.instructions.empty()) f.instructions = b.instructions;
    for (std::size_t i = 0; i < b.lines.size() && i < f.lines.size(); ++i) {
        const StoredBillLine& line = b.lines[i];
        StoredCommodity c;
        if (!store.LoadCommodity(line.commodityId, c))
            throw DataError(3021, "A commodity of the bill is not on file.");
        f.lines[i] = {line.quantity, c.hazmat ? "X" : " ", c.description, c.nmfc,
                      c.cls,         line.weight};
    }
    return f;
}

}  // namespace quotiva
