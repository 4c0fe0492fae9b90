// The discount-program window of the shipping locations: the boxes and what leaving them stores,
// the weight-break editor's double click, regions, the default program, closing, and the map.
#include <sys/stat.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "box_typing.h"
#include "platform/region_map_view.h"
#include "pointer_clicks.h"
#include "pricing/ship_locations.h"
#include "pricing_window_fixture.h"
#include "windows/discounts_window.h"
#include "windows/link_label.h"
#include "windows/message_window.h"

namespace quotiva {
namespace testing {
// Reads in binary so that a picture's bytes come back unchanged when they are written out again. A
// file that cannot be opened gives an empty string, not an error.
std::string ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace testing

namespace {

using testing::AnswerMessage;
using testing::PickFromList;
using testing::PointerClick;

// The window reaches the editors through the callbacks in links. Here they are recorders: they
// note what the window showed or had selected when it called, and the tests compare those notes
// afterwards.
class DiscountsWindow : public testing::PricingWindowTest {
protected:
    // The window is not opened here, so a test can first change the database or the map files and
    // then call open().
    void SetUp() override {
        // Added in the opposite order to the one the window lists them in (100, 432, ALL), so the
        // order in the list cannot come from the order of adding.
        for (const char* c : {"432", "100"}) {
            std::string code;
            ASSERT_EQ(AddShipLocation(ctx.td, c, code), AddShipLocResult::Added);
        }
        // A table of typed entries and their stored forms: "7" becomes "07.0", which is the text
        // the rows are later compared with.
        links.FormatPct1 = [](const std::string& t) {
            return testing::FakeFormat({{"7", "07.0"}, {"12.5", "12.5"}, {"33", "33.0"}}, "XX.X", t);
        };
        links.FormatPct2 = [](const std::string& t) {
            return testing::FakeFormat({{"45", "45.00"}, {"8.5", "08.50"}}, "XX.XX", t);
        };
        // Takes its picture of the window during the call, because the window puts its boxes back
        // once the editor has answered. The returned "tier" is the text the outbound box must show
        // afterwards.
        links.OpenWeightBreaks = [this](QWidget* owner) -> std::optional<std::string> {
            editorCalls.push_back(owner);
            atEditor.IB = box("txtIBDisc")->isVisible();
            atEditor.OB = box("txtOBDisc")->isVisible();
            // The grey is recognised by the text 224 in the style sheet, so this depends on how
            // the window writes its colour.
            atEditor.ibGrey = box("txtIBDisc")->styleSheet().contains("224");
            atEditor.picture = w->findChild<QLabel*>("imgTieredOB")->isVisible();
            atEditor.mc = w->findChild<QLabel*>("txtMC")->isVisible();
            atEditor.pricing = ctx.pricing;
            return std::string("tier");
        };
        // Joins the location and region that the shared pricing state holds at the moment of the
        // call, such as "100/2".
        links.OpenFak = [this](QWidget*) { fakOpenedFor.push_back(ctx.pricing.CurShipLoc + "/" +
                                                                  std::to_string(ctx.pricing.CurRegion)); };
        links.OpenDefaultProgram = [this](QWidget*) {
            ++defaultOpened;
            return false;
        };
    }
    // May be called again within a test. The new window is built before the old one is destroyed,
    // and box pointers taken earlier are then dangling. A failed ASSERT leaves only this function,
    // so the test itself goes on, without Form_Activate having run.
    void open() {
        w = std::make_unique<frmDiscounts>(ctx, links);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        w->Form_Activate();
    }
    // Looks the box up on each call, so it follows w to the window opened last. An unknown name
    // gives a null pointer.
    QLineEdit* box(const char* name) const { return w->findChild<QLineEdit*>(name); }
    QComboBox* combo(const char* name) const { return w->findChild<QComboBox*>(name); }
    // Types into a box and leaves it for another, as a user does: a click into its text, the
    // keys, a click into the next box.
    void type(const char* name, const char* text, const char* next = "txtOBFloor") {
        // Leaving the box is what stores the entry, so next must name another box. A test that
        // types into txtOBFloor, the default, has to pass a different one.
        testing::ClickAndType(box(name), text);
        testing::ClickIntoText(box(next));
    }
    // Clicks the window's link `name` with the pointer.
    void click(const char* name) const { PointerClick(w->findChild<LinkLabel*>(name)); }
    std::string text(const char* name) const { return box(name)->text().toStdString(); }
    // Picks region `region` (1 the first) from the region list with the pointer.
    void chooseRegion(int region) { PickFromList(combo("imgcboRegions"), QString("Region%1").arg(region)); }
    // A point inside a shape's ring `ring` (0 the first), in viewport coordinates.
    QPoint inside(const QString& key, int ring = 0) {
        // Each closed outline of the shape becomes one polygon. If ring is out of range, value()
        // yields an empty polygon, no point matches, and the search ends in the failure below.
        const auto rings = w->map()->shapePath(key).toSubpathPolygons();
        EXPECT_GT(rings.size(), ring);
        const QPolygonF poly = rings.value(ring);
        const QRectF r = poly.boundingRect();
        // Tries a grid of 39 by 39 points strictly inside the bounding box; in a box 40 units wide
        // they lie 1 unit apart. The centre alone would not do, as it can fall outside a curved or
        // hollow outline.
        for (int i = 1; i < 40; ++i)
            for (int j = 1; j < 40; ++j) {
                const QPointF p(r.left() + r.width() * i / 40, r.top() + r.height() * j / 40);
                // Viewport points are whole pixels, so this rounds. The rounded point is mapped
                // back and looked up, since it may have slipped over a border or onto another
                // shape lying on top.
                const QPoint v = w->map()->mapFromScene(p);
                if (poly.containsPoint(p, Qt::OddEvenFill) && w->map()->keyAt(w->map()->mapToScene(v)) == key)
                    return v;
            }
        ADD_FAILURE() << "no point inside " << key.toStdString();
        return {};
    }

    // Filled in SetUp and handed to the window by open(), so a test that wants another callback
    // must set it before opening.
    DiscountWindowLinks links;
    // Null until the first open().
    std::unique_ptr<frmDiscounts> w;
    // The owner passed at each call, so its size is also the number of times the editor was
    // opened.
    std::vector<QWidget*> editorCalls;
    // The window's state during the latest editor call; a further call overwrites it. The pricing
    // state is a copy, so later changes to ctx.pricing do not reach it.
    struct {
        bool IB = false, OB = false, ibGrey = false, picture = false, mc = false;
        PricingState pricing;
    } atEditor;
    std::vector<std::string> fakOpenedFor;
    int defaultOpened = 0;
};

// The other tests build on this starting point: location 100, region 1, four regions.
TEST_F(DiscountsWindow, OpensOnTheFirstLocationAndItsRegionOne) {
    open();
    std::vector<std::string> entries;
    for (int i = 0; i < combo("cboShipLoc")->count(); ++i)
        entries.push_back(combo("cboShipLoc")->itemText(i).toStdString());
    // Sorted by code, with ALL after the locations.
    EXPECT_EQ(entries, (std::vector<std::string>{"100", "432", "ALL"}));
    EXPECT_EQ(combo("imgcboRegions")->count(), 4);
    EXPECT_EQ(combo("imgcboRegions")->itemText(3), "Region4");
    EXPECT_EQ(ctx.pricing.CurShipLoc, "100");
    EXPECT_EQ(ctx.pricing.CurRegion, 1);
    EXPECT_EQ(w->findChild<QLabel*>("lblIBZone")->text(), "I/B to ZIP/Postal zone 100");
    EXPECT_EQ(w->map()->shapeCount(), 51);
    EXPECT_EQ(w->map()->shapeFill("New York"), QColor(255, 38, 9));  // 100's own company: region 1
    EXPECT_EQ(w->map()->shapeFill("Ohio"), QColor(0, 150, 72));      // HGL: region 2
    EXPECT_TRUE(w->map()->notice().isEmpty());
}

TEST_F(DiscountsWindow, LeavingADiscountBoxStoresItsOwnRow) {
    open();
    const std::string outBefore = row("100", 1, 0);
    type("txtIBDisc", "7");
    EXPECT_EQ(text("txtIBDisc"), "07.0");
    // The row reads floor, then eleven discounts, parted by blanks. Characters 0 to 4 are the
    // floor and 6 to 9 the first discount, which is what substr(0, 5) and substr(6, 4) pick out
    // elsewhere. The last argument of row() is 1 for inbound and 0 for outbound.
    EXPECT_EQ(row("100", 1, 1), "00.00 07.0 07.0 07.0 07.0 07.0 07.0 07.0 07.0 07.0 07.0 07.0;");
    EXPECT_EQ(row("100", 1, 0), outBefore);

    // A box reading "tier" stores nothing: the tiered row keeps its eleven values.
    ctx.td.dbTariff->execute("UPDATE discounts SET d30m = '30.0' WHERE zip = '100' AND region = 2 AND IBOB = 0");
    // The row was changed behind the open window; choosing the region makes the window read it.
    // One discount that differs from the others is enough for "tier".
    chooseRegion(2);
    EXPECT_EQ(text("txtOBDisc"), "tier");
    const std::string tiered = row("100", 2, 0);
    testing::ClickIntoText(box("txtOBDisc"));
    testing::ClickIntoText(box("txtIBFloor"));
    EXPECT_EQ(row("100", 2, 0), tiered);

    // A refused outbound entry puts back the outbound box's own text, not the inbound one's.
    chooseRegion(4);
    const std::string ob = text("txtOBDisc");
    // If both boxes held the same text, the check below could not tell which one was put back.
    ASSERT_NE(ob, text("txtIBDisc"));
    const std::string r4 = row("100", 4, 0);
    // The answer has to be queued before the typing, because the message comes up while the box is
    // being left.
    runner.Add(AnswerMessage(seen, kMsgModeNotice));
    type("txtOBDisc", "999");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Discount must be between 00.0 and 99.9.  Please try again.");
    EXPECT_EQ(seen[0].title, "Data Entry Error");
    EXPECT_EQ(text("txtOBDisc"), ob);
    EXPECT_EQ(row("100", 4, 0), r4);

    // A floor, then a refused floor.
    type("txtOBFloor", "45", "txtIBDisc");
    EXPECT_EQ(text("txtOBFloor"), "45.00");
    EXPECT_EQ(row("100", 4, 0).substr(0, 5), "45.00");
    runner.Add(AnswerMessage(seen, kMsgModeNotice));
    // Digits and points alone, so the key filter lets it all through and the refusal has to come
    // from the format check on leaving.
    type("txtIBFloor", "4.5.", "txtIBDisc");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].text, "Floor must be in this format '99.99'.  Please try again");
    EXPECT_EQ(seen[1].title, "Invalid format");
    // The refused floor reached neither the box nor the row: both still hold the same earlier
    // value.
    EXPECT_EQ(row("100", 4, 1).substr(0, 5), text("txtIBFloor"));
}

TEST_F(DiscountsWindow, KeysOtherThanDigitsAndThePointAreDropped) {
    open();
    // The letter and the minus sign are dropped, leaving 1, 2, the point and 5.
    testing::ClickAndType(box("txtIBDisc"), "1a2.-5");
    EXPECT_EQ(text("txtIBDisc"), "12.5");
    // Backspace is neither a digit nor a point, yet it must still edit the text.
    testing::PressKey(Qt::Key_Backspace);
    EXPECT_EQ(text("txtIBDisc"), "12.");
    // Brings the text back to 12.5, an entry the FormatPct1 table knows, before the focus moves on
    // and the box is left.
    testing::TypeKeys("5");
    // Keys do not change the region list.
    combo("imgcboRegions")->setFocus();
    QTest::keyClick(combo("imgcboRegions"), Qt::Key_Down);
    EXPECT_EQ(combo("imgcboRegions")->currentIndex(), 0);
}

TEST_F(DiscountsWindow, DoubleClickOpensTheWeightBreakEditorAndComesBack) {
    open();
    chooseRegion(3);
    QTest::mouseDClick(box("txtOBDisc"), Qt::LeftButton);
    ASSERT_EQ(editorCalls.size(), 1u);
    EXPECT_EQ(editorCalls[0], w.get());
    // While the outbound row is edited, the inbound box stays in sight but grey, and a picture
    // takes the place of the outbound box.
    EXPECT_TRUE(atEditor.IB);
    EXPECT_TRUE(atEditor.ibGrey);
    EXPECT_FALSE(atEditor.OB);
    EXPECT_TRUE(atEditor.picture);
    EXPECT_TRUE(atEditor.mc);
    EXPECT_EQ(atEditor.pricing.CurIBOB, 0);
    EXPECT_EQ(atEditor.pricing.WtBrkCaller, 1);
    EXPECT_EQ(atEditor.pricing.CurRegion, 3);
    EXPECT_EQ(atEditor.pricing.CurShipLoc, "100");
    // Back: both boxes on white, the editor's answer shown, same location and region.
    EXPECT_TRUE(box("txtIBDisc")->isVisible() && box("txtOBDisc")->isVisible());
    EXPECT_FALSE(box("txtIBDisc")->styleSheet().contains("224"));
    EXPECT_FALSE(w->findChild<QLabel*>("imgTieredOB")->isVisible());
    EXPECT_FALSE(w->findChild<QLabel*>("txtMC")->isVisible());
    EXPECT_EQ(text("txtOBDisc"), "tier");
    EXPECT_EQ(combo("cboShipLoc")->currentText(), "100");
    EXPECT_EQ(ctx.pricing.CurRegion, 3);
    // Leaving the box after the editor stores no flat discount over what the editor stored.
    const std::string stored = row("100", 3, 0);
    testing::ClickIntoText(box("txtIBFloor"));
    EXPECT_EQ(row("100", 3, 0), stored);
}

TEST_F(DiscountsWindow, RegionsUpToThirteenThenRefused) {
    open();
    const char* states[] = {"TX", "FL", "GA", "IL", "IN", "IA", "KS", "KY"};
    // The window starts with four regions, so the first click makes region 5. Each new region is
    // given a state of its own before the next is asked for: TX goes to 5 and KY to 12.
    for (int r = 5; r <= 12; ++r) {
        click("lblCreateNewRegion");
        ASSERT_EQ(combo("imgcboRegions")->count(), r);
        // Creating a region does not select it.
        EXPECT_EQ(ctx.pricing.CurRegion, 1);
        ctx.td.dbTariff->execute("UPDATE states SET region = ?1 WHERE zip = '100' AND State = ?2",
                                 {Value(r), Value(states[r - 5])});
    }
    click("lblCreateNewRegion");
    EXPECT_EQ(combo("imgcboRegions")->count(), 13);
    ctx.td.dbTariff->execute("UPDATE states SET region = 13 WHERE zip = '100' AND State = 'OH'");
    runner.Add(AnswerMessage(seen, kMsgModeNotice));
    click("lblCreateNewRegion");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "The maximum number of discount regions has been reached.");
    EXPECT_EQ(seen[0].title, "No regions available");
    // Thirteen regions with an inbound and an outbound row each make 26; the refused click added
    // none.
    EXPECT_EQ(column("SELECT count(*) FROM discounts WHERE zip = '100'")[0], "26");
    // Region 13 is yellow.
    chooseRegion(13);
    EXPECT_EQ(ctx.pricing.Region, (RegionColor{255, 255, 0}));
}

TEST_F(DiscountsWindow, ARegionWithoutRowsShowsItsDefaults) {
    // Done before open(), so the window finds region 2 without rows.
    ctx.td.dbTariff->execute("DELETE FROM discounts WHERE zip = '100' AND region = 2");
    open();
    chooseRegion(3);
    // Gives region 3 a value unlike the defaults, so that leftovers from it would show up in
    // region 2's boxes.
    type("txtIBDisc", "33");
    chooseRegion(2);
    // Region 2's own defaults, not region 3's values.
    EXPECT_EQ(text("txtIBDisc"), ctx.td.settings.USADefaultDiscount);
    EXPECT_EQ(text("txtIBFloor"), ctx.td.settings.JointLineFloor);
    // Choosing the region was enough to bring back its inbound and outbound rows; nothing has been
    // typed there yet.
    EXPECT_EQ(column("SELECT count(*) FROM discounts WHERE zip = '100' AND region = 2")[0], "2");
    type("txtOBDisc", "7");
    EXPECT_EQ(row("100", 2, 0).substr(6, 4), "07.0");
    EXPECT_EQ(row("100", 3, 1).substr(6, 4), "33.0");
}

TEST_F(DiscountsWindow, AllOpensTheDefaultProgramAndFaksOpenTheRegions) {
    open();
    chooseRegion(2);
    click("lblFAKs");
    EXPECT_EQ(fakOpenedFor, std::vector<std::string>{"100/2"});
    PickFromList(combo("cboShipLoc"), "ALL");
    EXPECT_EQ(defaultOpened, 1);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(DiscountsWindow, ClosingStoresTheFocusedBoxUnlessRefused) {
    open();
    testing::ClickAndType(box("txtIBDisc"), "12.5");
    // The box still has the focus here, so closing itself has to store the entry.
    click("lblExit");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(row("100", 1, 1).substr(6, 4), "12.5");

    open();
    testing::ClickAndType(box("txtOBDisc"), "999");
    runner.Add(AnswerMessage(seen, kMsgModeNotice));
    // The refused entry keeps the window open, so the user can correct it.
    w->close();
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(seen.size(), 1u);
}

TEST_F(DiscountsWindow, AClickPaintsTheStateForThisLocationOnly) {
    open();
    chooseRegion(2);
    // Both locations have their own row for each state; this one must come through the painting of
    // location 100 unchanged.
    const std::string other = column("SELECT region FROM states WHERE zip = '432' AND State = 'RI'")[0];
    struct Click {
        const char* state;
        const char* abbrev;
        int ring;
    };
    // Ohio, Rhode Island, and the District by its callout (its last ring).
    const int dcRings = w->map()->shapePath("District of Columbia").toSubpathPolygons().size();
    for (const Click& c : {Click{"Ohio", "OH", 0}, Click{"Rhode Island", "RI", 0},
                           Click{"District of Columbia", "DC", dcRings - 1}}) {
        SCOPED_TRACE(c.state);
        const QPoint p = inside(c.state, c.ring);
        // The click goes to the viewport, since inside() returns viewport coordinates.
        QTest::mouseClick(w->map()->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(w->map()->shapeFill(c.state), QColor(0, 150, 72));
        EXPECT_EQ(column("SELECT region FROM states WHERE zip = '100' AND State = ?1", {Value(c.abbrev)})[0], "2");
    }
    EXPECT_EQ(column("SELECT region FROM states WHERE zip = '432' AND State = 'RI'")[0], other);
}

TEST_F(DiscountsWindow, PaintingTheOwnStateIntoAUserRegionShowsItsFloors) {
    open();
    PickFromList(combo("cboShipLoc"), "432");  // an HGL zone in Ohio
    click("lblCreateNewRegion");
    ASSERT_EQ(combo("imgcboRegions")->count(), 5);
    chooseRegion(5);
    QTest::mouseClick(w->map()->viewport(), Qt::LeftButton, {}, inside("Ohio"));
    // Painting alone changes both floors; neither box was typed into or left.
    EXPECT_EQ(text("txtIBFloor"), ctx.td.settings.HglIntraFloor);
    EXPECT_EQ(text("txtOBFloor"), ctx.td.settings.HglIntraFloor);
    EXPECT_EQ(w->map()->shapeFill("Ohio"), QColor(51, 255, 0));
}

TEST_F(DiscountsWindow, ShapeFileLinesAndMissingPictures) {
    // An empty line is skipped; a shape the location has no row for is left unfilled.
    std::ofstream(copy.dir() + "/graphics/usa_poly.txt")
        << "Ohio,10 10 50 10 50 50\n\nPuerto Rico,60 60 90 60 90 90\n";
    open();
    EXPECT_EQ(w->map()->shapeCount(), 2);
    EXPECT_EQ(w->map()->shapeFill("Ohio"), QColor(0, 150, 72));
    // An invalid colour stands for no fill, and a click must not give the shape one.
    EXPECT_FALSE(w->map()->shapeFill("Puerto Rico").isValid());
    QTest::mouseClick(w->map()->viewport(), Qt::LeftButton, {}, inside("Puerto Rico"));
    EXPECT_FALSE(w->map()->shapeFill("Puerto Rico").isValid());

    std::filesystem::remove(copy.dir() + "/graphics/usa.bmp");
    std::filesystem::remove(copy.dir() + "/graphics/usa_poly.txt");
    // Qualified because the fixture's own box() hides the base class's record of messages. Cleared
    // so that only the messages of the next open() are counted.
    PricingWindowTest::box.calls.clear();
    open();
    EXPECT_EQ(w->map()->shapeCount(), 0);
    EXPECT_TRUE(w->map()->notice().contains("usa_poly.txt"));
    EXPECT_TRUE(w->map()->notice().contains("usa.bmp"));
    // Each missing file told once, with its number.
    ASSERT_EQ(PricingWindowTest::box.calls.size(), 2u);
    EXPECT_EQ(PricingWindowTest::box.calls[0].text,
              "Error number: 53\nThe file '" + copy.dir() +
                  "/graphics/usa_poly.txt' is missing or cannot be opened.");
    EXPECT_EQ(PricingWindowTest::box.calls[1].text,
              "Error number: 53\nThe file '" + copy.dir() +
                  "/graphics/usa.bmp' is missing or cannot be opened.");
    type("txtIBDisc", "7");
    EXPECT_EQ(row("100", 1, 1).substr(6, 4), "07.0");
}

// A damaged shape file or picture: the map shows no state (or no picture) and says why, the
// error with its number naming the file is told, and the discounts and regions work on. A FIFO
// is not waited on.
TEST_F(DiscountsWindow, ADamagedMapFileIsToldAndTheWindowWorksOn) {
    namespace fs = std::filesystem;
    const std::string shapes = copy.dir() + "/graphics/usa_poly.txt";
    const std::string picture = copy.dir() + "/graphics/usa.bmp";
    // Both files are kept in memory before any damage, so that each case can start from good ones.
    const std::string goodShapes = testing::ReadAllText(shapes);
    const std::string goodPicture = testing::ReadAllText(picture);
    // Returns a function that writes when it is called, so building the table of cases touches no
    // file. It holds copies of the path and text.
    const auto write = [](const std::string& path, const std::string& text) {
        return [path, text] {
            // The path may be a directory or a FIFO left by the case before. A directory cannot be
            // opened for writing, and opening a FIFO to write would wait for a reader.
            fs::remove(path);
            std::ofstream(path, std::ios::binary) << text;
        };
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string told;  // the message, after "Error number: "
        // A damaged shape file leaves 0 shapes, even where a later line is good, as with Texas in
        // the nan case. A damaged picture leaves all 51.
        int shapes;        // shapes on the map
    };
    const std::vector<Case> cases = {
        {"empty shapes", write(shapes, ""),
         "5\nThe file '" + shapes + "' holds no shape of the map.", 0},
        {"garbage shapes", write(shapes, "\x89PNG\r\n\x1a garbage"),
         "5\nLine 1 of '" + shapes + "' is no shape of the map: it has no comma after the name.",
         0},
        {"nan shapes", write(shapes, "Ohio,nan nan nan nan nan nan\nTexas,1 2 3 4 5 6\n"),
         "5\nLine 1 of '" + shapes +
             "' is no shape of the map: outline 1 holds 'nan', which is "
             "no coordinate.",
         0},
        {"shapes a directory",
         [&] {
             fs::remove(shapes);
             fs::create_directory(shapes);
         },
         "53\nThe file '" + shapes + "' is not a regular file.", 0},
        {"shapes a fifo",
         [&] {
             fs::remove(shapes);
             // A failed ASSERT here leaves only the lambda; the case would go on without the FIFO.
             ASSERT_EQ(::mkfifo(shapes.c_str(), 0600), 0);
         },
         "53\nThe file '" + shapes + "' is not a regular file.", 0},
        {"picture garbage", write(picture, "BM garbage"),
         "5\nThe file '" + picture + "' is no picture the map can show.", 51},
        {"picture a fifo",
         [&] {
             fs::remove(picture);
             ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0);
         },
         "53\nThe file '" + picture + "' is not a regular file.", 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are restored first, so exactly one is damaged in each case and exactly one
        // message is due.
        write(shapes, goodShapes)();
        write(picture, goodPicture)();
        c.damage();
        PricingWindowTest::box.calls.clear();
        open();
        ASSERT_EQ(PricingWindowTest::box.calls.size(), 1u);
        EXPECT_EQ(PricingWindowTest::box.calls[0].text, "Error number: " + c.told);
        EXPECT_EQ(w->map()->shapeCount(), c.shapes);
        EXPECT_TRUE(w->map()->notice().startsWith("The map cannot be shown whole.\nError "))
            << w->map()->notice().toStdString();
        // The window works on: the regions are listed, a discount is stored.
        EXPECT_EQ(combo("imgcboRegions")->count(), 4);
        type("txtIBDisc", "33");
        EXPECT_EQ(row("100", 1, 1).substr(6, 4), "33.0");
        // The cases share one database. Storing 07.0 here means the 33.0 expected in the next case
        // must have been stored by that case.
        type("txtIBDisc", "7");
    }
}

}  // namespace
}  // namespace quotiva
