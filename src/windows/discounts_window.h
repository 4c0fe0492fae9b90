#pragma once
// The discount-program window of the shipping locations: for one location and one of its regions
// it shows the inbound and the outbound discount and floor, stores each entry when the user leaves
// its box, adds regions, and paints states into the current region on the map. Never unloaded:
// hidden when closed and rebuilt each time a discount link shows it.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "windows/app_context.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace quotiva {

class LinkLabel;
class RegionMapView;

// The windows this one opens and the entry formats it checks with, which the default-program
// windows provide; set where the program is put together.
struct DiscountWindowLinks {
    // The weight-break editor on the row of ctx.pricing (CurShipLoc, CurRegion, CurIBOB, with
    // WtBrkCaller 1) over `owner`; the box text ("tier" or the common value) when it stored the row.
    std::function<std::optional<std::string>(QWidget* owner)> OpenWeightBreaks;
    // The FAK editor of ctx.pricing's CurShipLoc and CurRegion.
    std::function<void(QWidget* owner)> OpenFak;
    // The default ("ALL") program window; true when the user left it by its Back link.
    std::function<bool(QWidget* owner)> OpenDefaultProgram;
    // A discount ("NN.N", or "XX.X" when refused) and a floor ("NN.NN", or "XX.XX").
    std::function<std::string(const std::string&)> FormatPct1;
    std::function<std::string(const std::string&)> FormatPct2;
};

class frmDiscounts : public QDialog {
    Q_OBJECT
public:
    frmDiscounts(AppContext& ctx, DiscountWindowLinks links, QWidget* parent = nullptr);

    // Rebuilds the window and shows it modally; returns when it is hidden.
    void ShowModal();

    // The window's procedures and events.
    void Form_Activate();
    void NewShipLoc();
    void cboShipLoc_Click();
    void FillRegionCombo(const std::string& zone, bool adding);
    void SetupRegionMap();
    void ShowShipLocDiscounts(const std::string& zone, int region);
    void imgcboRegions_Click(int index);
    void Rose1_ShapeClick(const QString& key);
    void lblFAKs_Click();
    void lblCreateNewRegion_Click();
    void lblExit_Click();
    // Stores the focused entry box as leaving it does; false when its entry was refused.
    bool CommitFocusedBox();

    RegionMapView* map() const { return Rose1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLineEdit* makeBox(const char* name, int maxLength, int x, int y);
    // Leaving a discount or floor box; false when the entry was refused.
    bool leaveDiscount(QLineEdit* box, std::uint8_t direction);
    bool leaveFloor(QLineEdit* box, std::uint8_t direction);
    void openWeightBreaks(std::uint8_t direction);
    void restoreAfterWeightBreaks();
    std::string location() const;
    void reportError(int number, const std::string& description);

    AppContext& ctx_;
    DiscountWindowLinks links_;
    bool EditingWtBrks = false;
    std::string OldDiscountText;
    std::string PrevFloorText;
    int regionCount_ = 0;
    bool leaving_ = false;

    QLabel* lblShipLoc;
    QComboBox* cboShipLoc;
    QLabel* lblZIPZone;
    QComboBox* imgcboRegions;
    QLabel* Label2;
    QLabel* txtShipments;
    QLabel* txtDiscount;
    QLabel* txtABSMC;
    QLabel* txtMC;
    QLabel* lblIBZone;
    QLabel* lblOBZone;
    QLineEdit* txtIBDisc;
    QLineEdit* txtOBDisc;
    QLineEdit* txtIBFloor;
    QLineEdit* txtOBFloor;
    QLabel* imgTieredIB;
    QLabel* imgTieredOB;
    LinkLabel* lblFAKs;
    LinkLabel* lblCreateNewRegion;
    LinkLabel* lblExit;
    RegionMapView* Rose1;
};

// The discount links' window when the user has shipping locations: one frmDiscounts over `parent`,
// made on the first call and kept (hidden) until `parent` goes, rebuilt and shown modally on each.
void ShowDiscountProgramsByLocation(AppContext& ctx, QWidget* parent, const DiscountWindowLinks& links);

}  // namespace quotiva
