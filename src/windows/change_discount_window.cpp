#include "windows/change_discount_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "windows/masked_number_box.h"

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

    // Two digits, a point, one digit; typing over the selected text enters a new percentage.
    mskChgDisc_ = new MaskedNumberBox("00.0", this);
    mskChgDisc_->setObjectName("mskChgDisc");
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

    // The window opens with the focus in the box, its text selected: what is typed is the entry.
    mskChgDisc_->setFocus();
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
