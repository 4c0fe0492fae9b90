// The main window's links, their groups and hover, and the decoration: the bubble pictures.

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "common/carrier_info.h"
#include "tariffdata/lookups.h"
#include "windows/carrier_settings.h"
#include "windows/form3.h"
#include "windows/form3_parts.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/transit_days.h"
#include "windows/twips.h"

namespace quotiva {

using namespace form3_parts;

namespace {

// A pointer that stops this long over what it was passing on its way to a group's items has
// arrived there.
constexpr int kAimRestMs = 300;
// How far back the pointer's trail gives the direction of its move: far enough that a slanting
// line of whole pixels, which runs straight for a few pixels at a time, reads as the slant.
constexpr int kAimBaseline = 8;
// Moving along a link is told over a longer stretch: a hand crossing a link at a shallow slant
// goes as far across it as along it in a few pixels.
constexpr int kAlongBaseline = 16;
// A move along a link strays from its row by less than an eighth of its length.
constexpr int kAlongSlope = 8;
// The items' column is aimed at a little above its first item and below its last.
constexpr int kAimTolerance = 10;
constexpr std::size_t kTrailLength = 32;

// True when `to` lies within the triangle from `from` to the near edge of `column` (widened by
// kAimTolerance): a move from `from` to `to` heads for the column.
bool HeadsInto(QPoint from, QPoint to, const QRect& column) {
    if (to == from || from.x() >= column.left()) return false;
    const QPoint top(column.left(), column.top() - kAimTolerance);
    const QPoint bottom(column.left(), column.bottom() + kAimTolerance);
    const auto side = [](QPoint a, QPoint b, QPoint p) {
        return static_cast<long long>(b.x() - a.x()) * (p.y() - a.y()) -
               static_cast<long long>(b.y() - a.y()) * (p.x() - a.x());
    };
    const long long s1 = side(from, top, to), s2 = side(top, bottom, to),
                    s3 = side(bottom, from, to);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

void setWhite(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, kWhite);
    w->setPalette(p);
}

}  // namespace

void Form3::buildLinks() {
    hdlOptions = addLabel("hdlOptions", "Tools", 120, 1000, 1800, 330);
    QFont hf = hdlOptions->font();
    hf.setPointSizeF(12);
    hf.setBold(true);
    hdlOptions->setFont(hf);
    lblBOL = addLink("lblBOL", "Bill of Lading System", 120, 1500, 2900);
    lblRateSheets = addLink("lblRateSheets", "Rate Sheets", 120, 1900, 1700);
    lblCustomize = addLink("lblCustomize", "Customize", 120, 2300, 1700);
    lblRulesTariff = addLink("lblRulesTariff", "Rules Tariff", 120, 2700, 1700);
    lblHelp = addLink("lblHelp", "Help", 120, 3100, 1700);
    lblExit = addLink("lblExit", "Exit", 120, 3500, 1700);

    // The groups sit beside their top-level link, clear of it and of the rule on their right, so
    // each link's area is its own under the mouse.
    lblApplyAccessorials = addLink("lblApplyAccessorials", "Accessorial charges", 1900, 2300, 2550);
    lblApplyAccessorials->setToolTip("  Click here to apply Accessorial charges to this shipment");
    lblCdnEXC = addLink("lblCdnEXC", "Canadian Exchange...", 1900, 2600, 2550);
    lblDiscounts = addLink("lblDiscounts", "Discounts/F.A.K.s...", 1900, 2900, 2550);
    lblFSC = addLink("lblFSC", "Fuel Surcharge...", 1900, 3200, 2550);
    lblShipLoc = addLink("lblShipLoc", "Shipping Locations...", 1900, 3500, 2550);
    lblQuickRef = addLink("lblQuickRef", "Quick reference...", 1900, 2700, 2550);
    lblDetail = addLink("lblDetail", "Detail...", 1900, 3000, 2550);
    lblContents = addLink("lblContents", "Contents...", 1900, 3100, 2550);
    lblIndex = addLink("lblIndex", "Index...", 1900, 3400, 2550);
    lblSearch = addLink("lblSearch", "Search for help on...", 1900, 3700, 2550);
    lblUseHelp = addLink("lblUseHelp", "How to use Help...", 1900, 4000, 2550);
    lblContactHLV = addLink("lblContactHLV", "Contact us...", 1900, 4300, 2550);
    lblFindSC = addLink("lblFindSC", "Your local Service Center...", 1900, 4600, 2550);
    lblAbout = addLink("lblAbout", "About...", 1900, 4900, 2550);
    for (LinkLabel* item : {lblApplyAccessorials, lblCdnEXC, lblDiscounts, lblFSC, lblShipLoc,
                            lblQuickRef, lblDetail, lblContents, lblIndex, lblSearch, lblUseHelp,
                            lblContactHLV, lblFindSC, lblAbout}) {
        QFont f = item->font();
        f.setBold(false);
        f.setPointSizeF(9);
        item->setFont(f);
    }
    for (int g = 0; g < 3; ++g) ShowMenuGroup(g, false);

    lblWebSite = addLink("lblWebSite",
                         QString("Visit us at ") + CarrierText(ctx_, kCarrierWebSiteSetting),
                         4700, 6700, 5000);
    lblWebSite->setToolTip(QString("Click here to visit the ") + kCarrierName + " website  ");
    lblPony = new LinkLabel("", this);
    lblPony->setObjectName("lblPony");
    SetTwipsGeometry(lblPony, 10300, 0, 300, 300);

    lblHelpDesk = new QTextEdit(this);
    lblHelpDesk->setObjectName("lblHelpDesk");
    lblHelpDesk->setReadOnly(true);
    lblHelpDesk->setPlainText(CarrierText(ctx_, kHelpDeskSetting));
    lblHelpDesk->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lblHelpDesk->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetTwipsGeometry(lblHelpDesk, 120, 5300, 4200, 1000);
    lblHelpDesk->hide();

    struct Hover {
        LinkLabel* link;
        const char* name;
        bool whilePending;
        bool hidesHelpDesk;
        int group;
    };
    const Hover hovers[] = {
        {lblApplyAccessorials, "lblApplyAccessorials", false, true, -1},
        {lblBOL, "lblBOL", false, true, -1},
        {lblCustomize, "lblCustomize", false, true, 0},
        {lblExit, "lblExit", false, true, -1},
        {lblHelp, "lblHelp", false, true, 2},
        {lblRateSheets, "lblRateSheets", false, true, -1},
        {lblRulesTariff, "lblRulesTariff", false, true, 1},
        {lblWebSite, "lblWebSite", false, false, -1},
        {lblCdnEXC, "lblCdnEXC", true, true, -1},
        {lblDiscounts, "lblDiscounts", true, true, -1},
        {lblFSC, "lblFSC", true, true, -1},
        {lblShipLoc, "lblShipLoc", true, true, -1},
        {lblQuickRef, "lblQuickRef", true, true, -1},
        {lblDetail, "lblDetail", true, true, -1},
        {lblContents, "lblContents", true, true, -1},
        {lblIndex, "lblIndex", true, true, -1},
        {lblSearch, "lblSearch", true, true, -1},
        {lblUseHelp, "lblUseHelp", true, true, -1},
        {lblContactHLV, "lblContactHLV", true, false, -1},
        {lblFindSC, "lblFindSC", true, true, -1},
        {lblAbout, "lblAbout", true, true, -1},
    };
    for (const Hover& h : hovers) {
        const auto act = [this, h] {
            hover(h.link, h.name, h.whilePending, h.hidesHelpDesk, h.group);
        };
        hoverActions_[h.link] = act;
        connect(h.link, &LinkLabel::mouseMoved, this, [this, link = h.link, act] {
            if (!aimHolds(link)) act();
        });
    }
    // The links right of the menu: no group is aimed at across them.
    hoverActions_[lblrate] = [this] { hover(lblrate, "lblRate", false, false, -1); };
    hoverActions_[lblClickHere] = [this] {
        lblHelpDesk->hide();
        HighlightLabelOrange(lblClickHere, this);
    };
    for (LinkLabel* link : {lblrate, lblClickHere})
        connect(link, &LinkLabel::mouseMoved, this, hoverActions_[link]);
    aimRest_ = new QTimer(this);
    aimRest_->setSingleShot(true);
    aimRest_->setInterval(kAimRestMs);
    connect(aimRest_, &QTimer::timeout, this, &Form3::aimRested);

    connect(lblExit, &LinkLabel::clicked, this, &Form3::lblExit_Click);
    connect(lblApplyAccessorials, &LinkLabel::clicked, this, &Form3::lblApplyAccessorials_Click);
    connect(lblCustomize, &LinkLabel::clicked, this, [this] { guarded([this] { openGroup(0); }); });
    connect(lblHelp, &LinkLabel::clicked, this, [this] { guarded([this] { openGroup(2); }); });
    connect(lblRulesTariff, &LinkLabel::clicked, this, [this] {
        if (q_.CityPickPending || LastLabel_ == "lblRulesTariff") return;
        LastLabel_ = "lblRulesTariff";
        guarded([this] { openGroup(1); });
    });
    connect(lblContactHLV, &LinkLabel::clicked, this,
            [this] { guarded([this] { lblHelpDesk->show(); }); });

    // Links that open another part of the program's window, modally.
    auto& w = ctx_.windows;
    const auto opens = [this](LinkLabel* link, const std::function<void()>& open) {
        connect(link, &LinkLabel::clicked, this, [this, open] {
            guarded([&] {
                if (open) open();
            });
        });
    };
    opens(lblBOL, [&w] { if (w.BillOfLading) w.BillOfLading(); });
    opens(lblRateSheets, [this, &w] {
        timBubble->stop();
        if (w.RateSheet) w.RateSheet();
        // However the sheet was left, its lane is not the main window's: verify anew.
        q_.Orig.Country = kCountryNotVerified;
        q_.Dest.Country = kCountryNotVerified;
        clearUnverifiedPoints();
        timBubble->start();
    });
    opens(lblCdnEXC, [this] { if (ctx_.ShowExchangeRateWindow) ctx_.ShowExchangeRateWindow(); });
    opens(lblDiscounts, [this] {
        const bool byLocation = HasShippingLocations(ctx_.td);
        if (ctx_.ShowDiscountWindows) ctx_.ShowDiscountWindows(byLocation);
    });
    opens(lblFSC, [&w] { if (w.FuelSurcharge) w.FuelSurcharge(); });
    opens(lblShipLoc, [&w] { if (w.ShippingLocations) w.ShippingLocations(); });
    opens(lblQuickRef, [&w] { if (w.QuickReference) w.QuickReference(); });
    opens(lblDetail, [&w] { if (w.TariffRules) w.TariffRules(); });
    opens(lblFindSC, [&w] { if (w.ServiceCenterFinder) w.ServiceCenterFinder(); });
    opens(lblAbout, [&w] { if (w.About) w.About(); });
    opens(lblWebSite, [&w] { if (w.WebPage) w.WebPage(0); });
    const auto help = [this, &w](int command, int data) {
        return [this, &w, command, data] {
            if (w.Help) w.Help(helpFile_, command, data);
        };
    };
    opens(lblContents, help(3, 0));
    opens(lblIndex, help(1, 30));
    opens(lblSearch, help(261, 0));
    opens(lblUseHelp, help(4, 0));
    connect(lblPony, &LinkLabel::pressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers m) { lblPony_MouseDown(b, m); });

    ResetLabelsWhite(this);
    setWhite(chkHawaiiWillCall);
}

void Form3::guarded(const std::function<void()>& action) {
    if (q_.CityPickPending || !databaseSound()) return;
    ctx_.modal->RunChild(action);
}

void Form3::lblPony_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (button != Qt::RightButton || (modifiers & all) != all || !databaseSound()) return;
    // However the batch window was left, the point boxes verify again once it has gone.
    ctx_.modal->RunChild([this] {
        if (ctx_.windows.Batch) ctx_.windows.Batch();
    });
}

namespace {

// Each group's items, and the top-level link that opens it.
using LinkMember = LinkLabel* Form3::*;
const std::vector<std::vector<LinkMember>>& groupItems() {
    static const std::vector<std::vector<LinkMember>> groups = {
        {&Form3::lblApplyAccessorials, &Form3::lblCdnEXC, &Form3::lblDiscounts, &Form3::lblFSC,
         &Form3::lblShipLoc},
        {&Form3::lblQuickRef, &Form3::lblDetail},
        {&Form3::lblContents, &Form3::lblIndex, &Form3::lblSearch, &Form3::lblUseHelp,
         &Form3::lblContactHLV, &Form3::lblFindSC, &Form3::lblAbout}};
    return groups;
}
const LinkMember kGroupLinks[3] = {&Form3::lblCustomize, &Form3::lblRulesTariff, &Form3::lblHelp};
const LinkMember kTopLevelLinks[] = {&Form3::lblBOL,         &Form3::lblRateSheets,
                                     &Form3::lblCustomize,   &Form3::lblRulesTariff,
                                     &Form3::lblHelp,        &Form3::lblExit};

}  // namespace

void Form3::ShowMenuGroup(int group, bool show) {
    for (auto member : groupItems().at(static_cast<std::size_t>(group)))
        (this->*member)->setVisible(show);
}

int Form3::shownGroup() const {
    for (int g = 0; g < 3; ++g)
        if ((this->*groupItems()[static_cast<std::size_t>(g)].front())->isVisible()) return g;
    return -1;
}

QRect Form3::itemsColumn(int group) const {
    QRect items;
    for (auto member : groupItems().at(static_cast<std::size_t>(group)))
        items |= (this->*member)->geometry();
    return items;
}

QRect Form3::linkArea(int group) const {
    int bottom = itemsColumn(group).bottom();
    for (LinkMember member : kTopLevelLinks)
        bottom = std::max(bottom, (this->*member)->geometry().bottom());
    const int top = hdlOptions->y();
    return QRect(0, top, Line2->x(), bottom - top + 1);
}

// A hand moving from a link to its items, or down them, crosses the background: the space
// between the link and the items' column, and the pixel between one item and the next. That
// space belongs to the group, so the group stays open while the pointer crosses it.
QRegion Form3::groupArea(int group) const {
    const QRect link = (this->*kGroupLinks[group])->geometry();
    const QRect items = itemsColumn(group);
    QRegion area(link);
    area += items;
    if (items.left() > link.right() + 1)
        area += QRect(QPoint(link.right() + 1, link.top()), QPoint(items.left() - 1, link.bottom()));
    return area;
}

void Form3::openGroup(int group) {
    for (int g = 0; g < 3; ++g)
        if (g != group) ShowMenuGroup(g, false);
    ShowMenuGroup(group, true);
}

void Form3::hover(LinkLabel* link, const std::string& name, bool whilePickPending,
                  bool hidesHelpDesk, int opensGroup) {
    if (!whilePickPending && q_.CityPickPending) return;
    if (LastLabel_ == name) return;
    LastLabel_ = name;
    if (hidesHelpDesk) lblHelpDesk->hide();
    HighlightLabelOrange(link, this);
    if (opensGroup >= 0) openGroup(opensGroup);
}

void Form3::notePointer(const QPoint& at) {
    if (!trail_.empty() && trail_.back() == at) return;
    trail_.push_back(at);
    if (trail_.size() > kTrailLength) trail_.pop_front();
}

bool Form3::trailPoint(int distance, QPoint& from) const {
    if (trail_.size() < 2) return false;
    const QPoint now = trail_.back();
    for (auto it = std::next(trail_.rbegin()); it != trail_.rend(); ++it) {
        from = *it;
        const QPoint d = now - from;
        if (std::max(std::abs(d.x()), std::abs(d.y())) >= distance) break;
    }
    return true;
}

bool Form3::aimHolds(const QWidget* under) {
    const int open = shownGroup();
    if (open < 0 || trail_.empty()) return false;
    const auto& items = groupItems()[static_cast<std::size_t>(open)];
    const bool ofGroup =
        under && (under == this->*kGroupLinks[open] ||
                  std::any_of(items.begin(), items.end(),
                              [&](LinkMember m) { return under == this->*m; }));
    if (ofGroup) {
        // Arrived: no rest is awaited any longer.
        aimRest_->stop();
        return false;
    }
    const QPoint now = trail_.back();
    QPoint from;
    if (!linkArea(open).contains(now) || !trailPoint(kAimBaseline, from) ||
        !HeadsInto(from, now, itemsColumn(open)))
        return false;
    // Along another top-level link rather than across it: that link is where the hand goes.
    const bool onTopLevel =
        under && std::any_of(std::begin(kTopLevelLinks), std::end(kTopLevelLinks),
                             [&](LinkMember m) { return under == this->*m; });
    if (onTopLevel && trailPoint(kAlongBaseline, from)) {
        const QPoint d = now - from;
        if (std::abs(d.y()) * kAlongSlope < std::abs(d.x())) return false;
    }
    aimRest_->start();
    return true;
}

void Form3::aimRested() {
    if (trail_.empty()) return;
    const QPoint at = trail_.back();
    QWidget* under = childAt(at);
    const auto action = hoverActions_.find(under);
    // A hand that stops over the empty space on its way has arrived nowhere: the group waits for
    // it, and the trail is kept, so that a move on towards the items, however small, still reads
    // as heading there. Only another link, or a move out of the links, changes that.
    if (action == hoverActions_.end()) return;
    // A path starts afresh from the link the pointer rests on.
    trail_.assign(1, at);
    action->second();
}

void Form3::showPointerPlace() {
    // Where the pointer went meanwhile is no path to a group.
    trail_.clear();
    aimRest_->stop();
    const QPoint global = QCursor::pos();
    const QWidget* over = QApplication::widgetAt(global);
    // Over another window, or over none, the pointer is off this one's links and groups.
    const bool onThis = over && over->window() == this;
    const QPoint at = onThis ? mapFromGlobal(global) : QPoint(-1, -1);
    Form_MouseMove(at);
    const auto action = hoverActions_.find(onThis ? childAt(at) : nullptr);
    if (action != hoverActions_.end()) action->second();
}

void Form3::Form_MouseMove(const QPoint& at, bool headingToGroup) {
    const int open = shownGroup();
    if (open < 0 || (!headingToGroup && !groupArea(open).contains(at)))
        for (int g = 0; g < 3; ++g) ShowMenuGroup(g, false);
    lblHelpDesk->hide();
    lblCall->hide();
    setCursor(Qt::ArrowCursor);
    LastLabel_.clear();
    ResetLabelsWhite(this);
}

void Form3::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    notePointer(at);
    Form_MouseMove(at, aimHolds(nullptr));
    QWidget::mouseMoveEvent(e);
}

void Form3::timBubble_Timer() {
    imgBubble->hide();
    timSleep->start();
    // ShowRandomBubble: one of the nine pictures at a random place.
    auto* rng = QRandomGenerator::global();
    const int n = static_cast<int>(rng->generateDouble() * 9 + 1);
    imgBubble->setPixmap(BubblePictures(ctx_.td.installDir)[n - 1]);
    imgBubble->setProperty("picture", n);
    bubblePlaced_ = placeBubble();
}

namespace form3_parts {

std::vector<QPoint> FreePlaces(const QSize& area, const QSize& size,
                               const std::vector<QRect>& taken, int margin, int grid) {
    std::vector<int> xs, ys;
    for (int x = margin; x + size.width() + margin <= area.width(); x += grid) xs.push_back(x);
    for (int y = margin; y + size.height() + margin <= area.height(); y += grid) ys.push_back(y);
    // A box meets a rectangle when their spans meet both across and down: each span is told on
    // its own, by QRect::intersects on a strip one pixel thick, for every column and every row
    // once. Placing a box on every point of the grid and testing it against every rectangle took
    // about a hundred times as many tests, a noticeable part of the program's start.
    std::vector<std::vector<char>> acrossOf;  // for each rectangle met down some row: by column
    std::vector<std::vector<std::size_t>> metDown(ys.size());  // for each row: those rectangles
    const bool boxIsNull = size.width() == 0 && size.height() == 0;
    for (const QRect& t : taken) {
        if (boxIsNull || t.isNull()) continue;  // a null rectangle meets nothing
        std::vector<std::size_t> rows;
        const QRect down(0, t.y(), 1, t.height());
        for (std::size_t r = 0; r < ys.size(); ++r)
            if (QRect(0, ys[r], 1, size.height()).intersects(down)) rows.push_back(r);
        if (rows.empty()) continue;
        const QRect across(t.x(), 0, t.width(), 1);
        std::vector<char> columns(xs.size());
        for (std::size_t c = 0; c < xs.size(); ++c)
            columns[c] = QRect(xs[c], 0, size.width(), 1).intersects(across);
        for (std::size_t r : rows) metDown[r].push_back(acrossOf.size());
        acrossOf.push_back(std::move(columns));
    }
    std::vector<QPoint> places;
    std::vector<char> blocked(xs.size());
    for (std::size_t r = 0; r < ys.size(); ++r) {
        std::fill(blocked.begin(), blocked.end(), 0);
        for (std::size_t t : metDown[r])
            for (std::size_t c = 0; c < xs.size(); ++c) blocked[c] |= acrossOf[t][c];
        for (std::size_t c = 0; c < xs.size(); ++c)
            if (!blocked[c]) places.emplace_back(xs[c], ys[r]);
    }
    return places;
}

}  // namespace form3_parts

// The picture moves about the window's empty space only: clear of every control and caption,
// those hidden now included (the link groups, the pick list, the ocean-volume entry, the help
// desk, the accessorial list as it unfolds), so it never stands over text or a box. Each free
// place, on a grid of a few pixels, is as likely as another.
bool Form3::placeBubble() {
    constexpr int kClear = 4;  // pixels kept free around the picture
    constexpr int kGrid = 3;
    const QRect bubble = TwipsGeometry(imgBubble);
    const QSize size(TwipsToPx(bubble.width()), TwipsToPx(bubble.height()));
    std::vector<QRect> taken;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != imgBubble) taken.push_back(w->geometry());
    QRect drop(kDropLeft, kDropTop, kDropWidth, kDropHeight);
    while (!UnfoldDropDownStep(drop)) {
    }
    taken.emplace_back(TwipsToPx(drop.left()), TwipsToPx(drop.top()), TwipsToPx(drop.width()),
                       TwipsToPx(drop.height()));
    for (QRect& r : taken) r.adjust(-kClear, -kClear, kClear, kClear);
    const std::vector<QPoint> places = FreePlaces(this->size(), size, taken, kClear, kGrid);
    if (places.empty()) return false;
    const QPoint at = places[QRandomGenerator::global()->bounded(
        static_cast<quint32>(places.size()))];
    SetTwipsGeometry(imgBubble, at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel, bubble.width(),
                     bubble.height());
    return true;
}

void Form3::timSleep_Timer() {
    // With no empty place on the window the picture stays hidden.
    if (bubblePlaced_) imgBubble->show();
    timSleep->stop();
}

}  // namespace quotiva
