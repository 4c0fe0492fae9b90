#pragma once
// The program's help viewer, in place of the platform's help engine: one modeless window beside
// the program with the contents, a keyword list filtered as the user types, and the topic page.
// It takes the help engine's commands: 3 contents, 1 a context number, 261 the keyword search,
// 4 help on help.

#include <QWidget>
#include <functional>
#include <string>

#include "platform/help_set.h"

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QUrl;

namespace quotiva {

class HelpBrowser;

inline constexpr int kHelpContents = 3;
inline constexpr int kHelpContext = 1;
inline constexpr int kHelpPartialKey = 261;
inline constexpr int kHelpHelpOnHelp = 4;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // A parent makes the viewer close with it (it stays a window of its own).
    explicit HelpViewer(QWidget* parent = nullptr);

    // Carries out one command on the help set `helpFile` (read again when it is another file)
    // and brings the viewer up.
    void Run(const std::string& helpFile, int command, int data);

    // Where a web address in a topic goes (the desktop's browser); unset: such links do nothing.
    std::function<void(const std::string& address)> onWebLink;

    const HelpSet& Set() const { return set_; }
    // The topic file shown, "" when a notice is shown instead.
    const std::string& CurrentTopic() const { return topic_; }

    QTabWidget* tabs;
    QListWidget* lstContents;
    QLineEdit* txtKeyword;
    QListWidget* lstKeywords;
    QTextBrowser* brwTopic;

protected:
    // Escape closes the viewer, from whichever of its controls has the focus.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void load(const std::string& helpFile);
    void showTopic(const std::string& file);
    void showNotice(const std::string& text);
    // A file of the help set that cannot be used, told with its number.
    void showFileError(const std::string& text);
    void filterKeywords();
    void openKeyword();
    void linkClicked(const QUrl& url);

    HelpBrowser* help_ = nullptr;  // brwTopic, which reads only inside the help folder
    HelpSet set_;
    std::string file_;
    std::string topic_;
};

}  // namespace quotiva
