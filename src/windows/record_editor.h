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
// and the mode), Abandon asks and goes back to the record as stored. However the window is
// closed (Done, the close box, Escape) it emits closedLikeDone() after it has closed; while
// entering, the Abandon question comes first and No keeps the window open.
//
// Each window fills in what is its own: its controls, how it shows, checks, stores and deletes a
// record, and what it adds to the links of each mode.

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "billoflading/bill_checks.h"
#include "billoflading/bill_store.h"
#include "windows/app_context.h"
#include "windows/bl_window_parts.h"

class QComboBox;
class QLabel;

namespace quotiva {

class LinkLabel;

enum class EditorMode { Browse, Adding, Editing };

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
    // A link of the panel: `onClick` on a click, the hover colours as the mouse moves over it.
    void WireLink(LinkLabel* link, std::function<void()> onClick);
    // A choice from the key box's list. While a record is entered the list does not switch
    // records: the typed key stays. Otherwise the chosen record is shown.
    void KeyBox_Click();

    bool Entering() const { return mode_ != EditorMode::Browse; }
    // The links of the browse state: Edit and Delete only while a stored record is shown.
    void ShowBrowseLinks(bool recordShown);
    // Every entry control (the children named cmb..., txt..., chk...) but the key box.
    void SetEntriesEnabled(bool on);
    // On the way back to browsing: the Delete caption again, `controls` and the five links
    // locked until the record is shown.
    void LockForBrowse(std::initializer_list<QWidget*> controls);
    // A save's last steps: a failed check is told and the focus put on `focus`, the window's
    // control for the field it names (false); else `store` writes the entry, and a database
    // error it throws is told (false, the entry and the mode kept).
    template <class Field>
    bool StoreChecked(const CheckResult<Field>& failure, QWidget* focus,
                      const std::function<void()>& store) {
        if (failure) {
            TellCheckFailure(ctx_, this, *failure, focus);
            return false;
        }
        return StoreChecked(store);
    }
    bool StoreChecked(const std::function<void()>& store);
    // The end of the way back to browsing in a window whose key box names its records: after an
    // edit the key box shows `key` (the record's key as stored; left as it is when none), after
    // an add the first key of the list; then the record the key box names is shown.
    void ShowKeyedRecord(EditorMode was, const std::optional<std::string>& key);

    // --- What each window fills in ------------------------------------------------------
    // Whether a stored record is on display (Edit and Delete act on it).
    virtual bool RecordShown() const = 0;
    // Shows the record the key box names, in browse state.
    virtual void ShowChosen() = 0;
    // What a window adds when its entries open (the entries and the five links are done).
    virtual void OpenForEntry(EditorMode) {}
    // The empty form of a new record, the key box emptied.
    virtual void ClearForNew() = 0;
    // Checks the entry and stores it in one transaction; false (after telling the user) keeps
    // the entry and the mode.
    virtual bool StoreEntry(bool isEdit) = 0;
    // Back to browsing after a save, the mode already Browse.
    virtual void ShowStored(EditorMode was) = 0;
    // Back to browsing after an abandon, the mode already Browse.
    virtual void ShowAbandoned(EditorMode was) = 0;
    // The user answered No to the Abandon question.
    virtual void AbandonRefused(EditorMode) {}
    virtual bool ConfirmDelete() = 0;
    // Deletes the record shown in one transaction. Returns why it may not be deleted ("" when
    // it was); a database error throws DataError.
    virtual std::string DeleteShown() = 0;
    // Back to browsing after a delete.
    virtual void ShowAfterDelete() = 0;

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    AppContext& ctx_;
    BillStore store_;
    bool closing_ = false;
    // The links panel at the left.
    QLabel* Image1;

  private:
    void setEntryLinks();
    bool abandon();
    void closeLikeDone();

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

}  // namespace quotiva
