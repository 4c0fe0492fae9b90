#include "windows/change_discount_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quotiva {

frmChgDisc::frmChgDisc(QWidget* parent) : QDialog(parent) {
    setObjectName("frmChgDisc");
    setWindowTitle("Discount");
    setModal(true);
    setFixedSize(280, 120);

    auto* label1 = new QLabel("Enter new discount %", this);
    label1->setObjectName("Label1");
    label1->setGeometry(20, 18, 240, 20);
    label1->setFont(QFont("Arial", 10, QFont::Bold));

    mskChgDisc_ = new QLineEdit(this);
    mskChgDisc_->setObjectName("mskChgDisc");
    // Two digits, a point, one digit.
    mskChgDisc_->setInputMask("00.0");
    mskChgDisc_->setGeometry(20, 46, 70, 26);
    mskChgDisc_->setFont(QFont("Arial", 10));

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    ok->setGeometry(100, 82, 80, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    cancel->setGeometry(190, 82, 80, 28);
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    mskChgDisc_->setFocus();
    mskChgDisc_->setCursorPosition(0);
}

void frmChgDisc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void frmChgDisc::Form_Activate() {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(229, 120, 51));
    setPalette(p);
}

QString frmChgDisc::text() const {
    return mskChgDisc_->displayText();
}

void frmChgDisc::cmdOK_Click() {
    confirmed_ = true;
    QDialog::accept();
}

void frmChgDisc::cmdCancel_Click() {
    confirmed_ = false;
    QDialog::reject();
}

}  // namespace quotiva
