#pragma once
// The FAK profile windows: frmFAK edits the inbound and outbound profile of one shipping
// location and region, frmSimpleFAK one profile of the default program ("ALL"). Apply and each
// reset link store as one transaction; the lists are then filled again from what was stored.

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "pricing/fak_profiles.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace quotiva {

struct AppContext;
class LinkLabel;

// Shows frmFAK modally for (ctx.pricing.CurShipLoc, ctx.pricing.CurRegion), placed 4700 twips
// right of and 60 twips below the top left corner of `discountsWindow` (frmDiscounts).
void RunFakWindow(AppContext& ctx, QWidget* discountsWindow);
// Shows frmSimpleFAK modally for the "ALL" row named by ctx.pricing.FakProfileKey (10, 40, 41).
void RunSimpleFakWindow(AppContext& ctx, QWidget* parent);

// What both FAK windows share: the lists and the three buttons.
class FakWindowBase : public QDialog, public FakForm {
    Q_OBJECT

public:
    QListWidget* lstActualClass(int k) const { return actual_.at(static_cast<std::size_t>(k)); }
    QListWidget* lstFAKClass(int k) const { return fak_.at(static_cast<std::size_t>(k)); }
    QPushButton* cmdApply() const { return apply_; }
    QPushButton* cmdCancel() const { return cancel_; }
    QPushButton* cmdDone() const { return done_; }
    QLabel* lblFAKTitle() const { return title_; }

    // FakForm
    void clearFakClasses(int k) override;
    void addFakClass(int k, const std::string& cls) override;
    std::array<bool, kFakClassCount> selectedActualClasses(int k) const override;
    void deselectActualClasses(int k) override;
    int chosenFakRow(int k) const override;

protected:
    FakWindowBase(AppContext& ctx, QWidget* parent, int lists);
    void lstActualClass_Click(int k);
    // Runs a store; a failure is reported with its number and description. False on failure.
    bool store(const std::function<void()>& write);
    void disableEditing();

    AppContext& ctx_;
    std::array<QListWidget*, 2> actual_{};
    std::array<QListWidget*, 2> fak_{};
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* done_ = nullptr;
    QLabel* title_ = nullptr;
};

class frmFAK : public FakWindowBase {
    Q_OBJECT

public:
    frmFAK(AppContext& ctx, QWidget* parent);
    bool listsByDirection() const override { return true; }

    void Form_Activate();
    void cmdApply_Click();
    void cmdCancel_Click();
    // Text1 (inbound, direction 1) and Text4 (outbound, direction 0).
    void ResetToActual_Click(std::uint8_t direction);
    void cmdDone_Click();

protected:
    void showEvent(QShowEvent* event) override;
};

class frmSimpleFAK : public FakWindowBase {
    Q_OBJECT

public:
    frmSimpleFAK(AppContext& ctx, QWidget* parent);
    bool listsByDirection() const override { return false; }

    void Form_Load();
    void cmdApply_Click();
    void cmdCancel_Click();
    void lblActual_Click();
    void cmdDone_Click();

    std::uint8_t FakEditRegion() const { return region_; }
    std::uint8_t FakEditIBOB() const { return ibob_; }

    void Form_MouseMove();
    void lblActual_MouseMove();
    LinkLabel* lblActual() const { return lblActual_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::uint8_t region_ = 1;
    std::uint8_t ibob_ = 0;
    LinkLabel* lblActual_ = nullptr;
    QLabel* lblUse_ = nullptr;
    QFrame* line1_ = nullptr;
    QFrame* line2_ = nullptr;
};

}  // namespace quotiva
