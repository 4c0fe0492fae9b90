/*
 * Edits the inbound and outbound discounts and floors of a shipping location, one region at a
 * time, beside a map whose states are filled with their region's color. Choosing a location
 * refills the region list, shows region 1 and redraws the map; choosing a region reloads the four
 * boxes. A box is stored when the focus leaves it, and the links, the map and closing commit the
 * focused box first and stop if that fails. The location, region and color in use live in
 * ctx_.pricing, so code that changes the color for drawing must set it back.
 */
#include "windows/discounts_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "common/bounded_read.h"
#include "platform/region_map_view.h"
#include "pricing/regions.h"
#include "pricing/ship_locations.h"
#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "windows/error_report.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/message_window.h"
#include "windows/select_on_focus.h"

namespace quotiva {

namespace {

// The direction given to the row reads and stores, and left in CurIBOB for the weight-break
// editor.
constexpr std::uint8_t kInbound = 1;
constexpr std::uint8_t kOutbound = 0;
// A discount box with this text stands for weight breaks instead of one flat percentage, so
// leaving it stores nothing.
const char* const kTier = "tier";
// What the formatters answer for an entry they refuse. It also stands in when no formatter was
// passed, so the entry is then refused too.
const char* const kBadPct1 = "XX.X";
const char* const kBadPct2 = "XX.XX";
const QColor kWindowGrey(224, 224, 224);
const QColor kHeadingBlue(0, 0, 160);
// The map picture is a bitmap of the United States; a file far larger is not one.
constexpr std::size_t kMapPictureLimit = 64u << 20;

// Makes the small color square shown beside a region in the list. SetRegionColor writes the color
// into pricing.Region and it stays there, so the caller has to set the current region's color
// again afterwards.
QPixmap Swatch(PricingState& pricing, int region) {
    SetRegionColor(pricing, region);
    QPixmap pix(16, 16);
    pix.fill(QColor(pricing.Region.red, pricing.Region.green, pricing.Region.blue));
    QPainter p(&pix);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the given size, so 15 by 15 frames the full 16
    // by 16 picture.
    p.drawRect(0, 0, 15, 15);
    return pix;
}

// The picture shown in place of a discount box while its weight breaks are edited.
QPixmap TieredPicture() {
    QPixmap pix(48, 24);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setPen(Qt::NoPen);
    p.setBrush(kHeadingBlue);
    // Four rising bars with a common foot: the first starts at y 18 with height 4 and the last at
    // y 6 with height 16, so both end at 22.
    for (int i = 0; i < 4; ++i) p.drawRect(4 + i * 11, 18 - i * 4, 8, 4 + i * 4);
    return pix;
}

QLabel* Heading(const char* name, const char* caption, QWidget* parent, int x, int y, int w) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(QFont("Arial", 9, QFont::Bold));
    l->setStyleSheet("QLabel { background: rgb(0, 0, 160); color: white; }");
    l->setGeometry(x, y, w, 22);
    return l;
}

QLabel* Text(const char* name, const QString& caption, QWidget* parent, int x, int y, int w) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setFont(QFont("Arial", 10));
    l->setGeometry(x, y, w, 24);
    return l;
}

}  // namespace

frmDiscounts::frmDiscounts(AppContext& ctx, DiscountWindowLinks links, QWidget* parent)
    : QDialog(parent), ctx_(ctx), links_(std::move(links)) {
    setObjectName("frmDiscounts");
    setWindowTitle("Your custom discount profiles...");
    setModal(true);
    setFixedSize(720, 690);
    // Without tracking, the window gets mouse moves only while a button is held, and
    // mouseMoveEvent could not take the highlight off the links.
    setMouseTracking(true);
    setProperty("installDir", QString::fromStdString(ctx_.td.installDir));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWindowGrey);
    setPalette(pal);
    setAutoFillBackground(true);

    lblShipLoc = Text("lblShipLoc", "", this, 12, 10, 520);
    cboShipLoc = new QComboBox(this);
    cboShipLoc->setObjectName("cboShipLoc");
    cboShipLoc->setFont(QFont("Arial", 10));
    cboShipLoc->setGeometry(540, 10, 90, 26);
    lblZIPZone = Text("lblZIPZone", "", this, 12, 44, 330);
    imgcboRegions = new QComboBox(this);
    imgcboRegions->setObjectName("imgcboRegions");
    imgcboRegions->setGeometry(346, 42, 120, 26);
    imgcboRegions->installEventFilter(this);
    Label2 = Text("Label2", "will use these discounts", this, 476, 44, 220);

    txtShipments = Heading("txtShipments", "Shipments...", this, 12, 82, 300);
    txtDiscount = Heading("txtDiscount", "Discount", this, 320, 82, 90);
    txtABSMC = Heading("txtABSMC", "ABS M/C", this, 418, 82, 90);
    // Spans x 320 to 508, just the room of the Discount and ABS M/C headings, and replaces the two
    // while weight breaks are edited.
    txtMC = Heading("txtMC", "M/C", this, 320, 82, 188);
    txtMC->hide();
    lblIBZone = Text("lblIBZone", "", this, 12, 110, 300);
    lblOBZone = Text("lblOBZone", "", this, 12, 140, 300);
    // Four characters hold "99.9" and also "tier"; the floors get five for "99.99".
    txtIBDisc = makeBox("txtIBDisc", 4, 320, 108);
    txtOBDisc = makeBox("txtOBDisc", 4, 320, 138);
    txtIBFloor = makeBox("txtIBFloor", 5, 418, 108);
    txtOBFloor = makeBox("txtOBFloor", 5, 418, 138);
    // Coming to a box selects a discount's six characters, a floor's text without its blanks.
    for (QLineEdit* box : {txtIBDisc, txtOBDisc})
        SelectOnFocus::Install(box, [box] { box->setSelection(0, 6); });
    for (QLineEdit* box : {txtIBFloor, txtOBFloor})
        SelectOnFocus::Install(
            box, [box] { box->setSelection(0, static_cast<int>(box->text().trimmed().size())); });
    imgTieredIB = new QLabel(this);
    imgTieredIB->setObjectName("imgTieredIB");
    imgTieredIB->setPixmap(TieredPicture());
    imgTieredIB->setGeometry(340, 108, 48, 26);
    imgTieredIB->hide();
    imgTieredOB = new QLabel(this);
    imgTieredOB->setObjectName("imgTieredOB");
    imgTieredOB->setPixmap(TieredPicture());
    imgTieredOB->setGeometry(340, 138, 48, 26);
    imgTieredOB->hide();

    // Decoration: the window's word, large, in the headings' blue, above the map.
    auto* label6 = new QLabel("Discount", this);
    label6->setObjectName("Label6");
    label6->setFont(QFont("Arial", 22, QFont::Bold, true));
    label6->setStyleSheet("QLabel { color: rgb(0, 0, 160); }");
    label6->setGeometry(12, 182, 300, 44);

    lblFAKs = new LinkLabel("FAKs for this region", this);
    lblFAKs->setObjectName("lblFAKs");
    lblFAKs->setGeometry(530, 106, 180, 24);
    lblCreateNewRegion = new LinkLabel("Create a new Region", this);
    lblCreateNewRegion->setObjectName("lblCreateNewRegion");
    lblCreateNewRegion->setGeometry(530, 136, 180, 24);
    lblExit = new LinkLabel("Click here to close", this);
    lblExit->setObjectName("lblExit");
    lblExit->setGeometry(530, 200, 180, 24);
    for (LinkLabel* l : {lblFAKs, lblCreateNewRegion, lblExit}) {
        l->setFont(QFont("Arial", 10, QFont::Bold));
        connect(l, &LinkLabel::mouseMoved, this, [this, l] { HighlightLabelBlue(l, this); });
    }
    connect(lblFAKs, &LinkLabel::clicked, this, [this] { lblFAKs_Click(); });
    connect(lblCreateNewRegion, &LinkLabel::clicked, this, [this] { lblCreateNewRegion_Click(); });
    connect(lblExit, &LinkLabel::clicked, this, [this] { lblExit_Click(); });

    Rose1 = new RegionMapView(this);
    Rose1->setObjectName("Rose1");
    Rose1->setGeometry(10, 240, 700, 440);
    connect(Rose1, &RegionMapView::shapeClicked, this, [this](const QString& k) { Rose1_ShapeClick(k); });

    // `activated` comes from the user's choice and not from setCurrentIndex, so code that changes
    // the location itself must call cboShipLoc_Click afterwards.
    connect(cboShipLoc, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cboShipLoc_Click(); });
    connect(imgcboRegions, QOverload<int>::of(&QComboBox::activated), this,
            [this](int i) { imgcboRegions_Click(i); });
}

// Makes one of the four entry boxes. The event filter installed here is what remembers, checks and
// stores its text, so a box made without it would never be saved on leaving.
QLineEdit* frmDiscounts::makeBox(const char* name, int maxLength, int x, int y) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(QFont("Arial", 10));
    box->setStyleSheet("QLineEdit { color: rgb(0, 0, 255); background: white; }");
    box->setGeometry(x, y, 90, 26);
    box->installEventFilter(this);
    return box;
}

std::string frmDiscounts::location() const { return cboShipLoc->currentText().toStdString(); }

// Loads everything before the window is shown, since Form_Activate may find that there is no
// location to show it for.
void frmDiscounts::ShowModal() {
    Form_Activate();
    // With no location the list holds only "ALL", and choosing it showed the default program.
    if (location() == kDefaultProgramKey) return;
    ctx_.modal->RunModal(*this);
}

void frmDiscounts::Form_Activate() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ctx_.pricing.CurRegion = 1;
    EditingWtBrks = false;
    cboShipLoc->clear();
    std::vector<std::string> locations;
    try {
        locations = ListShipLocations(ctx_.td);
    } catch (const DataError& e) {
        // The list of locations stays empty after a failed read, so the window goes on as if there
        // were none and turns to the default program.
        reportError(e.number(), e.description());
    }
    if (locations.empty()) {
        lblShipLoc->setText("This discount program applies to all shipments");
    } else {
        lblShipLoc->setText("This discount program applies to your shipping location at ZIP/postal zone:");
        // Only the first three characters are listed, so a code "60601" would appear as "606".
        // location() hands this short form to the row reads and stores.
        for (const std::string& code : locations)
            cboShipLoc->addItem(QString::fromStdString(code.substr(0, 3)));
    }
    // Added last, so entry 0 is a location whenever there is one and the default program
    // otherwise.
    cboShipLoc->addItem(kDefaultProgramKey);
    cboShipLoc->setCurrentIndex(0);
    setCursor(HandCursor(ctx_.td.installDir));
    // Restored before the entry is chosen, because that may open the default program, and an
    // override cursor would stay in force over it.
    QApplication::restoreOverrideCursor();
    // Choosing the first entry lists its regions, shows region 1 and draws the map.
    cboShipLoc_Click();
}

// Puts the chosen location into the labels and redraws the map. The region list must be filled
// before, since SetupRegionMap selects the current region in it.
void frmDiscounts::NewShipLoc() {
    ctx_.pricing.CurShipLoc = location();
    const QString loc = QString::fromStdString(ctx_.pricing.CurShipLoc);
    lblZIPZone->setText("Shipments between ZIP/Postal zone " + loc + " and");
    lblIBZone->setText("I/B to ZIP/Postal zone " + loc);
    lblOBZone->setText("O/B from ZIP/Postal zone " + loc);
    SetupRegionMap();
}

void frmDiscounts::cboShipLoc_Click() {
    const std::string entry = location();
    if (entry == kDefaultProgramKey) {
        hide();
        // More than one entry means that entry 0 is a location, so the call below takes the other
        // branch and ends. With "ALL" alone it would open the default program again and again.
        if (links_.OpenDefaultProgram && links_.OpenDefaultProgram(this) && cboShipLoc->count() > 1) {
            // Back: the list returns to its first location, shown the next time.
            cboShipLoc->setCurrentIndex(0);
            cboShipLoc_Click();
        }
        return;
    }
    ctx_.pricing.CurShipLoc = entry;
    FillRegionCombo(entry, false);
    NewShipLoc();
}

// Rebuilds the region list and goes back to region 1. With `adding` the caller has already set
// regionCount_ to the new region's number, and the table is not asked again.
void frmDiscounts::FillRegionCombo(const std::string& zone, bool adding) {
    try {
        if (!adding) regionCount_ = MaxRegionForZip(ctx_.td, zone);
    } catch (const DataError& e) {
        reportError(e.number(), e.description());
        regionCount_ = 0;
    }
    imgcboRegions->clear();
    for (int i = 1; i <= regionCount_; ++i)
        imgcboRegions->addItem(QIcon(Swatch(ctx_.pricing, i)), QString("Region%1").arg(i),
                               QString("key%1").arg(i));
    imgcboRegions->setCurrentIndex(regionCount_ > 0 ? 0 : -1);
    ctx_.pricing.CurRegion = 1;
    // The swatches left the last region's color in ctx_.pricing.Region; this puts region 1's back.
    SetRegionColor(ctx_.pricing, 1);
    ShowShipLocDiscounts(zone, 1);
}

// Draws the map for the chosen location: the shapes come from a text file, one state to a line,
// the background from a picture file, and each state's color from the region it has at this
// location. Problems with the two files are collected, so that one bad file does not keep the
// other from being used.
void frmDiscounts::SetupRegionMap() {
    // Regions count from 1 and list entries from 0, so region 3 is entry 2.
    imgcboRegions->setCurrentIndex(ctx_.pricing.CurRegion - 1);
    Rose1->clearMap();
    const std::string dir = ctx_.td.installDir + "/graphics";
    // What keeps the map from being shown whole, as error numbers and descriptions naming the
    // file: a damaged shape file shows no state rather than some states wrong.
    std::vector<std::pair<int, std::string>> problems;
    std::vector<std::string> lines;
    const std::string shapes = dir + "/usa_poly.txt";
    try {
        LoadTextLines(shapes, lines);
        CheckMapPolygons(shapes, lines);
    } catch (const DataError& e) {
        // CheckMapPolygons may throw when the lines are already loaded; left in place, they would
        // still be drawn by the loop below.
        lines.clear();
        problems.emplace_back(e.number(), e.description());
    }
    const std::string picture = dir + "/usa.bmp";
    std::string bytes;
    const FileProblem read = ReadRegularFile(picture, kMapPictureLimit, bytes);
    if (read != FileProblem::None)
        problems.emplace_back(kErrFile, DescribeFileProblem(read, picture, kMapPictureLimit));
    else if (!Rose1->setPicture(QByteArray::fromStdString(bytes)))
        problems.emplace_back(kErrBadFormat,
                              "The file '" + picture + "' is no picture the map can show.");
    const std::string zone = location();
    try {
        for (const std::string& line : lines) {
            const std::string key = RegionKey(line);
            const QString qkey = QString::fromStdString(key);
            // A shape the map does not take is passed over before its region is looked up.
            if (!Rose1->addShape(qkey, QString::fromStdString(line))) continue;
            const int region = RegionForStateNameSql(ctx_.td, key, zone);
            // A state with no region in this range is still added to the map, but stays unfilled.
            if (region >= 1 && region <= kMaxRegions) {
                SetRegionColor(ctx_.pricing, region);
                const RegionColor& c = ctx_.pricing.Region;
                Rose1->fillShape(qkey, QColor(c.red, c.green, c.blue));
            }
        }
    } catch (const DataError& e) {
        // The try encloses the whole loop, so the first failed lookup ends the drawing with one
        // message instead of one for each state. States drawn before it stay.
        reportError(e.number(), e.description());
    }
    // The loop leaves the color of the last state it filled, so the current region's color is set
    // again.
    SetRegionColor(ctx_.pricing, ctx_.pricing.CurRegion);
    // A failed region lookup is not among the problems; it has been reported above and puts no
    // notice on the map.
    if (problems.empty()) return;
    QString notice = "The map cannot be shown whole.";
    for (const auto& [number, description] : problems)
        notice += QString("\nError %1: %2").arg(number).arg(QString::fromStdString(description));
    Rose1->showNotice(notice);
    // The discounts and the region list stay usable; the user is told once per problem.
    for (const auto& [number, description] : problems) reportError(number, description);
}

void frmDiscounts::ShowShipLocDiscounts(const std::string& zone, int region) {
    try {
        // Both directions are read before any box changes, so a failed read cannot leave one row
        // new and the other old.
        DiscountRowText in = ReadDiscountRow(ctx_.td, zone, region, kInbound);
        DiscountRowText out = ReadDiscountRow(ctx_.td, zone, region, kOutbound);
        // A region without its rows gets them with their defaults, and shows them.
        if ((!in.found || !out.found) && EnsureRegionRows(ctx_.td, zone, region)) {
            in = ReadDiscountRow(ctx_.td, zone, region, kInbound);
            // Both rows are read again even if only one was missing. A row that is still not found
            // empties its two boxes.
            out = ReadDiscountRow(ctx_.td, zone, region, kOutbound);
        }
        txtIBDisc->setText(in.found ? QString::fromStdString(in.boxText()) : QString());
        txtIBFloor->setText(in.found ? QString::fromStdString(in.floor) : QString());
        txtOBDisc->setText(out.found ? QString::fromStdString(out.boxText()) : QString());
        txtOBFloor->setText(out.found ? QString::fromStdString(out.floor) : QString());
    } catch (const DataError& e) {
        reportError(e.number(), e.description());
    }
}

// Entry 0 is region 1. The stores go by CurRegion, so a box being left for the list has to be
// stored before the number changes here; the focus moving to the list does that.
void frmDiscounts::imgcboRegions_Click(int index) {
    ctx_.pricing.CurRegion = static_cast<std::uint8_t>(index + 1);
    SetRegionColor(ctx_.pricing, ctx_.pricing.CurRegion);
    ShowShipLocDiscounts(location(), ctx_.pricing.CurRegion);
}

// Moves the clicked state into the current region. The focused box is committed first, because a
// click on the map need not take the focus away and the entry would otherwise still be waiting.
void frmDiscounts::Rose1_ShapeClick(const QString& key) {
    if (!CommitFocusedBox()) return;
    const std::string zone = ctx_.pricing.CurShipLoc;
    const int region = ctx_.pricing.CurRegion;
    PaintResult r;
    try {
        r = PaintStateIntoRegion(ctx_.td, key.toStdString(), region, zone);
    } catch (const DataError& e) {
        reportError(e.number(), e.description());
        return;
    }
    // When the state was not moved, its color on the map is already right and nothing is redrawn.
    if (!r.moved) return;
    SetRegionColor(ctx_.pricing, region);
    const RegionColor& c = ctx_.pricing.Region;
    Rose1->fillShape(key, QColor(c.red, c.green, c.blue));
    // Painting the state may have set floors in the region's rows, so the boxes are read again to
    // show them.
    if (r.floorsSet) ShowShipLocDiscounts(zone, region);
}

void frmDiscounts::lblFAKs_Click() {
    if (!CommitFocusedBox()) return;
    // OpenFak is handed only this window; the location and the region go along in ctx_.pricing.
    ctx_.pricing.CurShipLoc = location();
    if (links_.OpenFak) links_.OpenFak(this);
}

void frmDiscounts::lblCreateNewRegion_Click() {
    if (!CommitFocusedBox()) return;
    const std::string zone = location();
    int created = 0;
    try {
        created = CreateRegion(ctx_.td, zone);
    } catch (const DataError& e) {
        reportError(e.number(), e.description());
        return;
    }
    // CreateRegion answers 0 when no region number is left, and the list then stays as it was.
    if (created == 0) {
        ShowMessage(ctx_, "The maximum number of discount regions has been reached.", kMsgNotice,
                    "No regions available");
        return;
    }
    // The list ends with the new region, whatever number the rows gave it.
    regionCount_ = created;
    FillRegionCombo(zone, true);
}

// Only hides the window; ShowDiscountProgramsByLocation keeps it and loads it afresh for the next
// showing.
void frmDiscounts::lblExit_Click() {
    if (!CommitFocusedBox()) return;
    hide();
}

// The close box is refused while the focused box cannot be committed, so the user stays with the
// entry instead of losing it unnoticed.
void frmDiscounts::closeEvent(QCloseEvent* event) {
    if (!CommitFocusedBox()) {
        event->ignore();
        return;
    }
    // QDialog closes by calling reject(), which commits the box once more, by then with its
    // formatted text.
    QDialog::closeEvent(event);
}

void frmDiscounts::reject() {
    if (!CommitFocusedBox()) return;
    QDialog::reject();
}

// Stores the box that has the focus, for actions that may start without moving it. False means
// that the entry was refused or the store failed, and the caller must not go on; with the focus
// elsewhere there is nothing to store and the answer is true.
bool frmDiscounts::CommitFocusedBox() {
    QWidget* f = focusWidget();
    if (f == txtIBDisc) return leaveDiscount(txtIBDisc, kInbound);
    if (f == txtOBDisc) return leaveDiscount(txtOBDisc, kOutbound);
    if (f == txtIBFloor) return leaveFloor(txtIBFloor, kInbound);
    if (f == txtOBFloor) return leaveFloor(txtOBFloor, kOutbound);
    return true;
}

// Checks, formats and stores one discount, either from FocusOut or from CommitFocusedBox. True
// lets the caller go on, also in the cases where nothing had to be stored.
bool frmDiscounts::leaveDiscount(QLineEdit* box, std::uint8_t direction) {
    // The message below takes the focus and setFocus moves it again, which can bring further
    // FocusOut events here. The flag lets them pass, so one bad entry does not bring a second
    // message.
    if (leaving_) return true;
    // openWeightBreaks hides the box, which sends it a FocusOut. That leave is no finished entry,
    // so it is let through without a check and uses the flag up.
    if (EditingWtBrks) {
        EditingWtBrks = false;
        return true;
    }
    std::string text = box->text().toStdString();
    // Weight breaks are not one percentage: formatting "tier" would refuse it, and a flat store
    // would replace the breaks.
    if (text != kTier) {
        const std::string s = links_.FormatPct1 ? links_.FormatPct1(text) : kBadPct1;
        if (s == kBadPct1) {
            leaving_ = true;
            ShowMessage(ctx_, "Discount must be between 00.0 and 99.9.  Please try again.",
                        kMsgNotice, "Data Entry Error");
            box->setText(QString::fromStdString(OldDiscountText));
            box->setFocus();
            leaving_ = false;
            return false;
        }
        text = s;
        box->setText(QString::fromStdString(s));
        try {
            StoreFlatDiscount(ctx_.td, ctx_.pricing.CurShipLoc, ctx_.pricing.CurRegion, direction, s);
        } catch (const DataError& e) {
            reportError(e.number(), e.description());
            // The formatted text stays in the box, while OldDiscountText is not moved on to a
            // value that was not stored.
            return false;
        }
    }
    // The row stored is the box's text as now shown.
    OldDiscountText = text;
    return true;
}

// Goes the same way as leaveDiscount, but a floor has no weight breaks, so every text is formatted
// and a good one is stored.
bool frmDiscounts::leaveFloor(QLineEdit* box, std::uint8_t direction) {
    if (leaving_) return true;
    const std::string s = links_.FormatPct2 ? links_.FormatPct2(box->text().toStdString()) : kBadPct2;
    if (s == kBadPct2) {
        leaving_ = true;
        ShowMessage(ctx_, "Floor must be in this format '99.99'.  Please try again", kMsgNotice,
                    "Invalid format");
        box->setText(QString::fromStdString(PrevFloorText));
        box->setFocus();
        leaving_ = false;
        return false;
    }
    box->setText(QString::fromStdString(s));
    try {
        StoreFloor(ctx_.td, ctx_.pricing.CurShipLoc, ctx_.pricing.CurRegion, direction, s);
    } catch (const DataError& e) {
        reportError(e.number(), e.description());
        return false;
    }
    PrevFloorText = s;
    return true;
}

// Opens the weight-break editor for one direction, with a picture in place of its discount box
// meanwhile. The editor gets the location, region and direction through ctx_.pricing and answers
// with the text for the box, or with nothing to leave the box as it was.
void frmDiscounts::openWeightBreaks(std::uint8_t direction) {
    // Must be set before the box is hidden, since hiding it moves the focus away and would
    // otherwise store its text.
    EditingWtBrks = true;
    if (direction == kInbound) {
        txtIBDisc->hide();
        imgTieredIB->show();
    } else {
        txtIBDisc->setStyleSheet("QLineEdit { color: rgb(0, 0, 255); background: rgb(224, 224, 224); }");
        txtOBDisc->hide();
        imgTieredOB->show();
    }
    txtDiscount->hide();
    txtABSMC->hide();
    txtMC->show();
    ctx_.pricing.CurShipLoc = location();
    ctx_.pricing.CurIBOB = direction;
    ctx_.pricing.WtBrkCaller = 1;
    std::optional<std::string> stored;
    if (links_.OpenWeightBreaks) stored = links_.OpenWeightBreaks(this);
    restoreAfterWeightBreaks();
    if (stored) (direction == kInbound ? txtIBDisc : txtOBDisc)->setText(QString::fromStdString(*stored));
    // The editor may have left a tier or a flat value: that is what the box now stands for.
    OldDiscountText = (direction == kInbound ? txtIBDisc : txtOBDisc)->text().toStdString();
}

// Resets both directions, whichever was opened, so it needs no argument and does no harm to boxes
// that were not changed.
void frmDiscounts::restoreAfterWeightBreaks() {
    for (QLineEdit* box : {txtIBDisc, txtOBDisc}) {
        box->setStyleSheet("QLineEdit { color: rgb(0, 0, 255); background: white; }");
        box->show();
    }
    imgTieredIB->hide();
    imgTieredOB->hide();
    txtMC->hide();
    txtDiscount->show();
    txtABSMC->show();
}

void frmDiscounts::reportError(int number, const std::string& description) {
    // While the window is being rebuilt before it shows, the message stands over its opener.
    QWidget* over = isVisible() || !parentWidget() ? this : parentWidget();
    ReportError(ctx_, over, NumberedFailureReport("Discounts"), number, description);
}

// Gives the four boxes their behavior: the text is remembered on arrival and stored on leaving,
// keys are limited to digits and the point, and a double click on a discount opens its weight
// breaks.
bool frmDiscounts::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgcboRegions && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;  // the region list changes with the mouse only
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    const bool discount = box == txtIBDisc || box == txtOBDisc;
    const std::uint8_t direction = (box == txtIBDisc || box == txtIBFloor) ? kInbound : kOutbound;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (discount)
            OldDiscountText = box->text().toStdString();
        else
            PrevFloorText = box->text().toStdString();
        break;
    case QEvent::FocusOut:
        if (discount) leaveDiscount(box, direction);
        else leaveFloor(box, direction);
        break;
    case QEvent::KeyPress: {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Codes below 0x20 pass, so Backspace (0x08) and Tab (0x09) still work, while "a" (0x61)
        // is swallowed. Keys that carry no text, such as the arrows, pass as well.
        if (t.size() == 1 && !t[0].isDigit() && t[0] != QLatin1Char('.') && t[0].unicode() >= 0x20)
            return true;
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The event ends here because the box is being replaced by the editor; on a floor the
        // double click goes on and selects text as usual.
        if (discount) {
            openWeightBreaks(direction);
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Reached when the pointer is over the window's bare surface, so a link highlighted before goes
// back to black.
void frmDiscounts::mouseMoveEvent(QMouseEvent* event) {
    ResetLabelsBlack(this);
    setCursor(Qt::ArrowCursor);
    QDialog::mouseMoveEvent(event);
}

// Keeps one window between calls. The QPointer turns null when the parent deletes it, and another
// parent gets a window of its own. `ctx` and `links` are taken only when a window is made; a kept
// one goes on with those it was given first.
void ShowDiscountProgramsByLocation(AppContext& ctx, QWidget* parent, const DiscountWindowLinks& links) {
    static QPointer<frmDiscounts> window;
    if (!window || window->parentWidget() != parent) window = new frmDiscounts(ctx, links, parent);
    window->ShowModal();
}

}  // namespace quotiva
