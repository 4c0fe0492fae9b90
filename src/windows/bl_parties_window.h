#pragma once
// The party address book: the shippers, consignees and bill-to parties that bills name, one at a
// time, chosen by name, with New party, Edit, Save, Delete (Abandon while entering) and Done.
// Leaving the ZIP box looks the code up and fills in the state or province. The window only
// moves texts between its controls and the bill store (src/billoflading).
//
// However the window is closed (Done, the close box, Escape) it emits closedLikeDone() after it
// has closed, so the bill editor refills its party lists and shows its bill again; in add or
// edit mode the Abandon question comes first and No keeps the window open.

#include <QDialog>

#include "billoflading/bill_store.h"
#include "windows/app_context.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace quotiva {

class LinkLabel;

class frmBLParties : public QDialog {
    Q_OBJECT
  public:
    explicit frmBLParties(AppContext& ctx, QWidget* parent = nullptr);

    // The roles of the party in the window, kept in step with the three check boxes.
    bool ShipperRoleFlag = false;
    bool ConsigneeRoleFlag = false;
    bool BillToRoleFlag = false;
    bool EditingParty = false;
    bool AddingParty = false;

    // Shows the party whose name the name box holds (the empty form when no party has it) and
    // sets the browse state of the links.
    void ShowParty();
    void ClearPartyForm();
    // Refills the name list from the store; the name box is emptied.
    void FillPartyLists();

    void cmbName_Click();
    void chkShipper_Click();
    void chkConsignee_Click();
    void chkBillTo_Click();
    // Looks the ZIP box's code up; false (after the notice) when the tables do not hold it.
    bool txtZip_LostFocus();
    void mlblNew_Click();
    void mlblEdit_Click();
    void mlblSave_Click();
    void mlblDelete_Click();
    void mlblDone_Click();

    // The identifier of the party on display (0: none), the one Save, Abandon and Delete act on.
    PartyId ShownPartyId() const { return shownId_; }

  signals:
    // The window has closed (by Done or any other way): the editor refreshes its lists.
    void closedLikeDone();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    PartyEntry entry() const;
    void browseStateStep();
    void enableEntryControls();
    bool abandon();
    void closeLikeDone();

    AppContext& ctx_;
    BillStore store_;
    PartyId shownId_ = 0;
    bool closing_ = false;
    // The name typed in add or edit mode, which a choice from the list does not replace.
    QString enteredName_;
    bool zipCheckQuiet_ = false;  // a transition is disabling the ZIP box: no lookup

    QComboBox* cmbName;
    QLineEdit* txtAddress;
    QLineEdit* txtCity;
    QLineEdit* txtZip;
    QLabel* lblState;
    QCheckBox* chkShipper;
    QCheckBox* chkConsignee;
    QCheckBox* chkBillTo;
    LinkLabel* mlblNew;
    LinkLabel* mlblEdit;
    LinkLabel* mlblSave;
    LinkLabel* mlblDelete;
    LinkLabel* mlblDone;
    QLabel* mlblFunctions;
    QLabel* Image1;
};

}  // namespace quotiva
