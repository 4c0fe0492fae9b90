#pragma once
// The service-center finder: a US ZIP or Canadian postal code in, the service center that serves
// it out (name, address, city line, telephone, fax and toll-free numbers).

#include <QDialog>

#include "windows/app_context.h"

class QLabel;
class QLineEdit;

namespace quotiva {

class LinkLabel;

class frmFindSC : public QDialog {
    Q_OBJECT
public:
    explicit frmFindSC(AppContext& ctx, QWidget* parent = nullptr);

    void mlblClickHere_Click();
    // Every label of the window whose name begins with "m" turns white.
    void WhiteMyLabels();
    // WhiteMyLabels, then `label` yellow and the window's pointer its hand.
    void LookAtMeYellow(QLabel* label);

    QLineEdit* txtZipCode;
    LinkLabel* mlblClickHere;
    LinkLabel* mlblDone;
    QLabel* lblServiceCenterName;
    QLabel* lblAddress;
    QLabel* lblCityStateZip;
    QLabel* lblPhone;
    QLabel* lblFAX;
    QLabel* lblTollFree;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void notOnFile();

    AppContext& ctx_;
};

}  // namespace quotiva
