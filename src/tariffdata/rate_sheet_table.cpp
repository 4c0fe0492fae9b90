#include "tariffdata/rate_sheet_table.h"

#include "common/numeric.h"
#include "tariffdata/tariff_data.h"

namespace quotiva {

namespace {

constexpr const char* kWorkTable = "canada rate sheet";

// The database, with the work table opened for the writes.
Database& OpenedForSheet(TariffData& td) {
    OpenWorkTable(td, kWorkTable);
    return *td.dbTariff;
}

}  // namespace

RateSheetWriter::RateSheetWriter(TariffData& td) : transaction_(OpenedForSheet(td)) {
    Database& db = *td.dbTariff;
    db.execute("DELETE FROM " + QuoteIdentifier(kWorkTable));
    insert_.emplace(
        db, "INSERT INTO " + QuoteIdentifier(kWorkTable) +
                " (\"origin city\", \"dest city\", orig, DEST, minchg, L5C, r5c, r1m, r2m, r5m, "
                "r10m, r15m, r20m, r25m, r30m) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                "?11, ?12, ?13, ?14, ?15)");
}

void RateSheetWriter::setOrigin(const std::string& originCity, const std::string& orig) {
    insert_->bind(1, originCity);
    insert_->bind(3, orig);
}

void RateSheetWriter::add(const std::string& destCity, const std::string& dest,
                          const std::array<double, kBreakCount>* cells) {
    insert_->bind(2, destCity);
    insert_->bind(4, dest);
    for (int c = 0; c < kBreakCount; ++c) {
        if (cells)
            insert_->bind(5 + c, (*cells)[static_cast<std::size_t>(c)]);
        else
            insert_->bind(5 + c, Value());
    }
    insert_->run();
}

void RateSheetWriter::commit() {
    transaction_.commit();
}

std::vector<RateSheetRow> ReadRateSheetRows(TariffData& td) {
    std::vector<RateSheetRow> rows;
    QueryRecordset r = td.dbTariff->query(
        "SELECT \"origin city\", \"dest city\", orig, DEST, minchg, L5C, r5c, r1m, r2m, r5m, "
        "r10m, r15m, r20m, r25m, r30m FROM " +
        QuoteIdentifier(kWorkTable) + " ORDER BY rowid");
    for (; !r.eof(); r.moveNext()) {
        RateSheetRow row{r.field(0).text(), r.field(1).text(), r.field(2).text(), r.field(3).text(),
                         std::nullopt};
        if (!r.field(4).isNull()) {
            std::array<float, kBreakCount> v{};
            for (int c = 0; c < kBreakCount; ++c)
                v[static_cast<std::size_t>(c)] = ToSingle(r.field(4 + c).number());
            row.rates = v;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void EmptyRateSheetTable(TariffData& td) {
    td.dbTariff->execute("DELETE FROM " + QuoteIdentifier(kWorkTable));
}

}  // namespace quotiva
