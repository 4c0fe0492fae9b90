// The bill editor's lists and its five commodity lines: the party and line lists with their
// placeholders first, a line's weight from its quantity, the digit-only boxes and the commodity
// detail.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>

#include "billoflading/bill_editor.h"
#include "tariffdata/data_error.h"
#include "windows/bill_window.h"
#include "windows/bl_window_parts.h"
#include "windows/link_label.h"
#include "windows/select_on_focus.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

const char* const kShipperPlaceholder = "...choose a shipper";
const char* const kConsigneePlaceholder = "...choose a consignee";
const char* const kBillToPlaceholder = "...choose a bill-to party";
const char* const kItemPlaceholder = "...add a commodity";

// The placeholder first, then the names in the lists' order (letter case ignored), whatever
// they begin with: the editor takes entry 0 to be the placeholder.
void fillWithPlaceholder(QComboBox* box, const char* placeholder, std::vector<std::string> names) {
    // The names are sorted in the by-value copy, so the caller's list keeps its own order. Names
    // that differ only in letter case fall back to a byte comparison, which puts "ACME" before
    // "acme" whatever order the store gave them in.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c =
            QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    // Clearing, adding and selecting would each emit index changes. The blocker silences the box
    // until the function returns, so refilling a list is not taken for a choice by the user.
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(placeholder);
    for (const auto& n : names) box->addItem(QString::fromStdString(n));
    box->setCurrentIndex(0);
}

// Gives -1 for a box outside the array. lineEvent relies on this to tell quantity boxes, weight
// boxes and all other line edits apart.
int indexOf(const QLineEdit* box, const std::array<QLineEdit*, kBillLineCount>& boxes) {
    const auto it = std::find(boxes.begin(), boxes.end(), box);
    return it == boxes.end() ? -1 : static_cast<int>(it - boxes.begin());
}

}  // namespace

// Rows are 420 twips apart, starting at 3300: line index 0 sits at 3300 and index 4 at 4980. The
// number shown on a label is the index plus one, while object names and handlers use the index
// itself.
void frmBL::buildLines() {
    BlCaption(this, "lblItem", "Item", 3100, 3000, 3000);
    BlCaption(this, "lblQuantity", "Quantity", 7500, 3000, 1400);
    BlCaption(this, "lblWeight", "Weight", 9100, 3000, 1400);
    const auto digits = QRegularExpression("[0-9]*");
    for (int i = 0; i < kBillLineCount; ++i) {
        const int top = 3300 + i * 420;
        const std::string n = "(" + std::to_string(i) + ")";
        labItem[i] = new LinkLabel(QString::number(i + 1) + ".", this);
        labItem[i]->setObjectName(QString::fromStdString("labItem" + n));
        labItem[i]->setToolTip("  Right-click me to see commodity detail  ");
        SetTwipsGeometry(labItem[i], 2800, top + 30, 300, 255);
        cmbItem[i] = new QComboBox(this);
        cmbItem[i]->setObjectName(QString::fromStdString("cmbItem" + n));
        cmbItem[i]->setEnabled(false);
        SetTwipsGeometry(cmbItem[i], 3100, top, 4200, 315);
        txtQuantity[i] = BlTextBox(this, ("txtQuantity" + n).c_str(), 7500, top, 1400);
        txtWeight[i] = BlTextBox(this, ("txtWeight" + n).c_str(), 9100, top, 1400);
        SelectOnFocus::Install(txtWeight[i], [this, i] { txtWeight_GotFocus(i); });
        // Digits only, whether typed or pasted.
        for (QLineEdit* e : {txtQuantity[i], txtWeight[i]}) {
            // The validator judges the whole text, which covers pasting. The event filter sees key
            // presses before the box does, and also brings the focus changes from which weights
            // are worked out.
            e->setValidator(new QRegularExpressionValidator(digits, e));
            e->installEventFilter(this);
        }
        connect(labItem[i], &LinkLabel::pressed, this,
                [this, i](Qt::MouseButton b, Qt::KeyboardModifiers) { labItem_MouseDown(i, b); });
    }
}

// The three reads share one try block, so the first failure skips the remaining reads. If the
// consignee read fails, the shipper box still gets its names and the other two boxes hold only
// their placeholder. The boxes are refilled in either case.
void frmBL::FillPartyLists() {
    std::vector<std::string> s, c, b;
    try {
        s = store_.PartyNamesInRole(kRoleShipper);
        c = store_.PartyNamesInRole(kRoleConsignee);
        b = store_.PartyNamesInRole(kRoleBillTo);
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
    }
    fillWithPlaceholder(cmbShipper, kShipperPlaceholder, std::move(s));
    fillWithPlaceholder(cmbConsignee, kConsigneePlaceholder, std::move(c));
    fillWithPlaceholder(cmbBillTo, kBillToPlaceholder, std::move(b));
}

void frmBL::FillCommodityLists() {
    std::vector<std::string> d;
    try {
        d = store_.CommodityDescriptions();
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
    }
    // Each box receives its own copy of the list, because fillWithPlaceholder sorts what it is
    // given; moving it would leave nothing for the next box.
    for (QComboBox* box : cmbItem) fillWithPlaceholder(box, kItemPlaceholder, d);
}

// Goes from identifier to description through the store, then searches the box's own entries for
// that description. The placeholder is part of the searched list, so positions match the box's
// indexes. An unknown commodity or a line out of range gives 0, the placeholder.
int frmBL::CommodityListIndex(CommodityId id, int line) {
    StoredCommodity c;
    if (line < 0 || line >= kBillLineCount || !store_.LoadCommodity(id, c)) return 0;
    std::vector<std::string> list;
    for (int i = 0; i < cmbItem[line]->count(); ++i)
        list.push_back(cmbItem[line]->itemText(i).toStdString());
    return ListIndex(list, c.description);
}

// Rows past the bill's last line are not touched: a bill with two lines leaves indexes 2 to 4 as
// they were, so the form must be cleared beforehand. Weights come from the bill and are not worked
// out again from the quantity.
void frmBL::ShowBillLines(const StoredBill& bill) {
    // The stored lines, packed from line 1 in the order the save wrote them.
    for (std::size_t i = 0; i < bill.lines.size() && i < cmbItem.size(); ++i) {
        const int line = static_cast<int>(i);
        cmbItem[i]->setCurrentIndex(CommodityListIndex(bill.lines[i].commodityId, line));
        txtQuantity[i]->setText(QString::fromStdString(bill.lines[i].quantity));
        txtWeight[i]->setText(QString::fromStdString(bill.lines[i].weight));
    }
}

// Fills in the weight from the chosen commodity's unit weight and the quantity. An empty or zero
// quantity, or a line still on its placeholder, leaves the weight alone. Otherwise the weight is
// replaced each time, so one typed by hand is lost when the quantity box is left again.
void frmBL::txtQuantity_LostFocus(int i) {
    if (i < 0 || i >= kBillLineCount) return;
    const std::string qty = txtQuantity[i]->text().toStdString();
    const std::string item = cmbItem[i]->currentText().toStdString();
    const std::optional<std::int64_t> value = LeadingDigitsValue(qty);
    if (qty.empty() || !value || *value <= 0 || IsPlaceholder(item)) return;
    StoredCommodity c;
    try {
        if (!store_.LoadCommodity(store_.FindCommodityId(item), c)) return;
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
        return;
    }
    // A weight beyond what a line can hold leaves the box as it was.
    if (const std::optional<std::int32_t> w = ComputeLineWeight(c.weight, qty))
        txtWeight[i]->setText(QString::number(*w));
}

void frmBL::txtWeight_GotFocus(int i) {
    if (i >= 0 && i < kBillLineCount) SelectTrimmedText(txtWeight[i]);
}

// Looks the commodity up by the description shown in the line's box. The weight in the message is
// the catalogue's weight for the commodity, not the weight entered on the line.
void frmBL::labItem_MouseDown(int i, Qt::MouseButton button) {
    if (button != Qt::RightButton || i < 0 || i >= kBillLineCount) return;
    const std::string item = cmbItem[i]->currentText().toStdString();
    if (IsPlaceholder(item)) return;
    StoredCommodity c;
    try {
        if (!store_.LoadCommodity(store_.FindCommodityId(item), c)) return;
    } catch (const DataError& e) {
        TellDataError(ctx_, this, e);
        return;
    }
    BlMsgBox(ctx_, this,
             "Description: " + TrimBlanks(c.description) + "\rHazardous material: " +
                 (c.hazmat ? "Yes" : "No") + "\rNMFC Number: " + TrimBlanks(c.nmfc) +
                 "\rWeight: " + c.weight + "\rNMFC Class: " + c.cls,
             kMbInformationOk, "Detail on this commodity...");
}

// Returning true swallows the event; false lets the box handle it as usual. Events of objects
// other than the quantity and weight boxes get false at once.
bool frmBL::lineEvent(QObject* obj, QEvent* ev) {
    auto* box = qobject_cast<QLineEdit*>(obj);
    if (!box) return false;
    const int q = indexOf(box, txtQuantity);
    const int w = indexOf(box, txtWeight);
    if (q < 0 && w < 0) return false;
    if (ev->type() == QEvent::KeyPress) {
        // Backspace is discarded with every other character that is not a digit; the Delete
        // key, which types nothing, still deletes.
        auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_Backspace) return true;
        const QString t = k->text();
        // Only printable characters are held back: "a" and "-" are swallowed, while Tab, whose
        // text is a control character, and the arrow keys, which have no text, pass through.
        if (!t.isEmpty() && t.at(0).isPrint() && !(t.at(0) >= '0' && t.at(0) <= '9')) return true;
    } else if (ev->type() == QEvent::FocusOut && q >= 0 && Mode() != EditorMode::Browse) {
        // Skipped in browse mode, so moving through a stored bill does not change its displayed
        // weight. The event still goes on to the box, which needs it to finish losing focus.
        txtQuantity_LostFocus(q);
    }
    return false;
}

}  // namespace quotiva
