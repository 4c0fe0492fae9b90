#pragma once
// The party address book: the shippers, consignees and bill-to parties that bills name, one at a
// time, chosen by name, with New party, Edit, Save, Delete (Abandon while entering) and Done (the
// record editor's flow). Leaving the ZIP box looks the code up and fills in the state or
// province. The window only moves texts between its controls and the bill store
// (src/billoflading).
//
// However the window is closed it emits closedLikeDone(), so the bill editor refills its party
// lists and shows its bill again.

#include "billoflading/bill_records.h"
#include "windows/record_editor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quotiva {

class frmBLParties : public RecordEditorOf<PartyRecords> {
    Q_OBJECT
  public:
    explicit frmBLParties(AppContext& ctx, QWidget* parent = nullptr);

    // The roles of the party in the window, kept in step with the three check boxes.
    bool ShipperRoleFlag = false;
    bool ConsigneeRoleFlag = false;
    bool BillToRoleFlag = false;

    void cmbName_Click() { KeyBox_Click(); }
    void chkShipper_Click();
    void chkConsignee_Click();
    void chkBillTo_Click();
    // Looks the ZIP box's code up; false (after the notice) when the tables do not hold it.
    bool txtZip_LostFocus();

    // The identifier of the party on display (0: none), the one Save, Abandon and Delete act on.
    PartyId ShownPartyId() const { return ShownId(); }

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

    void ClearForm() override;
    void ShowRecord(const StoredParty& p) override;
    PartyEntry Entered() const override;
    QWidget* FieldBox(PartyField f, int line) const override;
    void ClearForNew() override;
    // The state comes from the code as it stands now, however the user reached Save.
    bool ReadyToSave() override { return txtZip_LostFocus(); }
    bool ConfirmDelete() override;

  private:
    AppContext& ctx_;

    QComboBox* cmbName;
    QLineEdit* txtAddress;
    QLineEdit* txtCity;
    QLineEdit* txtZip;
    QLabel* lblState;
    QCheckBox* chkShipper;
    QCheckBox* chkConsignee;
    QCheckBox* chkBillTo;
};

}  // namespace quotiva
