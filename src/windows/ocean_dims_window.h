#pragma once
// The ocean dimensions window: height, width and depth in inches become the shipment's volume in
// cubic feet, written into the main window's volume box.

#include <QDialog>

#include "windows/app_context.h"

class QLineEdit;

namespace quotiva {

class LinkLabel;

class frmOceanDims : public QDialog {
    Q_OBJECT
public:
    // `volumeBox` is the main window's txtOceanDensity.
    frmOceanDims(AppContext& ctx, QLineEdit* volumeBox, QWidget* parent = nullptr);

    void lblYes_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QLineEdit* volumeBox_;
    QLineEdit* txtH;
    QLineEdit* txtW;
    QLineEdit* txtD;
    LinkLabel* lblYes;
};

}  // namespace quotiva
