#pragma once
// The desktop's own openers: a produced document goes to the program the user chose for its
// kind, a web address to the user's browser, both through the desktop's opening program
// (xdg-open). The windows take the contracts (platform_core/document_opener.h,
// platform_core/web_page_opener.h); the program passes these.
//
// The opening program is run as a child process without waiting for it, so the windows stay
// responsive, and its end gives the answer: status 0 shown, any other status (xdg-open's 3 "no
// method available", 4 "action failed" ...) or a crash not shown, a program that cannot be
// started not started. A desktop viewer started by the opening program lives on its own: when
// the program has not ended by the time this opener goes, it is left to end by itself.

#include <QObject>
#include <QString>
#include <list>
#include <string>

#include "platform_core/document_opener.h"
#include "platform_core/web_page_opener.h"

class QProcess;

namespace quotiva {

// The desktop's opening program, found on PATH.
inline const char* const kDesktopOpenerProgram = "xdg-open";

// Runs the opening program, each run on one argument; any number of runs at once.
class DesktopOpenerRuns {
  public:
    explicit DesktopOpenerRuns(QString program);
    ~DesktopOpenerRuns();
    DesktopOpenerRuns(const DesktopOpenerRuns&) = delete;
    DesktopOpenerRuns& operator=(const DesktopOpenerRuns&) = delete;

    // Starts the program on `argument`; `done` is told how it ended.
    void Run(const QString& argument, DesktopOpeningDone done);
    // How many runs have not yet told their end.
    int Running() const { return static_cast<int>(runs_.size()); }

  private:
    struct Child {
        QProcess* process;
        DesktopOpeningDone done;
    };
    void finish(QProcess* process, const DesktopOpening& how);

    QString program_;
    std::list<Child> runs_;
    // The parent of the processes: one that has ended goes with it when the event loop has not
    // deleted it yet.
    QObject processes_;
};

// Documents, by their full path.
class DesktopDocumentOpener : public DocumentOpener {
  public:
    explicit DesktopDocumentOpener(const QString& program = kDesktopOpenerProgram);
    void Open(const std::string& path, DesktopOpeningDone done) override;
    int Running() const { return runs_.Running(); }

  private:
    DesktopOpenerRuns runs_;
};

// Web addresses; one that is not a valid address is not started.
class DesktopWebPageOpener : public WebPageOpener {
  public:
    explicit DesktopWebPageOpener(const QString& program = kDesktopOpenerProgram);
    void Open(const std::string& address, DesktopOpeningDone done) override;
    int Running() const { return runs_.Running(); }

  private:
    DesktopOpenerRuns runs_;
};

// The program's instances, over xdg-open.
DocumentOpener& DefaultDocumentOpener();
WebPageOpener& DefaultWebPageOpener();

}  // namespace quotiva
