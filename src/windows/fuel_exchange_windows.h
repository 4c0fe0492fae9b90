#pragma once
// The two small windows that keep the user's fuel-surcharge percentage ("Fuel Surcharge"/"fsc")
// and Canadian exchange rate ("CDN Exchange"/"exchangerate") up to date, each with a link to the
// carrier's page for its value. Their masks let only digits in, so what Done stores is always a
// plain number ("07.5", "1.3500") that the quote can use.

#include <QDialog>
#include <string>

#include "windows/app_context.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace quotiva {

class LinkLabel;

// The fuel-surcharge box's text for a stored value: a plain number from 0 to 99.9 as two digits,
// a point and one ("7.5" -> "07.5", "12.5" unchanged); anything else "00.0".
std::string FuelSurchargeBoxText(const std::string& stored);
// The exchange-rate box's text for a stored value: a plain number below 10 with four decimals
// ("1" -> "1.0000"); anything else the empty mask.
std::string ExchangeRateBoxText(const std::string& stored);
// What Done stores from the exchange-rate box: its text with every unfilled place a zero
// ("1.35__" -> "1.3500").
std::string ExchangeRateFromBox(const std::string& shown);

class frmFuelSurcharge : public QDialog {
    Q_OBJECT
public:
    explicit frmFuelSurcharge(AppContext& ctx, QWidget* parent = nullptr);

    // Stores the box's text and closes; a settings file that cannot be written is told and the
    // window stays open.
    void lblDone_Click();
    void lblFSConWeb_Click();

    QLineEdit* mskFSC;
    LinkLabel* lblFSConWeb;
    LinkLabel* lblDone;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    AppContext& ctx_;
};

class frmCdnRate : public QDialog {
    Q_OBJECT
public:
    explicit frmCdnRate(AppContext& ctx, QWidget* parent = nullptr);

    // Reloads the stored rate into ExchangeRateText and the box: when the window is shown and
    // when a window it opened has closed.
    void Form_Activate();
    void lblDone_Click();
    void lblExchFromWeb_Click();

    QLineEdit* mskCdnRate;
    LinkLabel* lblExchFromWeb;
    LinkLabel* lblDone;

protected:
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    AppContext& ctx_;
};

}  // namespace quotiva
