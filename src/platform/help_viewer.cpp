/*
 * Shows a help set in one window: a contents list, a keyword index and a topic page. Run loads the
 * index when needed, then turns a command into a topic, a notice or the keyword tab. The lists and
 * the links within the set lead to showTopic, which checks the name and the file before the page
 * is loaded. List items carry their topic file in Qt::UserRole, so a handler needs no lookup in
 * the set.
 */
#include "platform/help_viewer.h"

#include "platform/help_browser.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quotiva {

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("HelpViewer");
    setWindowTitle("Help");
    resize(820, 560);

    tabs = new QTabWidget;
    tabs->setObjectName("tabs");
    lstContents = new QListWidget;
    lstContents->setObjectName("lstContents");
    tabs->addTab(lstContents, "Contents");
    auto* index = new QWidget;
    auto* iv = new QVBoxLayout(index);
    iv->addWidget(new QLabel("Type the first letters of the word you're looking for:"));
    txtKeyword = new QLineEdit;
    txtKeyword->setObjectName("txtKeyword");
    iv->addWidget(txtKeyword);
    lstKeywords = new QListWidget;
    lstKeywords->setObjectName("lstKeywords");
    iv->addWidget(lstKeywords);
    tabs->addTab(index, "Index");

    // One object under two pointers: brwTopic is its public QTextBrowser side, help_ gives load
    // access to setFolder.
    brwTopic = help_ = new HelpBrowser;
    brwTopic->setObjectName("brwTopic");
    // With links not opened by the browser, a click only sends anchorClicked, and linkClicked
    // decides what becomes of it.
    brwTopic->setOpenLinks(false);
    brwTopic->setOpenExternalLinks(false);

    auto* split = new QSplitter;
    split->addWidget(tabs);
    split->addWidget(brwTopic);
    split->setStretchFactor(1, 2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(split);

    // Activation brings in the Enter key, the click signal a single mouse click; whether a single
    // click also activates depends on the platform's style.
    connect(lstContents, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        showTopic(item->data(Qt::UserRole).toString().toStdString());
    });
    connect(lstContents, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        showTopic(item->data(Qt::UserRole).toString().toStdString());
    });
    connect(txtKeyword, &QLineEdit::textChanged, this, &HelpViewer::filterKeywords);
    connect(txtKeyword, &QLineEdit::returnPressed, this, &HelpViewer::openKeyword);
    connect(lstKeywords, &QListWidget::itemActivated, this, [this] { openKeyword(); });
    connect(lstKeywords, &QListWidget::itemClicked, this, [this] { openKeyword(); });
    connect(brwTopic, &QTextBrowser::anchorClicked, this, &HelpViewer::linkClicked);
}

void HelpViewer::load(const std::string& helpFile) {
    // A good set is kept as long as the path stays the same, so later edits to its index are not
    // seen. A set with an error is read again at each command, which picks up a repaired index.
    if (helpFile == file_ && set_.error.empty()) return;
    file_ = helpFile;
    set_ = ReadHelpSet(helpFile);
    help_->setFolder(set_.error.empty() ? set_.folder : std::string());
    setWindowTitle(QString::fromStdString(set_.title.empty() ? "Help" : set_.title));
    lstContents->clear();
    for (const HelpTopic& t : set_.topics) {
        auto* item = new QListWidgetItem(QString::fromStdString(t.title), lstContents);
        item->setData(Qt::UserRole, QString::fromStdString(t.file));
    }
    // Blocked so that clear does not filter through textChanged. The direct call below fills the
    // list exactly once, even when the box was already empty and would have sent no signal.
    txtKeyword->blockSignals(true);
    txtKeyword->clear();
    txtKeyword->blockSignals(false);
    filterKeywords();
}

void HelpViewer::Run(const std::string& helpFile, int command, int data) {
    load(helpFile);
    // Tested before the command, because a set with an error has no entries to look up. A command
    // number not listed here only brings the window up with its page unchanged.
    if (!set_.error.empty()) {
        showFileError(set_.error);
    } else if (command == kHelpContents) {
        tabs->setCurrentIndex(0);
        // Without a contents page the first topic stands in; without topics the empty name makes
        // showTopic give its notice.
        showTopic(!set_.contents.empty() ? set_.contents
                                         : set_.topics.empty() ? "" : set_.topics.front().file);
    } else if (command == kHelpContext) {
        const auto it = set_.contexts.find(data);
        if (it != set_.contexts.end())
            showTopic(it->second);
        else
            showNotice("No help topic has the context number " + std::to_string(data) + ".");
    } else if (command == kHelpPartialKey) {
        tabs->setCurrentIndex(1);
        txtKeyword->clear();
        txtKeyword->setFocus(Qt::OtherFocusReason);
    } else if (command == kHelpHelpOnHelp) {
        showTopic(set_.helpOnHelp);
    }
    show();
    // show alone leaves a minimised window minimised.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    if (command == kHelpPartialKey) txtKeyword->setFocus(Qt::OtherFocusReason);
}

void HelpViewer::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void HelpViewer::showTopic(const std::string& file) {
    if (file.empty() || !IsPlainTopicName(file)) {
        showNotice("This help set has no such topic.");
        return;
    }
    // The page is checked before the browser loads it, so a refused one is told, not shown
    // blank.
    std::string page;
    // Only the verdict is used: page is dropped, and setSource has the browser fetch the topic
    // itself.
    const std::string problem =
        ReadHelpFile(set_.folder, set_.TopicPath(file), kMaxHelpTopicBytes, page);
    if (!problem.empty()) {
        showFileError(problem);
        return;
    }
    topic_ = file;
    brwTopic->setSource(QUrl::fromLocalFile(QString::fromStdString(set_.TopicPath(file))));
    // Keeps the contents list in step when a topic is reached by keyword, link or context number.
    // setCurrentRow sends neither itemActivated nor itemClicked, so showTopic is not called again.
    // A topic listed twice selects its last row.
    for (int i = 0; i < lstContents->count(); ++i)
        if (lstContents->item(i)->data(Qt::UserRole).toString().toStdString() == file)
            lstContents->setCurrentRow(i);
}

void HelpViewer::showNotice(const std::string& text) {
    topic_.clear();
    brwTopic->setSource(QUrl());
    // Plain text, so that a "<" or "&" in a file name appears as written.
    brwTopic->setPlainText(QString::fromStdString(text));
}

void HelpViewer::showFileError(const std::string& text) {
    showNotice("Error " + std::to_string(kErrHelpFile) + "\n\n" + text);
}

void HelpViewer::filterKeywords() {
    lstKeywords->clear();
    for (std::size_t i : FilterKeywords(set_, txtKeyword->text().toStdString())) {
        auto* item = new QListWidgetItem(QString::fromStdString(set_.keywords[i].text), lstKeywords);
        item->setData(Qt::UserRole, QString::fromStdString(set_.keywords[i].file));
    }
    // The first match becomes current, so Enter in the keyword box opens it without a visit to the
    // list.
    if (lstKeywords->count() > 0) lstKeywords->setCurrentRow(0);
}

void HelpViewer::openKeyword() {
    QListWidgetItem* item = lstKeywords->currentItem();
    if (!item && lstKeywords->count() > 0) item = lstKeywords->item(0);
    if (item) showTopic(item->data(Qt::UserRole).toString().toStdString());
}

void HelpViewer::linkClicked(const QUrl& url) {
    if (url.scheme() == "http" || url.scheme() == "https") {
        if (onWebLink) onWebLink(url.toString().toStdString());
        return;
    }
    // A link to another topic of the set; anything outside the help folder is not followed.
    const QUrl target = brwTopic->source().resolved(url);
    if (!target.isLocalFile()) return;
    const QFileInfo info(target.toLocalFile());
    if (QDir(info.absolutePath()) != QDir(QString::fromStdString(set_.folder))) return;
    // Only the bare file name is passed on, so a link meets the same name and size checks as a
    // list entry.
    showTopic(info.fileName().toStdString());
    // Comes after showTopic because an anchor can be found only in a loaded page.
    if (target.hasFragment()) brwTopic->scrollToAnchor(target.fragment());
}

}  // namespace quotiva
