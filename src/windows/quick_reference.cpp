/*
 * Builds one fixed-size page of charges out of a static table and runs the pages one after
 * another. The constructor turns the table's rows into labels and gives each charge a clickable
 * one, whose place in Label3 is also its index in the click handler and in rowToListIndex_. A
 * click looks up that index and hands the list position found there to the openRules callback. The
 * arrows and Done only set next_ and accept the dialog; RunQuickReference reads next_ afterwards
 * and builds another page or stops.
 */
#include "windows/quick_reference.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "common/carrier_info.h"
#include "platform/installation_picture.h"
#include "tariffdata/tariff_data.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/reference_common.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

// The rules viewer position that the lineal-foot cells and notes open. It is kept here because
// that row's own charge list is empty and so carries no position.
constexpr int kLinealPosition = 32;

// The page's measures, in pixels and points.
constexpr int kMargin = 14;
constexpr int kColumnGap = 12;
// Applied to the grid column, its heading and both labels of a row alike; if one of them differed,
// the amounts would no longer start at the same place on each page.
constexpr int kDescrWidth = 250;
constexpr int kRowGap = 7;  // the separator line's band between two rows
constexpr double kServiceSize = 9.5;
constexpr double kCodesSize = 7.5;
constexpr double kChargeSize = 8.5;

const char* const kLinealHeads[2] = {"Lineal feet of loading space", "Mileage rate"};
// Each pair fills one table line, in the order of kLinealHeads: the loading space first, then its
// rate.
const char* const kLinealRows[][2] = {
    {"14' but not over 21' (1)", "$3.10"},     {"over 21' but not over 28' (1)", "$4.00"},
    {"over 28' but not over 35' (2)", "$4.60"}, {"over 35' but not over 42' (2)", "$5.25"},
    {"over 42' but not over 49' (2)", "$5.75"}, {"over 49' but not over 56' (2)", "$6.50"},
    {"over 56' but not over 64' (3)", "$7.00"}, {"over 64' but not over 71' (3)", "$7.65"},
    {"over 71' but not over 78' (3)", "$8.25"}, {"over 78' (3)", "$9.20"},
    {"over 12' but not over 24' (4)", "$3.10"}, {"over 24' but not over 36' (4)", "$4.80"},
    {"over 36' (4)", "$6.45"},
};
const char* const kLinealNotes[] = {
    "Mileage will be obtained from HGB 105 series tariff.",
    "This item is a minimum charge and does not alternate with any other rates or charges.",
    "(1) Applies on a 28' doubles trailer (pup)",
    "(2) Applies on a set of 28' doubles trailers (set of pups)",
    "(3) Applies on a set of three 28' doubles trailers (triples)",
    "(4) Applies on a single van trailer not less than 40'",
};

// Text is taken as plain so that nothing in it is read as markup. Wrapping is on by default;
// callers whose text must stay on one line switch it off afterwards.
QLabel* cell(QWidget* parent, const QString& name, const QString& text, double size, bool bold) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    QFont f("Arial");
    f.setPointSizeF(size);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

}  // namespace

const std::vector<QuickPage>& QuickReferencePages() {
    // The texts that name the carrier, kept for the pages' lifetime.
    static const std::string deferred = std::string(kCarrierName) + " Deferred Service";
    // The rows hold bare char pointers into these strings. They have to stay static, unchanged and
    // declared ahead of the table, or the pointers would dangle.
    static const std::string guaranteed = std::string(kCarrierName) + " Guaranteed Service";
    static const std::string guarantee =
        std::string("20% surcharge on linehaul charges for guarantee of delivery with ") +
        kCarrierName + " standard transit time";
    static const std::vector<QuickPage> pages = {
        {"frmQckAD",
         {
             {"Advancing Charges", "(Item 203)  (ACX)", {{"3% of advanced amount; $43.25 minimum", 1}}},
             {"After business hours", "(Item 225)  (OAH Pickup) (DAH Delivery)",
              {{"$69.00 per man hour (min chg on 4 hours service)", 55}}},
             {"Bills of Lading", "(Item 204)",
              {{"$14.75 per original document returned", 5},
               {"$14.75 when more than one OSI copy requested", 5}}},
             {"C.O.D.", "(Item 206) (COD) (CCD) ",
              {{"3% of COD amount; $43.25 minimum", 6},
               {"$43.25 per shipment for cancel or change", 6}}},
             {"Consolidation Handling Charge", "(Item 217) (HCC)", {{"$1.25/CWT; $23.50 minimum", 11}}},
             {"Construction Site, etc.", "(Item 201) (CSD)",
              {{"$75.75 per shipment or $4.00/CWT", 12}, {"(Whichever is greater)", 12, true}}},
             {deferred.c_str(), "(Item 100)",
              {{"Customers will receive a 20% reduction off net linehaul charges in exchange for "
                "longer transit times.",
                9}}},
             {guaranteed.c_str(), "(Item 200)", {{guarantee.c_str(), 10}}},
             {"Corrections to Bills of Lading", "(Item 205)  (CBL)",
              {{"$14.75 per correction made to original, received within 30 days of pickup", 4}}},
             {"Detention with Power", "(Item 211) (ODD Origin) (DWD Destination)",
              {{"$23.00/15 minutes LTL", 16}}},
             {"Detention Without Power", "(Item 212) (ODW Origin) (DDW Destination)",
              {{"$56.00 1st and 2nd 24 hours;  $77.00; 3rd and 4th 24 hours;  $108.00 5th and etc. "
                "24 hours; $56.00 per day (strike)",
                17}}},
             {"Diversion, to Another Carrier", "(Item 213) (DMA)",
              {{"$42.00/hour/man; $70.00 minimum (loading or unloading vehicle); $8.50/CWT; $70.00 "
                "minimum (transport to air terminal)",
                18}}},
         },
         true, false},
        {"frmQckEL",
         {
             {"Excessive Value", "(Item 227) (EVC) ", {{"3%; $43.25 minimum", 19}}},
             {"Exhibition Sites Pickup or Delivery", "(Item 226)  (PEO Pickup) (PED Delivery)",
              {{"$61.00/shipment (1-1,000 lbs); $6.10/CWT (1,001 - 5000 lbs.); $5.75/CWT (5,001 lbs "
                "and over)",
                21}}},
             {"Extra Labor - Loading or Unloading", "(Item 214)  (ELO Pickup) (ELD Delivery)",
              {{"$37.75/hour/man; $115.50 minimum (Monday - Friday); $56.75/hour/man; $115.50 "
                "minimum (Sat, Sun, Holidays)",
                22}}},
             {"Forklift Service", "(Item 215) (OFL Pickup) (DFL Delivery)", {{"$58.25/half hour", 24}}},
             {"Hazardous Materials", "(Item 232) (ZHM) ", {{"$12.50 per shipment", 26}}},
             {"Holiday or Weekend Pickup or Delivery", "(Item 225)",
              {{"$69.00/man/hour (min charge on 4 hours service)", 55}}},
             {"In-Bond Freight (U.S.)", "(Item 209) (CIB)",
              {{"$1.90/CWT; $76.00 min; $189.00 max; $116.00 (TIR CARNET); $44.50 (in Bond seals); "
                "$35.75/shipment (Customs Release form); $210.00 max (multiple forms)",
                28}}},
             {"Inside Delivery", "(Item 216) (OIP Pickup) (DID Delivery)",
              {{"$5.25/CWT; $31.50 minimum", 29}}},
             {"Late Payment Penalties", "(Item 207)",
              {{"If no payment with 15 days -- 1.5% added to balance monthly", 30}}},
             {"Lift Gate Service", "(Item 218) (OLG Pickup) (DLG Dlvy)",
              {{"$3.50/CWT; $94.50 minimum", 31}}},
             {"Lineal Foot Application", "(Item 234)", {}},
         },
         false, true},
        {"frmQckMR",
         {
             {"Mine and Remote Government Delivery Sites", "(Item 202) (DMS) ",
              {{"$138.00 / Shipment or $3.50/CWT (Whichever  is greater)", 34}}},
             {"Notification Prior to Delivery", "(Item 221)  (DNC)", {{"$24.00 per notification", 38}}},
             {"Order Notify Shipments", "(Item 206) (ONX)",
              {{"3% of Order Notify Amt.;  $197.00 minimum", 6}}},
             {"Piers or Wharves, Loading or Unloading", "(Item 219)  (OPW Pickup) (DPW Delivery)",
              {{"Ports in Great Lakes, Atlantic, Gulf, and Pacific Coasts:  Full service-$2.75/CWT; "
                "$98.75 minimum",
                44}}},
             {"Reconsignment or Diversion", "(Item 228) (ORC Origin)  (RCD Destination)",
              {{"Change in documentation - $38.25 per shipment PLUS transportation to deliver to new "
                "destination under HLV 599",
                48}}},
             {"Redelivery", "(Item 229)  (RED)", {{"$4.50/CWT; $43.25 minimum; $559.00 maximum", 49}}},
             {"Re-Labeling", "(Item 220) (ORL Origin)  (DRL Dest)", {{"$2.50/package; $38.75 minimum", 47}}},
             {"Relocation of Vehicle", "(Item 223) (ORV Origin)  (DRV Dest)",
              {{"$38.75 per transfer of vehicle", 51}}},
             {"Residential Delivery", "(Item 224) (RSO Pickup) (RSD Delivery)",
              {{"$5.75/CWT; $57.50 minimum; $315.00 maximum", 52}}},
             {"Returned Check Fee", "(Item 208) (RCO Origin) (RCF Destination)",
              {{"$43.25 per returned check", 54}}},
         },
         true, false},
        {"frmQckSZ",
         {
             {"Single Shipments", "(Item 230) (SSC)", {{"$19.50 per shipment", 56}}},
             {"Sorting or Segregating", "(Item 222) (OSS Origin) (SRT Destination)",
              {{"$.65 per package or $.95/CWT", 57},
               {"(Whichever is greater)", 57, true},
               {"$38.75 minimum per shipment", 57}}},
             {"High Cost Delivery Regions Surcharge", "(Item 235)",
              {{"$12.00/shipment, or $2.25/CWT", 27},
               {"(Whichever is greater)", 27, true},
               {"$50.00 maximum per shipment; (I/B shipments only)", 27}}},
             {"Storage", "(Item 231) (OST Origin) (DST Destination)",
              {{"$2.20/CWT/24 hours; $57.25 minimum\n"
                "Public Warehouse: $4.60/CWT/24 hours; $43.25 min",
                58}}},
             // Its own subject: the single-shipment subject at 56 was a slip of the position table.
             {"Sufferance (Canada)", "(Item 210) (SWC)",
              {{"$31.50 for BC.  Other Provinces: $0.95/CWT; $14.75 minimum", 59}}},
             {"Unused Vehicle", "(Item 233)",
              {{"$3.50 per mile per round trip; $115.50 minimum charge", 60}}},
         },
         true, false},
    };
    return pages;
}

QuickReferencePage::QuickReferencePage(AppContext& ctx, int page,
                                       std::function<void(int)> openRules, QWidget* parent)
    : QDialog(parent), ctx_(ctx), page_(page), openRules_(std::move(openRules)) {
    // The bounds-checked at() throws std::out_of_range for a page number outside the table. The
    // reference stays valid because the table is static and const.
    const QuickPage& data = QuickReferencePages().at(static_cast<std::size_t>(page));
    setObjectName(data.name);
    PrepareReferenceWindow(this, ctx.td.installDir, kDarkBackground);
    setFixedSize(TwipsToPx(11400), TwipsToPx(9600));
    const QCursor hand = HandCursor(ctx.td.installDir);

    // One grid holds the headings and the rows, so each heading stands over its column; the
    // description column has the same width on every page, so the amounts stand at one place
    // whichever page is shown. The pages fit the window: nothing scrolls.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
    outer->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(kColumnGap);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, kDescrWidth);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);

    auto* lblDescr = cell(this, "lblDescr", "Description", 12, true);
    lblDescr->setFixedWidth(kDescrWidth);
    grid->addWidget(lblDescr, 0, 0, Qt::AlignBottom);
    auto* head = new QHBoxLayout;
    head->addWidget(cell(this, "lblAmount", "Amount", 12, true), 1, Qt::AlignBottom);
    auto* Image1 = DecorationPicture(this, "Image1", ctx.td.installDir, 0, 0, 600, 600);
    Image1->setFixedSize(Image1->size());
    // Mouse moves over the picture go to the picture and not to the page, so the filter is what
    // resets the Done label and the cursor there.
    Image1->installEventFilter(this);
    head->addWidget(Image1, 0, Qt::AlignRight);
    grid->addLayout(head, 0, 1);

    // Grid row 0 holds the headings, so counting starts at 1. Each table row then takes two grid
    // rows, its labels and the line below: row r lands on grid row 2 + 2r, with separators on 1,
    // 3, 5 and so on.
    int gridRow = 1, lineNo = 0;
    auto addLine = [&] {
        auto* line = new QFrame(this);
        line->setObjectName(QString("Line1(%1)").arg(lineNo++));
        line->setFrameShape(QFrame::HLine);
        line->setFixedHeight(kRowGap);
        grid->addWidget(line, gridRow++, 0, 1, 2);
    };
    auto charge = [&](const QString& text, int position, int row) {
        // The index is taken before the label is appended, so it equals the label's final place in
        // Label3. Labels must only be appended, never reordered or removed, or clicks would open
        // the wrong subject.
        const int index = static_cast<int>(Label3.size());
        auto* l = new LinkLabel(text, this);
        l->setObjectName(QString("Label3(%1)").arg(index));
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont f("Arial");
        f.setPointSizeF(kChargeSize);
        l->setFont(f);
        l->setCursor(hand);
        l->setProperty("row", row);
        // Form_Activate reads this property back to build the index of list positions; without it
        // the value would be 0.
        l->setProperty("position", position);
        // The index is captured by value because the handler runs long after this lambda's locals
        // are gone.
        connect(l, &LinkLabel::clicked, this, [this, index] { Label3_Click(index); });
        Label3.push_back(l);
        return l;
    };
    addLine();
    for (std::size_t r = 0; r < data.rows.size(); ++r) {
        const QuickRow& row = data.rows[r];
        const int rowIndex = static_cast<int>(r);
        auto* left = new QVBoxLayout;
        left->setSpacing(0);
        Label1.push_back(cell(this, QString("Label1(%1)").arg(Label1.size()), row.service,
                              kServiceSize, true));
        label2.push_back(cell(this, QString("label2(%1)").arg(label2.size()), row.codes,
                              kCodesSize, false));
        for (QLabel* l : {Label1.back(), label2.back()}) {
            l->setFixedWidth(kDescrWidth);
            left->addWidget(l);
        }
        // The stretch takes up the spare height when the charges are taller than the two labels,
        // which keeps the service and its codes together at the top of the row.
        left->addStretch();
        grid->addLayout(left, gridRow, 0);
        auto* charges = new QGridLayout;
        charges->setVerticalSpacing(1);
        charges->setHorizontalSpacing(kColumnGap);
        int line = -1;
        bool beside = false;
        // Looked up ahead of placing anything, because one remark in the row changes the wrapping
        // of all its charges, also those placed before it, and the choice of stretch column below.
        for (const QuickCharge& c : row.charges) beside = beside || c.beside;
        for (const QuickCharge& c : row.charges) {
            if (!c.beside) ++line;
            LinkLabel* l = charge(c.text, c.position, rowIndex);
            // A charge with a remark beside it is short: it keeps its line, the remark next to it.
            if (beside) l->setWordWrap(false);
            charges->addWidget(l, line, c.beside ? 1 : 0);
        }
        if (data.linealTable && r + 1 == data.rows.size()) {
            // The lineal-foot table stands in the charge column of its row, its notes beside
            // it; every cell and note opens the row's subject.
            // The table's cells keep their lines whole; the notes wrap in the room left.
            for (int c = 0; c < 2; ++c) {
                // The two headings join Label1 after the service names, so on this page Label1 is
                // two longer than label2. With 11 rows, the services are at 0 to 10 and the
                // headings at 11 and 12.
                Label1.push_back(cell(this, QString("Label1(%1)").arg(Label1.size()),
                                      kLinealHeads[c], kChargeSize, true));
                Label1.back()->setWordWrap(false);
                charges->addWidget(Label1.back(), 0, c, Qt::AlignTop);
            }
            int tableRow = 1;
            for (const auto& cells : kLinealRows) {
                for (int c = 0; c < 2; ++c) {
                    // Cells and notes go through the same helper as ordinary charges, so they take
                    // Label3 indexes too. Here the ten charges above hold 0 to 9, the 26 cells 10
                    // to 35 and the six notes 36 to 41.
                    LinkLabel* l = charge(cells[c], kLinealPosition, rowIndex);
                    l->setWordWrap(false);
                    charges->addWidget(l, tableRow, c);
                }
                ++tableRow;
            }
            auto* notes = new QVBoxLayout;
            notes->setSpacing(4);
            for (const char* note : kLinealNotes) notes->addWidget(charge(note, kLinealPosition, rowIndex));
            notes->addStretch();
            charges->addLayout(notes, 0, 2, tableRow, 1);
            charges->setColumnStretch(2, 1);
        } else {
            // The spare width goes to one column. With a remark in the row it goes to the empty
            // column 2, which keeps the remark close to its charge; otherwise the charges' own
            // column takes it and long texts have room to wrap.
            charges->setColumnStretch(beside ? 2 : 0, 1);
        }
        grid->addLayout(charges, gridRow++, 1);
        addLine();
    }

    // Pushes the footer to the bottom of the fixed-size window, however few rows the page has.
    outer->addStretch(1);
    auto* foot = new QHBoxLayout;
    if (data.hint) {
        auto* Label4 = cell(this, "Label4", "Click any amount field for full details", 9, false);
        Label4->setWordWrap(false);
        foot->addWidget(Label4);
    }
    foot->addStretch();
    auto arrow = [&](const char* name, const char* file, void (QuickReferencePage::*click)()) {
        auto* a = new LinkLabel("", this);
        a->setObjectName(name);
        a->setPixmap(LoadInstallationPicture(ctx.td.installDir + "/graphics/" + file));
        a->setCursor(hand);
        connect(a, &LinkLabel::clicked, this, click);
        foot->addWidget(a);
        return a;
    };
    // The first page gets no up arrow and the last no down arrow. This is what keeps next_ within
    // the table, since the click handlers add or subtract 1 without a check; the missing arrow's
    // pointer stays null, so test it before use.
    if (page > 0) imgUp = arrow("imgUp", "arrowup.png", &QuickReferencePage::imgUp_Click);
    if (page + 1 < static_cast<int>(QuickReferencePages().size()))
        imgDown = arrow("imgDown", "arrowdown.png", &QuickReferencePage::imgDown_Click);
    mlblDone = new LinkLabel("Done", this);
    mlblDone->setObjectName("mlblDone");
    QFont df("Arial");
    df.setPointSizeF(12);
    df.setBold(true);
    mlblDone->setFont(df);
    connect(mlblDone, &LinkLabel::clicked, this, &QuickReferencePage::mlblDone_Click);
    connect(mlblDone, &LinkLabel::mouseMoved, this, [this] {
        // Whitening has to come first: it covers Done as well and would undo the orange if it ran
        // second.
        whiteLabels();
        SetForeColor(mlblDone, kOrange);
        setCursor(HandCursor(property("installDir").toString().toStdString()));
    });
    foot->addSpacing(20);
    foot->addWidget(mlblDone);
    outer->addLayout(foot);

    ResetLabelsWhite(this);
    // Runs once all charges are in Label3, so that RowToListIndex() is already filled before the
    // window is ever shown.
    Form_Activate();
}

void QuickReferencePage::Form_Activate() {
    setWindowTitle(QString::fromStdString(
        "Rates and Charges for Accessorial and Terminal Services (effective " +
        ctx_.td.EffectiveDate + ")"));
    // This method runs on construction, on each show and after each click on a charge, so the list
    // is emptied first; otherwise it would grow with every call.
    rowToListIndex_.clear();
    for (LinkLabel* l : Label3) rowToListIndex_.push_back(l->property("position").toInt());
    // The line numbered 0 is the one right under the headings, the first that the constructor
    // adds. It alone is coloured, through the palette colour a plain frame line is drawn with.
    if (auto* line = findChild<QFrame*>("Line1(0)")) {
        QPalette p = line->palette();
        p.setColor(QPalette::WindowText, kOrange);
        line->setPalette(p);
    }
}

void QuickReferencePage::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Activate();
}

void QuickReferencePage::whiteLabels() {
    // Labels are chosen by their object name, and mlblDone is the only one on the page that starts
    // with a small m. A new label named that way would be whitened too.
    for (QLabel* l : OwnLabels(this))
        if (l->objectName().startsWith("m")) SetForeColor(l, kWhite);
}

bool QuickReferencePage::eventFilter(QObject* obj, QEvent* ev) {
    // The handler is called with null, so mouseMoveEvent must not use its argument. The event then
    // goes on to the base class, and the picture is not robbed of it.
    if (ev->type() == QEvent::MouseMove) mouseMoveEvent(nullptr);
    return QDialog::eventFilter(obj, ev);
}

void QuickReferencePage::mouseMoveEvent(QMouseEvent*) {
    whiteLabels();
    // Takes back the hand cursor that the Done label's handler set on the whole page.
    unsetCursor();
}

void QuickReferencePage::Label3_Click(int index) {
    // An index with no entry is ignored, be it negative or past the end.
    if (index < 0 || index >= static_cast<int>(rowToListIndex_.size())) return;
    // Calling an empty std::function would throw, so a page built without a callback simply opens
    // nothing. The callback returns when the viewer has closed, and only then is the page
    // refreshed.
    if (openRules_) openRules_(rowToListIndex_[static_cast<std::size_t>(index)]);
    Form_Activate();
}

void QuickReferencePage::imgDown_Click() {
    // Set before accept(), so the choice is in place when the caller's modal run ends and it asks
    // for NextPage().
    next_ = page_ + 1;
    accept();
}

void QuickReferencePage::imgUp_Click() {
    next_ = page_ - 1;
    accept();
}

void QuickReferencePage::mlblDone_Click() {
    // The same value next_ starts with, so Done and closing the window without paging both end the
    // run.
    next_ = -1;
    accept();
}

void RunQuickReference(AppContext& ctx, QWidget* parent, const std::function<void(int)>& openRules) {
    const int last = static_cast<int>(QuickReferencePages().size()) - 1;
    // Each dialog is destroyed at the end of its turn, before the next page is built. Down, up,
    // Done runs pages 0, 1 and 0 and then gets -1, which fails the loop condition.
    for (int page = 0; page >= 0 && page <= last;) {
        QuickReferencePage dlg(ctx, page, openRules, parent);
        ctx.modal->RunModal(dlg);
        page = dlg.NextPage();
    }
}

}  // namespace quotiva
