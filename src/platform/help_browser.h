#pragma once
// A text browser over the installation's own pages (the help viewer's topics, the tariff rules):
// it loads pages, pictures and style sheets only from inside its folder, and only as regular
// files of a size their kind never exceeds. Every picture of a page, whether a file, written into
// the page (a data: address) or a background, is decoded through the picture loader within one
// budget for the whole page.
// Qt's own loading would follow a picture's path anywhere on the disk, wait for ever on a FIFO,
// read a file of any size and decode a picture of any size.

#include <QTextBrowser>
#include <cstddef>
#include <string>

#include "platform/installation_picture.h"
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
    // disk itself: a page refused is empty, a picture refused (or one past what the page has left
    // of its budget) shows as the missing-picture icon.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // The page's picture in `bytes`, or the missing-picture icon.
    QVariant picture(const QByteArray& bytes);

    std::string folder_;
    std::size_t maxPageBytes_;
    PagePictures pictures_;  // of the page shown
};

}  // namespace quotiva
