#pragma once
// The bill-of-lading settings window: how many copies of a bill are printed, whether the terms
// page and a rated quote go with each copy, and the special discount of that quote. Done stores
// the choices in the settings section "Bill of Lading" in one write and closes; a refused or
// failed save keeps the window open with what was typed. The close box and Escape store nothing.

#include <QDialog>

#include "billoflading/bill_print_flags.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace quotiva {

struct AppContext;
class LinkLabel;

class frmBLConfig : public QDialog {
    Q_OBJECT
public:
    frmBLConfig(AppContext& ctx, BillPrintFlags& flags, QWidget* parent = nullptr);

    void Form_Load();
    void mlblDone_Click();
    void imgReader_Click();
    void WhiteLabels();
    void LookAtMeYellow(QLabel* label);

    QLabel* Label1;
    QLineEdit* txtBLCopies;
    QCheckBox* chkBackOfBL;
    QCheckBox* chkPrintRates;
    QCheckBox* chkUseSpecialDiscount;
    QLineEdit* txtBLDiscount;
    LinkLabel* imgReader;
    QLabel* lblReader;
    LinkLabel* mlblDone;
    QLabel* Image1;
    QFrame* Line1;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    AppContext& ctx_;
    BillPrintFlags& flags_;
};

}  // namespace quotiva
