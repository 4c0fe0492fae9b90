#pragma once
// The discount-change window: a new discount percentage for the quote on screen. OK hands the
// typed text to the quote window, which puts it in its discount box and re-lays the quote out;
// Cancel leaves everything as it was.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace quotiva {

class frmChgDisc : public QDialog {
    Q_OBJECT

public:
    explicit frmChgDisc(QWidget* parent = nullptr);

    void Form_Activate();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Whether OK closed the window, and the box's text as the mask shows it ("##.#").
    bool confirmed() const { return confirmed_; }
    QString text() const;
    QLineEdit* mskChgDisc() const { return mskChgDisc_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* mskChgDisc_ = nullptr;
    bool confirmed_ = false;
};

}  // namespace quotiva
