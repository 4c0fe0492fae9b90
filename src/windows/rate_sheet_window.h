#pragma once
// The Canadian rate sheet window: the user picks an origin base city, destination base cities
// and a density, and prints the sheet (rate_sheet.h makes and lays it out). It rates on its own
// copy of the quote state. However it is left (Done, the close box, Escape) both points of the
// main window are not verified afterwards, so the main window verifies its boxes anew.

#include <QDialog>

#include <string>

#include "windows/app_context.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

namespace quotiva {

class LinkLabel;

class frmRateSheet : public QDialog {
    Q_OBJECT

public:
    frmRateSheet(AppContext& ctx, QWidget* parent = nullptr);

    void lblrate_Click();
    void lblDone_Click();
    // The right button on the destination list: the points of the item's base zone.
    void lstTo_RightClick(const std::string& item);
    void lstCities_Click();

    QComboBox* from() const { return cmbFrom; }
    QListWidget* to() const { return lstTo; }
    QListWidget* cities() const { return lstCities; }
    QLineEdit* density() const { return mskDensity; }
    QCheckBox* truckload() const { return chkTruckLoadRates; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void printSheet(const std::string& originItem);
    // Right-aligns the density box's whole part (see DensityBoxText).
    void justifyDensity(bool complete);

    AppContext& ctx_;
    QuoteState q_;
    QLabel* hdlRightClick;
    QComboBox* cmbFrom;
    QListWidget* lstTo;
    QListWidget* lstCities;
    QLineEdit* mskDensity;
    QCheckBox* chkTruckLoadRates;
    LinkLabel* lblrate;
    LinkLabel* lblDone;
    QFrame* Line1;
};

}  // namespace quotiva
