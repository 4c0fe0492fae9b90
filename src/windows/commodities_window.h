#pragma once
// The commodity catalogue: the goods the user ships (description, weight of one piece, NMFC
// item, freight class, hazardous material), one at a time, chosen by description, with New
// Commodity, Edit, Save, Delete (Abandon while entering) and Done (the record editor's flow).
// The window only moves texts between its controls and the bill store (src/billoflading).
//
// However the window is closed it emits closedLikeDone(), so the bill editor refills its line
// lists and shows its bill again.

#include "billoflading/bill_records.h"
#include "windows/record_editor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quotiva {

class frmCommodities : public RecordEditorOf<CommodityRecords> {
    Q_OBJECT
  public:
    explicit frmCommodities(AppContext& ctx, QWidget* parent = nullptr);

    void cmbName_Click() { KeyBox_Click(); }

  protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

    void ClearForm() override;
    void ShowRecord(const StoredCommodity& c) override;
    CommodityEntry Entered() const override;
    QWidget* FieldBox(CommodityField f, int line) const override;
    void ClearForNew() override;
    bool ConfirmDelete() override;

  private:
    AppContext& ctx_;
    ClassNames classes_;

    QComboBox* cmbName;
    QLineEdit* txtWeight;
    QLineEdit* txtNMFC;
    QComboBox* cmbCommClass;
    QCheckBox* chkHazMat;
};

}  // namespace quotiva
