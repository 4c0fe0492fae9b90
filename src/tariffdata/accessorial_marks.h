#pragma once
// The user's standing choice of accessorial services: the "apply" mark of each row of table
// accessorials, as the main window's list shows it.

#include <string>
#include <vector>

namespace quotiva {

class Database;
class Recordset;
struct TariffData;

struct AccessorialMark {
    std::string name;  // the row's Name
    bool picked = false;
};

// A row of table accessorials with its two marks as stored: the user's standing "apply" and the
// quote window's "temp on" (as numbers: any but 0 is yes).
struct AccessorialRowMarks {
    std::string name;
    double apply = 0;
    double tempOn = 0;
};

// Every row of table accessorials in name order with its marks: read once, then kept until the
// table is next written. Valid until the next call.
const std::vector<AccessorialRowMarks>& AccessorialRowsByName(TariffData& td);

// Stores the marks on the rows of `rs` (table accessorials), writing only the rows whose stored
// mark differs, all of them in one transaction of `db`: either every changed mark is stored or
// none is; kept through any end of the program, and through a power cut but for the last
// stores (Durability::ProgramEnd). A name no longer in the table is passed over. Returns the
// number of rows written.
// Leaves `rs` on index "byname".
int StoreAccessorialMarks(Database& db, Recordset& rs, const std::vector<AccessorialMark>& marks);

// Every row of table accessorials in name order, each with its "apply" mark (picked when it is
// 1), as AccessorialRowsByName keeps them. Valid until the next call.
const std::vector<AccessorialMark>& StoredAccessorialMarks(TariffData& td);

// The same store on the tariff data's table accessorials; the marks are compared with the stored
// ones as kept (StoredAccessorialMarks), so a Rate that changes no mark reads no row.
int StoreAccessorialMarks(TariffData& td, const std::vector<AccessorialMark>& marks);

}  // namespace quotiva
