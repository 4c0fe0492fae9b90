#include "main_window_fixture.h"

#include <QMouseEvent>

#include "tariffdata/settings_store.h"
#include "tariffdata/table_access.h"
#include "windows/quote_session.h"

namespace quotiva::testing {

void UseSampleCopy(AppContext& ctx, const SampleCopy& copy) {
    ctx.td.installDir = copy.dir();
    ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(),
                                                   SettingsStore::CarrierFile(copy.dir()));
}

MainProgram::MainProgram(const SampleCopy& copy) {
    ctx.modal = &runner;
    ctx.msgBox = &box;
    UseSampleCopy(ctx, copy);
}

MainProgram::~MainProgram() {
    main.reset();
    CloseTariffData(ctx.td);
}

bool MainProgram::Open() {
    if (!main) main = std::make_unique<Form3>(ctx);
    if (!main->Form_Load()) return false;
    main->setQuoteRunner([this] { RateFromMainWindow(ctx, main.get()); });
    main->show();
    main->Form_Activate();
    QApplication::processEvents();
    return true;
}

void MainProgram::TypePoints(const std::string& orig, const std::string& dest) {
    auto* ozip = Find<QLineEdit>("txtOzip");
    ozip->clear();
    QTest::keyClicks(ozip, QString::fromStdString(orig));
    main->txtOzip_LostFocus();
    auto* dzip = Find<QLineEdit>("txtdzip");
    dzip->clear();
    QTest::keyClicks(dzip, QString::fromStdString(dest));
    main->txtdzip_LostFocus();
}

void MainProgram::TypeLines(const std::vector<Line>& lines) {
    for (int i = 0; i < kLineCount; ++i) {
        auto* weight = Find<QLineEdit>(QString("txtWeight(%1)").arg(i));
        weight->clear();
        if (i >= static_cast<int>(lines.size())) continue;
        QTest::keyClicks(weight, QString::fromStdString(lines[i].weight));
        if (lines[i].density.empty()) {
            auto* cls = Find<QComboBox>(QString("cmbclass(%1)").arg(i));
            cls->lineEdit()->clear();
            QTest::keyClicks(cls->lineEdit(), QString::fromStdString(lines[i].cls));
            main->cmbclass_LostFocus(i);
        } else {
            auto* density = Find<QLineEdit>(QString("txtDensity(%1)").arg(i));
            density->clear();
            QTest::keyClicks(density, QString::fromStdString(lines[i].density));
        }
    }
}

void MainProgram::TypeOceanCube(const std::string& cube) {
    auto* ocean = Find<QLineEdit>("txtOceanDensity");
    ocean->clear();
    QTest::keyClicks(ocean, QString::fromStdString(cube));
}

MainWindowTest::MainWindowTest() {
    UseSampleCopy(ctx, copy);
    ctx.modal = &runner;
    ctx.msgBox = &stdBox;
    form = std::make_unique<Form3>(ctx);
    form->setQuoteRunner([this] { ++quoteRuns; });
}

MainWindowTest::~MainWindowTest() {
    form.reset();
    Settle();
}

void MainWindowTest::Start() {
    ASSERT_TRUE(form->Form_Load());
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->Form_Activate();
    Settle();
}

void MainWindowTest::Settle() {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
}

void MainWindowTest::Type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    Settle();
    box->selectAll();
    bool typeable = true;
    for (QChar c : text)
        typeable = typeable && c.unicode() < 127 && (c.isLetterOrNumber() || QString(" ,.-").contains(c));
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else if (typeable)
        QTest::keyClicks(box, text);
    else
        box->insert(text);  // what the keyboard cannot type is pasted
}

void MainWindowTest::TypeAndLeave(QLineEdit* box, const QString& text) {
    Type(box, text);
    Leave(box);
}

void MainWindowTest::Leave(QWidget* w) {
    QTest::keyClick(w, Qt::Key_Tab);
    Settle();
}

void MainWindowTest::Points(const QString& origin, const QString& dest) {
    TypeAndLeave(form->txtOzip, origin);
    TypeAndLeave(form->txtdzip, dest);
}

void MainWindowTest::MoveMouseOver(QWidget* w, QPoint at) {
    if (at.x() < 0) at = w->rect().center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    Settle();
}

void MainWindowTest::SaveSetting(const SettingKey& k, const std::string& v) {
    ctx.settings->Save(k, v);
}

std::string MainWindowTest::StoredApply(const std::string& accessorial) {
    // The program holds the database; read through its own connection.
    auto rs = ctx.td.dbTariff->query("SELECT apply FROM accessorials WHERE Name = ?1", {Value(accessorial)});
    return rs.eof() ? "missing" : rs.field(0).text();
}

}  // namespace quotiva::testing
