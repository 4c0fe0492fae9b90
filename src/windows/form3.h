#pragma once
// The main window: the start-up window that loads the tariff data, takes the shipment's origin,
// destination, commodity lines and accessorial services, and runs the Rate command. Closing it
// ends the program.
//
// Every control is named as the program names it (objectName), control arrays with their index
// in parentheses ("txtWeight(0)"). Focus-loss and focus-gain handlers run just after the focus
// has moved (queued), so a handler that shows a message or moves the focus back never runs
// inside the platform's focus change. Only the selection of a box's text on coming to it is not
// queued: it happens within the focus change, before the click that brought the focus could
// place the cursor (SelectOnFocus).

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "rating/quote_entry.h"
#include "tariffdata/page_check.h"
#include "tariffdata/tariff_data.h"
#include "windows/app_context.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;
class QTimer;

namespace quotiva {

class LinkLabel;

class Form3 : public QWidget, public ClassBoxes {
    Q_OBJECT
public:
    explicit Form3(AppContext& ctx, QWidget* parent = nullptr);
    ~Form3() override;

    // The Rate command's last step: after every check has passed and the entries are copied into
    // the quote state, this runs the quote and shows the quote window; it returns when the quote
    // window has been closed. Unset, the command ends after its checks.
    void setQuoteRunner(std::function<void()> runner) { quoteRunner_ = std::move(runner); }
    // Called when the window unloads; the program quits there.
    void setProgramEnd(std::function<void()> end) { programEnd_ = std::move(end); }

    // Loads the tariff data and fills the window. On a failure the error's number and
    // description are shown in the standard message box and the result is false: the program
    // then ends without showing the window.
    bool Form_Load();
    // Runs when the window becomes active: at start-up (the program calls it once the window is
    // shown) and by itself whenever the window becomes active again after a window it opened
    // has closed. Coming back from another application, or from a message the window asked,
    // is not that: it leaves the boxes as the user left them.
    void Form_Activate();
    void Form_Unload();

    // Handlers, callable as the events would call them.
    void lblExit_Click();
    void lblorigin_DblClick();
    void lblrate_Click();
    void txtOzip_LostFocus();
    void txtdzip_LostFocus();
    void lstCities_Click();
    void lstCities_LostFocus();
    void cmbclass_LostFocus(int i);
    void lstAccessorials_Click();
    void lblApplyAccessorials_Click();
    void lblClickHere_Click();
    void Timer1_Timer();
    void timBubble_Timer();
    void timSleep_Timer();
    // The pointer over the window's background, at `at`: it closes the open link group unless
    // the pointer is still within the group's area (its link, its items and the space between)
    // or, `headingToGroup`, on its way from the link to the items.
    void Form_MouseMove(const QPoint& at, bool headingToGroup = false);
    void Form_Click();
    void ShowMenuGroup(int group, bool show);
    // The concealed gesture: a right click with Shift, Ctrl and Alt held opens the batch window.
    void lblPony_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    void SetDensityMode();
    void SetClassMode();

    const std::string& LastLabel() const { return LastLabel_; }
    const std::string& HelpFile() const { return helpFile_; }

    // ClassBoxes: the start-up's class lists.
    void addClass(int line, const std::string& cls) override;
    void showClass(int line, int index) override;

protected:
    bool event(QEvent* ev) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildLinks();
    void layOutOceanPrompt();
    void installFilters();
    LinkLabel* addLink(const char* name, const QString& caption, int left, int top, int width);
    QLabel* addLabel(const char* name, const QString& caption, int left, int top, int width,
                     int height);

    int Msg(const std::string& text, const std::string& title);
    void showDataError(const std::exception& e);

    // The check of the database's pages runs once the window is up (form3_page_check.cpp).
    // databaseSound() waits for it where the database is about to be rated with or changed,
    // starting it first if it has not started yet: false when the file is damaged, which has then
    // been reported and ends the program.
    void startPageCheck();
    void beginPageCheck();
    void afterLoadPageCheck();
    bool databaseSound();
    std::unique_ptr<BackgroundPageCheck> pageCheck_;
    bool pageCheckDue_ = false;
    bool pageDamageReported_ = false;

    // Keys, focus and text changes of the entry controls.
    bool keyPress(QObject* obj, QKeyEvent* e);
    void gotFocus(QObject* obj);
    void lostFocus(QObject* obj);
    void txtOzip_Change();
    void txtdzip_Change();
    // Coming to the origin box or to any weight box, once its text is selected.
    void txtOzip_GotFocus();
    void txtWeight_GotFocus();
    void txtOzip_Click();

    // Clears the caption of each point not verified now, and the transit-days picture unless
    // both are.
    void clearUnverifiedPoints();
    // The first picked row of the city pick list, in list order; none when none is picked. The
    // row the list offers as it opens (the one Enter takes) is a pick only when `offered` counts.
    std::optional<std::string> pickedCity(bool offered) const;
    // The saved default origin in the origin box, checked as the window becomes active.
    void applyDefaultOrigin(const std::string& saved);
    // The city pick list shows its first row selected as it opens, and the user has not chosen
    // another since.
    bool cityRowOffered_ = false;

    // What the entry session answers, shown on this window's controls (form3_points.cpp).
    QWidget* control(const EntryFocus& field) const;
    void setPointBox(bool isDest, const std::string& text);
    void showView(const EntryView& view);
    void showAnswer(const EntryAnswer& answer);

    // Puts the decoration picture at a random place of the window's empty space; false when
    // there is none.
    bool placeBubble();
    bool bubblePlaced_ = false;

    void storeAccessorials();
    void fillAccessorials();
    void resetAccessorialDropDown();

    // Link labels: the guarded action pattern and the hover convention.
    void guarded(const std::function<void()>& action);
    void hover(LinkLabel* link, const std::string& name, bool whilePickPending,
               bool hidesHelpDesk, int opensGroup);
    void openGroup(int group);
    // The open link group, -1 when none; the area in which it stays open.
    int shownGroup() const;
    QRegion groupArea(int group) const;
    // The column of a group's items, and the part of the window its links take with that group
    // open: the top-level links, the items and the space about them, left of the rule.
    QRect itemsColumn(int group) const;
    QRect linkArea(int group) const;

    // Pointer aim. A hand moving from a group's link towards its items may cross the background
    // and other links on the way; while it heads for the items they leave the group open. A
    // link the pointer rests on, or moves along, takes over as before.
    void notePointer(const QPoint& at);
    // The newest place of the pointer's trail at least `distance` pixels from where it is now
    // (the oldest when none is that far); false when the trail holds no earlier place.
    bool trailPoint(int distance, QPoint& from) const;
    // True when the pointer, now over `under` (nullptr: the background), heads for the open
    // group's items, so that what lies under it is passed over; it then waits for a rest.
    bool aimHolds(const QWidget* under);
    // The pointer has rested: a link under it acts as though the pointer had just arrived there.
    void aimRested();
    std::deque<QPoint> trail_;
    QTimer* aimRest_ = nullptr;
    // What each hovered link does under the pointer.
    std::map<const QWidget*, std::function<void()>> hoverActions_;
    // The links as the pointer finds them where it is now, as if it had just moved there: the
    // window's background or another window's place resets them, a link is highlighted.
    void showPointerPlace();

    // Activation after a window this window opened (form3.cpp): another window of the program,
    // not a message, has been active since this window was.
    void otherWindowActive(QWidget* window);
    void activatedAgain();
    bool childWasActive_ = false;
    QPointer<QWidget> lastChild_;
    QObject* activationWatch_ = nullptr;

    AppContext& ctx_;
    QuoteState& q_;
    std::function<void()> quoteRunner_;
    std::function<void()> programEnd_;
    // The entry's steps, in the order this window's handlers take them.
    QuoteEntrySession session_;
    std::string LastLabel_;
    std::string helpFile_;
    bool keyPreview_ = false;
    bool loaded_ = false;
    // Set while the window itself writes a point box, so the write is not taken for the user's.
    bool writingPointBox_ = false;
    // Set while Form_Activate moves the focus after verifying the origin itself.
    bool skipFocusHandlers_ = false;
    bool fillingAccessorials_ = false;

public:
    // Controls, by their names.
    LinkLabel* lblorigin;
    QLineEdit* txtOzip;
    QLabel* lblOrigCityState;
    QLabel* lblDest;
    QLineEdit* txtdzip;
    QLabel* lblDestCityState;
    QListWidget* lstCities;
    QLabel* lblChooseCity;
    QLabel* hdlCommodities;
    std::array<QLabel*, 5> lblweight;
    std::array<QLineEdit*, 5> txtWeight;
    std::array<QLabel*, 5> lblClass;
    std::array<QComboBox*, 5> cmbclass;
    std::array<QLineEdit*, 5> txtDensity;
    std::array<QLabel*, 5> lblPCF;
    QLabel* lblDensity;
    LinkLabel* lblClickHere;
    QLineEdit* txtOceanDensity;
    QCheckBox* chkHawaiiWillCall;
    LinkLabel* lblrate;
    LinkLabel* lblApplyAccessorials;
    QListWidget* lstAccessorials;
    QTimer* Timer1;
    LinkLabel* imgDays;
    QLabel* lblCall;
    QLabel* hdlOptions;
    LinkLabel* lblBOL;
    LinkLabel* lblRateSheets;
    LinkLabel* lblCustomize;
    LinkLabel* lblRulesTariff;
    LinkLabel* lblHelp;
    LinkLabel* lblExit;
    LinkLabel* lblWebSite;
    LinkLabel* lblCdnEXC;
    LinkLabel* lblDiscounts;
    LinkLabel* lblFSC;
    LinkLabel* lblShipLoc;
    LinkLabel* lblQuickRef;
    LinkLabel* lblDetail;
    LinkLabel* lblContents;
    LinkLabel* lblIndex;
    LinkLabel* lblSearch;
    LinkLabel* lblUseHelp;
    LinkLabel* lblContactHLV;
    LinkLabel* lblFindSC;
    LinkLabel* lblAbout;
    QTextEdit* lblHelpDesk;
    LinkLabel* lblPony;
    LinkLabel* lblService;
    QLabel* imgBubble;
    QTimer* timBubble;
    QTimer* timSleep;
    QLabel* Label1;
    QLabel* Label2;
    QFrame* Line1;
    QFrame* Line2;
};

}  // namespace quotiva
