#pragma once
// The commodity catalogue: the goods the user ships (description, weight of one piece, NMFC
// item, freight class, hazardous material), one at a time, chosen by description, with New
// Commodity, Edit, Save, Delete (Abandon while entering) and Done (the record editor's flow).
// The window only moves texts between its controls and the bill store (src/billoflading).
//
// However the window is closed it emits closedLikeDone(), so the bill editor refills its line
// lists and shows its bill again.

#include "billoflading/bill_checks.h"
#include "windows/record_editor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quotiva {

class LinkLabel;

class frmCommodities : public RecordEditor {
    Q_OBJECT
  public:
    explicit frmCommodities(AppContext& ctx, QWidget* parent = nullptr);

    // Shows the commodity named in the description box (the empty form when none has it) and
    // sets the links of the browse state.
    void ShowCommodity();
    void ClearCommodityForm();
    // Refills the description list from the store; the description box is emptied.
    void FillCommodityLists();

    void cmbName_Click() { KeyBox_Click(); }

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

    bool RecordShown() const override { return shownId_ != 0; }
    void ShowChosen() override { ShowCommodity(); }
    void ClearForNew() override;
    bool StoreEntry(bool isEdit) override;
    void ShowStored(EditorMode was) override;
    void ShowAbandoned(EditorMode was) override;
    bool ConfirmDelete() override;
    std::string DeleteShown() override;
    void ShowAfterDelete() override;

  private:
    CommodityEntry entry() const;
    // The control that shows a field the checks name.
    QWidget* fieldBox(CommodityField f) const;
    void lockForBrowse();

    ClassNames classes_;
    // The commodity on display (0: none), the one Save, Abandon and Delete act on.
    CommodityId shownId_ = 0;
    // The description as last stored by Save.
    std::string storedName_;

    QComboBox* cmbName;
    QLineEdit* txtWeight;
    QLineEdit* txtNMFC;
    QComboBox* cmbCommClass;
    QCheckBox* chkHazMat;
    LinkLabel* mlblNew;
    LinkLabel* mlblEdit;
    LinkLabel* mlblSave;
    LinkLabel* mlblDelete;
    LinkLabel* mlblDone;
    QLabel* mlblFunctions;
};

}  // namespace quotiva
