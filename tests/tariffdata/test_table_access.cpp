// The table-access layer: seeks, walks, writes and errors as the rest of the program relies on.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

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

using testing::FixtureInstall;

using testing::ErrorNumber;

std::vector<std::string> walk(Recordset& rs, const std::string& field) {
    std::vector<std::string> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back(rs.field(field).text());
    return out;
}

class TableAccess : public ::testing::Test {
protected:
    void SetUp() override {
        fx.addRows("us_cities", {{"30301", "Atlanta", "GA"},
                                 {"10001", "New York", "NY"},
                                 {"31901", "Columbus", "GA"},
                                 {"43085", "Columbus", "OH"},
                                 {"10002", "new york", "NY"},
                                 {"43004", "Columbus", "OH"}});
        db = fx.openDb();
        cities = db->openTable("us_cities");
    }
    FixtureInstall fx;
    std::unique_ptr<Database> db;
    std::shared_ptr<Recordset> cities;
};

TEST_F(TableAccess, SeekFindsFirstRowInIndexOrderIgnoringCase) {
    cities->setIndex("bycity");
    struct Case {
        std::string key;
        bool found;
        std::string zip;  // the first row of that name: index order, then order of adding
    } cases[] = {{"Columbus", true, "31901"}, {"COLUMBUS", true, "31901"},
                 {"new york", true, "10001"}, {"Atlanta ", false, ""},
                 {"", false, ""},             {"x' OR '1'='1", false, ""}};
    for (const auto& c : cases) {
        cities->seek(Value(c.key));
        EXPECT_EQ(!cities->noMatch(), c.found) << c.key;
        if (c.found) EXPECT_EQ(cities->field("zip").text(), c.zip) << c.key;
        else EXPECT_EQ(ErrorNumber([&] { cities->field("zip"); }), kErrNoCurrentRecord) << c.key;
    }
}

TEST_F(TableAccess, MoveNextContinuesFromTheFoundRowInIndexOrder) {
    cities->setIndex("bycity");
    cities->seek(Value("columbus"));
    std::vector<std::string> seen;
    for (; !cities->eof() && cities->field("City").text() == "Columbus"; cities->moveNext())
        seen.push_back(cities->field("zip").text() + cities->field("State").text());
    EXPECT_EQ(seen, (std::vector<std::string>{"31901GA", "43085OH", "43004OH"}));
    ASSERT_FALSE(cities->eof());
    EXPECT_EQ(cities->field("City").text(), "New York");
}

TEST_F(TableAccess, WalksFollowTheCurrentIndexWhicheverUserSetIt) {
    cities->setIndex("byzip");
    EXPECT_EQ(walk(*cities, "zip"),
              (std::vector<std::string>{"10001", "10002", "30301", "31901", "43004", "43085"}));
    // Another user of the same recordset (as the program's modules share one) picks the index.
    Recordset& anotherUser = db->recordset(db->recordsetCount() - 1);
    anotherUser.setIndex("bycity");
    EXPECT_EQ(cities->index(), "bycity");
    EXPECT_EQ(walk(*cities, "City").front(), "Atlanta");
    cities->moveLast();
    EXPECT_EQ(cities->field("zip").text(), "10002");  // "new york" sorts last, added last
    EXPECT_FALSE(cities->eof());
    cities->moveNext();
    EXPECT_TRUE(cities->eof());
    EXPECT_EQ(ErrorNumber([&] { cities->moveNext(); }), kErrNoCurrentRecord);
    EXPECT_EQ(ErrorNumber([&] { cities->field(0); }), kErrNoCurrentRecord);
}

TEST_F(TableAccess, FieldsByNameIgnoreCaseAndByPosition) {
    cities->setIndex("byzip");
    cities->seek(Value("43085"));
    ASSERT_FALSE(cities->noMatch());
    EXPECT_EQ(cities->field("CITY").text(), "Columbus");
    EXPECT_EQ(cities->field(2).text(), "OH");
    EXPECT_EQ(cities->fieldName(1), "City");
    EXPECT_EQ(ErrorNumber([&] { cities->field("county"); }), kErrNoSuchField);
    EXPECT_EQ(ErrorNumber([&] { cities->field(3); }), kErrNoSuchField);
    EXPECT_EQ(ErrorNumber([&] { cities->setIndex("bycounty"); }), kErrNoSuchIndex);
    EXPECT_EQ(cities->recordCount(), 6);
}

TEST_F(TableAccess, ANewRecordsetStandsOnItsFirstRow) {
    cities->setIndex("byzip");
    EXPECT_FALSE(cities->eof() || cities->bof());
    EXPECT_EQ(cities->field("zip").text(), "10001");
    cities->moveNext();
    EXPECT_EQ(cities->field("zip").text(), "10002");
}

TEST_F(TableAccess, EmptyTableStandsAtBothEnds) {
    auto rs = db->openTable("ziparbs");
    rs->setIndex("byzip");
    EXPECT_TRUE(rs->eof() && rs->bof());
    rs->moveFirst();
    EXPECT_TRUE(rs->eof() && rs->bof());
    EXPECT_EQ(rs->recordCount(), 0);
    rs->seek(Value("12345"));
    EXPECT_TRUE(rs->noMatch());
}

TEST_F(TableAccess, SeekOnLeadingFieldsOfATwoFieldIndex) {
    auto states = db->openTable("states");
    states->setIndex("bystateandzip");
    for (const auto& r : std::vector<std::vector<Value>>{
             {"ALL", "NY", 1}, {"300", "GA", 1}, {"ALL", "GA", 1}, {"300", "NY", 2}}) {
        states->addNew();
        for (int i = 0; i < 3; ++i) states->setField(i, r[static_cast<std::size_t>(i)]);
        states->update();
    }
    states->seek(Value("ny"));
    EXPECT_EQ(states->field("zip").text(), "300");  // "300" sorts before "ALL"
    states->seek({Value("NY"), Value("all")});
    EXPECT_EQ(states->field("region").integer(), 1);
    states->seek({Value("NY"), Value("999")});
    EXPECT_TRUE(states->noMatch());
    auto noIndex = db->openTable("basezone00");
    EXPECT_EQ(ErrorNumber([&] { noIndex->seek(Value("A0A")); }), kErrNoCurrentIndex);
}

// A small table's seeks are answered from its rows once it has stood unwritten for a while:
// round after round the same seeks land where the database's own seeks land, on one and two
// fields, a number key against text fields included, and a write is seen at the next seek.
TEST_F(TableAccess, SeeksOnASmallTableLandAsTheDatabaseSeeks) {
    auto states = db->openTable("states");
    states->setIndex("bystateandzip");
    for (const auto& r : std::vector<std::vector<Value>>{
             {"ALL", "NY", 1}, {"300", "GA", 1}, {"ALL", "GA", 1}, {"300", "NY", 2},
             {"all", "ny", 3}}) {
        states->addNew();
        for (int i = 0; i < 3; ++i) states->setField(i, r[static_cast<std::size_t>(i)]);
        states->update();
    }
    struct Case {
        Recordset* rs;
        std::vector<Value> keys;
        std::string found;  // the field's text on the row found, "" for none
        const char* field;
    };
    cities->setIndex("bycity");
    auto zips = db->openTable("us_cities");
    zips->setIndex("byzip");
    const auto seekAll = [&](const std::vector<Case>& cases) {
        for (int round = 0; round < 6; ++round)
            for (const auto& c : cases) {
                c.rs->seek(c.keys);
                EXPECT_EQ(c.rs->noMatch() ? "" : c.rs->field(c.field).text(), c.found)
                    << "round " << round << ", " << c.keys.front().text();
            }
    };
    seekAll({{cities.get(), {Value("COLUMBUS")}, "31901", "zip"},
             {cities.get(), {Value("new york")}, "10001", "zip"},
             {cities.get(), {Value("Columbus ")}, "", "zip"},
             {states.get(), {Value("ny")}, "300", "zip"},
             {states.get(), {Value("NY"), Value("all")}, "1", "region"},
             {states.get(), {Value("NY"), Value("999")}, "", "region"},
             {zips.get(), {Value(std::int64_t{10001})}, "New York", "City"},
             {zips.get(), {Value("43004")}, "Columbus", "City"}});
    db->execute("UPDATE us_cities SET City = 'Atlanta' WHERE zip = '31901'");
    db->execute("DELETE FROM states WHERE region = 1 AND zip = 'ALL'");
    seekAll({{cities.get(), {Value("columbus")}, "43085", "zip"},
             {states.get(), {Value("NY"), Value("ALL")}, "3", "region"}});
}

// A table of thousands of rows is held too once it stands unwritten: every seek, on one field
// and on two, lands on the row the database's own seek finds, with every field as stored (whole
// and fractional numbers, empty fields, long texts), on keys that differ only in case and on
// keys it does not hold; a write is seen at the next seek.
TEST_F(TableAccess, SeeksOnAThousandsOfRowsTableLandAsTheDatabaseSeeks) {
    constexpr int kRows = 6000;
    const auto state = [](int n) { return "St" + std::to_string(n); };
    const auto zip = [](int n) {
        return std::to_string(n) + (n % 7 == 0 ? " a place name too long to be kept inline" : "");
    };
    db->execute("BEGIN");
    for (int i = 0; i < kRows; ++i) {
        // Several rows to a state and to a state and place, in other cases.
        std::string st = state(i % 900), z = zip(i % 13);
        if (i % 3 == 1) std::transform(st.begin(), st.end(), st.begin(), ::toupper);
        if (i % 3 == 2) std::transform(z.begin(), z.end(), z.begin(), ::toupper);
        db->execute("INSERT INTO states (State, zip, region) VALUES (?1, ?2, ?3)",
                    {Value(st), Value(z),
                     i % 5 == 0   ? Value()
                     : i % 5 == 1 ? Value(-2.5 * i)
                                  : Value(std::int64_t{i} * 1000003)});
    }
    db->execute("COMMIT");
    auto rs = db->openTable("states");
    rs->setIndex("bystateandzip");
    std::vector<std::vector<Value>> asked;
    for (int n = 0; n < 940; ++n) {
        std::string st = state(n);
        if (n % 2) std::transform(st.begin(), st.end(), st.begin(), ::tolower);
        asked.push_back({Value(st)});
        asked.push_back({Value(st), Value(zip(n % 17))});
    }
    const auto seekAll = [&] {
        for (int round = 0; round < 2; ++round)
            for (const auto& keys : asked) {
                rs->seek(keys);
                QueryRecordset q = db->query(
                    keys.size() == 1 ? "SELECT zip, State, region FROM states WHERE State = ?1 "
                                       "ORDER BY State, zip, rowid LIMIT 1"
                                     : "SELECT zip, State, region FROM states WHERE State = ?1 "
                                       "AND zip = ?2 ORDER BY State, zip, rowid LIMIT 1",
                    keys);
                const std::string asking = keys.front().text() + "/" + keys.back().text();
                ASSERT_EQ(rs->noMatch(), q.eof()) << asking;
                if (q.eof()) continue;
                for (int f = 0; f < q.fieldCount(); ++f)
                    ASSERT_EQ(rs->field(f), q.field(f)) << asking << ", field " << f;
            }
    };
    seekAll();
    db->execute("UPDATE states SET region = 77 WHERE State = 'St10'");
    db->execute(
        "DELETE FROM states WHERE rowid = (SELECT min(rowid) FROM states "
        "WHERE State = 'St11')");
    seekAll();
}

TEST_F(TableAccess, AddEditDeleteAndTheDuplicateKeyError) {
    auto ship = db->openTable("shipzips");
    ship->setIndex("byzip");
    for (const char* z : {"300", "T2P", "100"}) {
        ship->addNew();
        ship->setField("zip", Value(z));
        ship->update();
    }
    ship->addNew();
    ship->setField("zip", Value("t2p"));  // unique index compares without case
    EXPECT_EQ(ErrorNumber([&] { ship->update(); }), kErrDuplicateKey);
    ship->cancelUpdate();
    EXPECT_EQ(ship->recordCount(), 3);

    ship->seek(Value("300"));
    ship->edit();
    ship->setField("zip", Value("999"));
    ship->update();
    EXPECT_EQ(ship->field("zip").text(), "999");  // the row stays current under its new key
    EXPECT_EQ(walk(*ship, "zip"), (std::vector<std::string>{"100", "999", "T2P"}));

    // Delete every row in a walk: each MoveNext goes on with the row after the deleted one.
    for (ship->moveFirst(); !ship->eof(); ship->moveNext()) {
        ship->remove();
        EXPECT_NE(ErrorNumber([&] { ship->field("zip"); }), 0);
    }
    EXPECT_EQ(ship->recordCount(), 0);
    EXPECT_EQ(ErrorNumber([&] { ship->edit(); }), kErrNoCurrentRecord);
    EXPECT_EQ(ErrorNumber([&] { ship->update(); }), kErrUpdateWithoutEdit);
}

TEST_F(TableAccess, AddNewLeavesTheCurrentRowWhereItWas) {
    cities->setIndex("byzip");
    cities->seek(Value("30301"));
    cities->addNew();
    cities->setField("zip", Value("00501"));
    cities->setField("City", Value("Holtsville"));
    cities->update();
    EXPECT_EQ(cities->field("zip").text(), "30301");
    cities->moveNext();
    EXPECT_EQ(cities->field("zip").text(), "31901");
}

TEST_F(TableAccess, TwoRecordsetsOnOneTableSeeEachOthersWrites) {
    auto view = db->openTable("accessorials");
    auto acc = db->openTable("accessorials");
    view->setIndex("byname");
    acc->setIndex("byname");
    for (const char* n : {"Liftgate", "C.O.D.", "Inside delivery"}) {
        acc->addNew();
        acc->setField("Name", Value(n));
        acc->setField("apply", Value(false));
        acc->update();
    }
    view->moveFirst();  // a walk in progress on the view
    acc->seek(Value("liftgate"));
    acc->edit();
    acc->setField("apply", Value(true));
    acc->update();
    std::vector<std::string> applied;
    for (view->moveFirst(); !view->eof(); view->moveNext())
        if (view->field("apply").yes()) applied.push_back(view->field("Name").text());
    EXPECT_EQ(applied, std::vector<std::string>{"Liftgate"});
}

TEST_F(TableAccess, AWalkSurvivesWritesMadeDuringIt) {
    cities->setIndex("byzip");
    std::vector<std::string> seen;
    for (cities->moveFirst(); !cities->eof(); cities->moveNext()) {
        seen.push_back(cities->field("zip").text());
        cities->edit();
        cities->setField("City", Value(cities->field("City").text() + "!"));
        cities->update();
    }
    EXPECT_EQ(seen.size(), 6u);
    auto q = db->query("SELECT count(*) FROM us_cities WHERE City LIKE '%!'");
    EXPECT_EQ(q.field(0).integer(), 6);
}

TEST_F(TableAccess, RowsWithEmptyKeysWalkFirst) {
    auto ship = db->openTable("Fullzip");
    ship->setIndex("byzip");
    for (Value z : {Value("20001"), Value(), Value("10001"), Value()}) {
        ship->addNew();
        ship->setField("zip", z);
        ship->setField("SIC", Value("X"));
        ship->update();
    }
    EXPECT_EQ(walk(*ship, "zip"), (std::vector<std::string>{"", "", "10001", "20001"}));
}

TEST_F(TableAccess, QueriesAndUpdatesTakeValuesOnlyAsParameters) {
    auto none = db->query("SELECT DISTINCT City, State FROM us_cities WHERE City = ?1",
                          {Value("Columbus' OR '1'='1")});
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_TRUE(none.eof());
    auto two = db->query("SELECT DISTINCT City, State FROM us_cities WHERE City = ?1 ORDER BY State",
                         {Value("COLUMBUS")});
    ASSERT_EQ(two.recordCount(), 2);
    EXPECT_EQ(two.field("state").text(), "GA");
    two.moveNext();
    EXPECT_EQ(two.field(1).text(), "OH");
    two.moveNext();
    EXPECT_TRUE(two.eof());
    EXPECT_EQ(ErrorNumber([&] { two.field(0); }), kErrNoCurrentRecord);

    EXPECT_EQ(db->execute("UPDATE us_cities SET State = ?1 WHERE State = ?2",
                          {Value("Ga; DROP TABLE us_cities"), Value("ga")}),
              2);
    EXPECT_EQ(cities->recordCount(), 6);
    EXPECT_EQ(ErrorNumber([&] { db->query("DELETE FROM us_cities"); }), kErrEngine);
    EXPECT_EQ(cities->recordCount(), 6);
}

TEST(TableAccessOpen, MissingForeignAndDamagedFilesAreReported) {
    testing::TempDir tmp;
    EXPECT_EQ(ErrorNumber([&] { Database::open(tmp.file("none.mdb")); }), kErrCannotOpen);
    EXPECT_FALSE(std::filesystem::exists(tmp.file("none.mdb")));

    testing::WriteFile(tmp.file("garbage.mdb"), std::string(4096, 'x'));
    EXPECT_EQ(ErrorNumber([&] { Database::open(tmp.file("garbage.mdb")); }), kErrNotADatabase);

    FixtureInstall fx;
    fx.addRows("us_cities", {{"30301", "Atlanta", "GA"}});
    const std::string good = testing::ReadFile(fx.file("data/q2002.mdb"));
    testing::WriteFile(tmp.file("short.mdb"), good.substr(0, good.size() / 2));
    EXPECT_EQ(ErrorNumber([&] { Database::open(tmp.file("short.mdb")); }), kErrNotADatabase);
    std::string scribbled = good;
    for (std::size_t i = 4096; i < scribbled.size(); i += 7) scribbled[i] = '\x5a';
    testing::WriteFile(tmp.file("scribbled.mdb"), scribbled);
    EXPECT_EQ(ErrorNumber([&] { Database::open(tmp.file("scribbled.mdb")); }), kErrNotADatabase);

    auto db = fx.openDb();
    EXPECT_EQ(ErrorNumber([&] { db->openTable("no such table"); }), kErrNoSuchTable);
}

}  // namespace
}  // namespace quotiva

namespace quotiva {
namespace {

TEST(TableAccessValues, TextAndNumberOfStoredValues) {
    struct Case {
        Value v;
        std::string text;
        double number;
    } cases[] = {{Value(), "", 0},
                 {Value(42), "42", 42},
                 {Value(0.05), "0.05", 0.05},
                 {Value(12.4f), "12.3999996185303", static_cast<double>(12.4f)},
                 {Value(1234567.891), "1234567.891", 1234567.891},
                 {Value("07072"), "07072", 7072},
                 {Value("12.5 lb"), "12.5 lb", 12.5},
                 {Value("abc"), "abc", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.text(), c.text);
        EXPECT_DOUBLE_EQ(c.v.number(), c.number) << c.text;
    }
    EXPECT_TRUE(Value(-1).yes());
    EXPECT_FALSE(Value("0").yes());
}

// The first copy holds the file from the moment it opens it: a second copy is refused when it
// opens the file (after a short wait), and the first copy goes on writing.
TEST(TableAccessOpen, ASecondCopyOfTheProgramIsRefusedWhenItOpensTheFile) {
    testing::FixtureInstall fx;
    auto first = fx.openDb();
    const auto start = std::chrono::steady_clock::now();
    try {
        auto second = fx.openDb();
        FAIL() << "a second copy opened the file the first copy holds";
    } catch (const DataError& e) {
        EXPECT_EQ(e.number(), kErrInUse);
        EXPECT_NE(e.description().find("already in use"), std::string::npos) << e.description();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(kOpenBusyTimeoutMs));
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_EQ(first->execute("INSERT INTO shipzips (zip) VALUES (?1)", {Value("300")}), 1);
    first.reset();
    auto after = fx.openDb();  // the file is free again once the first copy closed it
    EXPECT_EQ(after->query("SELECT COUNT(*) FROM shipzips").field(0).integer(), 1);
}

// How many descriptors of this process stand open on the file at `path`.
int DescriptorsOn(const std::string& path) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(e.path(), ec) == path) ++n;
    }
    return n;
}

// A copy of the program that opened the file while an update of the installation held it, and
// would get its lock only once the update had put another file in its place and let go, is
// refused: what it wrote would go to a file that is no longer the installation's.
TEST(TableAccessOpen, ACopyThatWaitedWhileTheFileWasReplacedIsRefused) {
    testing::FixtureInstall fx;
    const std::string path = fx.file("data/q2002.mdb");
    std::filesystem::copy_file(path, fx.file("next.mdb"));
    auto update = fx.openDb();
    std::atomic<int> number{-1};
    std::thread program([&] {
        try {
            auto db = Database::open(path);
            db->execute("INSERT INTO shipzips (zip) VALUES ('300')");
            number = 0;
        } catch (const DataError& e) {
            number = e.number();
        }
    });
    // Once the program has the file open, the update swaps the new file in and lets go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (DescriptorsOn(path) < 2 && number < 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    std::filesystem::rename(path, fx.file("data/q2002.old"));
    std::filesystem::rename(fx.file("next.mdb"), path);
    update.reset();
    program.join();
    EXPECT_EQ(number, kErrInUse);
    auto now = Database::open(path);  // the new file is the installation's, and free
    EXPECT_EQ(now->query("SELECT COUNT(*) FROM shipzips").field(0).integer(), 0);
}

// One user action's writes: all of them or none, with the recordsets usable either way.
TEST_F(TableAccess, ATransactionKeepsAllItsWritesOrNone) {
    auto ship = db->openTable("shipzips");
    ship->setIndex("byzip");
    auto addZip = [&](const char* z) {
        ship->addNew();
        ship->setField("zip", Value(z));
        ship->update();
    };
    addZip("300");
    try {
        Transaction t(*db);
        addZip("T2P");
        db->execute("DELETE FROM us_cities WHERE zip = ?1", {Value("30301")});
        addZip("300");  // duplicate key: the action fails half-way
        FAIL() << "the duplicate key was accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.number(), kErrDuplicateKey);
    }
    ship->cancelUpdate();
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(walk(*ship, "zip"), (std::vector<std::string>{"300"}));
    cities->setIndex("byzip");
    cities->seek(Value("30301"));
    EXPECT_FALSE(cities->noMatch()) << "the deleted row stayed deleted";

    {
        Transaction t(*db);
        addZip("T2P");
        t.commit();
    }
    EXPECT_EQ(walk(*ship, "zip"), (std::vector<std::string>{"300", "T2P"}));
    cities.reset();
    ship.reset();
    db.reset();
    auto reopened = fx.openDb();
    EXPECT_EQ(reopened->query("SELECT COUNT(*) FROM shipzips").field(0).integer(), 2);
}

TEST_F(TableAccess, AnInnerScopeUndoesOnlyItsOwnWrites) {
    Transaction outer(*db);
    db->execute("DELETE FROM us_cities WHERE zip = ?1", {Value("30301")});
    {
        Transaction inner(*db);
        db->execute("DELETE FROM us_cities WHERE zip = ?1", {Value("10001")});
        EXPECT_EQ(db->transactionDepth(), 2);
    }  // left without commit
    {
        Transaction inner(*db);
        db->execute("DELETE FROM us_cities WHERE zip = ?1", {Value("31901")});
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(walk(*cities, "zip"),
              (std::vector<std::string>{"10001", "43085", "10002", "43004"}));
}

// The recordsets keep where their seeks and moves landed until the database is written. A long
// random run of seeks, walks and every kind of write, on rows with equal keys, Null keys and
// keys differing in case, checks each landing against the table as it stands.
TEST_F(TableAccess, KeptLandingsAgreeWithTheTableAfterEveryKindOfWrite) {
    auto rs = db->openTable("discounts");
    auto writer = db->openTable("discounts");
    rs->setIndex("byzipandregion");
    writer->setIndex("byzipandregion");
    std::mt19937 random(20261217);
    const auto pick = [&](auto const& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    };
    const std::vector<Value> zips = {Value("ALL"), Value("all"), Value("300"), Value("T2P"),
                                     Value()};
    const std::vector<Value> regions = {Value(1), Value(2), Value(2.0), Value("1"), Value()};
    int tag = 0;
    const auto add = [&](Recordset& r) {
        r.addNew();
        r.setField("zip", pick(zips));
        r.setField("region", pick(regions));
        r.setField("Floor", Value("t" + std::to_string(++tag)));
        r.update();
    };
    for (int i = 0; i < 12; ++i) add(*writer);

    // The table in index order (ties by insertion), as tags.
    const auto ordered = [&] {
        std::vector<std::string> out;
        for (auto r = db->query("SELECT Floor FROM discounts ORDER BY zip, region, rowid");
             !r.eof(); r.moveNext())
            out.push_back(r.field(0).text());
        return out;
    };
    // Where the recordset stands: a row's tag, or "" past the end or after a failed seek.
    std::string expected = ordered().front();
    bool afterSeek = false;  // the recordset's last landing was a seek's
    const auto standing = [&] {
        return (afterSeek ? rs->noMatch() : rs->eof()) ? "" : rs->field("Floor").text();
    };

    int seeks = 0, moves = 0;
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int op = std::uniform_int_distribution<int>(0, 99)(random);
        if (op < 35) {  // a seek on one or both keys
            const bool both = op % 2 == 0;
            const Value zip = pick(zips), region = pick(regions);
            if (both) rs->seek({zip, region});
            else rs->seek(zip);
            auto r = both ? db->query("SELECT Floor FROM discounts WHERE zip = ?1 AND region = ?2 "
                                      "ORDER BY zip, region, rowid LIMIT 1", {zip, region})
                          : db->query("SELECT Floor FROM discounts WHERE zip = ?1 "
                                      "ORDER BY zip, region, rowid LIMIT 1", {zip});
            expected = r.eof() ? "" : r.field(0).text();
            ASSERT_EQ(rs->noMatch(), expected.empty());
            afterSeek = true;
            ++seeks;
        } else if (op < 65) {  // a move to the first row or on to the next
            const std::vector<std::string> rows = ordered();
            if (op < 40 || expected.empty()) {
                rs->moveFirst();
                expected = rows.empty() ? "" : rows.front();
            } else if (op < 45) {
                rs->moveLast();
                expected = rows.empty() ? "" : rows.back();
            } else {
                const auto at = std::find(rows.begin(), rows.end(), expected);
                ASSERT_NE(at, rows.end());
                rs->moveNext();
                expected = at + 1 == rows.end() ? "" : *(at + 1);
            }
            afterSeek = false;
            ++moves;
        } else if (op < 75) {
            add(pick(std::vector<Recordset*>{rs.get(), writer.get()}) == rs.get() ? *rs : *writer);
        } else if (op < 83 && !expected.empty()) {  // the current row's keys changed
            rs->edit();
            rs->setField(pick(std::vector<std::string>{"zip", "region"}),
                         pick(std::vector<Value>{pick(zips), pick(regions)}));
            rs->update();
        } else if (op < 88) {  // another row changed by a statement, or removed by the other
            const std::string victim = "t" + std::to_string(
                std::uniform_int_distribution<int>(1, tag)(random));
            // (Not the current row: the recordset walks on from the keys it read.)
            if (victim == expected) continue;
            if (op < 86) {
                db->execute("UPDATE discounts SET region = ?1 WHERE Floor = ?2",
                            {pick(regions), Value(victim)});
            } else {
                writer->moveFirst();
                while (!writer->eof() && writer->field("Floor").text() != victim) writer->moveNext();
                if (!writer->eof()) writer->remove();
            }
        } else if (op < 94) {  // writes undone with their transaction are not seen again
            {
                Transaction t(*db);
                db->execute("UPDATE discounts SET zip = 'gone', region = NULL");
                rs->seek(Value("gone"));
                ASSERT_FALSE(rs->noMatch());
            }
            rs->seek(Value("gone"));
            afterSeek = true;
            expected = "";
        } else if (op < 97) {  // a write made inside a transaction that is kept
            Transaction t(*db);
            add(*writer);
            t.commit();
        } else {
            continue;
        }
        ASSERT_EQ(standing(), expected);
    }
    EXPECT_GT(seeks, 1000);
    EXPECT_GT(moves, 800);
}

// A table's landings outlive writes to other tables, and no more: after each way its rows can
// change (a statement, a recordset, a table emptied at once, a trigger on another table, a
// statement that fails part way, a transaction or savepoint undone) a seek lands on the table as
// it stands, and the table's change count has moved. Statements that change no row of it leave
// the count where it was.
TEST_F(TableAccess, LandingsOfATableStayUntilItsOwnRowsMayHaveChanged) {
    auto accessorials = db->openTable("accessorials");
    accessorials->setIndex("byname");
    db->execute("INSERT INTO accessorials (Name, apply) VALUES ('Lift', 0), ('Dock', 0)");
    db->execute("CREATE TRIGGER tidy AFTER UPDATE ON accessorials WHEN NEW.Name = 'Dock' BEGIN "
                "UPDATE us_cities SET City = City || '!' WHERE zip = '30301'; END");
    cities->setIndex("byzip");
    struct Case {
        const char* what;
        std::function<void()> write;
        bool citiesMayChange;
    } cases[] = {
        {"another table written",
         [&] { db->execute("UPDATE accessorials SET apply = 1 WHERE Name = 'Lift'"); }, false},
        {"another table written through its recordset",
         [&] {
             accessorials->seek(Value("Lift"));
             accessorials->edit();
             accessorials->setField("apply", Value(0));
             accessorials->update();
         },
         false},
        {"a transaction that writes nothing",
         [&] {
             Transaction t(*db);
             db->execute("UPDATE us_cities SET City = 'x' WHERE zip = 'none'");
             t.commit();
         },
         false},
        {"a row changed by a statement",
         [&] { db->execute("UPDATE us_cities SET zip = '30302' WHERE zip = '30301'"); }, true},
        {"a row added through another recordset",
         [&] {
             auto other = db->openTable("us_cities");
             other->addNew();
             other->setField("zip", Value("30301"));
             other->setField("City", Value("Decatur"));
             other->update();
         },
         true},
        {"a trigger of another table",
         [&] { db->execute("UPDATE accessorials SET apply = 1 WHERE Name = 'Dock'"); }, true},
        {"a prepared statement",
         [&] {
             PreparedStatement rename(*db, "UPDATE us_cities SET City = ?1 WHERE zip = '30301'");
             rename.bind(1, std::string("Athens"));
             rename.run();
         },
         true},
        // The second row breaks the unique index: the first row's change is undone with it.
        {"a statement failing part way",
         [&] { db->execute("UPDATE accessorials SET Name = 'Same'"); }, true},
        {"a transaction undone",
         [&] {
             Transaction t(*db);
             db->execute("UPDATE us_cities SET City = 'Savannah' WHERE zip = '30301'");
             cities->seek(Value("30301"));
             ASSERT_EQ(cities->field("City").text(), "Savannah");
         },
         true},
        {"a savepoint undone",
         [&] {
             Transaction outer(*db);
             {
                 Transaction inner(*db);
                 db->execute("DELETE FROM us_cities WHERE zip = '30301'");
                 cities->seek(Value("30301"));
                 ASSERT_TRUE(cities->noMatch());
             }
             outer.commit();
         },
         true},
        {"the table emptied at once", [&] { db->execute("DELETE FROM us_cities"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cities->seek(Value("30301"));  // kept
        accessorials->seek(Value("Lift"));
        const std::uint64_t before = db->changeCount("US_CITIES");
        try {
            c.write();
        } catch (const DataError&) {
            // The failing statement's own error; what matters is what the table holds after it.
        }
        EXPECT_EQ(db->changeCount("us_cities") != before, c.citiesMayChange);
        const auto row = db->query("SELECT City FROM us_cities WHERE zip = '30301' "
                                   "ORDER BY zip, rowid LIMIT 1");
        cities->seek(Value("30301"));
        ASSERT_EQ(cities->noMatch(), row.eof());
        if (!row.eof()) {
            EXPECT_EQ(cities->field("City").text(), row.field(0).text());
        }
        const auto lift = db->query("SELECT apply FROM accessorials WHERE Name = 'Lift'");
        accessorials->seek(Value("Lift"));
        ASSERT_FALSE(accessorials->noMatch());
        EXPECT_EQ(accessorials->field("apply").text(), lift.field(0).text());
    }
}

// An edit through a recordset that leaves the index fields as they were keeps the landings of the
// table's recordsets, which then hold the row's new values; every other kind of edit lands anew.
// Each recordset, after each write, agrees with the table on every row it seeks or walks to.
TEST_F(TableAccess, LandingsKeptThroughAnEditHoldTheRowsNewValues) {
    auto editor = db->openTable("accessorials");
    auto reader = db->openTable("accessorials");
    editor->setIndex("byname");
    reader->setIndex("byname");
    db->execute("INSERT INTO accessorials (Name, apply, Minimum) VALUES ('Dock', 0, 5), "
                "('Lift', 0, 10), ('Sort', 0, 15)");
    // Editing Sort's minimum also changes Dock's, as a second row of the same table.
    db->execute("CREATE TRIGGER follow AFTER UPDATE OF Minimum ON accessorials WHEN NEW.Name = "
                "'Sort' BEGIN UPDATE accessorials SET Minimum = NEW.Minimum WHERE Name = 'Dock'; "
                "END");
    const auto edit = [&](const char* name, const char* field, const Value& v) {
        editor->seek(Value(name));
        ASSERT_FALSE(editor->noMatch()) << name;
        editor->edit();
        editor->setField(field, v);
        editor->update();
    };
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"a field no index holds", [&] { edit("Lift", "apply", Value(1)); }},
        {"the same field again", [&] { edit("Lift", "apply", Value(0)); }},
        {"a field no index holds, with a trigger writing another row",
         [&] { edit("Sort", "Minimum", Value(40)); }},
        {"an index field", [&] { edit("Lift", "Name", Value("Hoist")); }},
        {"an index field back", [&] { edit("Hoist", "Name", Value("Lift")); }},
        {"a field no index holds, undone with its transaction",
         [&] {
             Transaction t(*db);
             edit("Dock", "Minimum", Value(99));
             reader->seek(Value("Dock"));
             ASSERT_EQ(reader->field("Minimum").number(), 99);
         }},
        {"a field no index holds, kept with its transaction",
         [&] {
             Transaction t(*db);
             edit("Dock", "Minimum", Value(7));
             edit("Lift", "apply", Value(1));
             t.commit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row landed on by both recordsets, by a seek and by a walk, before the write.
        for (const char* name : {"Dock", "Lift", "Hoist", "Sort"}) {
            reader->seek(Value(name));
            editor->seek(Value(name));
        }
        walk(*reader, "Name");
        const std::uint64_t before = db->changeCount("accessorials");
        c.write();
        EXPECT_NE(db->changeCount("accessorials"), before) << "what was read of it is kept";
        const auto table = [&] {
            std::vector<std::string> rows;
            for (auto q = db->query("SELECT Name, apply, Minimum FROM accessorials ORDER BY Name");
                 !q.eof(); q.moveNext())
                rows.push_back(q.field(0).text() + " " + q.field(1).text() + " " +
                               q.field(2).text());
            return rows;
        }();
        for (Recordset* rs : {reader.get(), editor.get()}) {
            std::vector<std::string> sought, walked;
            for (const char* name : {"Dock", "Hoist", "Lift", "Sort"}) {
                rs->seek(Value(name));
                if (!rs->noMatch())
                    sought.push_back(rs->field("Name").text() + " " + rs->field("apply").text() +
                                     " " + rs->field("Minimum").text());
            }
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                walked.push_back(rs->field("Name").text() + " " + rs->field("apply").text() + " " +
                                 rs->field("Minimum").text());
            EXPECT_EQ(sought, table);
            EXPECT_EQ(walked, table);
        }
    }
}

// A recordset keeps a bounded number of landings; seeks beyond it still land right, and a walk
// longer than the part of it that is kept reads every row in order, twice alike.
TEST_F(TableAccess, ManySeeksAndLongWalksLandRight) {
    Transaction t(*db);
    for (int i = 0; i < 5000; ++i)
        db->execute("INSERT INTO Fullzip (zip, SIC) VALUES (?1, ?2)",
                    {Value(std::to_string(100000 + i)), Value("S" + std::to_string(i))});
    t.commit();
    auto zips = db->openTable("Fullzip");
    zips->setIndex("byzip");
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 5000; i += 1 + round) {
            zips->seek(Value(std::to_string(100000 + i)));
            ASSERT_FALSE(zips->noMatch()) << i;
            ASSERT_EQ(zips->field("SIC").text(), "S" + std::to_string(i));
        }
    for (int round = 0; round < 2; ++round) {
        int n = 0;
        for (zips->moveFirst(); !zips->eof(); zips->moveNext(), ++n)
            ASSERT_EQ(zips->field("SIC").text(), "S" + std::to_string(n));
        EXPECT_EQ(n, 5000);
    }
}

// Another SQLite user reading the file keeps this one out at open only while it reads; one that
// lets go within the wait does not refuse the open.
TEST(TableAccessOpen, AReaderThatLetsGoWithinTheWaitDoesNotRefuseTheOpen) {
    testing::FixtureInstall fx;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(fx.file("data/q2002.mdb").c_str(), &other, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT COUNT(*) FROM shipzips;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    // The reader lets go once the open is waiting for it: the open then holds the pending lock,
    // which keeps a new reader out, so a probe that is refused a read says the open waits.
    std::atomic<bool> sawTheOpenWait{false}, openReturned{false};
    std::thread letGo([&] {
        sqlite3* probe = nullptr;
        sqlite3_open_v2(fx.file("data/q2002.mdb").c_str(), &probe, SQLITE_OPEN_READONLY, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!sawTheOpenWait && !openReturned && std::chrono::steady_clock::now() < deadline) {
            const int rc = sqlite3_exec(probe, "BEGIN; SELECT COUNT(*) FROM shipzips;", nullptr,
                                        nullptr, nullptr);
            sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
            if (rc == SQLITE_BUSY)
                sawTheOpenWait = true;
            else
                std::this_thread::yield();
        }
        sqlite3_close_v2(probe);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    std::unique_ptr<Database> db;
    EXPECT_NO_THROW(db = fx.openDb());
    openReturned = true;
    letGo.join();
    sqlite3_close_v2(other);
    EXPECT_TRUE(sawTheOpenWait) << "the open never waited for the reader";
    ASSERT_TRUE(db);
    Transaction t(*db);
    EXPECT_EQ(db->execute("INSERT INTO shipzips (zip) VALUES (?1)", {Value("300")}), 1);
    t.commit();
}

}  // namespace
}  // namespace quotiva
