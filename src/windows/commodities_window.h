#pragma once
// The commodity catalogue: the goods the user ships (description, weight of one piece, NMFC
// item, freight class, hazardous material), one at a time, chosen by description, with New
// Commodity, Edit, Save, Delete (Abandon while entering) and Done. The window only moves texts
// between its controls and the bill store (src/billoflading).
//
// However the window is closed (Done, the close box, Escape) it emits closedLikeDone() after it
// has closed, so the bill editor refills its line lists and shows its bill again; in add or
// edit mode the Abandon question comes first and No keeps the window open.

#include <QDialog>

#include "billoflading/bill_checks.h"
#include "billoflading/bill_store.h"
#include "windows/app_context.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace quotiva {

class LinkLabel;

class frmCommodities : public QDialog {
    Q_OBJECT
  public:
    explicit frmCommodities(AppContext& ctx, QWidget* parent = nullptr);

    bool EditingCommodity = false;
    bool AddingCommodity = false;

    // Shows the commodity named in the description box (the empty form when none has it) and
    // sets the links of the browse state.
    void ShowCommodity();
    void ClearCommodityForm();
    // Refills the description list from the store; the description box is emptied.
    void FillCommodityLists();

    void cmbName_Click();
    void mlblNew_Click();
    void mlblEdit_Click();
    void mlblSave_Click();
    void mlblDelete_Click();
    void mlblDone_Click();

    // The identifier of the commodity on display (0: none), the one Save, Abandon and Delete
    // act on.
    CommodityId ShownCommodityId() const { return shownId_; }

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
    CommodityEntry entry() const;
    void browseStateStep();
    void enableEntryControls();
    bool abandon();
    void closeLikeDone();

    AppContext& ctx_;
    BillStore store_;
    ClassNames classes_;
    CommodityId shownId_ = 0;
    bool closing_ = false;
    // The name typed in add or edit mode, which a choice from the list does not replace.
    QString enteredName_;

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
    QLabel* Image1;
};

}  // namespace quotiva
