/*
 * Drives the main window through its widgets, for tests that rate a whole quote and for tests of
 * the window alone. MainProgram wires the real rating into the window, while MainWindowTest only
 * counts the quote runs asked for. Both take their data from a sample copy and have to load the
 * window before anything is typed. Typing goes through the box helpers, which need the window
 * active, and the events are run after a box is left so that its checks are done before the next
 * step. Links are reached by moving the pointer along a path, since some show only once their
 * group is open.
 */
#include "main_window_fixture.h"

#include <QCursor>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

#include "box_typing.h"
#include "pointer_clicks.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_value.h"
#include "windows/quote_session.h"

namespace quotiva::testing {

// The settings files come from the copy as well as the installation folder, so what a test saves
// stays with the copy.
void UseSampleCopy(AppContext& ctx, const SampleCopy& copy) {
    ctx.td.installDir = copy.dir();
    ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(),
                                                   SettingsStore::CarrierFile(copy.dir()));
}

MainProgram::MainProgram(const SampleCopy& copy) {
    ctx.modal = &runner;
    ctx.msgBox = &box;
    UseSampleCopy(ctx, copy);
}

// The window goes before the tariff data is closed, because it works on the context that holds
// that data.
MainProgram::~MainProgram() {
    main.reset();
    CloseTariffData(ctx.td);
}

// The window is made on the first call only; a later call loads and activates the same one again.
// When loading fails it returns false before showing anything.
bool MainProgram::Open() {
    if (!main) main = std::make_unique<Form3>(ctx);
    if (!main->Form_Load()) return false;
    main->setQuoteRunner([this] { RateFromMainWindow(ctx, main.get()); });
    main->show();
    main->Form_Activate();
    QApplication::processEvents();
    return true;
}

namespace {

// Leaves the box that has the focus with Tab, and lets the window check what was left.
void TabOn() {
    PressKey(Qt::Key_Tab);
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

}  // namespace

// The origin is left with Tab before the destination is touched, so its checks run first.
void MainProgram::TypePoints(const std::string& orig, const std::string& dest) {
    ClickAndTypeOver(Find<QLineEdit>("txtOzip"), QString::fromStdString(orig));
    TabOn();
    ClickAndTypeOver(Find<QLineEdit>("txtdzip"), QString::fromStdString(dest));
    TabOn();
}

void MainProgram::TypeLines(const std::vector<Line>& lines) {
    for (int i = 0; i < kLineCount; ++i) {
        auto* weight = Find<QLineEdit>(QString("txtWeight(%1)").arg(i));
        // Rows past the given lines lose their weight, so a shorter second call leaves no weight
        // of the first behind. Their class and density stay as they are.
        if (i >= static_cast<int>(lines.size())) {
            if (!weight->text().isEmpty()) ClickAndTypeOver(weight, "");
            continue;
        }
        ClickAndTypeOver(weight, QString::fromStdString(lines[i].weight));
        if (lines[i].density.empty()) {
            auto* cls = Find<QComboBox>(QString("cmbclass(%1)").arg(i));
            ClickAndTypeOver(cls->lineEdit(), QString::fromStdString(lines[i].cls));
            TabOn();
        } else {
            // No Tab follows here: the density box keeps the focus until the next click into
            // another box, or after the last line until the caller moves on.
            ClickAndTypeOver(Find<QLineEdit>(QString("txtDensity(%1)").arg(i)),
                             QString::fromStdString(lines[i].density));
        }
    }
}

void MainProgram::TypeOceanCube(const std::string& cube) {
    auto* ocean = Find<QLineEdit>("txtOceanDensity");
    // With nothing to type and nothing to delete, the box is not even clicked; an empty cube
    // otherwise deletes the old text.
    if (cube.empty() && ocean->text().isEmpty()) return;
    ClickAndTypeOver(ocean, QString::fromStdString(cube));
}

MainWindowTest::MainWindowTest() {
    UseSampleCopy(ctx, copy);
    ctx.modal = &runner;
    ctx.msgBox = &stdBox;
    form = std::make_unique<Form3>(ctx);
    form->setQuoteRunner([this] { ++quoteRuns; });
}

// The window's leftover events run while the context and the message box, destroyed after this
// body, still exist.
MainWindowTest::~MainWindowTest() {
    form.reset();
    Settle();
}

void MainWindowTest::Start() {
    ASSERT_TRUE(form->Form_Load());
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Form_Activate();
    Settle();
}

void MainWindowTest::Settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

void MainWindowTest::Type(QLineEdit* box, const QString& text) {
    // Asked before the click, since afterwards the box has the keys in either case.
    const bool coming = !TakesKeys(box);
    ClickToTypeInto(box);
    // A failed ASSERT in a helper returns from that helper only, so typing on has to be stopped
    // here.
    if (::testing::Test::HasFatalFailure()) return;
    // The point, weight and density boxes select their text, without its blanks, on coming to
    // them: the keys replace it.
    const auto& weights = form->txtWeight;
    const auto& densities = form->txtDensity;
    const bool selects = box == form->txtOzip || box == form->txtdzip ||
                         std::find(weights.begin(), weights.end(), box) != weights.end() ||
                         std::find(densities.begin(), densities.end(), box) != densities.end();
    if (coming && selects) {
        // A box holding "300 " must have just "300" selected.
        EXPECT_EQ(box->selectedText(), box->text().trimmed()) << box->objectName().toStdString();
    }
    TypeOver(box, text);
}

void MainWindowTest::TypeAndLeave(QLineEdit* box, const QString& text) {
    Type(box, text);
    Leave(box);
}

void MainWindowTest::Leave(QWidget* w) {
    // An editable combo box may hold the focus on behalf of its line edit, so either counts, and
    // Tab goes to the one that has it.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == w || focus == w->focusProxy())
        << w->objectName().toStdString() << " does not have the keys";
    QTest::keyClick(focus, Qt::Key_Tab);
    Settle();
}

void MainWindowTest::Points(const QString& origin, const QString& dest) {
    TypeAndLeave(form->txtOzip, origin);
    TypeAndLeave(form->txtdzip, dest);
}

void MainWindowTest::MoveMouseOver(QWidget* w, QPoint at) {
    // A negative x asks for the middle of the widget.
    if (at.x() < 0) at = w->rect().center();
    // The pointer is there too, for what the window reads of it later (where it stands when the
    // window becomes active again).
    QCursor::setPos(w->mapToGlobal(at));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    Settle();
}

void MainWindowTest::PointerPath(QPoint from, QPoint to, int step,
                                 const std::function<void(QPoint)>& each) {
    const QPoint d = to - from;
    // At least one step, so the end is reached and the division below is never by zero. From x 0
    // to 10 with step 3, n is 3 and the pointer stops at 0, 3, 7 and 10.
    const int n = std::max(1, std::max(std::abs(d.x()), std::abs(d.y())) / step);
    for (int i = 0; i <= n; ++i) {
        const QPoint at = from + d * i / n;
        QTest::mouseMove(form.get(), at);
        QApplication::processEvents();
        if (each) each(at);
    }
}

// The links keep a reference to `calls`, which must outlive their use. A call made while no child
// window is marked open gets " (unguarded)" added.
void MainWindowTest::RecordEveryLink(std::vector<std::string>& calls) {
    const auto record = [this, &calls](const std::string& call) {
        calls.push_back(call + (ctx.modal->ChildWindowOpen() ? "" : " (unguarded)"));
    };
    const auto opens = [record](const std::string& window) {
        return [record, window] { record(window); };
    };
    auto& w = ctx.windows;
    w.BillOfLading = opens("bill");
    w.RateSheet = opens("sheet");
    w.FuelSurcharge = opens("fuel");
    w.ShippingLocations = opens("locations");
    w.QuickReference = opens("quickref");
    w.TariffRules = opens("rules");
    w.ServiceCenterFinder = opens("finder");
    w.About = opens("about");
    w.WebPage = [record](int choice) { record("web " + std::to_string(choice)); };
    w.Help = [record](const std::string& file, int command, int data) {
        record("help " + file + " " + std::to_string(command) + " " + std::to_string(data));
    };
    ctx.ShowExchangeRateWindow = opens("exchange");
    ctx.ShowDiscountWindows = [record](bool byLocation) {
        record(byLocation ? "discounts by location" : "default discounts");
    };
}

// PointTo looks up here which link opens a group; an item missing from its list would be
// approached directly, without opening the group first.
std::vector<MainWindowTest::LinkGroup> MainWindowTest::Groups() const {
    const Form3& f = *form;
    return {{f.lblCustomize,
             {f.lblApplyAccessorials, f.lblCdnEXC, f.lblDiscounts, f.lblFSC, f.lblShipLoc}},
            {f.lblRulesTariff, {f.lblQuickRef, f.lblDetail}},
            {f.lblHelp,
             {f.lblContents, f.lblIndex, f.lblSearch, f.lblUseHelp, f.lblContactHLV, f.lblFindSC,
              f.lblAbout}}};
}

void MainWindowTest::PointTo(LinkLabel* link) {
    ASSERT_NE(link, nullptr);
    LinkLabel* opener = nullptr;
    for (const LinkGroup& g : Groups())
        if (std::count(g.items.begin(), g.items.end(), link)) opener = g.link;
    const QPoint middle = link->geometry().center();
    // A link outside the groups' items is entered from 12 pixels to its left.
    if (!opener) {
        PointerPath(QPoint(std::max(0, link->x() - 12), middle.y()), middle, 3);
        return;
    }
    const QRect g = opener->geometry();
    const QPoint onLink(g.left() + 12, g.center().y());
    PointerPath(QPoint(std::max(0, g.left() - 8), onLink.y()), onLink, 2);
    ASSERT_TRUE(link->isVisible()) << opener->objectName().toStdString()
                                   << " did not open the group of "
                                   << link->objectName().toStdString();
    // Sideways along the opener's row first, then up or down to the item: a diagonal could cross
    // other links on the way. The path ends 20 pixels inside the item's left edge, not at its
    // middle.
    const QPoint column(link->x() + 20, onLink.y());
    PointerPath(onLink, column, 3);
    PointerPath(column, QPoint(column.x(), middle.y()), 3);
}

void MainWindowTest::ClickLink(LinkLabel* link) {
    PointTo(link);
    if (::testing::Test::HasFatalFailure()) return;
    PointerClick(link);
    Settle();
}

void MainWindowTest::SaveSetting(const SettingKey& k, const std::string& v) {
    ctx.settings->Save(k, v);
}

std::string MainWindowTest::StoredApply(const std::string& accessorial) {
    // The program holds the database; read through its own connection.
    auto rs = ctx.td.dbTariff->query("SELECT apply FROM accessorials WHERE Name = ?1", {Value(accessorial)});
    // No row for that name gives "missing", so a test can tell it from an empty value.
    return rs.eof() ? "missing" : rs.field(0).text();
}

}  // namespace quotiva::testing
