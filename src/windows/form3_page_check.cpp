// The main window's side of the start-up check of the database's pages: started by Form_Load,
// reported through the window when it finds damage, and waited for by the Rate command and the
// links before anything rates with the file or changes it.
#include <QTimer>
#include <system_error>

#include "windows/form3.h"

namespace quotiva {

void Form3::startPageCheck() {
    try {
        pageCheck_ = std::make_unique<BackgroundPageCheck>(ctx_.td, [this] {
            // Runs on the worker: the outcome is taken on the window's own thread.
            QMetaObject::invokeMethod(this, [this] { if (loaded_) databaseSound(); },
                                      Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to spare: check now, as opening used to.
        ctx_.td.dbTariff->quickCheck();
    }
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
