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

// The fuel-surcharge box's text for the user's stored setting: a plain number from 0 to 99.9 as
// two digits, a point and one ("7.5" -> "07.5", "12.5" unchanged); none stored (or blank) "00.0".
// Raises DataError kErrUserSetting naming the setting for anything else: text that is no plain
// number ("12,5", "1e400", 401 digits), a number outside 0 to 100, or one above what the box
// holds (99.9).
std::string FuelSurchargeBoxText(const SettingsStore& settings);
// The exchange-rate box's text for the user's stored setting: a plain number below 10 with four
// decimals ("1" -> "1.0000"); blank the empty mask. Raises DataError kErrUserSetting naming the
// setting for anything else (no plain number, such as 0.(400 zeros)1; outside 0 to 100; 10 or
// more, which the box cannot hold).
std::string ExchangeRateBoxText(const SettingsStore& settings);
// What Done stores from the exchange-rate box: its text with every unfilled place a zero
// ("1.35__" -> "1.3500").
std::string ExchangeRateFromBox(const std::string& shown);

// Both windows open on a damaged stored value by telling it (the error's number and the setting)
// and showing the box empty ("00.0", "_.____"): nothing is stored unless the user clicks Done.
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
    // Selects the rate from its start over its length without blanks.
    void selectRate();

    AppContext& ctx_;
};

}  // namespace quotiva
