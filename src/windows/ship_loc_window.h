#pragma once
// The shipping-location window: lists the user's shipping locations, adds one (with all of its
// default pricing rows, in one transaction) and deletes one (with every row of its code). A guide
// pane beside the list explains each mode from the installation's guide pages.

#include <QDialog>
#include <string>

#include "windows/app_context.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTextBrowser;

namespace quotiva {

class LinkLabel;

class frmShipLoc : public QDialog {
    Q_OBJECT
public:
    explicit frmShipLoc(AppContext& ctx, QWidget* parent = nullptr);

    void Form_Activate();
    void lblAdd_Click();
    void lblOK_Click();
    void lblCancel_Click();
    void lblDelete_Click();
    void lblExit_Click();

    // Loads a guide page ("shiploc.rtf", "newloc.rtf", "adding.rtf") of HLV199 into the pane.
    void LoadGuidePage(const std::string& file);
    bool InAddMode() const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setAddMode(bool add);
    void reportError(int number, const std::string& description);

    AppContext& ctx_;
    bool activated_ = false;
    QLabel* hdlMaint;
    QLabel* hdlTQ2001;
    QComboBox* cmbShipLoc;
    QLineEdit* txtShiploc;
    QTextBrowser* rtbShipLoc;
    QLabel* lblWhy;
    LinkLabel* lblAdd;
    LinkLabel* lblDelete;
    LinkLabel* lblOK;
    LinkLabel* lblCancel;
    LinkLabel* lblExit;
    QFrame* Line1;
};

// Opens the window modally over `parent` and returns when it has closed.
void RunShipLocWindow(AppContext& ctx, QWidget* parent);

}  // namespace quotiva
