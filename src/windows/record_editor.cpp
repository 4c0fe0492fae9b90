/*
 * Runs the browse, add, edit, save and delete cycle of a window over stored records, leaving the
 * records themselves to virtual hooks. A click on a link or a pick in the key box lands in a
 * handler here, which moves mode_, opens the entries and links or calls a hook such as StoreEntry
 * or ShowStored. Those hooks come back to ShowBrowseState, FillKeys and ShowKeyedRecord to refresh
 * the display. The key box and links start out null, so SetUpFlow has to run before any of these
 * steps.
 */
#include "windows/record_editor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "rating/quote_ui.h"
#include "tariffdata/data_error.h"
#include "tariffdata/table_database.h"
#include "windows/bl_window_parts.h"
#include "windows/link_label.h"
#include "windows/message_window.h"
#include "windows/twips.h"

namespace quotiva {

RecordEditor::RecordEditor(AppContext& ctx, QWidget* parent, const char* name, const char* title,
                           int widthTwips, int heightTwips)
    : QDialog(parent), ctx_(ctx) {
    setObjectName(name);
    setWindowTitle(title);
    setProperty("installDir", QString::fromStdString(ctx.td.installDir));
    setMouseTracking(true);
    setFixedSize(TwipsToPx(widthTwips), TwipsToPx(heightTwips));
    // The links stand on the dark background picture at the left.
    panel_ = MakeBlLinksPanel(this, heightTwips);
    panel_->installEventFilter(this);
}

// A second call would connect the same signals again, and one click would then run its handler
// twice.
void RecordEditor::SetUpFlow(QComboBox* keyBox, LinkLabel* newLink, LinkLabel* editLink,
                             LinkLabel* saveLink, LinkLabel* deleteLink, LinkLabel* doneLink) {
    keyBox_ = keyBox;
    newLink_ = newLink;
    editLink_ = editLink;
    saveLink_ = saveLink;
    deleteLink_ = deleteLink;
    doneLink_ = doneLink;
    // textEdited fires for the user's typing but not for text set by code, so a pick from the list
    // leaves enteredKey_ at what was typed.
    connect(keyBox->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { enteredKey_ = t; });
    connect(keyBox, qOverload<int>(&QComboBox::activated), this, [this](int) { KeyBox_Click(); });
    WireLink(newLink, [this] { mlblNew_Click(); });
    WireLink(editLink, [this] { mlblEdit_Click(); });
    WireLink(saveLink, [this] { mlblSave_Click(); });
    WireLink(deleteLink, [this] { mlblDelete_Click(); });
    WireLink(doneLink, [this] { mlblDone_Click(); });
}

void RecordEditor::MakeFlowLinks(const char* newCaption) {
    BlOrangeLine(this, "Line1", 240, 620, 2100);
    newLink_ = MakeBlLink(this, "mlblNew", newCaption, 360, 800);
    editLink_ = MakeBlLink(this, "mlblEdit", "Edit", 360, 1200);
    saveLink_ = MakeBlLink(this, "mlblSave", "Save", 360, 1600);
    deleteLink_ = MakeBlLink(this, "mlblDelete", "Delete", 360, 2000);
    BlOrangeLine(this, "Line3", 240, 2560, 2100);
    doneLink_ = MakeBlLink(this, "mlblDone", "Done", 360, 2760);
    WhiteLabels(this);
}

// Passes on the links that MakeFlowLinks stored, so that call has to come first.
void RecordEditor::SetUpFlow(QComboBox* keyBox) {
    SetUpFlow(keyBox, newLink_, editLink_, saveLink_, deleteLink_, doneLink_);
}

void RecordEditor::WireLink(LinkLabel* link, std::function<void()> onClick) {
    connect(link, &LinkLabel::clicked, this, std::move(onClick));
    connect(link, &LinkLabel::mouseMoved, this, [this, link] { LookAtMeYellow(link, this); });
}

void RecordEditor::ShowBrowseState(bool recordShown) {
    SetEntriesEnabled(false);
    keyBox_->setEnabled(true);
    editLink_->setEnabled(recordShown);
    deleteLink_->setEnabled(recordShown);
    newLink_->setEnabled(true);
    doneLink_->setEnabled(true);
    saveLink_->setEnabled(false);
    deleteLink_->setText("Delete");
}

void RecordEditor::setEntryLinks() {
    for (LinkLabel* l : {editLink_, newLink_, doneLink_}) l->setEnabled(false);
    saveLink_->setEnabled(true);
    deleteLink_->setEnabled(true);
    deleteLink_->setText("Abandon");
}

// The search goes through the whole widget tree by name prefix, so a new entry control is locked
// and opened with the others only if its object name starts with one of the three. The key box is
// left out because browsing needs it to choose a record.
void RecordEditor::SetEntriesEnabled(bool on) {
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if ((n.startsWith("cmb") || n.startsWith("txt") || n.startsWith("chk")) && w != keyBox_)
            w->setEnabled(on);
    }
}

QString RecordEditor::KeyText() const {
    return keyBox_->currentText();
}

bool RecordEditor::HasKeys() const {
    return keyBox_->count() > 0;
}

void RecordEditor::FillKeys(std::vector<std::string> keys) {
    FillSortedList(keyBox_, std::move(keys));
}

void RecordEditor::ShowFirstKey() {
    ShowFirstEntry(keyBox_);
}

// After an edit without a key, or an add with an empty list, the box keeps its text, and
// ShowChosen looks up whatever stands there.
void RecordEditor::ShowKeyedRecord(EditorMode was, const std::optional<std::string>& key) {
    if (was != EditorMode::Adding) {
        if (key) keyBox_->setEditText(QString::fromStdString(*key));
    } else if (keyBox_->count() > 0) {
        ShowFirstEntry(keyBox_);
    }
    ShowChosen();
}

void RecordEditor::ReportDataError(const DataError& e) {
    TellDataError(ctx_, this, e);
}

void RecordEditor::ReportCheckFailure(Teller teller, const std::string& text, int style,
                                      const std::string& title, QWidget* focus) {
    TellCheckFailure(ctx_, this, teller, text, style, title, focus);
}

void RecordEditor::KeyBox_Click() {
    if (Entering()) {
        // The box already shows the picked entry when activated arrives, so the typed key is
        // written back, with the box's signals blocked so that its listeners don't take this for
        // another change.
        const QSignalBlocker block(keyBox_);
        keyBox_->setEditText(enteredKey_);
        return;
    }
    ShowChosen();
    keyBox_->setFocus(Qt::OtherFocusReason);
}

void RecordEditor::mlblNew_Click() {
    mode_ = EditorMode::Adding;
    SetEntriesEnabled(true);
    setEntryLinks();
    OpenForEntry(mode_);
    ClearForNew();
    // Matches the box that ClearForNew has just emptied; a key left from an earlier entry would
    // otherwise return on a pick from the list.
    enteredKey_.clear();
    keyBox_->setFocus(Qt::OtherFocusReason);
}

void RecordEditor::mlblEdit_Click() {
    if (!RecordShown()) return;
    mode_ = EditorMode::Editing;
    SetEntriesEnabled(true);
    setEntryLinks();
    OpenForEntry(mode_);
    // Setting the box by code does not fill enteredKey_, so it is seeded here. If record "A12" is
    // edited and "B7" is picked before any typing, the box goes back to "A12".
    enteredKey_ = keyBox_->currentText();
}

void RecordEditor::mlblSave_Click() {
    // Kept because mode_ is already Browse when ShowStored runs, and that step still has to tell
    // an add from an edit.
    const EditorMode was = mode_;
    if (!StoreEntry(was != EditorMode::Adding)) return;
    mode_ = EditorMode::Browse;
    ShowStored(was);
    keyBox_->setFocus(Qt::OtherFocusReason);
}

// Any answer but Yes counts as a refusal and leaves mode_ alone. The result tells reject() whether
// the window may close.
bool RecordEditor::abandon() {
    const EditorMode was = mode_;
    if (ShowMessage(ctx_,
                    was == EditorMode::Adding
                        ? "Are you sure you want to cancel adding this record?"
                        : "Are you sure you want to cancel editing this record?",
                    kMsgQuestion, "Confirm Abandon") != kMsgYes) {
        AbandonRefused(was);
        return false;
    }
    mode_ = EditorMode::Browse;
    ShowAbandoned(was);
    keyBox_->setFocus(Qt::OtherFocusReason);
    return true;
}

void RecordEditor::mlblDelete_Click() {
    if (Entering()) {
        abandon();
        return;
    }
    if (!RecordShown() || !ConfirmDelete()) return;
    setCursor(Qt::WaitCursor);
    // A deletion can fail in two ways, by a thrown DataError or by a returned reason. Both put the
    // arrow cursor back and leave the display as it is.
    std::string refusal;
    try {
        refusal = DeleteShown();
    } catch (const DataError& err) {
        setCursor(Qt::ArrowCursor);
        TellDataError(ctx_, this, err);
        return;
    }
    if (!refusal.empty()) {
        BlMsgBox(ctx_, this, refusal, kMbExclamationOk, "Database error");
        setCursor(Qt::ArrowCursor);
        return;
    }
    ShowAfterDelete();
    keyBox_->setFocus(Qt::OtherFocusReason);
    setCursor(Qt::ArrowCursor);
}

void RecordEditor::mlblDone_Click() {
    closeLikeDone();
}

void RecordEditor::closeLikeDone() {
    if (closing_) return;
    // Set before done() so that a close event arriving meanwhile is accepted at once, and a
    // repeated call neither closes nor emits again. It is not reset.
    closing_ = true;
    done(QDialog::Accepted);
    emit closedLikeDone();
}

void RecordEditor::reject() {
    if (Entering() && !abandon()) return;
    closeLikeDone();
}

void RecordEditor::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    // The event is refused first because reject() may ask about the entry; if the user keeps it,
    // the window stays open.
    e->ignore();
    reject();
}

// Moving onto the bare panel means the mouse has left the links, so their hover colour is taken
// back. The event still goes on to the panel.
bool RecordEditor::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == panel_ && ev->type() == QEvent::MouseMove) {
        unsetCursor();
        WhiteLabels(this);
    }
    return QDialog::eventFilter(obj, ev);
}

void RecordEditor::mouseMoveEvent(QMouseEvent*) {
    unsetCursor();
}

}  // namespace quotiva
