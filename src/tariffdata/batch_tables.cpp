/*
 * Feeds a batch run from the tariff database and stores its results. Destinations and bumped codes
 * are read whole into vectors, so no query stays open while rows are rated. PonyoutWriter then
 * opens a transaction, optionally empties ponyout, and runs one prepared insert for each add()
 * until commit().
 */
#include "tariffdata/batch_tables.h"

#include "tariffdata/tariff_data.h"

namespace quotiva {

namespace {

constexpr const char* kPonyoutInsert =
    "INSERT INTO ponyout (ORIGIN, DEST, Class, minchg, L5C, r5c, r1m, r2m, r5m, r10m, r15m, "
    "r20m, r25m, r30m) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";

// The left join keeps a Fullzip code that has no us_cities row, with the third column 0.
// MIN(rowid) picks a single city row, so a code with three cities still gives one destination.
constexpr const char* kDestinationsQuery =
    "SELECT f.zip, u.State, u.rowid IS NOT NULL FROM Fullzip f "
    "LEFT JOIN us_cities u ON u.rowid = (SELECT MIN(rowid) FROM us_cities WHERE zip = f.zip) "
    "ORDER BY f.zip, f.rowid";

}  // namespace

std::vector<BatchDestination> BatchDestinations(TariffData& td) {
    std::vector<BatchDestination> out;
    QueryRecordset r = td.dbTariff->query(kDestinationsQuery);
    out.reserve(static_cast<std::size_t>(r.recordCount()));
    for (; !r.eof(); r.moveNext())
        out.push_back({r.field(0).text(), r.field(1).text(), r.field(2).yes()});
    return out;
}

std::vector<std::string> BumpedCodes(TariffData& td) {
    std::vector<std::string> codes;
    QueryRecordset r = td.dbTariff->query("SELECT zip FROM ziparbs");
    for (; !r.eof(); r.moveNext()) codes.push_back(r.field(0).text());
    return codes;
}

long PonyoutRowCount(TariffData& td) {
    return OpenWorkTable(td, "ponyout").recordCount();
}

PonyoutWriter::PonyoutWriter(TariffData& td, bool deleteExisting, const std::string& origin,
                             const std::string& classText)
    : transaction_(*td.dbTariff) {
    Database& db = *td.dbTariff;
    if (deleteExisting) db.execute("DELETE FROM ponyout");
    // The statement is built here rather than in the initializer list, so it is prepared after the
    // transaction has begun and the old rows are deleted.
    insert_.emplace(db, kPonyoutInsert);
    // Parameters 1 and 3 are bound once and must keep their values from run to run, since add()
    // binds only 2 and 4 onward.
    insert_->bind(1, origin);
    insert_->bind(3, classText);
}

void PonyoutWriter::add(const std::string& dest, const std::array<float, kBreakCount>& values) {
    insert_->bind(2, dest);
    // The order of values must follow the insert's columns: index 0 goes to ?4 (minchg) and index
    // 10 to ?14 (r30m).
    for (int c = 0; c < kBreakCount; ++c)
        insert_->bind(4 + c, static_cast<double>(values[static_cast<std::size_t>(c)]));
    insert_->run();
}

void PonyoutWriter::commit() {
    transaction_.commit();
}

}  // namespace quotiva
