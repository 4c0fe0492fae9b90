#pragma once
// The tariff rules viewer: the subjects of table `tariff` in title order, and under them the
// installation's page of the chosen item ("HLV199/<item>.htm"), shown in the program. Links in a
// page to another item page stay in the viewer; web addresses go to the desktop's browser.

#include <QDialog>
#include <functional>
#include <string>

#include "windows/app_context.h"

class QComboBox;
class QTextBrowser;
class QUrl;

namespace quotiva {

class LinkLabel;

// The page file name of a tariff item ("210" -> "210.htm"): the item's number written as a
// decimal without blanks or leading zeros; "" when the item is not a number made of digits, so
// an item's text can never name a file outside the pages' folder.
std::string TariffItemPageName(const std::string& item);

class frmTrfDetail : public QDialog {
    Q_OBJECT
public:
    // onWebLink: where a web address in a page goes (unset: nowhere).
    explicit frmTrfDetail(AppContext& ctx,
                          std::function<void(const std::string&)> onWebLink = {},
                          QWidget* parent = nullptr);

    // Puts the subject at `position` of the list (counted from 0) in the list and shows its
    // page; a position beyond the list shows the first subject.
    void SelectPosition(int position);
    // Shows the page of the list's current subject (cmbTrfIndex_LostFocus).
    void ShowCurrentPage();

    // The item of the subject shown and whether its page was found (else a notice names it).
    const std::string& ShownItem() const { return shownItem_; }
    bool PageFound() const { return pageFound_; }

    QComboBox* cmbTrfIndex;
    QTextBrowser* brwTariff;
    LinkLabel* lblDone;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void linkClicked(const QUrl& url);

    AppContext& ctx_;
    std::function<void(const std::string&)> onWebLink_;
    std::string shownItem_;
    bool pageFound_ = false;
};

}  // namespace quotiva
