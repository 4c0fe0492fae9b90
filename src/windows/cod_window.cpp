#include "windows/cod_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/numeric.h"
#include "windows/masked_number_box.h"

namespace quotiva {

frmCOD::frmCOD(QWidget* parent) : QDialog(parent) {
    setObjectName("frmCOD");
    setWindowTitle("C.O.D.");
    setModal(true);
    setFixedSize(300, 130);

    auto* image1 = new QLabel(this);
    image1->setObjectName("Image1");
    image1->setGeometry(0, 0, 300, 8);
    image1->setStyleSheet("background: rgb(229, 120, 51);");

    auto* label1 = new QLabel("Enter the C.O.D. amount", this);
    label1->setObjectName("Label1");
    label1->setGeometry(20, 22, 260, 20);
    label1->setFont(QFont("Arial", 10));

    // A dollar sign and six optional digits; a click anywhere in the empty places puts the
    // cursor where the next digit goes.
    mskCOD_ = new MaskedBox("$000000;_", this);
    mskCOD_->setObjectName("mskCOD");
    mskCOD_->setGeometry(20, 50, 120, 26);
    mskCOD_->setFont(QFont("Arial", 10));

    cmdDone_ = new QPushButton("&Done", this);
    cmdDone_->setObjectName("cmdDone");
    cmdDone_->setGeometry(190, 88, 90, 28);
    cmdDone_->setDefault(true);
    connect(cmdDone_, &QPushButton::clicked, this, [this] { cmdDone_Click(); });

    mskCOD_->setFocus();
    mskCOD_->setCursorPosition(1);
}

void frmCOD::cmdDone_Click() {
    // The last six characters are the digits after the dollar sign; unfilled places read as
    // blanks, which the number reading skips.
    QString digits = mskCOD_->displayText().right(6);
    digits.replace('_', ' ');
    amount_ = ToSingle(Val(digits.toStdString()));
    QDialog::accept();
}

void frmCOD::reject() {
    cmdDone_Click();
}

}  // namespace quotiva
