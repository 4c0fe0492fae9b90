// The main window's side of the start-up check of the database's pages: asked for by Form_Load,
// started once the window is up, reported through the window when it finds damage, and waited
// for by the Rate command and the links before anything rates with the file or changes it.
#include <QEvent>
#include <QTimer>
#include <functional>
#include <utility>

#include "windows/form3.h"

namespace quotiva {

namespace {

// Runs `then` once, as soon as the window it watches has finished its first painting.
class AfterFirstPainting : public QObject {
public:
    AfterFirstPainting(QWidget* window, std::function<void()> then)
        : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (ev->type() == QEvent::Paint) {
            // Queued: the painting this event begins is over when it runs.
            QTimer::singleShot(0, watched, then_);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void Form3::startPageCheck() {
    // The check reads the whole file on a thread of its own; started at once, it took the
    // processor and memory from the window's own start (its first painting among them) wherever
    // the machine had no core to spare. It starts when the window's first showing has been
    // painted, or earlier if something waits for it.
    pageCheckDue_ = true;
    new AfterFirstPainting(this, [this] {
        beginPageCheck();
        // Checked on this thread when no other could be started.
        if (loaded_ && pageCheck_ && pageCheck_->finished()) databaseSound();
    });
}

void Form3::beginPageCheck() {
    if (!pageCheckDue_) return;
    pageCheckDue_ = false;
    pageCheck_ = std::make_unique<BackgroundPageCheck>(ctx_.td, [this] {
        // Runs on the worker: the outcome is taken on the window's own thread.
        QMetaObject::invokeMethod(this, [this] { if (loaded_) databaseSound(); },
                                  Qt::QueuedConnection);
    });
}

void Form3::afterLoadPageCheck() {
    // A check that finished while Form_Load still ran (a start-up notice was on screen) was
    // not taken then; take it once the window is up.
    QTimer::singleShot(0, this, [this] {
        if (pageCheck_ && pageCheck_->finished()) databaseSound();
    });
}

bool Form3::databaseSound() {
    if (pageDamageReported_) return false;
    beginPageCheck();
    if (!pageCheck_) return true;
    const std::optional<DataError>& damage = pageCheck_->result();
    if (!damage) return true;
    pageDamageReported_ = true;
    showDataError(*damage);
    // Nothing can be rated against a damaged file: the program ends as a failed start-up does.
    close();
    return false;
}

}  // namespace quotiva
