#include "platform/desktop_openers.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace quotiva {

namespace {

// What xdg-open's documented exit statuses mean for the user.
std::string statusMeaning(int status) {
    switch (status) {
        case 1:
            return ": it was given something it cannot open";
        case 2:
            return ": the file was not found";
        case 3:
            return ": no program to open it was found";
        case 4:
            return ": the program that opens it failed";
        default:
            return "";
    }
}

}  // namespace

DesktopOpenerRuns::DesktopOpenerRuns(QString program) : program_(std::move(program)) {}

DesktopOpenerRuns::~DesktopOpenerRuns() {
    // A process that still runs is not ended with this opener: the viewer it may be waiting on
    // is the user's. It goes when it ends; at the program's end, once the application has
    // gone, nothing sees it end and the system takes it back. The processes that have ended go
    // with this opener, if the event loop has not taken them yet.
    for (Child& c : runs_) {
        c.process->disconnect();
        c.process->setParent(nullptr);
        QObject::connect(c.process, &QProcess::finished, c.process, &QObject::deleteLater);
    }
}

void DesktopOpenerRuns::Run(const QString& argument, DesktopOpeningDone done) {
    auto* process = new QProcess(&processes_);
    runs_.push_back({process, std::move(done)});
    const QString name = QFileInfo(program_).fileName();
    QObject::connect(process, &QProcess::finished, process,
                     [this, process, name](int status, QProcess::ExitStatus exit) {
                         DesktopOpening how;
                         if (exit == QProcess::CrashExit)
                             how = {DesktopOpening::Result::NotShown,
                                    name.toStdString() + " stopped before it ended"};
                         else if (status != 0)
                             how = {DesktopOpening::Result::NotShown,
                                    name.toStdString() + " ended with status " +
                                        std::to_string(status) + statusMeaning(status)};
                         finish(process, how);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [this, process, name](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         finish(process, {DesktopOpening::Result::NotStarted,
                                          name.toStdString() + " could not be started (" +
                                              process->errorString().toStdString() + ")"});
                     });
    // The opening program's own words (xdg-open's "no method available") go where the
    // program's do; it reads nothing.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program_, {argument});
}

void DesktopOpenerRuns::finish(QProcess* process, const DesktopOpening& how) {
    for (auto it = runs_.begin(); it != runs_.end(); ++it) {
        if (it->process != process) continue;
        const DesktopOpeningDone done = std::move(it->done);
        runs_.erase(it);
        process->disconnect();
        process->deleteLater();
        if (done) done(how);
        return;
    }
}

DesktopDocumentOpener::DesktopDocumentOpener(const QString& program) : runs_(program) {}

void DesktopDocumentOpener::Open(const std::string& path, DesktopOpeningDone done) {
    // A full path never begins with "-", so the program cannot take it for an option.
    runs_.Run(QFileInfo(QString::fromStdString(path)).absoluteFilePath(), std::move(done));
}

DesktopWebPageOpener::DesktopWebPageOpener(const QString& program) : runs_(program) {}

void DesktopWebPageOpener::Open(const std::string& address, DesktopOpeningDone done) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty()) {
        done({DesktopOpening::Result::NotStarted, "\"" + address + "\" is not a web address"});
        return;
    }
    runs_.Run(url.toString(QUrl::FullyEncoded), std::move(done));
}

DocumentOpener& DefaultDocumentOpener() {
    static DesktopDocumentOpener opener;
    return opener;
}

WebPageOpener& DefaultWebPageOpener() {
    static DesktopWebPageOpener opener;
    return opener;
}

}  // namespace quotiva
