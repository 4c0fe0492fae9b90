#pragma once
// The C.O.D. amount window: asked while a quote is laid out when the "C.O.D." service applies;
// the amount becomes the units that the service's price per unit multiplies.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quotiva {

class frmCOD : public QDialog {
    Q_OBJECT

public:
    explicit frmCOD(QWidget* parent = nullptr);

    // Takes the amount typed and closes the window.
    void cmdDone_Click();
    // The amount in dollars: the digits after the dollar sign, 0 when none were typed.
    float amount() const { return amount_; }
    QLineEdit* mskCOD() const { return mskCOD_; }

protected:
    // Leaving by the close box or Escape also takes what was typed, so the service is priced on
    // this shipment's amount and never on units left over from the service priced before it.
    void reject() override;

private:
    QLineEdit* mskCOD_ = nullptr;
    QPushButton* cmdDone_ = nullptr;
    float amount_ = 0;
};

}  // namespace quotiva
