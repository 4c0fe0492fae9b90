#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>

#include "windows/message_window.h"

namespace quotiva::testing {

SeenMessage ReadMessage(QDialog& dlg, int mode) {
    SeenMessage m;
    if (auto* l = dlg.findChild<QLabel*>("lblMssg1")) m.text = l->text().toStdString();
    if (auto* l = dlg.findChild<QLabel*>("lblTitle")) m.title = l->text().toStdString();
    m.mode = mode;
    if (auto* box = qobject_cast<frmMssgBox*>(&dlg)) m.kind = box->Mode();
    return m;
}

ScriptedModalRunner::Step AnswerMessage(std::vector<SeenMessage>& log, int mode, Qt::Key key) {
    return [&log, mode, key](QDialog& dlg) {
        log.push_back(ReadMessage(dlg, mode));
        QTest::keyClick(&dlg, key);
        if (auto* box = qobject_cast<frmMssgBox*>(&dlg); box && box->isHidden())
            log.back().answer = box->Answer();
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

bool CaptionFits(const QLabel* l) {
    if (l->wordWrap()) return l->heightForWidth(l->width()) <= l->height();
    return l->sizeHint().width() <= l->width() && l->sizeHint().height() <= l->height();
}

std::vector<std::string> Overlaps(const std::vector<QWidget*>& widgets, const QWidget* window) {
    auto area = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
    std::vector<std::string> out;
    for (std::size_t a = 0; a < widgets.size(); ++a)
        for (std::size_t b = a + 1; b < widgets.size(); ++b)
            if (area(widgets[a]).intersects(area(widgets[b])))
                out.push_back(widgets[a]->objectName().toStdString() + " / " +
                              widgets[b]->objectName().toStdString());
    return out;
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
