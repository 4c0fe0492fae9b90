#pragma once
// What the bill editor, the party address book and the commodity catalogue share: one stored
// record on display, named by an editable key box (a bill's number, a party's name, a
// commodity's description), and one way to change the records: New, Edit, Save, Delete (Abandon
// while entering) and Done, on the dark links panel at the left.
//
// The window is in one of three modes. Browsing, it shows a stored record (or the empty form)
// with its entries locked; adding, it holds a new record being typed; editing, it holds the
// record on display being changed. New and Edit open the entries, Save checks and stores the
// entry in one transaction and goes back to browsing (a refused or failed save keeps the entry
// and the mode, the focus on the box of the entry a check refused), Abandon asks and goes back
// to the record as stored. However the window is closed (Done, the close box, Escape) it emits
// closedLikeDone() after it has closed; while entering, the Abandon question comes first and
// No keeps the window open.
//
// RecordEditor holds the flow; RecordEditorOf<Source> shows, stores, abandons and deletes the
// records of its source (billoflading/bill_records.h) by itself. Each window gives its source,
// its controls and how they show a record, make an entry and map the checks' fields, and what
// it adds to the modes.

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "billoflading/bill_checks.h"
#include "tariffdata/data_error.h"
#include "windows/app_context.h"

class QComboBox;
class QLabel;

namespace quotiva {

class LinkLabel;

enum class EditorMode { Browse, Adding, Editing };

// Where the window comes back to after a save or an abandoned edit. ByKey: the record the key
// box names, with the key as saved or as stored (after an add, the first of the list). ById:
// the very record saved or edited (numbers an older version stored twice stay apart).
enum class ComeBack { ByKey, ById };

class RecordEditor : public QDialog {
    Q_OBJECT
  public:
    EditorMode Mode() const { return mode_; }

    void mlblNew_Click();
    void mlblEdit_Click();
    void mlblSave_Click();
    // Delete in browse mode, Abandon while entering.
    void mlblDelete_Click();
    void mlblDone_Click();

  signals:
    // The window has closed (by Done or any other way): the editor refreshes its lists.
    void closedLikeDone();

  public slots:
    void reject() override;

  protected:
    // The window `name` titled `title`, `widthTwips` by `heightTwips`, with the links panel
    // "Image1" at its left.
    RecordEditor(AppContext& ctx, QWidget* parent, const char* name, const char* title,
                 int widthTwips, int heightTwips);

    // Called once by the window's constructor when its controls exist: the key box and the five
    // links of the flow, which it wires to this flow and to the links' hover colours.
    void SetUpFlow(QComboBox* keyBox, LinkLabel* newLink, LinkLabel* editLink,
                   LinkLabel* saveLink, LinkLabel* deleteLink, LinkLabel* doneLink);
    // The links panel of a window that offers the flow only (the address book, the catalogue):
    // New (captioned `newCaption`), Edit, Save and Delete between two orange rules, then Done,
    // all white. SetUpFlow(keyBox) then wires them.
    void MakeFlowLinks(const char* newCaption);
    void SetUpFlow(QComboBox* keyBox);
    // A link of the panel: `onClick` on a click, the hover colours as the mouse moves over it.
    void WireLink(LinkLabel* link, std::function<void()> onClick);
    // A choice from the key box's list. While a record is entered the list does not switch
    // records: the typed key stays. Otherwise the chosen record is shown.
    void KeyBox_Click();

    bool Entering() const { return mode_ != EditorMode::Browse; }
    // While the window closes, nothing it does asks the user anything more.
    bool Closing() const { return closing_; }
    QLabel* LinksPanel() const { return panel_; }

    // --- What each window fills in ------------------------------------------------------
    // What a window adds when its entries open (the entries and the five links are done).
    virtual void OpenForEntry(EditorMode) {}
    // The empty form of a new record, the key box emptied.
    virtual void ClearForNew() = 0;
    // The user answered No to the Abandon question.
    virtual void AbandonRefused(EditorMode) {}
    virtual bool ConfirmDelete() = 0;

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    // --- The flow's steps, for RecordEditorOf --------------------------------------------
    // The browse state: the entries locked, the key box open, the links of the browse state
    // (Edit and Delete only while a stored record is shown).
    void ShowBrowseState(bool recordShown);
    // Every entry control (the children named cmb..., txt..., chk...) but the key box.
    void SetEntriesEnabled(bool on);
    QString KeyText() const;
    bool HasKeys() const;
    // The key list, sorted; the key box emptied.
    void FillKeys(std::vector<std::string> keys);
    // The key box's text := the first key ("" for an empty list).
    void ShowFirstKey();
    // The key box shows `key` (left as it is when none) after an edit, the first key after an
    // add; then the record the key box names is shown.
    void ShowKeyedRecord(EditorMode was, const std::optional<std::string>& key);
    void ReportDataError(const DataError& e);
    void ReportCheckFailure(Teller teller, const std::string& text, int style,
                            const std::string& title, QWidget* focus);

  private:
    // --- What RecordEditorOf fills in from its source ------------------------------------
    // Whether a stored record is on display (Edit and Delete act on it).
    virtual bool RecordShown() const = 0;
    // Shows the record the key box names, in browse state.
    virtual void ShowChosen() = 0;
    // Checks the entry and stores it in one transaction; false (after telling the user) keeps
    // the entry and the mode.
    virtual bool StoreEntry(bool isEdit) = 0;
    // Back to browsing after a save, an abandon, a delete; the mode already Browse.
    virtual void ShowStored(EditorMode was) = 0;
    virtual void ShowAbandoned(EditorMode was) = 0;
    virtual void ShowAfterDelete() = 0;
    // Deletes the record shown in one transaction. Returns why it may not be deleted ("" when
    // it was); a database error throws DataError.
    virtual std::string DeleteShown() = 0;

    void setEntryLinks();
    bool abandon();
    void closeLikeDone();

    AppContext& ctx_;
    bool closing_ = false;
    // The links panel at the left.
    QLabel* panel_;
    EditorMode mode_ = EditorMode::Browse;
    QComboBox* keyBox_ = nullptr;
    // The key typed while entering, which a choice from the list does not replace.
    QString enteredKey_;
    LinkLabel* newLink_ = nullptr;
    LinkLabel* editLink_ = nullptr;
    LinkLabel* saveLink_ = nullptr;
    LinkLabel* deleteLink_ = nullptr;
    LinkLabel* doneLink_ = nullptr;
};

// The record editor over a source of records (a RecordSource of billoflading/bill_records.h):
// it shows the record the key box names, stores the entry after its checks, comes back after a
// save or an abandon and deletes the record shown, by itself.
template <class Source>
class RecordEditorOf : public RecordEditor {
  public:
    using Entry = typename Source::Entry;
    using Stored = typename Source::Stored;
    using Field = typename Source::Field;
    using Id = typename Source::Id;

  protected:
    RecordEditorOf(AppContext& ctx, QWidget* parent, const char* name, const char* title,
                   int widthTwips, int heightTwips, Source source, ComeBack comeBack)
        : RecordEditor(ctx, parent, name, title, widthTwips, heightTwips),
          source_(std::move(source)),
          comeBack_(comeBack) {}

    // The identifier of the record on display (0: none), the one Save, Abandon and Delete act on.
    Id ShownId() const { return shownId_; }
    // Fills the key list from the source and shows its first record (the window's start).
    void ShowFirstRecord() {
        fillKeyList();
        showFirst();
    }
    // Shows record `id` (0, or a record not on file: the empty form) in the browse state.
    void ShowRecordId(Id id) {
        ClearForm();
        shownId_ = 0;
        Stored r;
        try {
            if (id != 0 && source_.Load(id, r)) {
                ShowRecord(r);
                shownId_ = r.id;
            }
        } catch (const DataError& e) {
            ReportDataError(e);
        }
        ShowBrowseState(shownId_ != 0);
        ShownInBrowse(shownId_ != 0 ? &r : nullptr);
    }

    // --- What each window fills in ------------------------------------------------------
    // The empty form, the key box as it is.
    virtual void ClearForm() = 0;
    // Shows a stored record in the cleared form (DataError when a list it names cannot be read).
    virtual void ShowRecord(const Stored& record) = 0;
    // The entry as the controls hold it.
    virtual Entry Entered() const = 0;
    // The window's control for a field the checks name (one table per window); none: nullptr.
    virtual QWidget* FieldBox(Field field, int line) const = 0;
    // What a window adds to the browse state, the record shown (nullptr: the empty form).
    virtual void ShownInBrowse(const Stored*) {}
    // What must hold before the checks (false, after telling the user, keeps the entry).
    virtual bool ReadyToSave() { return true; }

  private:
    bool RecordShown() const final { return shownId_ != 0; }

    void ShowChosen() final {
        Id id = 0;
        try {
            if (HasKeys()) id = source_.Find(KeyText().toStdString());
        } catch (const DataError& e) {
            ReportDataError(e);
        }
        ShowRecordId(id);
    }

    bool StoreEntry(bool isEdit) final {
        if (!ReadyToSave()) return false;
        const Entry e = Entered();
        try {
            if (const CheckResult<Field> f = source_.Check(e, isEdit ? shownId_ : 0)) {
                ReportCheckFailure(f->teller, f->text, f->style, f->title,
                                   FieldBox(f->field, f->line));
                return false;
            }
            shownId_ = source_.Save(isEdit, shownId_, e);
            savedKey_ = source_.KeyOf(e);
        } catch (const DataError& err) {
            ReportDataError(err);
            return false;
        }
        return true;
    }

    void ShowStored(EditorMode was) final {
        fillKeyList();
        if (comeBack_ == ComeBack::ById)
            ShowRecordId(shownId_);
        else
            ShowKeyedRecord(was, savedKey_);
    }

    void ShowAbandoned(EditorMode was) final {
        if (comeBack_ == ComeBack::ById) {
            if (was == EditorMode::Adding)
                showFirst();
            else
                ShowRecordId(shownId_);
            return;
        }
        std::optional<std::string> key;
        Stored r;
        try {
            if (was != EditorMode::Adding && source_.Load(shownId_, r)) key = source_.KeyOf(r);
        } catch (const DataError& e) {
            ReportDataError(e);
        }
        ShowKeyedRecord(was, key);
    }

    std::string DeleteShown() final { return source_.Delete(shownId_); }

    void ShowAfterDelete() final {
        fillKeyList();
        showFirst();
    }

    void fillKeyList() {
        std::vector<std::string> keys;
        try {
            keys = source_.Keys();
        } catch (const DataError& e) {
            ReportDataError(e);
        }
        FillKeys(std::move(keys));
    }
    void showFirst() {
        ShowFirstKey();
        ShowChosen();
    }

    Source source_;
    const ComeBack comeBack_;
    Id shownId_ = 0;
    // The key of the entry last saved.
    std::string savedKey_;
};

}  // namespace quotiva
