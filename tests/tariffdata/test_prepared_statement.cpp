// The reusable parameterised statement of the table-access layer: values only as parameters,
// parameters kept between runs, engine errors as numbers, walks and transactions unharmed.
#include <gtest/gtest.h>

#include "fixture.h"
#include "tariffdata/data_error.h"
#include "tariffdata/prepared_statement.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_transaction.h"
#include "tariffdata/table_value.h"

namespace quotiva {
namespace {

using testing::ErrorNumber;
using testing::FixtureInstall;

class Prepared : public ::testing::Test {
protected:
    void SetUp() override {
        fx.addRows("shipzips", {{"100"}, {"300"}, {"500"}});
        db = fx.openDb();
    }
    std::vector<std::string> zips() {
        std::vector<std::string> out;
        for (QueryRecordset r = db->query("SELECT zip FROM shipzips ORDER BY rowid"); !r.eof(); r.moveNext())
            out.push_back(r.field(0).text());
        return out;
    }
    FixtureInstall fx;
    std::unique_ptr<Database> db;
};

TEST_F(Prepared, RunsManyTimesWithItsParameters) {
    PreparedStatement ins(*db, "INSERT INTO ponyout (ORIGIN, DEST, Class, minchg) VALUES (?1, ?2, ?3, ?4)");
    ins.bind(1, std::string("60601"));
    ins.bind(3, Value("100"));
    const std::vector<std::string> dests = {"10001", "x'); DROP TABLE ponyout; --", ""};
    for (std::size_t i = 0; i < dests.size(); ++i) {
        ins.bind(2, dests[i]);
        ins.bind(4, 12.5 + static_cast<double>(i));
        EXPECT_EQ(ins.run(), 1);
    }
    QueryRecordset r = db->query("SELECT ORIGIN, DEST, Class, minchg FROM ponyout ORDER BY rowid");
    ASSERT_EQ(r.recordCount(), 3);
    for (std::size_t i = 0; i < dests.size(); ++i, r.moveNext()) {
        EXPECT_EQ(r.field(0).text(), "60601");  // kept from the first bind
        EXPECT_EQ(r.field(1).text(), dests[i]);
        EXPECT_EQ(r.field(2).text(), "100");
        EXPECT_DOUBLE_EQ(r.field(3).number(), 12.5 + static_cast<double>(i));
    }
}

TEST_F(Prepared, ErrorsCarryTheirNumbers) {
    EXPECT_EQ(ErrorNumber([&] { PreparedStatement(*db, "INSERT INTO nosuch (a) VALUES (?1)"); }),
              kErrNoSuchTable);
    EXPECT_EQ(ErrorNumber([&] { PreparedStatement(*db, "INSERT INTO ponyout (nosuchfield) VALUES (?1)"); }),
              kErrEngine);
    // shipzips' index is unique: a second "300" is a duplicate key, and the statement runs on.
    PreparedStatement ins(*db, "INSERT INTO shipzips (zip) VALUES (?1)");
    ins.bind(1, std::string("300"));
    EXPECT_EQ(ErrorNumber([&] { ins.run(); }), kErrDuplicateKey);
    ins.bind(1, std::string("700"));
    EXPECT_EQ(ins.run(), 1);
    EXPECT_EQ(zips(), (std::vector<std::string>{"100", "300", "500", "700"}));
}

TEST_F(Prepared, WalksGoOnAndTransactionsRollBack) {
    auto rs = db->openTable("shipzips");
    rs->setIndex("byzip");
    rs->moveFirst();
    PreparedStatement ins(*db, "INSERT INTO shipzips (zip) VALUES (?1)");
    {
        Transaction t(*db);
        for (const char* z : {"200", "400"}) {
            ins.bind(1, std::string(z));
            ins.run();
        }
        // The walk begun before the writes goes on in index order from its row.
        std::vector<std::string> seen;
        for (; !rs->eof(); rs->moveNext()) seen.push_back(rs->field("zip").text());
        EXPECT_EQ(seen, (std::vector<std::string>{"100", "200", "300", "400", "500"}));
        // Left without commit: the rows go.
    }
    EXPECT_EQ(zips(), (std::vector<std::string>{"100", "300", "500"}));
    {
        Transaction t(*db);
        ins.bind(1, std::string("600"));
        ins.run();
        t.commit();
    }
    EXPECT_EQ(zips(), (std::vector<std::string>{"100", "300", "500", "600"}));
}

}  // namespace
}  // namespace quotiva
