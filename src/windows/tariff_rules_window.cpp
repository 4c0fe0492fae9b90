/*
 * Shows one tariff page at a time for the subject picked in a combo box. The constructor builds
 * the controls, fills the list with each title and its item as user data, and selects the first
 * entry. Picks, focus changes and links to other items all end in ShowCurrentPage, which turns the
 * item into a file name, loads that file, or puts a notice in its place. It also records the item
 * and whether a page came up, for callers to read. Web links are handed to the callback and leave
 * the page shown as it is.
 */
#include "windows/tariff_rules_window.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "common/carrier_info.h"
#include "platform/help_browser.h"
#include "tariffdata/lookups.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/reference_common.h"
#include "windows/twips.h"

namespace quotiva {

namespace {
// A rule's page: text and a few tables, far below this.
constexpr std::size_t kMaxRulePageBytes = 1024 * 1024;
}  // namespace

// Strips the spaces around the item, refuses the rest if it holds anything but digits, then drops
// the leading zeros. " 0210 " becomes "0210" and gives "210.htm"; "000" keeps one zero and gives
// "0.htm"; "21A", "../1" and an all-blank item give "". Callers must test for "" before they build
// a path from the result.
std::string TariffItemPageName(const std::string& item) {
    const auto first = item.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const auto last = item.find_last_not_of(' ');
    const std::string digits = item.substr(first, last - first + 1);
    for (char c : digits)
        if (c < '0' || c > '9') return "";
    const auto lead = digits.find_first_not_of('0');
    return (lead == std::string::npos ? "0" : digits.substr(lead)) + ".htm";
}

frmTrfDetail::frmTrfDetail(AppContext& ctx, std::function<void(const std::string&)> onWebLink,
                           QWidget* parent)
    : QDialog(parent), ctx_(ctx), onWebLink_(std::move(onWebLink)) {
    setObjectName("frmTrfDetail");
    setWindowTitle(QString(kCarrierName) + " Freight Services, Inc. Tariff HLVD-199K");
    PrepareReferenceWindow(this, ctx.td.installDir, kOrange);
    setMinimumSize(TwipsToPx(9000), TwipsToPx(7000));
    // Qt sends no resize event to a dialog that is not shown yet, so resizeEvent does not run
    // before brwTariff has been created below.
    resize(TwipsToPx(10500), TwipsToPx(8400));

    auto* Image1 = DecorationPicture(this, "Image1", ctx.td.installDir, 120, 120, 900, 900);
    Image1->installEventFilter(this);
    ReferenceLabel(this, "Label1", "Choose a subject from this list", 1200, 150, 5000, 300, 11,
                   true);
    cmbTrfIndex = new QComboBox(this);
    cmbTrfIndex->setObjectName("cmbTrfIndex");
    SetTwipsGeometry(cmbTrfIndex, 1200, 500, 6000, 360);
    cmbTrfIndex->installEventFilter(this);
    // The pages and their pictures are read only from the rules folder, through the bounded
    // reader: a FIFO or a huge file there must not hang the window.
    auto* pages = new HelpBrowser(this, kMaxRulePageBytes);
    pages->setFolder(ctx.td.installDir + "/HLV199");
    brwTariff = pages;
    brwTariff->setObjectName("brwTariff");
    // With links not opened by the browser itself, a click only raises anchorClicked, and
    // linkClicked decides where it leads.
    brwTariff->setOpenLinks(false);
    brwTariff->setOpenExternalLinks(false);
    lblDone = ReferenceLink(this, "lblDone", "&Done", 7800, 500, 1200, 400, 12);
    lblDone->setTextFormat(Qt::PlainText);
    lblDone->setText("Done");
    connect(lblDone, &LinkLabel::clicked, this, &QDialog::accept);
    connect(lblDone, &LinkLabel::mouseMoved, this, [this] { HighlightLabelOrange(lblDone, this); });
    connect(brwTariff, &QTextBrowser::anchorClicked, this, &frmTrfDetail::linkClicked);
    ResetLabelsWhite(this);

    // Form_Load: the subjects in title order, each with its item.
    for (const TariffSubject& s : TariffSubjects(ctx.td))
        cmbTrfIndex->addItem(QString::fromStdString(s.title), QString::fromStdString(s.item));
    connect(cmbTrfIndex, qOverload<int>(&QComboBox::activated), this,
            [this] { ShowCurrentPage(); });
    // The activated signal also comes when the user picks the entry already shown; this one comes
    // for changes of the index made by any other means. A pick of a different entry raises both
    // and simply shows the page twice.
    connect(cmbTrfIndex, &QComboBox::currentIndexChanged, this, [this] { ShowCurrentPage(); });
    SelectPosition(0);
}

// An empty list gets index -1, and ShowCurrentPage then writes its notice. The signals are blocked
// while the index is set, so the page is shown once by the direct call, which also works when the
// index does not change.
void frmTrfDetail::SelectPosition(int position) {
    if (position < 0 || position >= cmbTrfIndex->count()) position = 0;
    const QSignalBlocker quiet(cmbTrfIndex);
    cmbTrfIndex->setCurrentIndex(cmbTrfIndex->count() > 0 ? position : -1);
    ShowCurrentPage();
}

void frmTrfDetail::ShowCurrentPage() {
    pageFound_ = false;
    const int i = cmbTrfIndex->currentIndex();
    shownItem_ = i < 0 ? "" : cmbTrfIndex->itemData(i).toString().toStdString();
    const std::string name = TariffItemPageName(shownItem_);
    const QString path = QString::fromStdString(ctx_.td.installDir + "/HLV199/" + name);
    brwTariff->setSource(QUrl());
    if (i >= 0 && !name.empty() && QFileInfo(path).isFile() && QFileInfo(path).isReadable()) {
        brwTariff->setSource(QUrl::fromLocalFile(path));
        // A file that exists but leaves the document empty counts as not found, so the notice
        // appears instead of a blank page.
        pageFound_ = !brwTariff->document()->isEmpty();
    }
    if (pageFound_) return;
    // Never the previous subject's page under the new title.
    const std::string subject =
        i < 0 ? std::string("this tariff") : "Item " + shownItem_ + " (" + cmbTrfIndex->currentText().toStdString() + ")";
    brwTariff->setPlainText(QString::fromStdString(
        "The page of " + subject + " is not in this installation" +
        (name.empty() ? std::string(".") : " (HLV199/" + name + ").")));
}

// Watches the combo box and the picture. Returning true for Enter keeps the key from both the
// combo box and the dialog.
bool frmTrfDetail::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == cmbTrfIndex) {
        if (ev->type() == QEvent::FocusIn || ev->type() == QEvent::FocusOut) {
            ShowCurrentPage();
        } else if (ev->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(ev)->key();
            // Enter leaves the list for the page, which can then be scrolled from the keyboard.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                brwTariff->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    } else if (ev->type() == QEvent::MouseMove) {  // the picture
        // The null event is allowed because mouseMoveEvent below does not read its argument; keep
        // it that way or pass a real event here.
        mouseMoveEvent(nullptr);
    }
    return QDialog::eventFilter(obj, ev);
}

// The page starts 1100 twips down and keeps 120 free at the left, right and bottom, hence 240 off
// the width and 1220 off the height. At the opening size of 700 x 560 pixels it gets left 8, top
// 73, width 684 and height 479, which ends 8 pixels above the lower edge.
void frmTrfDetail::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The page fills the window under the list.
    brwTariff->setGeometry(TwipsToPx(120), TwipsToPx(1100), width() - TwipsToPx(240),
                           height() - TwipsToPx(1220));
}

void frmTrfDetail::mouseMoveEvent(QMouseEvent*) {
    ResetLabelsWhite(this);
    unsetCursor();
}

// A link that is not a web address is never opened as a file: only its base name is used, to look
// up a subject. On page 210 a link "220.htm" resolves to a path in the same folder, gives "220",
// and selects the entry whose stored item is exactly that text. Without such an entry the click
// does nothing.
void frmTrfDetail::linkClicked(const QUrl& url) {
    if (url.scheme() == "http" || url.scheme() == "https") {
        if (onWebLink_) onWebLink_(url.toString().toStdString());
        return;
    }
    // Another item page: the subject of that item, if the list has it.
    const QUrl target = brwTariff->source().resolved(url);
    if (!target.isLocalFile()) return;
    const QString item = QFileInfo(target.toLocalFile()).completeBaseName();
    const int at = cmbTrfIndex->findData(item);
    if (at >= 0) SelectPosition(at);
}

}  // namespace quotiva
