#pragma once
// The help viewer's topic pane: a text browser that loads topics, pictures and style sheets only
// from inside the help folder, and only as regular files of a size their kind never exceeds.
// Qt's own loading would follow a picture's path anywhere on the disk, wait for ever on a FIFO
// and read a file of any size.

#include <QTextBrowser>
#include <string>

namespace quotiva {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // The help folder; nothing outside it is loaded. Empty: nothing is loaded.
    void setFolder(const std::string& folder) { folder_ = folder; }

    // A resource refused is never a null one, which the document would go and read from the
    // disk itself: a page refused is empty, a picture refused shows as the missing-picture icon.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::string folder_;
};

}  // namespace quotiva
