/*
 * Asks for a shipment's height, width and depth in inches and writes the resulting volume text
 * into a box belonging to the caller. The constructor lays out a sketch of a carton with an entry
 * box beside each dimension, and an event filter on those boxes limits what can be typed. Done
 * converts the three texts to numbers, passes them to OceanVolumeText and closes the window.
 */
#include "windows/ocean_dims_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "common/numeric.h"
#include "tariffdata/offshore.h"
#include "windows/link_label.h"
#include "windows/link_labels.h"
#include "windows/select_on_focus.h"
#include "windows/twips.h"

namespace quotiva {

namespace {

QFrame* line(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    // The longer side decides the direction: 5500 by 30 becomes a horizontal rule, 30 by 1500 a
    // vertical one.
    f->setFrameShape(w > h ? QFrame::HLine : QFrame::VLine);
    SetTwipsGeometry(f, l, t, w, h);
    return f;
}

}  // namespace

// volumeBox is neither owned nor checked: it must be non-null and outlive this window, because
// lblYes_Click writes through it.
frmOceanDims::frmOceanDims(AppContext& ctx, QLineEdit* volumeBox, QWidget* parent)
    : QDialog(parent), volumeBox_(volumeBox) {
    setObjectName("frmOceanDims");
    setWindowTitle("Ocean dimensions");
    setProperty("installDir", QString::fromStdString(ctx.td.installDir));
    setMouseTracking(true);
    setFixedSize(TwipsToPx(6000), TwipsToPx(4200));

    auto* hdllHeader = new QLabel("Enter the dimensions of your shipment", this);
    hdllHeader->setObjectName("hdllHeader");
    QFont hf = hdllHeader->font();
    hf.setBold(true);
    hf.setPointSizeF(12);
    hdllHeader->setFont(hf);
    SetTwipsGeometry(hdllHeader, 240, 120, 5500, 400);
    auto* lblExplain =
        new QLabel("Enter the Height, Width, and Depth of your shipment, in inches", this);
    lblExplain->setObjectName("lblExplain");
    lblExplain->setWordWrap(true);
    SetTwipsGeometry(lblExplain, 240, 600, 5500, 500);

    // The drawn box with its three dimensions beside it.
    auto* shpBox = new QFrame(this);
    shpBox->setObjectName("shpBox");
    shpBox->setFrameShape(QFrame::Box);
    SetTwipsGeometry(shpBox, 600, 1800, 1800, 1500);
    line(this, "Line1", 240, 1200, 5500, 30);
    line(this, "Line2", 600, 1500, 300, 30);
    line(this, "Line3", 2400, 1500, 30, 300);
    line(this, "Line4", 900, 1500, 1500, 30);
    line(this, "Line5", 2700, 1800, 30, 1500);
    auto* Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    SetTwipsGeometry(Image1, 4200, 1800, 1500, 1200);
    Q_UNUSED(Image1);

    // Builds one dimension box. The letter passed as text is real content, not a placeholder, and
    // stays until the user replaces it.
    auto box = [this](const char* name, const char* text, int l, int t) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        SetTwipsGeometry(e, l, t, 800, 300);
        // Typing replaces the letter shown at first.
        SelectOnFocus::Install(e, [e] { SelectTrimmedText(e); });
        // Sends the box's key presses through eventFilter below before the box itself handles
        // them.
        e->installEventFilter(this);
        return e;
    };
    txtH = box("txtH", "H", 2850, 2400);
    txtW = box("txtW", "W", 1100, 3450);
    txtD = box("txtD", "D", 2500, 1250);

    lblYes = new LinkLabel("Done", this);
    lblYes->setObjectName("lblYes");
    QFont yf = lblYes->font();
    yf.setBold(true);
    yf.setPointSizeF(12);
    lblYes->setFont(yf);
    SetTwipsGeometry(lblYes, 4800, 3600, 900, 400);
    connect(lblYes, &LinkLabel::clicked, this, &frmOceanDims::lblYes_Click);
    connect(lblYes, &LinkLabel::mouseMoved, this, [this] { HighlightLabelBlue(lblYes, this); });
    ResetLabelsBlack(this);

    // Form_Load: the hand for the link, and the orange rule under the heading.
    HandCursor(ctx.td.installDir);
    // Line1 is looked up by name, so this must come after the line() calls; findChild would return
    // null before them. ResetLabelsBlack touches only QLabels, so the rule stays orange when the
    // links are reset.
    QPalette p = findChild<QFrame*>("Line1")->palette();
    p.setColor(QPalette::WindowText, kOrange);
    findChild<QFrame*>("Line1")->setPalette(p);
}

// Returning true swallows the key before the box sees it. The starting letters H, W and D are
// unaffected, as they are set by code and not typed.
bool frmOceanDims::eventFilter(QObject* obj, QEvent* ev) {
    auto* box = qobject_cast<QLineEdit*>(obj);
    if (!box) return QDialog::eventFilter(obj, ev);
    if (ev->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(ev)->text();
        // Digits and the point pass, while "-" or "x" is dropped. Backspace, Tab and Enter carry
        // control characters and the arrows carry no text, so editing and moving between boxes
        // still work.
        if (text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text[0] != '.')
            return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void frmOceanDims::mouseMoveEvent(QMouseEvent*) {
    ResetLabelsBlack(this);
    // Gives up the hand set by the highlight, so the window goes back to the pointer it inherits.
    unsetCursor();
}

void frmOceanDims::lblYes_Click() {
    // The order of the arguments is height, width, depth, which is also the order in which the
    // boxes are created.
    const std::string v = OceanVolumeText(Val(txtH->text().toStdString()),
                                          Val(txtW->text().toStdString()),
                                          Val(txtD->text().toStdString()));
    // An empty result leaves the caller's volume as it was, and the window closes all the same.
    if (!v.empty()) volumeBox_->setText(QString::fromStdString(v));
    accept();
}

}  // namespace quotiva
