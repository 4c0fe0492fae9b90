// The bill store on a small fixture: identifiers, role masks, lookups, usage lists and saves.
#include <cstdio>
#include <functional>

#include "store_fixture.h"
#include "tariffdata/data_error.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/table_value.h"

namespace quotiva::testing {
namespace {

using Store = StoreTest;

// The next identifier is worked out from the rows on file, not from a counter. With bills 1, 2 and
// 3, deleting 2 leaves 3 as the highest and the next is 4; deleting 3 leaves 2, so 3 is given out
// again.
TEST_F(Store, IdentifiersAreTheLastPlusOneAndSurviveDeletesInTheMiddle) {
    // A lookup answers 0 for "not on file", which is free for that use because the first
    // identifier given out is 1.
    EXPECT_EQ(store.FindBillId("A1"), 0);
    EXPECT_EQ(store.NextBillId(), 1);
    EXPECT_EQ(store.NextPartyId(), 1);
    EXPECT_EQ(store.NextCommodityId(), 1);
    commodity("Widgets");
    struct Case {
        const char* name;
        BillId deleted;
        BillId next;
    };
    for (const Case c : {Case{"middle bill deleted", 2, 4}, Case{"last bill deleted", 3, 3}}) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so that each case numbers its bills from 1 again; otherwise the
        // expected identifiers would hold for the first case only.
        db->execute("DELETE FROM Bills");
        db->execute("DELETE FROM BLdetail");
        for (const char* n : {"1", "2", "3"}) saveNew(bill(n, {"Widgets"}));
        // DeleteBill returns the number of the bill it removed. Here bill n has identifier n, so
        // the identifier as text is also the expected number.
        EXPECT_EQ(store.DeleteBill(c.deleted), std::to_string(c.deleted));
        EXPECT_EQ(store.NextBillId(), c.next);
        EXPECT_EQ(saveNew(bill("new", {"Widgets"})), c.next);
    }
}

TEST_F(Store, IdentifiersGoPastThe16BitLimit) {
    commodity("Widgets");
    party("Shipper Co", kRoleShipper);
    party("Consignee Co", kRoleConsignee);
    // The row is put in directly because a save picks its own identifier. 32767 is the largest
    // signed 16-bit value, so the next one, 32768, is the first that needs a wider type all the
    // way through save, lookup and load.
    db->execute("INSERT INTO Bills (\"BL ID\", \"BL number\") VALUES (32767, 'old')");
    db->execute(
        "INSERT INTO Commodity (\"commodity ID\", Description, Class) VALUES (32767, 'Old', "
        "'100')");
    EXPECT_EQ(saveNew(bill("next", {"Widgets"})), 32768);
    EXPECT_EQ(store.FindBillId("next"), 32768);
    EXPECT_EQ(commodity("Newer"), 32768);
    StoredBill b;
    ASSERT_TRUE(store.LoadBill(32768, b));
    ASSERT_EQ(b.lines.size(), 1u);
    // Widgets has a small identifier while the bill's is past the limit, so a mix-up of the two in
    // the line row would show.
    EXPECT_EQ(b.lines[0].commodityId, store.FindCommodityId("Widgets"));
    // The largest 32-bit identifier has no successor: refused, not wrapped round.
    db->execute("INSERT INTO Bills (\"BL ID\", \"BL number\") VALUES (2147483647, 'top')");
    EXPECT_EQ(ErrorNumber([&] { store.NextBillId(); }), 6);
}

// Shipper is 1, consignee 2 and bill-to 4, added together. Only 1 to 7 count as masks: 9 is 8 + 1
// and -1 has every bit set, yet neither holds a role, so a bare bit test would not be enough.
TEST_F(Store, RoleMasks) {
    struct Case {
        std::int64_t role;
        bool shipper, consignee, billTo;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false},  {2, false, true, false},
        {3, true, true, false},   {4, false, false, true},  {5, true, false, true},
        {6, false, true, true},   {7, true, true, true},    {8, false, false, false},
        {9, false, false, false}, {-1, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsShipperRole(c.role), c.shipper) << c.role;
        EXPECT_EQ(IsConsigneeRole(c.role), c.consignee) << c.role;
        EXPECT_EQ(IsBillToRole(c.role), c.billTo) << c.role;
    }
    PartyEntry e;
    e.consignee = e.billTo = true;
    // Consignee 2 plus bill-to 4 gives 6.
    EXPECT_EQ(e.roleMask(), 6);

    // The editor's party lists: a party with several roles is in several lists; role 8 in none.
    int n = 0;
    // P1 gets role 6, P2 role 1, P3 role 8, P4 role 7 and P5 role 0. The roles are written by SQL
    // because an entry has just three flags, which cannot add up to 8.
    for (std::int64_t role : {6, 1, 8, 7, 0}) {
        party("P" + std::to_string(++n), 0);
        db->execute("UPDATE \"BL parties\" SET role = ?1 WHERE Name = ?2",
                    {Value(role), Value("P" + std::to_string(n))});
    }
    using Names = std::vector<std::string>;
    EXPECT_EQ(store.PartyNamesInRole(kRoleShipper), (Names{"P2", "P4"}));
    EXPECT_EQ(store.PartyNamesInRole(kRoleConsignee), (Names{"P1", "P4"}));
    EXPECT_EQ(store.PartyNamesInRole(kRoleBillTo), (Names{"P1", "P4"}));
    // The argument is a single role, not a mask: 3 finds nobody, even though P4 is both shipper
    // and consignee.
    EXPECT_EQ(store.PartyNamesInRole(3), Names{});
}

// Blanks around the text do not matter but case does: " Steel pipe  " finds 1, "STEEL PIPE" finds
// 2 and "steel pipe" finds nothing. A part of a description is no match, and neither is empty
// text.
TEST_F(Store, LookupsCompareTrimmedTextWithLetterCaseCounting) {
    commodity("Steel pipe");  // 1
    commodity("STEEL PIPE");  // 2
    commodity("  Bolts ");    // 3
    commodity("Bolts");       // 4: never found; the first in identifier order wins
    party("Acme", kRoleShipper);
    struct Case {
        const char* sought;
        CommodityId expected;
    };
    const Case cases[] = {
        {"Steel pipe", 1}, {"STEEL PIPE", 2}, {"steel pipe", 0}, {" Steel pipe  ", 1},
        {"Bolts", 3},      {"  Bolts", 3},    {"Bolt", 0},       {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(store.FindCommodityId(c.sought), c.expected) << c.sought;
    // Parties and bills are looked up by the same rule as commodities.
    EXPECT_EQ(store.FindPartyId(" Acme "), 1);
    EXPECT_EQ(store.FindPartyId("ACME"), 0);
    saveNew(bill("ab-1", {"Bolts"}));
    EXPECT_EQ(store.FindBillId("ab-1 "), 1);
    EXPECT_EQ(store.FindBillId("AB-1"), 0);
}

// Each entry in a usage list is a blank followed by the bill number, and "OK" stands for an empty
// list. Callers can therefore tell "in use" from "free" by comparing with that one word.
TEST_F(Store, UsageListsNameEachBillInIdentifierOrder) {
    commodity("Widgets");
    commodity("Gadgets");
    const PartyId p5 = party("Both", kRoleShipper | kRoleBillTo | kRoleConsignee);
    // Widgets is on two lines of this bill and Both is its shipper as well as its bill-to party,
    // to show how repeats are counted.
    BillEntry a = bill("A1", {"Widgets", "Gadgets", "Widgets"});
    a.shipper = "Both";
    a.billTo = "Both";
    saveNew(a);
    BillEntry b = bill("B2", {"Gadgets"});
    b.consignee = "Both";
    saveNew(b);
    saveNew(bill("C3", {"Gadgets"}));

    // A party is listed once per bill, however many roles it has there: A1 appears once although
    // Both fills two of its places.
    EXPECT_EQ(store.BillsUsingParty(p5), " A1 B2");
    EXPECT_EQ(store.BillsUsingParty(store.FindPartyId("Shipper Co")), " B2 C3");
    EXPECT_EQ(store.BillsUsingParty(99), "OK");
    // A commodity is listed once per line, so the two Widgets lines of A1 give its number twice.
    EXPECT_EQ(store.BillsUsingCommodity(store.FindCommodityId("Widgets")), " A1 A1");
    EXPECT_EQ(store.BillsUsingCommodity(store.FindCommodityId("Gadgets")), " A1 B2 C3");
    EXPECT_EQ(store.BillsUsingCommodity(99), "OK");
}

// A list of up to 40 characters is returned whole; a longer one becomes its first 36 characters
// and three dots, 39 in all. With 4 bills the list has 44 characters, so three full entries (33)
// and " 00" are kept before the dots.
TEST_F(Store, UsageListsAreCutTo36CharactersBeyond40) {
    commodity("Widgets");
    struct Case {
        int bills;
        std::string expected;
    };
    // Ten-character numbers: 3 bills make 33 characters, 4 make 44, 40 make well past 230.
    const Case cases[] = {{3, " 0000000001 0000000002 0000000003"},
                          {4, " 0000000001 0000000002 0000000003 00..."},
                          {40, " 0000000001 0000000002 0000000003 00..."}};
    for (const Case& c : cases) {
        db->execute("DELETE FROM Bills");
        db->execute("DELETE FROM BLdetail");
        for (int i = 1; i <= c.bills; ++i) {
            // Ten digits and the terminating zero.
            char n[11];
            std::snprintf(n, sizeof n, "%010d", i);
            saveNew(bill(n, {"Widgets"}));
        }
        const std::string got = store.BillsUsingCommodity(1);
        EXPECT_EQ(got, c.expected) << c.bills;
        // Each bill here has one line and one use of the shipper, so the party list and the
        // commodity list must come out the same, cut included.
        EXPECT_EQ(store.BillsUsingParty(store.FindPartyId("Shipper Co")), c.expected) << c.bills;
    }
}

TEST_F(Store, NewBillStoresItsFilledLinesInOrderAndNoEmptyNote) {
    commodity("Widgets");
    commodity("Gadgets");
    commodity("Gizmos");
    BillEntry e = bill("N1", {});
    e.lines[0] = {"Widgets", "1", "10"};
    e.lines[1] = {"Gadgets", "2", "20.5"};
    e.lines[3] = {"Gizmos", "4", "40"};
    // A note of nothing but blanks counts as no note, so no row may appear in BL Notes.
    e.instructions = "   ";
    const BillId id = saveNew(e);
    StoredBill b;
    ASSERT_TRUE(store.LoadBill(id, b));
    // The gap is closed on saving: three lines are stored, and the one entered at index 3 comes
    // back at index 2.
    ASSERT_EQ(b.lines.size(), 3u);
    EXPECT_EQ(b.lines[0].commodityId, 1);
    EXPECT_EQ(b.lines[1].commodityId, 2);
    EXPECT_EQ(b.lines[1].weight, "20.5");
    EXPECT_EQ(b.lines[2].commodityId, 3);
    EXPECT_EQ(b.lines[2].quantity, "4");
    // An entry without a bill-to party is stored with identifier 0, not refused as an unknown name
    // would be.
    EXPECT_EQ(b.billToId, 0);
    EXPECT_EQ(count("SELECT count(*) FROM \"BL Notes\""), 0);
}

// An existing bill edited down: exactly what the editor shows is stored.
TEST_F(Store, EditedBillHoldsExactlyWhatTheEditorShows) {
    commodity("Widgets");
    commodity("Gadgets");
    commodity("Gizmos");
    party("Payer", kRoleBillTo);
    BillEntry e = bill("E1", {"Widgets", "Gadgets", "Gizmos"});
    e.billTo = "Payer";
    e.instructions = "Call before delivery";
    const BillId id = saveNew(e);
    // A second bill sharing a commodity shows whether rewriting the lines of the first reaches
    // beyond its own identifier.
    const BillId other = saveNew(bill("E2", {"Gadgets"}));

    // Lines 1 and 3 kept (line 2 cleared to its placeholder), the note blanked, bill-to back to
    // its placeholder.
    e.lines[1] = {"...add a commodity", "", ""};
    // This line stays at index 2 in the entry but is stored as the second line, since the one
    // before it was cleared.
    e.lines[2].weight = "333";
    e.instructions = "";
    // The placeholder is read as "nothing chosen" and gives identifier 0. Looked up as a name it
    // would not be found, and the save would fail.
    e.billTo = "...choose a bill-to party";
    // An edit returns the identifier it was given; the row count of 2 further down shows that no
    // new bill was added.
    EXPECT_EQ(store.SaveBill(true, id, e), id);

    StoredBill b;
    ASSERT_TRUE(store.LoadBill(id, b));
    ASSERT_EQ(b.lines.size(), 2u);
    EXPECT_EQ(b.lines[0].commodityId, store.FindCommodityId("Widgets"));
    EXPECT_EQ(b.lines[1].commodityId, store.FindCommodityId("Gizmos"));
    EXPECT_EQ(b.lines[1].weight, "333");
    EXPECT_EQ(b.billToId, 0);
    EXPECT_EQ(b.instructions, "");
    EXPECT_EQ(count("SELECT count(*) FROM \"BL Notes\""), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Bills"), 2);
    // The other bill is untouched.
    StoredBill o;
    ASSERT_TRUE(store.LoadBill(other, o));
    EXPECT_EQ(o.lines.size(), 1u);

    // A note added again on a later edit: one note row.
    e.instructions = "Dock 4";
    // The first save has to add a note row and the second meets one already there, so a save that
    // simply inserted would leave two.
    store.SaveBill(true, id, e);
    store.SaveBill(true, id, e);
    ASSERT_TRUE(store.LoadBill(id, b));
    EXPECT_EQ(b.instructions, "Dock 4");
    EXPECT_EQ(count("SELECT count(*) FROM \"BL Notes\""), 1);
}

// The entry carries names, and the save turns them into identifiers. A name without a row fails
// the whole save with kErrNoCurrentRecord, and neither the bill nor its lines may stay behind.
TEST_F(Store, SaveRefusesPartiesAndCommoditiesNoLongerOnFile) {
    commodity("Widgets");
    BillEntry e = bill("G1", {"Widgets"});
    struct Case {
        const char* name;
        std::function<void(BillEntry&)> change;
    };
    const Case cases[] = {{"shipper", [](BillEntry& b) { b.shipper = "Gone Inc"; }},
                          {"consignee", [](BillEntry& b) { b.consignee = "Gone Inc"; }},
                          {"bill-to", [](BillEntry& b) { b.billTo = "Gone Inc"; }},
                          {"line 1", [](BillEntry& b) { b.lines[0].item = "Gone goods"; }}};
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of the good entry, so the changed field is the sole
        // reason for the refusal.
        BillEntry changed = e;
        c.change(changed);
        EXPECT_EQ(ErrorNumber([&] { saveNew(changed); }), kErrNoCurrentRecord) << c.name;
        EXPECT_EQ(count("SELECT count(*) FROM Bills"), 0) << c.name;
        EXPECT_EQ(count("SELECT count(*) FROM BLdetail"), 0) << c.name;
    }
    // Editing a bill that was deleted meanwhile stores nothing either.
    EXPECT_EQ(ErrorNumber([&] { store.SaveBill(true, 7, e); }), kErrNoCurrentRecord);
    // The edit of bill 7 has to fail without leaving lines that belong to no bill.
    EXPECT_EQ(count("SELECT count(*) FROM BLdetail"), 0);
}

// A line's quantity and weight are stored only as plain numbers above 0 and below their limits,
// whoever calls the save: anything else fails the save with its number, naming the line and
// what is wrong with it, and nothing of the bill is stored. The quantity is refused by the bill
// window's own check; a weight the record check lets through (a number read from the front of
// "250 lb") by the store's.
TEST_F(Store, LineNumbersOutsideTheirRangeStoreNothing) {
    commodity("Widgets");
    const std::string belowLimit = "must be below 100,000 pieces.  Please correct the problem.";
    // The error number tells which check stopped the save. A weight of 0 is caught by the window's
    // check and gives kErrBillRefused, while 100000 gets past that one and gives
    // kErrBillLineNumber; a quantity of 100000 is already refused by the first.
    const struct {
        const char* name;
        const char* quantity;
        const char* weight;
        int number;         // 0 : stored
        std::string named;  // in the description
    } cases[] = {
        {"plain", "3", "250", 0, ""},
        {"empty", "", "", kErrBillRefused, "Any commodity must a quantity (number). (line 1)"},
        {"quantity of 400 digits", nullptr, "250", kErrBillRefused, belowLimit + " (line 1)"},
        {"quantity 100000", "100000", "250", kErrBillRefused, belowLimit + " (line 1)"},
        {"weight 100000", "3", "100000", kErrBillLineNumber, "weight of line 1"},
        {"weight 0", "3", "0", kErrBillRefused, "Any commodity must a weight (number). (line 1)"},
        {"quantity inf", "inf", "250", kErrBillRefused, "a quantity (number). (line 1)"},
        {"quantity -2", "-2", "250", kErrBillRefused, "a quantity (number). (line 1)"},
        {"weight with a unit", "3", "250 lb", kErrBillLineNumber, "weight of line 1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own bill number. The first case is stored, so a repeated number would
        // be refused as a duplicate before the line's figures were put to the test.
        BillEntry e = bill("L-" + std::to_string(++n), {"Widgets"});
        // A null quantity in the table stands for a text of 400 nines.
        e.lines[0].quantity = c.quantity ? c.quantity : std::string(400, '9');
        e.lines[0].weight = c.weight;
        if (c.number == 0) {
            StoredBill b;
            ASSERT_TRUE(store.LoadBill(saveNew(e), b));
            EXPECT_EQ(b.lines.at(0).quantity, TrimBlanks(c.quantity));
            continue;
        }
        try {
            saveNew(e);
            ADD_FAILURE() << "stored";
        } catch (const DataError& err) {
            EXPECT_EQ(err.number(), c.number);
            // The description is searched for the telling part only, so the table need not repeat
            // the full message.
            EXPECT_NE(err.description().find(c.named), std::string::npos) << err.description();
        }
        // An error alone does not prove that nothing was written, so the number is looked up as
        // well.
        EXPECT_EQ(store.FindBillId(e.number), 0);
    }
}

// What the bill window refuses the store refuses too, whoever calls it: the window's own check,
// told with kErrBillRefused and the check's text, and nothing of the bill written.
TEST_F(Store, BillsTheWindowRefusesAreNotStored) {
    commodity("Widgets");
    // This bill has a note so that all three tables hold rows before the refused saves start.
    BillEntry s1 = bill("S-1", {"Widgets"});
    s1.instructions = "Dock 4";
    const BillId first = saveNew(s1);
    const BillId second = saveNew(bill("T-2", {"Widgets"}));
    // Everything compared is folded into one text: the row counts of the three tables and the
    // number, date and PRO number of each bill. An added row changes a count, and an edit that got
    // through changes the list.
    const std::string tables =
        "SELECT (SELECT count(*) FROM Bills) || '/' || (SELECT count(*) FROM BLdetail) || '/' || "
        "(SELECT count(*) FROM \"BL Notes\") || '/' || (SELECT group_concat(\"BL number\" || "
        "Date || \"PRO Number\", ',') FROM Bills)";
    const std::string before = db->query(tables).field(0).text();
    struct Case {
        const char* name;
        std::function<void(BillEntry&)> change;
        BillId edited;  // 0 : a new bill
        const char* why;
    };
    // Sixteen characters are already too many, so 15 is the longest number accepted. The NUL case
    // gives its length because the text would otherwise end at the NUL, and its literal is split
    // so that "\0" and "1" are not read as one octal escape. U+0085 is two bytes in UTF-8, so
    // looking for bytes below 32 would miss it.
    const Case cases[] = {
        {"40-character number", [](BillEntry& b) { b.number = std::string(40, '7'); }, 0,
         "less than 16 characters"},
        {"16 characters on an edit", [](BillEntry& b) { b.number = "1234567890123456"; }, second,
         "less than 16 characters"},
        {"empty number", [](BillEntry& b) { b.number = ""; }, 0, "must have a number"},
        {"blank number", [](BillEntry& b) { b.number = "   "; }, 0, "must have a number"},
        {"duplicate number", [](BillEntry& b) { b.number = "S-1"; }, 0, "already on file"},
        {"duplicate, blanks differ", [](BillEntry& b) { b.number = " S-1  "; }, 0,
         "already on file"},
        {"an edit taking another bill's number", [](BillEntry& b) { b.number = "S-1"; }, second,
         "already on file"},
        {"number with a NUL", [](BillEntry& b) { b.number = std::string("N-\0" "1", 4); }, 0,
         "control character"},
        {"number with a line feed", [](BillEntry& b) { b.number = "N-1\n"; }, 0,
         "control character"},
        {"number with a tab", [](BillEntry& b) { b.number = "N\t1"; }, 0, "control character"},
        {"number with U+0085", [](BillEntry& b) { b.number = "N-1\xC2\x85"; }, 0,
         "control character"},
        {"an edit giving its number a line end", [](BillEntry& b) { b.number = "T-2\r"; }, second,
         "control character"},
        {"PRO of letters", [](BillEntry& b) { b.proNumber = "abcdefghi"; }, 0,
         "not a valid HALVARD PRO Number"},
        {"PRO with a bad check digit", [](BillEntry& b) { b.proNumber = "123456783"; }, 0,
         "not a valid HALVARD PRO Number"},
        {"not a date", [](BillEntry& b) { b.date = "not a date"; }, 0, "Date is invalid."},
        {"no date on an edit", [](BillEntry& b) { b.date = ""; }, first, "must have a date"},
        {"no shipper", [](BillEntry& b) { b.shipper = "...choose a shipper"; }, 0,
         "shipping party"},
        {"no first line", [](BillEntry& b) { b.lines[0].item = "...add a commodity"; }, 0,
         "at least one commodity"},
        {"line 2 without quantity",
         [](BillEntry& b) {
             b.lines[1] = {"Widgets", "", "10"};
         },
         0, "a quantity (number). (line 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An edit starts from the number its bill already has and a new bill from an unused one.
        // Without that, the duplicate check could refuse the entry before the changed field
        // mattered.
        BillEntry e = bill(c.edited == first ? "S-1" : c.edited ? "T-2" : "N-1", {"Widgets"});
        // New bills and T-2 have no stored note, so one written by mistake would raise the note
        // count.
        e.instructions = "Call first";
        c.change(e);
        try {
            // The identifier also serves as the flag: 0 means a new bill, and anything else is the
            // bill to edit.
            store.SaveBill(c.edited != 0, c.edited, e);
            ADD_FAILURE() << "stored";
        } catch (const DataError& err) {
            EXPECT_EQ(err.number(), kErrBillRefused);
            EXPECT_NE(err.description().find(c.why), std::string::npos) << err.description();
        }
        EXPECT_EQ(db->query(tables).field(0).text(), before);
    }
}

// A bill edited and saved again keeps its own number, also where an older version stored that
// number with blanks around it or on two bills; what older versions stored still loads.
TEST_F(Store, AnEditedBillKeepsItsOwnNumberAsStored) {
    commodity("Widgets");
    // These two get identifiers 1 and 2, which the rows inserted below use as shipper and
    // consignee.
    party("Shipper Co", kRoleShipper);
    party("Consignee Co", kRoleConsignee);
    // The rows go in by SQL because a save would refuse them: a date that is no date, a PRO number
    // of two digits, a number used twice and one with a line feed.
    for (const char* row :
         {"(10, ' OLD-1 ', 'last spring', '12', 1, 2)", "(11, 'TWIN', '12/01/2025', '', 1, 2)",
          "(12, 'TWIN', '12/02/2025', '', 1, 2)",
          "(13, 'OLD' || char(10) || '2', '12/03/2025', '', 1, 2)"})
        db->execute(
            std::string("INSERT INTO Bills (\"BL ID\", \"BL number\", Date, \"PRO Number\", "
                        "\"Shipper ID\", \"Consignee ID\") VALUES ") +
            row);
    StoredBill old;
    ASSERT_TRUE(store.LoadBill(10, old));
    EXPECT_EQ(old.date, "last spring");
    EXPECT_EQ(old.proNumber, "12");
    for (const BillId id : {10, 11, 12, 13}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(store.LoadBill(id, old));
        // The number is passed back exactly as loaded, blanks and line feed included. Unchanged,
        // it is exempt from the duplicate and control character checks that a new number has to
        // pass.
        BillEntry e = bill(old.number, {"Widgets"});
        EXPECT_EQ(store.SaveBill(true, id, e), id);
        StoredBill b;
        ASSERT_TRUE(store.LoadBill(id, b));
        // Bill 10 must still read " OLD-1 ": keeping the number means not trimming it either.
        EXPECT_EQ(b.number, old.number);
        // The new date proves that the row was really rewritten and not just left alone.
        EXPECT_EQ(b.date, "12/17/2026");
    }
    // A new bill may not take the number, with or without the blanks.
    EXPECT_EQ(ErrorNumber([&] { saveNew(bill("OLD-1", {"Widgets"})); }), kErrBillRefused);
    EXPECT_EQ(ErrorNumber([&] { saveNew(bill("TWIN", {"Widgets"})); }), kErrBillRefused);
    EXPECT_EQ(count("SELECT count(*) FROM Bills"), 4);
}

// A party's name and a commodity's description are keys as a bill's number is: one holding a
// control character is refused by the store, whoever saves, as the windows' checks refuse it;
// nothing is written, a new row or an edit.
TEST_F(Store, PartyAndCommodityKeysWithControlCharactersAreNotStored) {
    const PartyId acme = party("Acme", kRoleShipper);
    const CommodityId widgets = commodity("Widgets");
    // The names and descriptions themselves are compared, so a renamed row shows as clearly as an
    // added one.
    const std::string tables =
        "SELECT (SELECT group_concat(Name, ',') FROM \"BL parties\") || '/' || "
        "(SELECT group_concat(Description, ',') FROM Commodity)";
    const std::string before = db->query(tables).field(0).text();
    struct Case {
        const char* name;
        std::function<void()> save;
        const char* said;
    };
    // The other fields are filled in properly, which leaves the control character as the only
    // ground for refusal.
    auto partyNamed = [](const std::string& name) {
        return PartyEntry{name, "1 Main St", "Springfield", "10001", "NY", true, false, false};
    };
    auto commodityNamed = [](const std::string& description) {
        return CommodityEntry{description, "50", "12345", "100", false};
    };
    // The length 5 keeps the NUL in the name. Without it the text would end after "Acme", and the
    // edit would be an ordinary one that is stored.
    const Case cases[] = {
        {"new party, line feed", [&] { store.SaveParty(false, 0, partyNamed("New\nCo")); },
         "The party was not saved: "},
        {"party renamed with a NUL",
         [&] { store.SaveParty(true, acme, partyNamed(std::string("Acme\0", 5))); },
         "The party was not saved: "},
        {"new commodity, tab", [&] { store.SaveCommodity(false, 0, commodityNamed("Bolts\t2")); },
         "The commodity was not saved: "},
        {"commodity renamed with U+009F",
         [&] { store.SaveCommodity(true, widgets, commodityNamed("Widgets\xC2\x9F")); },
         "The commodity was not saved: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.save();
            ADD_FAILURE() << "stored";
        } catch (const DataError& err) {
            EXPECT_EQ(err.number(), kErrBillRefused);
            // A find from the back limited to position 0 matches only at the start, so the message
            // must begin with this text.
            EXPECT_EQ(err.description().rfind(c.said, 0), 0u) << err.description();
            EXPECT_NE(err.description().find("control character"), std::string::npos);
        }
        EXPECT_EQ(db->query(tables).field(0).text(), before);
    }
}

TEST_F(Store, DeleteBillRemovesItsLinesAndNoteOnly) {
    commodity("Widgets");
    // Two lines here and one on the other bill make three detail rows, of which one must be left.
    BillEntry a = bill("D1", {"Widgets", "Widgets"});
    a.instructions = "first";
    BillEntry b = bill("D2", {"Widgets"});
    b.instructions = "second";
    const BillId ida = saveNew(a), idb = saveNew(b);
    EXPECT_EQ(store.DeleteBill(ida), "D1");
    // Deleting a bill that is no longer there returns an empty text and raises no error.
    EXPECT_EQ(store.DeleteBill(ida), "");
    EXPECT_EQ(count("SELECT count(*) FROM Bills"), 1);
    // This count and the next belong together: one line is left in all, and it is the other
    // bill's.
    EXPECT_EQ(count("SELECT count(*) FROM BLdetail WHERE \"BL ID\" = " + std::to_string(idb)), 1);
    EXPECT_EQ(count("SELECT count(*) FROM BLdetail"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM \"BL Notes\""), 1);
}

TEST_F(Store, PartiesAndCommoditiesInUseAreNotDeleted) {
    commodity("Widgets");
    commodity("Spare");
    party("Payer", kRoleBillTo);
    BillEntry e = bill("7", {"Widgets", "Widgets"});
    e.billTo = "Payer";
    saveNew(e);
    // The delete calls return the usage list. Anything but "OK" means the row was kept, and the
    // list names the bills that hold it, once per line for a commodity.
    EXPECT_EQ(store.DeleteCommodity(store.FindCommodityId("Widgets")), " 7 7");
    EXPECT_EQ(store.DeleteParty(store.FindPartyId("Payer")), " 7");
    EXPECT_EQ(store.DeleteCommodity(store.FindCommodityId("Spare")), "OK");
    EXPECT_EQ(store.CommodityDescriptions(), (std::vector<std::string>{"Widgets"}));
    // A bill stored without a number still holds on to its parties.
    db->execute("UPDATE Bills SET \"BL number\" = ''");
    // Without a number the list has nothing readable to show, but it must still differ from "OK",
    // or the party would be removed from under the bill.
    EXPECT_NE(store.DeleteParty(store.FindPartyId("Payer")), "OK");
    EXPECT_NE(store.FindPartyId("Payer"), 0);
}

TEST_F(Store, EditsRewriteTheRowOnDisplayByItsIdentifier) {
    const PartyId p = party("Old name", kRoleShipper);
    const PartyId q = party("Neighbour", kRoleConsignee);
    PartyEntry pe;
    pe.name = "New name";
    pe.address = "2 High St";
    pe.city = "Shelbyville";
    pe.zip = "M5V1A1";
    pe.state = "ON";
    pe.shipper = pe.consignee = true;
    // The name changes in this edit, so the row can be found only by its identifier; a search for
    // the new name would find nothing.
    EXPECT_EQ(store.SaveParty(true, p, pe), p);
    StoredParty sp;
    ASSERT_TRUE(store.LoadParty(p, sp));
    EXPECT_EQ(sp.name, "New name");
    EXPECT_EQ(sp.zip, "M5V1A1");
    EXPECT_EQ(sp.state, "ON");
    // Shipper 1 plus consignee 2.
    EXPECT_EQ(sp.role, 3);
    EXPECT_EQ(store.FindPartyId("Old name"), 0);
    // The renamed party keeps its place, since it keeps its identifier, and the neighbour's row is
    // untouched.
    EXPECT_EQ(store.PartyNames(), (std::vector<std::string>{"New name", "Neighbour"}));
    ASSERT_TRUE(store.LoadParty(q, sp));
    EXPECT_EQ(sp.name, "Neighbour");

    const CommodityId c = commodity("Bolts", "50");
    CommodityEntry ce{"Hex bolts", "12", "4567", "77.5", true};
    EXPECT_EQ(store.SaveCommodity(true, c, ce), c);
    StoredCommodity sc;
    ASSERT_TRUE(store.LoadCommodity(c, sc));
    EXPECT_EQ(sc.description, "Hex bolts");
    EXPECT_EQ(sc.cls, "77.5");
    EXPECT_TRUE(sc.hazmat);
    // Still one row: the description was replaced, not saved as a second commodity.
    EXPECT_EQ(count("SELECT count(*) FROM Commodity"), 1);
    // A row deleted meanwhile is not recreated by an edit.
    EXPECT_EQ(ErrorNumber([&] { store.SaveCommodity(true, 99, ce); }), kErrNoCurrentRecord);
    EXPECT_EQ(ErrorNumber([&] { store.SaveParty(true, 99, pe); }), kErrNoCurrentRecord);
    EXPECT_EQ(count("SELECT count(*) FROM Commodity"), 1);
}

}  // namespace
}  // namespace quotiva::testing
