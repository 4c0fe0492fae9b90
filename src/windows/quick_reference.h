#pragma once
// The four quick-reference pages of accessorial and terminal charges (A to D, E to L, M to R,
// S to Z). A click on a charge opens the tariff rules viewer at the subject of its row; the
// arrows page forward and back. Paging closes the page and the caller shows the next one, so a
// user who pages a hundred times has one window open, not a hundred nested ones.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "windows/app_context.h"

class QLabel;

namespace quotiva {

class LinkLabel;

// One charge cell: its text and the list position of the rules viewer it opens.
struct QuickCharge {
    const char* text;
    int position;
    bool beside = false;  // stands beside the charge before it, on its line
};
// One row: service, item and codes, its charges (a cell "beside" another is one more charge).
struct QuickRow {
    const char* service;
    const char* codes;
    std::vector<QuickCharge> charges;
};
struct QuickPage {
    const char* name;  // "frmQckAD"
    std::vector<QuickRow> rows;
    bool hint;         // "Click any amount field for full details"
    bool linealTable;  // the lineal-foot table under the rows
};
// The four pages, first to last.
const std::vector<QuickPage>& QuickReferencePages();

class QuickReferencePage : public QDialog {
    Q_OBJECT
public:
    // openRules: shows the rules viewer at a list position, modally, and returns when it closed.
    QuickReferencePage(AppContext& ctx, int page, std::function<void(int position)> openRules,
                       QWidget* parent = nullptr);

    // Per Label3 index, the list position it opens.
    const std::vector<int>& RowToListIndex() const { return rowToListIndex_; }
    // The page to show after this one closed: 0..3, or -1 for none (Done or the close box).
    int NextPage() const { return next_; }

    void Label3_Click(int index);
    void imgDown_Click();
    void imgUp_Click();
    void mlblDone_Click();
    void Form_Activate();

    std::vector<QLabel*> Label1;
    std::vector<QLabel*> label2;
    std::vector<LinkLabel*> Label3;
    LinkLabel* imgDown = nullptr;
    LinkLabel* imgUp = nullptr;
    LinkLabel* mlblDone;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void whiteLabels();

    AppContext& ctx_;
    int page_;
    std::function<void(int)> openRules_;
    std::vector<int> rowToListIndex_;
    int next_ = -1;
};

// Shows the pages from the first, one at a time, until one is closed without paging.
void RunQuickReference(AppContext& ctx, QWidget* parent, const std::function<void(int)>& openRules);

}  // namespace quotiva
