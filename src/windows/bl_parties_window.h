#pragma once
// The party address book: the shippers, consignees and bill-to parties that bills name, one at a
// time, chosen by name, with New party, Edit, Save, Delete (Abandon while entering) and Done (the
// record editor's flow). Leaving the ZIP box looks the code up and fills in the state or
// province. The window only moves texts between its controls and the bill store
// (src/billoflading).
//
// However the window is closed it emits closedLikeDone(), so the bill editor refills its party
// lists and shows its bill again.

#include "windows/record_editor.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace quotiva {

class LinkLabel;

class frmBLParties : public RecordEditor {
    Q_OBJECT
  public:
    explicit frmBLParties(AppContext& ctx, QWidget* parent = nullptr);

    // The roles of the party in the window, kept in step with the three check boxes.
    bool ShipperRoleFlag = false;
    bool ConsigneeRoleFlag = false;
    bool BillToRoleFlag = false;

    // Shows the party whose name the name box holds (the empty form when no party has it) and
    // sets the browse state of the links.
    void ShowParty();
    void ClearPartyForm();
    // Refills the name list from the store; the name box is emptied.
    void FillPartyLists();

    void cmbName_Click() { KeyBox_Click(); }
    void chkShipper_Click();
    void chkConsignee_Click();
    void chkBillTo_Click();
    // Looks the ZIP box's code up; false (after the notice) when the tables do not hold it.
    bool txtZip_LostFocus();

    // The identifier of the party on display (0: none), the one Save, Abandon and Delete act on.
    PartyId ShownPartyId() const { return shownId_; }

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

    bool RecordShown() const override { return shownId_ != 0; }
    void ShowChosen() override { ShowParty(); }
    void ClearForNew() override;
    bool StoreEntry(bool isEdit) override;
    void ShowStored(EditorMode was) override;
    void ShowAbandoned(EditorMode was) override;
    bool ConfirmDelete() override;
    std::string DeleteShown() override;
    void ShowAfterDelete() override;

  private:
    PartyEntry entry() const;
    // The control that shows a field the checks name.
    QWidget* fieldBox(PartyField f) const;
    void lockForBrowse();

    PartyId shownId_ = 0;
    // The name as last stored by Save.
    std::string storedName_;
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
};

}  // namespace quotiva
