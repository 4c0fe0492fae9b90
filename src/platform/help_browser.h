#pragma once
// A text browser over the installation's own pages (the help viewer's topics, the tariff rules):
// it loads pages, pictures and style sheets only from inside its folder, and only as regular
// files of a size their kind never exceeds.
// Qt's own loading would follow a picture's path anywhere on the disk, wait for ever on a FIFO
// and read a file of any size.

#include <QTextBrowser>
#include <cstddef>
#include <string>

#include "platform_core/help_set.h"

namespace quotiva {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    // `maxPageBytes`: the largest page it reads (a picture has its own limit).
    explicit HelpBrowser(QWidget* parent = nullptr, std::size_t maxPageBytes = kMaxHelpTopicBytes);

    // The pages' folder; nothing outside it is loaded. Empty: nothing is loaded.
    void setFolder(const std::string& folder) { folder_ = folder; }

    // A resource refused is never a null one, which the document would go and read from the
    // disk itself: a page refused is empty, a picture refused shows as the missing-picture icon.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    std::string folder_;
    std::size_t maxPageBytes_;
};

}  // namespace quotiva
