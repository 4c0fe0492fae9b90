// The checks of a bill, a party and a commodity: each check's text, title, way of telling and
// the field (with its line) it names, in their order.
#include <functional>

#include "billoflading/bill_checks.h"
#include "billoflading/bill_rating.h"
#include "billoflading/party_zip.h"
#include "store_fixture.h"

namespace quotiva::testing {
namespace {

// Table-driven checks of the entry rules. In the bill, party and commodity tests each case starts
// from an entry that passes, changes it through a small function, and compares the first failure
// the validator returns with the expected one; an empty expected text means the entry must pass.
// Those three tests share a fixture whose store already holds the rows that entries collide with
// or refer to. The PRO number, postal code and date tests call their functions directly and need
// no store. The class list below goes to both the bill and the commodity validator.
const ClassNames kClasses = {"50",  "55",  "60",  "65",  "70",  "77.5", "85",  "92.5", "100",
                             "110", "125", "150", "175", "200", "250",  "300", "400",  "500"};

// The loops in these tests only validate and never save a case's entry, so all cases of one test
// meet the same stored rows. A case that saved something could turn a later name or number into a
// duplicate.
class Checks : public StoreTest {
  protected:
    // Both normal commodities have classes from kClasses, so a line naming them gets past the
    // class check. The third has to be inserted by SQL to put a class outside that list on file.
    void SetUp() override {
        commodity("Widgets", "100");
        commodity("Gadgets", "77.5");
        // A commodity stored with a class the class list does not have (an older row).
        db->execute(
            "INSERT INTO Commodity (\"commodity ID\", Description, Weight, Class) "
            "VALUES (9, 'Odd', '5', '77')");
        // Besides building the entry, bill() adds the shipper and consignee on first use, so the
        // later calls through good() find them already there.
        stored = bill("S-1", {"Widgets"});
        // S-1 is now on file: the duplicate cases collide with it, and its id is what the edit
        // cases pass to be excused from that collision.
        storedId = saveNew(stored);
    }
    // The passing bill: a number not on file, Widgets at 100 lb and Gadgets at 200 lb, 2 pieces
    // each, and the last three lines left at the placeholder. It sets no PRO number and still
    // passes, so that entry is optional.
    BillEntry good() { return bill("N-1", {"Widgets", "Gadgets"}); }
    BillEntry stored;
    BillId storedId = 0;
};

// The field a failed check names, with its line (-1 for the bill's own entries).
struct At {
    BillField field;
    int line;
};

struct BillCase {
    const char* name;
    // Applied to a fresh good() bill, so a row states only what differs from a passing bill.
    std::function<void(BillEntry&)> change;
    // True validates under the id of the stored bill S-1, false under id 0, as a new bill.
    bool isEdit;
    std::string text, title;  // text "" : passes
    At at;
    // Also decides the expected style, so a row doesn't carry one of its own.
    Teller teller;
};

// Only the first failure is returned, so a row with one fault shows the rule, and a row with
// several shows which rule comes first. A new rule placed ahead of the others can change what the
// later rows get.
TEST_F(Checks, BillChecksInOrder) {
    // Titles are compared exactly. The rows for unreadable weights and for the total expect "Data
    // Entry Error" with capitals, which is a different title from dee.
    const std::string oops = "Oops!", dee = "Data entry error";
    const BillCase cases[] = {
        {"passes", [](BillEntry&) {}, false, "", "", At{}, Teller::MessageWindow},
        {"no number", [](BillEntry& b) { b.number = ""; }, false,
         "Every B/L must have a number.\rPlease try again.", oops, At{BillField::Number, -1},
         Teller::MessageBox},
        {"blank number", [](BillEntry& b) { b.number = "   "; }, false,
         "Every B/L must have a number.\rPlease try again.", oops, At{BillField::Number, -1},
         Teller::MessageBox},
        {"duplicate, blanks differ", [](BillEntry& b) { b.number = " S-1 "; }, false,
         "A B/L is already on\rfile with this number.\rPlease try again.", oops,
         At{BillField::Number, -1}, Teller::MessageBox},
        {"letter case differs", [](BillEntry& b) { b.number = "s-1"; }, false, "", "", At{},
         Teller::MessageWindow},
        {"edited bill is no duplicate", [](BillEntry& b) { b.number = "S-1"; }, true, "", "", At{},
         Teller::MessageWindow},
        {"15 characters", [](BillEntry& b) { b.number = "123456789012345"; }, false, "", "", At{},
         Teller::MessageWindow},
        {"16 characters", [](BillEntry& b) { b.number = " 1234567890123456 "; }, true,
         "B/L number must be less\rthan 16 characters.\rPlease try again.", oops,
         At{BillField::Number, -1}, Teller::MessageBox},
        // Characters are counted, not the bytes that hold them.
        {"15 accented characters (30 bytes)", [](BillEntry& b) { b.number = "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"; },
         false, "", "", At{}, Teller::MessageWindow},
        {"16 accented characters", [](BillEntry& b) { b.number = "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"; }, false,
         "B/L number must be less\rthan 16 characters.\rPlease try again.", oops,
         At{BillField::Number, -1}, Teller::MessageBox},
        {"no date", [](BillEntry& b) { b.date = ""; }, false,
         "Every B/L must have a date.\rPlease try again.", oops, At{BillField::Date, -1},
         Teller::MessageBox},
        {"bad date", [](BillEntry& b) { b.date = "2/30/2026"; }, false,
         "Date is invalid.\rPlease try again.", oops, At{BillField::Date, -1}, Teller::MessageBox},
        {"good PRO", [](BillEntry& b) { b.proNumber = "123456782"; }, false, "", "", At{},
         Teller::MessageWindow},
        {"wrong check digit", [](BillEntry& b) { b.proNumber = "123456783"; }, false,
         "This is not a valid HALVARD PRO Number.  Please try again.", "Check PRO #",
         At{BillField::ProNumber, -1}, Teller::MessageWindow},
        {"short PRO", [](BillEntry& b) { b.proNumber = "12345678"; }, false,
         "This is not a valid HALVARD PRO Number.  Please try again.", "Check PRO #",
         At{BillField::ProNumber, -1}, Teller::MessageWindow},
        // Its first eight characters would read as infinity, too large for the check.
        {"PRO reading as infinity", [](BillEntry& b) { b.proNumber = "1e9999990"; }, false,
         "This is not a valid HALVARD PRO Number.  Please try again.", "Check PRO #",
         At{BillField::ProNumber, -1}, Teller::MessageWindow},
        {"no shipper nor consignee",
         [](BillEntry& b) {
             // Both parties are unset, and the shipper is the one reported: it is checked before
             // the consignee. The placeholder text counts as no choice.
             b.shipper = "...choose a shipper";
             b.consignee = "";
         },
         false, "Please define a shipping party for this B/L.", dee, At{BillField::Shipper, -1},
         Teller::MessageWindow},
        {"no consignee", [](BillEntry& b) { b.consignee = "...choose a consignee"; }, false,
         "Please define a consignee for this B/L.", dee, At{BillField::Consignee, -1},
         Teller::MessageWindow},
        {"first line empty, second filled",
         [](BillEntry& b) { b.lines[0].item = "...add a commodity"; }, false,
         "Every B/L must include at least one commodity.", dee, At{BillField::Item, 0},
         Teller::MessageWindow},
        {"quantity 0", [](BillEntry& b) { b.lines[0].quantity = "0"; }, false,
         "Any commodity must a quantity (number).", dee, At{BillField::Quantity, 0},
         Teller::MessageWindow},
        {"line 2 without quantity", [](BillEntry& b) { b.lines[1].quantity = ""; }, false,
         "Any commodity must a quantity (number).", dee, At{BillField::Quantity, 1},
         Teller::MessageWindow},
        {"line 5 quantity not a number",
         [](BillEntry& b) {
             b.lines[4] = {"Widgets", "3x", "10"};
         },
         false, "Any commodity must a quantity (number).", dee, At{BillField::Quantity, 4},
         Teller::MessageWindow},
        {"quantity of 400 digits",
         [](BillEntry& b) { b.lines[1].quantity = std::string(400, '9'); }, false,
         "The quantity on line   2 must be below 100,000 pieces.  Please correct the problem.", dee,
         At{BillField::Quantity, 1}, Teller::MessageWindow},
        {"quantity 100000", [](BillEntry& b) { b.lines[0].quantity = "100000"; }, false,
         "The quantity on line   1 must be below 100,000 pieces.  Please correct the problem.", dee,
         At{BillField::Quantity, 0}, Teller::MessageWindow},
        {"quantity 99999.5", [](BillEntry& b) { b.lines[0].quantity = "99999.5"; }, false, "", "",
         At{}, Teller::MessageWindow},
        {"line 3 without weight",
         [](BillEntry& b) {
             // The quantity is good, so the check gets as far as the weight. A blank or zero
             // weight gets this text; one that is present but unusable, such as "1,200" or "0.4",
             // gets the invalid value text instead.
             b.lines[2] = {"Widgets", "1", ""};
         },
         false, "Any commodity must a weight (number).", dee, At{BillField::Weight, 2},
         Teller::MessageWindow},
        {"line 4 weight 0 after an empty line 3",
         [](BillEntry& b) {
             b.lines[3] = {"Widgets", "1", "0"};
         },
         false, "Any commodity must a weight (number).", dee, At{BillField::Weight, 3},
         Teller::MessageWindow},
        {"weight not read whole", [](BillEntry& b) { b.lines[1].weight = "1,200"; }, false,
         "The commodity on line   2 has an invalid weight value.  Please correct the problem.",
         "Data Entry Error", At{BillField::Weight, 1}, Teller::MessageWindow},
        {"weight under half a pound", [](BillEntry& b) { b.lines[1].weight = "0.4"; }, false,
         "The commodity on line   2 has an invalid weight value.  Please correct the problem.",
         "Data Entry Error", At{BillField::Weight, 1}, Teller::MessageWindow},
        {"total reaches 100,000 lb",
         [](BillEntry& b) {
             b.lines[0].weight = "60000";
             // The plain sum is 99,999.5, just below the limit; it fails because of rounding to
             // whole pounds, 60,000 + 40,000 = 100,000. The line that reaches the limit is the one
             // named.
             b.lines[1].weight = "39999.5";
         },
         false,
         "The commodity on line   2 brings the total weight to 100,000 lb or more.  Please "
         "correct the problem.",
         "Data Entry Error", At{BillField::Weight, 1}, Teller::MessageWindow},
        {"bad weight after an empty line",
         [](BillEntry& b) {
             b.lines[1].item = "...add a commodity";
             b.lines[2] = {"Gadgets", "1", "12abc"};
         },
         false,
         "The commodity on line   3 has an invalid weight value.  Please correct the problem.",
         "Data Entry Error", At{BillField::Weight, 2}, Teller::MessageWindow},
        {"commodity of no class",
         [](BillEntry& b) {
             // Quantity and weight are good, leaving the class as the only fault: the stored class
             // is 77, and the list has 77.5 but no 77.
             b.lines[4] = {"Odd", "1", "5"};
         },
         false, "This is an illegal NMFC Class value.  Please correct", "Error",
         At{BillField::Class, 4}, Teller::MessageWindow},
    };
    for (const BillCase& c : cases) {
        // Built anew for each case, so one case's change can't leak into the next.
        BillEntry e = good();
        c.change(e);
        // The id decides whether S-1 is a duplicate: under 0 the number is refused, under storedId
        // it is the bill's own and passes.
        const CheckResult<BillField> r = ValidateBill(store, e, c.isEdit ? storedId : 0, kClasses);
        if (c.text.empty()) {
            EXPECT_FALSE(r) << c.name << ": " << (r ? r->text : "");
            continue;
        }
        // Must be an ASSERT: the lines below read through r, which holds nothing when the bill
        // passed. A failure here also ends the remaining cases.
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->text, c.text) << c.name;
        EXPECT_EQ(r->title, c.title) << c.name;
        EXPECT_EQ(r->field, c.at.field) << c.name;
        EXPECT_EQ(r->line, c.at.line) << c.name;
        EXPECT_EQ(r->teller, c.teller) << c.name;
        EXPECT_EQ(r->style, c.teller == Teller::MessageBox ? 64 : 48) << c.name;
    }
}

// The ninth digit must equal the first eight modulo 7: 12345678 = 7 x 1763668 + 2, so 123456782 is
// valid and 123456783 is not. Likewise 99999999 leaves 1. Blanks around the number are ignored,
// but one inside it is refused. An empty text is invalid here, so the bill check has to pass over
// an empty PRO number itself.
TEST(ProNumber, CheckDigitIsTheFirstEightModulo7) {
    struct Case {
        const char* pro;
        bool valid;
    };
    const Case cases[] = {{"123456782", true},
                          {"123456783", false},
                          {"12345678", false},
                          {"", false},
                          {"000000000", true},
                          {"999999991", true},
                          {"  123456782  ", true},
                          // Only digits: no text that reads as a number some other way.
                          {"1e9999990", false},
                          {"1e999999e", false},
                          {"-12345672", false},
                          {"1234567 2", false},
                          {"12345678x", false}};
    for (const Case& c : cases) EXPECT_EQ(IsValidProNumber(c.pro), c.valid) << c.pro;
}

// A party's ZIP box as the address book seeks it and as the bill rating reads the point.
TEST(PartyCodes, ZipPlusFourAndSpacedPostalCodesReadAsTheirPoint) {
    const struct {
        const char* typed;
        // Cut to five digits only for a full ZIP plus four, with or without the hyphen; "48170-12"
        // and the ten digits stay whole. Spaces inside a postal code go, but letter case is kept.
        const char* sought;
        // Looser than the sought code: longer numeric texts are cut to their first five digits,
        // and letters become capitals. A short code such as "4817" is not padded in either form.
        const char* rated;
    } cases[] = {
        {"48170", "48170", "48170"},
        {" 481701234 ", "48170", "48170"},
        {"48170-1234", "48170", "48170"},
        {"4817", "4817", "4817"},
        {"48170-12", "48170-12", "48170"},
        {"4817012345", "4817012345", "48170"},
        {"M5V 1A1", "M5V1A1", "M5V1A1"},
        {"m5v 1a1", "m5v1a1", "M5V1A1"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PartyLookupCode(c.typed), c.sought) << c.typed;
        EXPECT_EQ(BillPointCode(c.typed), c.rated) << c.typed;
    }
}

TEST(BillDate, ReadsTheCommonForms) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The day must exist in its year, so February 29 passes for 2024 and fails for 2026. In
    // numeric dates the month comes before the day, both separators must match, and the year can't
    // be left out or have five digits. A month name may be cut short, as "Decem", but not
    // misspelled.
    const Case cases[] = {
        {"12/17/2026", true},       {"12/17/26", true},      {"2/29/2024", true},
        {"2/29/2026", false},       {"13/1/2026", false},    {"12-17-2026", true},
        {"2026-12-17", true},       {"12/17-2026", false},   {"Dec 17, 2026", true},
        {"17 December 2026", true}, {"Decem 17 2026", true}, {"Dex 17 2026", false},
        {"tomorrow", false},        {"12/17", false},        {"1/1/12345", false}};
    for (const Case& c : cases) EXPECT_EQ(IsValidBillDate(c.text), c.valid) << c.text;
}

TEST_F(Checks, PartyChecksInOrder) {
    party("Acme", kRoleShipper);
    // Beta plays the party being edited and Acme the other one on file: under Beta's id the name
    // "Beta" passes and "Acme" is refused.
    const PartyId shown = party("Beta", kRoleConsignee);
    struct Case {
        const char* name;
        std::function<void(PartyEntry&)> change;
        PartyId shownId;
        std::string text;
        PartyField field;
    };
    // Names are compared without the blanks around them but with letter case, so " Acme " collides
    // and "ACME" doesn't. The NUL case gives the length 7 because a plain literal would end at the
    // NUL and lose the very character under test.
    const Case cases[] = {
        {"passes", [](PartyEntry&) {}, 0, "", {}},
        {"edited party keeps its name", [](PartyEntry& p) { p.name = "Beta"; }, shown, "", {}},
        {"name in another case", [](PartyEntry& p) { p.name = "ACME"; }, 0, "", {}},
        {"no name", [](PartyEntry& p) { p.name = ""; }, 0, "Every B/L party must have a name.",
         PartyField::Name},
        {"placeholder name", [](PartyEntry& p) { p.name = "...choose me"; }, 0,
         "A B/L party name cannot begin with \"...\".", PartyField::Name},
        {"name with a line feed", [](PartyEntry& p) { p.name = "New\nCo"; }, 0,
         kPartyNameControlText, PartyField::Name},
        {"name with a NUL", [](PartyEntry& p) { p.name = std::string("New Co\0", 7); }, 0,
         kPartyNameControlText, PartyField::Name},
        {"accented name", [](PartyEntry& p) { p.name = "\xC3\x89tienne & Fils"; }, 0, "", {}},
        {"another party's name", [](PartyEntry& p) { p.name = " Acme "; }, 0,
         "Another B/L party already has this name.", PartyField::Name},
        {"renamed onto another party", [](PartyEntry& p) { p.name = "Acme"; }, shown,
         "Another B/L party already has this name.", PartyField::Name},
        {"no address", [](PartyEntry& p) { p.address = ""; }, 0,
         "Every B/L party must have an address.", PartyField::Address},
        {"no city", [](PartyEntry& p) { p.city = ""; }, 0,
         "Every address must Include a city name.", PartyField::City},
        {"no role", [](PartyEntry& p) { p.shipper = p.consignee = p.billTo = false; }, 0,
         "Every B/L party must have a role.  Please choose one or more of the roles.",
         PartyField::Roles},
        {"bill-to only",
         [](PartyEntry& p) {
             // The starting entry is a shipper only; moving it to bill-to shows that any single
             // role is enough.
             p.shipper = false;
             p.billTo = true;
         },
         0,
         "",
         {}},
    };
    for (const Case& c : cases) {
        PartyEntry e{"New Co", "5 Elm St", "Dayton", "45402", "OH", true, false, false};
        c.change(e);
        const CheckResult<PartyField> r = ValidateParty(store, e, c.shownId);
        if (c.text.empty()) {
            EXPECT_FALSE(r) << c.name;
            continue;
        }
        ASSERT_TRUE(r) << c.name;
        // Compares the whole failure at once. Title, teller and style are the same for all party
        // failures, and the line is -1 because a party has no lines.
        EXPECT_EQ(
            *r, (CheckFailure<PartyField>{c.text, "Error", Teller::MessageWindow, 48, c.field, -1}))
            << c.name;
    }
}

TEST_F(Checks, CommodityChecksInOrder) {
    // The id of the commodity being edited: it may keep "Gadgets", but taking "Widgets" is still a
    // duplicate, even with blanks after it.
    const CommodityId gadgets = store.FindCommodityId("Gadgets");
    struct Case {
        const char* name;
        std::function<void(CommodityEntry&)> change;
        CommodityId shownId;
        // The title is kept per case because it varies: a missing weight expects "Error", the
        // other failures "Error!".
        std::string text, title;
        CommodityField field;
    };
    // U+0085 is a control character held in two bytes, C2 85, neither of them below 0x20, so a
    // search for low bytes alone would miss it. Class 77 is refused although 77.5 is listed: the
    // class must match an entry whole.
    const Case cases[] = {
        {"passes, class 77.5", [](CommodityEntry& c) { c.cls = "77.5"; }, 0, "", "", {}},
        {"edited keeps its description",
         [](CommodityEntry& c) { c.description = "Gadgets"; },
         gadgets,
         "",
         "",
         {}},
        {"no description", [](CommodityEntry& c) { c.description = ""; }, 0,
         "Every commodity must have a name.", "Error!", CommodityField::Description},
        {"placeholder description", [](CommodityEntry& c) { c.description = "...add a commodity"; },
         0, "A commodity description cannot begin with \"...\".", "Error!",
         CommodityField::Description},
        {"description with a tab", [](CommodityEntry& c) { c.description = "Sprockets\t2"; }, 0,
         kCommodityControlText, "Error!", CommodityField::Description},
        {"description with U+0085", [](CommodityEntry& c) { c.description = "Sprockets\xC2\x85"; },
         0, kCommodityControlText, "Error!", CommodityField::Description},
        {"another commodity's", [](CommodityEntry& c) { c.description = "Widgets  "; }, gadgets,
         "Another commodity already has this description.", "Error!", CommodityField::Description},
        {"no weight", [](CommodityEntry& c) { c.weight = ""; }, 0,
         "Every commodity must include a weight.", "Error", CommodityField::Weight},
        {"weight 0", [](CommodityEntry& c) { c.weight = "0"; }, 0,
         "Every commodity must include a positive weight value.", "Error!", CommodityField::Weight},
        {"class 77", [](CommodityEntry& c) { c.cls = "77"; }, 0, "Illegal NMFC class.", "Error!",
         CommodityField::Class},
    };
    for (const Case& c : cases) {
        // Passes as it stands and its description is not on file, so a failure comes from the
        // case's change alone.
        CommodityEntry e{"Sprockets", "12", "1234", "100", false};
        c.change(e);
        const CheckResult<CommodityField> r = ValidateCommodity(store, e, c.shownId, kClasses);
        if (c.text.empty()) {
            EXPECT_FALSE(r) << c.name;
            continue;
        }
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(*r, (CheckFailure<CommodityField>{c.text, c.title, Teller::MessageWindow, 48,
                                                    c.field, -1}))
            << c.name;
    }
}

}  // namespace
}  // namespace quotiva::testing
