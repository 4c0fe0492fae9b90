#pragma once
// The batch rating window: behind two access codes, one origin, one class and one discount level
// are rated against every destination of the tariff by the widget-free batch run
// (rating/batch_run.h). The window only gathers the entries and the user's answer; the run works
// on the window's own copy of the quote state, so the main window keeps the points it shows.
// However the window is left (Exit, a wrong code that hides it, the close box, Escape) its modal
// run ends, and with it the main window's wait.

#include <QDialog>

#include <cstdint>
#include <string>

#include "windows/app_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quotiva {

class frmPony : public QDialog {
    Q_OBJECT

public:
    frmPony(AppContext& ctx, QWidget* parent = nullptr);

    // 0 the first code is asked, 2 the second, 1 access granted.
    std::uint8_t AccessStep = 0;

    void cmdRun_Click();
    void cmdExit_Click();
    // Checks the origin box as leaving it does; true when the origin is verified.
    bool txtOzip_LostFocus();
    // Checks the discount box as leaving it does; true when it holds a legal level.
    bool mskDiscount_LostFocus();

    // The window's own quote state (the main window's is never written).
    const QuoteState& runState() const { return q_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUp();
    void grantAccess();
    void hideOnWrongCode();
    void run();

    AppContext& ctx_;
    QuoteState q_;
    // A check of a box is showing its message: the focus moves it causes are not checks.
    bool checking_ = false;
    QLabel* lblPwd;
    QLineEdit* txtPwd;
    QLabel* lblOzip;
    QLineEdit* txtOzip;
    QLabel* lblNMFC;
    QComboBox* cboNMFC;
    QLabel* lblDiscount;
    QLineEdit* mskDiscount;
    QPushButton* cmdRun;
    QPushButton* cmdExit;
};

}  // namespace quotiva
