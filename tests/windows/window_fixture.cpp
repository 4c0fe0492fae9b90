#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>

namespace quotiva::testing {

SeenMessage ReadMessage(QDialog& dlg, int mode) {
    SeenMessage m;
    if (auto* l = dlg.findChild<QLabel*>("lblMssg1")) m.text = l->text().toStdString();
    if (auto* l = dlg.findChild<QLabel*>("lblTitle")) m.title = l->text().toStdString();
    m.mode = mode;
    return m;
}

ScriptedModalRunner::Step AnswerMessage(std::vector<SeenMessage>& log, int mode, Qt::Key key) {
    return [&log, mode, key](QDialog& dlg) {
        log.push_back(ReadMessage(dlg, mode));
        QTest::keyClick(&dlg, key);
    };
}

QWidget* ClickToType(QWidget* box) {
    QWidget* target = box;
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        target = combo->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    QApplication::processEvents();
    return QApplication::focusWidget();
}

SampleCopy::SampleCopy() {
    namespace fs = std::filesystem;
    QTemporaryDir tmp(QDir::tempPath() + "/quotiva-windows-XXXXXX");
    tmp.setAutoRemove(false);
    dir_ = tmp.path().toStdString();
    const fs::path from(QUOTIVA_SAMPLE_INSTALL);
    for (const char* sub : {"data", "grids", "graphics", "BL", "BLback.pdf"})
        if (fs::exists(from / sub))
            fs::copy(from / sub, fs::path(dir_) / sub, fs::copy_options::recursive);
    fs::create_directories(fs::path(dir_) / "user");
}

SampleCopy::~SampleCopy() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace quotiva::testing
