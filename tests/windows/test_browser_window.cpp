// The browser window over the web engine module, opened from the main window's web-site link
// and from the fuel-surcharge and exchange-rate windows, against pages the test serves itself on
// the loopback address. Waits are on what the window shows or the server sees, never on time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>

#include "common/bounded_read.h"
#include "main_window_fixture.h"
#include "platform/tab_printer.h"
#include "platform/web_engine_module.h"
#include "platform_core/web_page_opener.h"
#include "support/run_events_until.h"
#include "tariffdata/settings_store.h"
#include "windows/browser_window.h"
#include "windows/carrier_pages.h"
#include "windows/fuel_exchange_windows.h"
#include "windows/link_label.h"
#include "windows/reference_windows.h"
#include "windows/twips.h"

namespace quotiva::testing {
namespace {

// Long enough for the engine's first start on a loaded machine under the sanitizers; a wait
// ends as soon as what it waits for is there.
constexpr int kWaitMs = 30000;

// Long enough for the engine; see RunEventsUntil for why not QTest's waits.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
    return RunEventsUntil(done, timeoutMs);
}

// A small web site on 127.0.0.1 at a port of its own. Every page is an HTML page titled as in
// `pages`, on a background of its own colour, or one of the whole `documents`; a path it does not
// know is a 404 page titled "Not here"; "/slow" sends its head and title at once and then holds
// the rest back until the site goes. It records each request's path and whether it came with a
// cookie, and sets one.
class LoopbackSite {
  public:
    struct Page {
        const char* title;
        const char* colour;
    };

    LoopbackSite() {
        pages_ = {{"/", {"Home page", "#ff8000"}},
                  {"/scripts/navqtools.asp?Dest=Fuelcharge", {"Fuel surcharge page", "#00a000"}},
                  {"/scripts/navqtools.asp?Dest=Exchange", {"Exchange rate page", "#0000c0"}},
                  {"/search", {"Search page", "#c000c0"}},
                  {"/second", {"Second page", "#00c0c0"}}};
        documents_ = {
            // Says when its box has been clicked, takes typed keys into it, and keeps Escape from
            // anything else on the page.
            {"/keys",
             "<html><head><title>Keys</title></head><body style=\"background:#ffff00\">"
             "<input id=\"box\" autofocus style=\"position:absolute;left:0;top:0;width:300px\">"
             "<script>var box = document.getElementById(\"box\");"
             "box.addEventListener(\"mouseup\", function () { document.title = \"Keys ready\"; });"
             "box.addEventListener(\"input\", function () { document.title = \"Typed \" + "
             "box.value; });"
             "document.addEventListener(\"keydown\", function (e) {"
             " if (e.key == \"Escape\") { e.preventDefault(); e.stopPropagation(); } }, true);"
             "</script></body></html>"},
            // Twenty alerts, then alerts for ever.
            {"/alerts",
             "<html><head><title>Alerts</title></head><body><script>"
             "var n = 0; while (n < 20) alert(\"Alert \" + (++n));"
             "document.title = \"After \" + n + \" alerts\";"
             "while (true) alert(\"Again\");</script></body></html>"},
            // Writes the answers to its questions into its title.
            {"/questions",
             "<html><head><title>Questions</title></head><body><script>"
             "var c = confirm(\"Go on?\"); var p = prompt(\"Your name?\", \"Pat\");"
             "document.title = \"confirm \" + c + \", prompt \" + p;</script></body></html>"},
            // Asks before it is left (once the user has clicked it), and says when it was clicked.
            {"/stay",
             "<html><head><title>Stay</title></head><body style=\"background:#c0c0c0\"><script>"
             "window.addEventListener(\"beforeunload\", function (e) {"
             " e.preventDefault(); e.returnValue = \"Stay\"; });"
             "document.addEventListener(\"mousedown\", function () {"
             " document.title = \"Clicked\"; });</script></body></html>"}};
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { read(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }

    std::string root() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
    // Serves the whole `html` at `path` from now on.
    void Serve(const std::string& path, const std::string& html) { documents_[path] = html; }
    // The paths asked for, in order, leaving out the engine's favicon requests.
    std::vector<std::string> requests;
    std::vector<bool> cookies;

  private:
    void read(QTcpSocket* s) {
        QByteArray& buffer = buffers_[s];
        buffer += s->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = buffer.left(end);
        buffer.clear();
        const QList<QByteArray> words = head.split('\n').value(0).split(' ');
        const std::string path = words.value(1).toStdString();
        if (path == "/favicon.ico") {
            respond(s, "404 Not Found", "");
            return;
        }
        requests.push_back(path);
        cookies.push_back(head.toLower().contains("\ncookie:"));
        if (path == "/slow") {
            s->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n");
            const QByteArray first =
                "<html><head><title>Slow page</title></head><body>The first part" +
                QByteArray(2048, ' ');
            s->write(QByteArray::number(first.size(), 16) + "\r\n" + first + "\r\n");
            s->flush();
            return;  // the rest never comes
        }
        const auto document = documents_.find(path);
        if (document != documents_.end()) {
            respond(s, "200 OK", document->second);
            return;
        }
        const auto it = pages_.find(path);
        if (it == pages_.end()) {
            respond(s, "404 Not Found",
                    "<html><head><title>Not here</title></head><body>No such page</body></html>");
            return;
        }
        respond(s, "200 OK",
                std::string("<html><head><title>") + it->second.title +
                    "</title></head><body style=\"background:" + it->second.colour + "\"><h1>" +
                    it->second.title + "</h1></body></html>");
    }

    void respond(QTcpSocket* s, const char* status, const std::string& body) {
        s->write(QByteArray("HTTP/1.1 ") + status +
                 "\r\nContent-Type: text/html\r\nSet-Cookie: visited=yes\r\nContent-Length: " +
                 QByteArray::number(static_cast<int>(body.size())) +
                 "\r\nConnection: close\r\n\r\n" + QByteArray::fromStdString(body));
        s->disconnectFromHost();
    }

    QTcpServer server_;
    std::map<std::string, Page> pages_;
    std::map<std::string, std::string> documents_;
    std::map<QTcpSocket*, QByteArray> buffers_;
};

class BrowserWindow : public MainWindowTest {
  protected:
    BrowserWindow() {
        ctx.webEngineModule = QUOTIVA_WEBENGINE_MODULE;
        CarrierSettings({{"Carrier/webhost", site.root()}});
    }
    void Wire() { WireReferenceWindows(ctx, form.get(), web); }

    // Writes carrier settings into the copy's carrier file and opens the settings again.
    void CarrierSettings(const std::vector<std::pair<std::string, std::string>>& values) {
        {
            QSettings s(QString::fromStdString(SettingsStore::CarrierFile(copy.dir())),
                        QSettings::IniFormat);
            for (const auto& [k, v] : values)
                s.setValue(QString::fromStdString(k), QString::fromStdString(v));
        }
        ctx.settings = std::make_unique<SettingsStore>(copy.userSettings(),
                                                       SettingsStore::CarrierFile(copy.dir()));
    }
    void OpenGroupAndClick(LinkLabel* group, LinkLabel* item) {
        MoveMouseOver(group);
        ASSERT_TRUE(item->isVisible()) << item->objectName().toStdString();
        QTest::mouseClick(item, Qt::LeftButton);
        Settle();
    }

    // Clicks a toolbar button as a user does.
    static void Click(frmBrowser& b, const char* key) {
        auto* button = b.tbToolBar->findChild<QToolButton*>(key);
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Waits until the window's engine has started (once the window has been drawn).
    static bool Started(frmBrowser& b) {
        return WaitUntil([&] { return b.brwHalvard != nullptr; }, kWaitMs);
    }
    // Waits until the window's caption reads `caption` and no page is loading.
    static bool Shows(frmBrowser& b, const QString& caption) {
        return WaitUntil(
            [&] {
                return b.brwHalvard && b.windowTitle() == caption && !b.brwHalvard->Busy() &&
                       !b.timTimer->isActive();
            },
            kWaitMs);
    }
    bool Requested(std::size_t n) {
        return WaitUntil([&] { return site.requests.size() >= n; }, kWaitMs);
    }

    LoopbackSite site;
    RecordingWebPageOpener web;
};

// The colour of the page's middle as the window shows it.
QColor PageColour(frmBrowser& b) {
    QWidget* view = b.findChild<QWidget*>("brwHalvard");
    const QImage shot = b.grab().toImage();
    return shot.pixelColor(view->geometry().center());
}

// The page's own widget in the window, which takes the pointer's clicks and the keys typed into
// the page.
QWidget* PageWidget(frmBrowser& b) {
    QWidget* view = b.findChild<QWidget*>("brwHalvard");
    return view && view->focusProxy() ? view->focusProxy() : view;
}

// The notices of a page's alerts that are showing.
std::vector<QMessageBox*> PageNotices() {
    std::vector<QMessageBox*> notices;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "pageNotice" && w->isVisible())
            notices.push_back(qobject_cast<QMessageBox*>(w));
    return notices;
}

// Counts and closes every modal window a page raises while it lives (the engine's own way with a
// page's dialogs), so that a test fails on one rather than waits in it for ever.
class ModalWindowWatch {
  public:
    ModalWindowWatch() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && modal->objectName() != "frmBrowser") {
                ++raised;
                modal->close();
            }
        });
        timer_.start(20);
    }
    int raised = 0;

  private:
    QTimer timer_;
};

// Whether a web engine module is loaded into this process.
bool ModuleLoaded() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("quotiva_webengine.so");
}

// What this process writes to its error stream while the capture lives, through the file
// `path`, read back as lines.
class ErrorStreamCapture {
  public:
    explicit ErrorStreamCapture(const QString& path) : path_(path) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~ErrorStreamCapture() { restore(); }
    // Ends the capture.
    std::vector<std::string> Lines() {
        restore();
        QFile file(path_);
        std::vector<std::string> lines;
        if (!file.open(QIODevice::ReadOnly)) return lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty()) lines.push_back(line.toStdString());
        return lines;
    }

  private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    QString path_;
    int saved_ = -1;
};

// What a browser window showed when it was first shown and first drawn: its caption, whether
// its engine had started, and whether the engine's module was loaded.
class FirstSight : public QObject {
  public:
    struct Sight {
        bool seen = false;
        QString caption;
        bool engine = false;
        bool module = false;
    };
    Sight shown, drawn;

    bool eventFilter(QObject* o, QEvent* e) override {
        auto* b = qobject_cast<frmBrowser*>(o);
        if (!b || (e->type() != QEvent::Show && e->type() != QEvent::Paint)) return false;
        Sight& sight = e->type() == QEvent::Show ? shown : drawn;
        if (!sight.seen) sight = {true, b->windowTitle(), b->brwHalvard != nullptr, ModuleLoaded()};
        return false;
    }
};

// --- the address of the search page ------------------------------------------------------------

TEST(CarrierSearchPage, TheSettingOrTheHostsSearchPageAndAddressesThatCannotBeUsed) {
    struct Case {
        const char* host;
        const char* setting;
        const char* address;  // "" none
    };
    const Case cases[] = {
        {"www.halvard-freight.example", "", "https://www.halvard-freight.example/search"},
        {"http://carrier.example:8080/", "  ", "http://carrier.example:8080/search"},
        {"www.halvard-freight.example", "https://find.carrier.example/q?site=halvard",
         "https://find.carrier.example/q?site=halvard"},
        {"www.halvard-freight.example", "carrier.example/search", "https://carrier.example/search"},
        // Neither a bad setting nor a bad host gives an address.
        {"file:///etc", "", ""},
        {"www.halvard-freight.example", "file:///etc/passwd", ""},
        {"www.halvard-freight.example", "javascript:alert(1)", ""},
        {"www.halvard-freight.example", "https://user:secret@carrier.example/search", ""},
        {"www.halvard-freight.example", "https://carrier.example/search page", ""},
        {"www.halvard-freight.example", "https:///search", ""},
    };
    for (const Case& c : cases) {
        const CarrierPage page = CarrierSearchPage(c.host, c.setting);
        EXPECT_EQ(page.address, c.address) << c.host << " | " << c.setting;
        EXPECT_EQ(page.error.empty(), *c.address != '\0') << c.host << " | " << c.setting;
    }
    // A damaged file's endless value is no address.
    EXPECT_FALSE(
        CarrierSearchPage("carrier.example", "https://carrier.example/" + std::string(5000, 'a'))
            .error.empty());
}

// --- opening the window ------------------------------------------------------------------------

TEST_F(BrowserWindow, EachOpenerLoadsItsPageAndThePageFollowsTheWindowsSize) {
    Start();
    Wire();
    std::vector<std::string> captions;
    const auto readPage = [&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Started(b));
        ASSERT_TRUE(
            WaitUntil([&] { return !b.brwHalvard->Busy() && !b.timTimer->isActive(); }, kWaitMs));
        captions.push_back(b.windowTitle().toStdString());
        Click(b, "Exit");
    };

    // The main window's web-site link: the page is sized to the window as it opens, and as it
    // is made larger and smaller.
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Started(b));
        QWidget* view = b.findChild<QWidget*>("brwHalvard");
        ASSERT_NE(view, nullptr);
        for (const QSize size : {b.size(), QSize(1000, 760), QSize(500, 360)}) {
            b.resize(size);
            Settle();
            ASSERT_EQ(b.size(), size);
            EXPECT_EQ(view->geometry(),
                      QRect(TwipsToPx(240), TwipsToPx(1385), TwipsToPx(size.width() * 15 - 485),
                            TwipsToPx(size.height() * 15 - 1625)));
        }
        readPage(d);
    });
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);

    // The fuel-surcharge window's link, and the exchange-rate window's.
    runner.Add([](QDialog& d) {
        QTest::mouseClick(static_cast<frmFuelSurcharge&>(d).lblFSConWeb, Qt::LeftButton);
        d.reject();
    });
    runner.Add(readPage);
    OpenGroupAndClick(form->lblCustomize, form->lblFSC);
    runner.Add([](QDialog& d) {
        QTest::mouseClick(static_cast<frmCdnRate&>(d).lblExchFromWeb, Qt::LeftButton);
        d.reject();
    });
    runner.Add(readPage);
    OpenGroupAndClick(form->lblCustomize, form->lblCdnEXC);

    EXPECT_EQ(site.requests,
              (std::vector<std::string>{"/", "/scripts/navqtools.asp?Dest=Fuelcharge",
                                        "/scripts/navqtools.asp?Dest=Exchange"}));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Home page", "Fuel surcharge page", "Exchange rate page"}));
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmBrowser", "frmFuelSurcharge",
                                                      "frmBrowser", "frmCdnRate", "frmBrowser"}));
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_TRUE(stdBox.calls.empty());
    EXPECT_TRUE(web.opened.empty());
    EXPECT_FALSE(ctx.modal->ChildWindowOpen());

    // Any other choice asks for no page (a load asked for is busy at once); the design caption
    // stays.
    frmBrowser other(ctx, 7, form.get());
    other.show();
    ASSERT_TRUE(Started(other));
    EXPECT_FALSE(other.brwHalvard->Busy());
    EXPECT_FALSE(other.timTimer->isActive());
    EXPECT_EQ(other.windowTitle(), "Welcome to the Halvard WebSite!");
    EXPECT_EQ(site.requests.size(), 3u);
}

TEST_F(BrowserWindow, WorkingWhileAPageLoadsAndStopLeavesTheTitleOfThePageShown) {
    CarrierSettings({{"Carrier/searchpage", site.root() + "/slow"}});
    Start();
    Wire();
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        Click(b, "Search");
        // The slow page's title has come, its body has not: the window is still working.
        ASSERT_TRUE(
            WaitUntil([&] { return b.brwHalvard->LocationName() == "Slow page"; }, kWaitMs));
        ASSERT_TRUE(WaitUntil([&] { return b.windowTitle() == "Working..."; }, kWaitMs));
        EXPECT_TRUE(b.brwHalvard->Busy());
        Click(b, "Stop");
        EXPECT_EQ(b.windowTitle(), "Slow page");
        EXPECT_FALSE(b.timTimer->isActive());
        ASSERT_TRUE(Shows(b, "Slow page"));
        Click(b, "Exit");
    });
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    EXPECT_EQ(site.requests, (std::vector<std::string>{"/", "/slow"}));
    // Stopping is no error.
    Settle();
    EXPECT_TRUE(stdBox.calls.empty());
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(BrowserWindow, BackForwardHomeSearchAndRefreshWalkTheWindowsOwnPages) {
    CarrierSettings({{"Carrier/searchpage", site.root() + "/second"}});
    Start();
    Wire();
    const auto walk = [&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        const std::size_t before = site.requests.size();
        // Nothing earlier and nothing later: nothing happens, and nothing is said.
        Click(b, "Back");
        Click(b, "Forward");
        Settle();
        EXPECT_EQ(b.windowTitle(), "Home page");
        EXPECT_FALSE(b.timTimer->isActive());
        EXPECT_EQ(site.requests.size(), before);

        Click(b, "Search");
        ASSERT_TRUE(Shows(b, "Second page"));
        Click(b, "Back");
        ASSERT_TRUE(Shows(b, "Home page"));
        Click(b, "Forward");
        ASSERT_TRUE(Shows(b, "Second page"));
        Click(b, "Forward");
        Settle();
        EXPECT_FALSE(b.timTimer->isActive());
        Click(b, "Home");
        ASSERT_TRUE(Shows(b, "Home page"));
        const std::size_t beforeRefresh = site.requests.size();
        Click(b, "Refresh");
        ASSERT_TRUE(Requested(beforeRefresh + 1));
        ASSERT_TRUE(Shows(b, "Home page"));
        EXPECT_EQ(site.requests.back(), "/");
        Click(b, "Exit");
    };
    runner.Add(walk);
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    // The second showing starts afresh: no earlier page to go back to, no cookie from the first.
    const std::size_t firstShowing = site.requests.size();
    runner.Add(walk);
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);

    ASSERT_GE(site.requests.size(), 2 * firstShowing);
    EXPECT_EQ(site.requests[0], "/");
    EXPECT_EQ(site.requests[1], "/second");
    EXPECT_FALSE(site.cookies[0]);
    EXPECT_TRUE(site.cookies[1]);
    EXPECT_EQ(site.requests[firstShowing], "/");
    EXPECT_FALSE(site.cookies[firstShowing]);
    EXPECT_TRUE(stdBox.calls.empty());
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(BrowserWindow, APageThatFailsIsToldWithItsNumber) {
    // A port with nothing listening: the connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const std::string refused = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
    closed.close();
    struct Case {
        std::string searchPage;
        const char* caption;  // after the failure
        const char* message;  // how the message begins
    };
    const Case cases[] = {
        {site.root() + "/missing", "Not here",
         "Error 404\nThe web server did not give the page (status 404)."},
        {refused, "", "Error -102\nThe page could not be loaded (net::ERR_CONNECTION_REFUSED)."},
    };
    Start();
    Wire();
    for (const Case& c : cases) {
        CarrierSettings({{"Carrier/searchpage", c.searchPage}});
        stdBox.calls.clear();
        runner.Add([&](QDialog& d) {
            auto& b = static_cast<frmBrowser&>(d);
            ASSERT_TRUE(Shows(b, "Home page"));
            Click(b, "Search");
            ASSERT_TRUE(WaitUntil([&] { return !stdBox.calls.empty(); }, kWaitMs));
            if (*c.caption) {
                EXPECT_EQ(b.windowTitle(), c.caption);
            }
            EXPECT_NE(b.windowTitle(), "Working...");
            Click(b, "Exit");
        });
        QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
        ASSERT_EQ(stdBox.calls.size(), 1u) << c.searchPage;
        EXPECT_EQ(stdBox.calls[0].text.rfind(c.message, 0), 0u) << stdBox.calls[0].text;
        EXPECT_NE(stdBox.calls[0].text.find(c.searchPage), std::string::npos)
            << stdBox.calls[0].text;
        EXPECT_EQ(stdBox.calls[0].style, kMbExclamationOk);
    }

    // A search page the settings file spoils is told, and nothing is asked for.
    CarrierSettings({{"Carrier/searchpage", "file:///etc/passwd"}});
    stdBox.calls.clear();
    const std::size_t before = site.requests.size();
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        Click(b, "Search");
        EXPECT_EQ(b.windowTitle(), "Home page");
        Click(b, "Exit");
    });
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    EXPECT_EQ(site.requests.size(), before + 1);
    ASSERT_EQ(stdBox.calls.size(), 1u);
    EXPECT_EQ(stdBox.calls[0].text.rfind("Error -300\n", 0), 0u) << stdBox.calls[0].text;
    EXPECT_NE(stdBox.calls[0].text.find("file:///etc/passwd"), std::string::npos);
    EXPECT_EQ(runner.unanswered, 0);
}

TEST_F(BrowserWindow, PrintPutsTheWindowOnPaperAsItShows) {
    QTemporaryDir out;
    const std::string pdf = (out.path() + "/browser.pdf").toStdString();
    PdfFileChooser chooser(pdf);
    ctx.printer = &chooser;
    Start();
    Wire();
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        // The page has been drawn in its orange.
        ASSERT_TRUE(WaitUntil([&] { return PageColour(b) == QColor(0xff, 0x80, 0x00); }, kWaitMs));
        Click(b, "Print");
        Click(b, "Exit");
    });
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    EXPECT_TRUE(stdBox.calls.empty());

    // The caption heads the page...
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(kWaitMs));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Home page"));
    // ...over the window's picture: the toolbar's grey above the page's orange.
    QProcess raster;
    raster.start("pdftoppm", {"-r", "36", "-png", "-singlefile", QString::fromStdString(pdf),
                              out.path() + "/page"});
    ASSERT_TRUE(raster.waitForFinished(kWaitMs));
    const QImage page(out.path() + "/page.png");
    ASSERT_FALSE(page.isNull());
    int orange = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 230 && c.green() > 100 && c.green() < 160 && c.blue() < 40) ++orange;
        }
    // The window is as wide as the sheet's printable part and three quarters as high as wide;
    // its page part alone covers about two fifths of the sheet.
    EXPECT_GT(orange, page.width() * page.height() / 4) << orange;
}

TEST_F(BrowserWindow, TheCaptionReadsWorkingFromTheMomentTheWindowShows) {
    // Each test runs in a process of its own: the engine has not started here yet.
    const bool engineNew = !ModuleLoaded();
    Start();
    Wire();
    // The first opening, while the engine starts, and the next, with the engine loaded.
    for (int opening = 0; opening < 2; ++opening) {
        FirstSight sight;
        qApp->installEventFilter(&sight);
        runner.Add([&](QDialog& d) {
            auto& b = static_cast<frmBrowser&>(d);
            ASSERT_TRUE(Shows(b, "Home page"));
            Click(b, "Exit");
        });
        QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
        qApp->removeEventFilter(&sight);
        ASSERT_TRUE(sight.shown.seen && sight.drawn.seen) << opening;
        EXPECT_EQ(sight.shown.caption, "Working...") << opening;
        EXPECT_EQ(sight.drawn.caption, "Working...") << opening;
        // Drawn before the engine starts: on the first opening, before its module is loaded.
        EXPECT_FALSE(sight.shown.engine || sight.drawn.engine) << opening;
        if (opening == 0 && engineNew) {
            EXPECT_FALSE(sight.shown.module || sight.drawn.module);
        }
    }
    EXPECT_TRUE(ModuleLoaded());
    EXPECT_EQ(site.requests, (std::vector<std::string>{"/", "/"}));
    EXPECT_EQ(runner.unanswered, 0);
}

// Where the page comes as OpenGL frames (an X display of the test's own, with no window manager,
// and a program of its own on it), the window keeps the native window it was first shown in when
// the page joins it, at the first opening and at the next: made again, it would turn black and be
// framed anew before the page came. No other window shows meanwhile.
TEST_F(BrowserWindow, OnADisplayEachOpeningKeepsTheWindowItShowed) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    ASSERT_FALSE(xvfb.isEmpty()) << "Xvfb is not installed (tools/packages.sh installs it)";
    QProcess server;
    server.setStandardErrorFile(QProcess::nullDevice());
    // The server picks a free display and writes its number once it takes clients.
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    ASSERT_TRUE(WaitUntil(
        [&] { return server.canReadLine() || server.state() == QProcess::NotRunning; }, 20000));
    const QString display = ":" + QString::fromLatin1(server.readLine().trimmed());
    ASSERT_NE(display, ":");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", display);
    // Under the sanitizers the helper leaves out the leak check it would make at its end: on a
    // display the system's D-Bus and graphics libraries keep memory that the check cannot tell
    // from a leak, their code keeping no trace of its callers. The window's own leaks are
    // checked where the other tests open it.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(BROWSER_DISPLAY_CHILD,
                {QUOTIVA_WEBENGINE_MODULE, QString::fromStdString(copy.dir()),
                 QString::fromStdString(copy.userSettings()),
                 QString::fromStdString(SettingsStore::CarrierFile(copy.dir()))});
    // The child's page comes from this process's site, which serves as the wait runs.
    ASSERT_TRUE(WaitUntil([&] { return child.state() == QProcess::NotRunning; }, 4 * kWaitMs));
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(said.count("native window kept"), 2) << said.toStdString();
    EXPECT_EQ(site.requests, (std::vector<std::string>{"/", "/"}));
    server.terminate();
    EXPECT_TRUE(WaitUntil([&] { return server.state() == QProcess::NotRunning; }, 20000));
}

TEST_F(BrowserWindow, EscapeClosesTheWindowWhileThePageHasTheKeyboard) {
    // The page keeps Escape from everything of its own.
    CarrierSettings({{"Carrier/searchpage", site.root() + "/keys"}});
    Start();
    Wire();
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        Click(b, "Search");
        ASSERT_TRUE(WaitUntil([&] {
            return b.brwHalvard->LocationName().rfind("Keys", 0) == 0 && !b.brwHalvard->Busy();
        }));
        // Once the page has been drawn (in its yellow), the pointer clicks into its box, and what
        // is typed goes into it.
        ASSERT_TRUE(WaitUntil([&] { return PageColour(b) == QColor(0xff, 0xff, 0x00); }));
        QWidget* page = PageWidget(b);
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(20, 10));
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == page; }));
        ASSERT_TRUE(WaitUntil([&] { return b.brwHalvard->LocationName() == "Keys ready"; }));
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        ASSERT_TRUE(WaitUntil([&] { return b.brwHalvard->LocationName() == "Typed abc"; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !d.isVisible(); }, 5000));
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    EXPECT_EQ(runner.shown, std::vector<std::string>{"frmBrowser"});
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_TRUE(stdBox.calls.empty());
}

// --- a page's own dialogs ---------------------------------------------------------------------

TEST_F(BrowserWindow, APageThatRaisesAlertsForEverLeavesTheWindowToItsUser) {
    CarrierSettings({{"Carrier/searchpage", site.root() + "/alerts"}});
    Start();
    Wire();
    QPointer<QMessageBox> notice;
    ModalWindowWatch modal;
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        Click(b, "Search");
        // Nobody answers an alert, and the page goes on past its twenty (and raises more).
        ASSERT_TRUE(WaitUntil([&] { return b.brwHalvard->LocationName() == "After 20 alerts"; }));
        // The first three are shown, one after another, in one notice that waits for nothing;
        // the rest are dropped.
        const std::vector<QMessageBox*> notices = PageNotices();
        ASSERT_EQ(notices.size(), 1u);
        notice = notices[0];
        EXPECT_EQ(notice->text(), "Alert 3");
        EXPECT_EQ(notice->windowTitle(), "127.0.0.1 says");
        EXPECT_EQ(notice->windowModality(), Qt::NonModal);
        // The browser window itself is the modal one, as the program shows it.
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
        // The page's script never ends, so it is still loading: Stop stops it, and Escape on the
        // page closes the window.
        EXPECT_EQ(b.windowTitle(), "Working...");
        Click(b, "Stop");
        EXPECT_EQ(b.windowTitle(), "After 20 alerts");
        // The user clicks into the page, which brings its window to the front as a window
        // manager does (the offscreen platform has none).
        QWidget* page = PageWidget(b);
        QApplication::setActiveWindow(&d);
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == page; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(WaitUntil([&] { return !d.isVisible(); }, 5000));
    });
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    Settle();
    EXPECT_EQ(modal.raised, 0);
    // The notice went with the window.
    EXPECT_TRUE(notice.isNull());
    EXPECT_TRUE(PageNotices().empty());
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_TRUE(stdBox.calls.empty());
}

TEST_F(BrowserWindow, APagesNoticeShowsItsTitleAndWordsWhole) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"short", "Saved"},
        {"sentences", QString("The fuel surcharge changes every Monday at noon. ").repeated(8)},
        {"one long word", "https://carrier.example/" + QString(300, 'a')},
        {"lines", "First line\nSecond line\nThird line"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        QString literal = cases[i].text;
        literal.replace("\n", "\\n");
        site.Serve("/notice" + std::to_string(i),
                   "<html><head><title>Notice</title></head><body><script>alert(\"" +
                       literal.toStdString() +
                       "\"); document.title = \"Told\";</script></body></html>");
    }
    // The window manager draws the title in bold type between its controls: in the common themes
    // up to four, about 20 pixels each, and a margin at either end.
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    Start();
    Wire();
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(cases[i].name);
            CarrierSettings({{"Carrier/searchpage", site.root() + "/notice" + std::to_string(i)}});
            Click(b, "Search");
            ASSERT_TRUE(Shows(b, "Told"));
            const std::vector<QMessageBox*> notices = PageNotices();
            ASSERT_EQ(notices.size(), 1u);
            QMessageBox* notice = notices[0];
            QApplication::processEvents();
            // Whole, but for the invisible places where a long run may break its line.
            EXPECT_EQ(QString(notice->text()).remove(QChar(0x200B)), cases[i].text);
            EXPECT_EQ(notice->windowTitle(), "127.0.0.1 says");
            EXPECT_GE(notice->width(), title.horizontalAdvance(notice->windowTitle()) + 4 * 20 + 20)
                << notice->width();
            // The text's label holds all of it (its lines, broken where the text allows as the
            // label breaks them, each no wider than the label, and all of them no higher),
            // inside the notice and on the screen.
            auto* label = notice->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), notice->text());
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 1 << 20), Qt::AlignLeft | Qt::TextWordWrap,
                label->text());
            EXPECT_LE(needed.width(), label->width());
            EXPECT_LE(needed.height(), label->height());
            EXPECT_TRUE(
                notice->rect().contains(QRect(label->mapTo(notice, QPoint()), label->size())));
            const QRect onScreen(label->mapToGlobal(QPoint()), label->size());
            EXPECT_TRUE(notice->screen()->availableGeometry().contains(onScreen))
                << onScreen.x() << "," << onScreen.y() << " " << onScreen.width() << "x"
                << onScreen.height();
        }
        Click(b, "Exit");
    });
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_TRUE(stdBox.calls.empty());
}

TEST_F(BrowserWindow, APagesQuestionsAreAnsweredUnaskedAndItCannotKeepTheWindowOnItself) {
    Start();
    Wire();
    ModalWindowWatch modal;
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        // confirm() and prompt() are answered as cancelled, and nothing is shown.
        CarrierSettings({{"Carrier/searchpage", site.root() + "/questions"}});
        Click(b, "Search");
        ASSERT_TRUE(Shows(b, "confirm false, prompt null"));
        EXPECT_TRUE(PageNotices().empty());
        // A page the user has clicked asks before it is left: the toolbar still leaves it.
        CarrierSettings({{"Carrier/searchpage", site.root() + "/stay"}});
        Click(b, "Search");
        ASSERT_TRUE(Shows(b, "Stay"));
        ASSERT_TRUE(WaitUntil([&] { return PageColour(b) == QColor(0xc0, 0xc0, 0xc0); }));
        QWidget* page = PageWidget(b);
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        ASSERT_TRUE(WaitUntil([&] { return b.brwHalvard->LocationName() == "Clicked"; }));
        Click(b, "Home");
        ASSERT_TRUE(Shows(b, "Home page"));
        EXPECT_TRUE(PageNotices().empty());
        Click(b, "Exit");
    });
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    EXPECT_EQ(modal.raised, 0);
    EXPECT_EQ(site.requests, (std::vector<std::string>{"/", "/questions", "/stay", "/"}));
    EXPECT_EQ(runner.unanswered, 0);
    EXPECT_TRUE(stdBox.calls.empty());
}

// --- the carrier's web host -------------------------------------------------------------------

TEST_F(BrowserWindow, AWebHostThatIsNotAnAddressIsToldWithItsNumber) {
    CarrierSettings({{"Carrier/webhost", "file:///home"}});
    Start();
    Wire();
    // With the engine, and with the desktop's browser in its place.
    const std::string missing =
        (std::filesystem::path(copy.dir()) / "modules/quotiva_webengine.so").string();
    for (const std::string& module : {ctx.webEngineModule, missing}) {
        ctx.webEngineModule = module;
        stdBox.calls.clear();
        QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
        ASSERT_EQ(stdBox.calls.size(), 1u) << module;
        EXPECT_EQ(stdBox.calls[0].text,
                  "Error -300\nThe carrier's web host \"file:///home\" in the settings file is "
                  "not a web address.")
            << module;
        EXPECT_EQ(stdBox.calls[0].style, kMbExclamationOk);
        EXPECT_EQ(stdBox.calls[0].title, "Quotiva");
    }
    EXPECT_TRUE(runner.shown.empty());
    EXPECT_TRUE(web.opened.empty());
    EXPECT_TRUE(site.requests.empty());
}

// --- when the engine cannot start -------------------------------------------------------------

TEST_F(BrowserWindow, WithoutTheEngineThePagesOpenInTheDesktopsBrowser) {
    ctx.webEngineModule =
        (std::filesystem::path(copy.dir()) / "modules/quotiva_webengine.so").string();
    Start();
    Wire();
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    EXPECT_TRUE(runner.shown.empty());
    EXPECT_EQ(web.opened, std::vector<std::string>{site.root() + "/"});
    EXPECT_TRUE(site.requests.empty());
    EXPECT_TRUE(stdBox.calls.empty());

    // Run as root with the engine's sandbox on, the engine would end the program: the desktop's
    // browser shows the page instead.
    if (geteuid() == 0) {
        web.opened.clear();
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        // The module under another name, so this process tries it afresh.
        ctx.webEngineModule =
            QString(QUOTIVA_WEBENGINE_MODULE).replace("/modules/", "/modules/./").toStdString();
        QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        EXPECT_TRUE(runner.shown.empty());
        EXPECT_EQ(web.opened, std::vector<std::string>{site.root() + "/"});
    }
}

// --- a module that is not the one the build made ------------------------------------------------

// Writes `bytes` as the file `path`.
void WriteFile(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
              static_cast<qint64>(bytes.size()));
}

// The built module's bytes and its record beside it.
std::string ReadBuilt(const std::string& path) {
    std::string bytes;
    EXPECT_EQ(ReadRegularFile(path, 256 << 20, bytes), FileProblem::None) << path;
    return bytes;
}

TEST_F(BrowserWindow, ADamagedModuleIsNeverLoadedAndThePagesOpenInTheDesktopsBrowser) {
    const std::string built = ReadBuilt(QUOTIVA_WEBENGINE_MODULE);
    const std::string record = ReadBuilt(WebEngineModuleRecordPath(QUOTIVA_WEBENGINE_MODULE));
    ASSERT_GT(built.size(), 16384u);
    std::string changed = built;
    changed[changed.size() / 2] ^= 0x01;
    struct Case {
        const char* name;
        std::function<void(const std::string& module)> make;
        bool recorded;     // the build's record is beside it
        std::string says;  // in the line on the error stream, after the module's name
    };
    const auto bytes = [](std::string content) {
        return [content](const std::string& module) { WriteFile(module, content); };
    };
    const Case cases[] = {
        {"missing", [](const std::string&) {}, true, "is missing"},
        {"empty", bytes(""), true,
         "is damaged: it has 0 bytes, the build made " + std::to_string(built.size())},
        {"cut to 6 KB", bytes(built.substr(0, 6144)), true, "is damaged: it has 6144 bytes"},
        {"cut to 16 KB", bytes(built.substr(0, 16384)), true, "is damaged: it has 16384 bytes"},
        {"garbage", bytes(std::string(built.size(), '\x5a')), true,
         "is damaged: its bytes differ from those the build made"},
        {"one byte changed", bytes(changed), true,
         "is damaged: its bytes differ from those the build made"},
        {"a FIFO", [](const std::string& m) { ASSERT_EQ(::mkfifo(m.c_str(), 0600), 0); }, true,
         "is damaged: it is not a regular file"},
        {"a folder", [](const std::string& m) { ASSERT_TRUE(QDir().mkpath(m.c_str())); }, true,
         "is damaged: it is not a regular file"},
        // Sparse: nothing of it is read.
        {"a gigabyte",
         [](const std::string& m) {
             WriteFile(m, "");
             ASSERT_EQ(::truncate(m.c_str(), 1LL << 30), 0);
         },
         true, "is damaged: it is larger than the " + std::to_string(built.size()) + " bytes"},
        {"without its record", bytes(built), false, "cannot be checked: the record of its build"},
        {"with a FIFO for its record",
         [&](const std::string& m) {
             WriteFile(m, built);
             ASSERT_EQ(::mkfifo(WebEngineModuleRecordPath(m).c_str(), 0600), 0);
         },
         false, "cannot be checked: the record of its build"},
    };
    QTemporaryDir dir;
    Start();
    Wire();
    int n = 0;
    for (const Case& c : cases) {
        const std::string folder = dir.path().toStdString() + "/" + std::to_string(++n);
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        const std::string module = folder + "/quotiva_webengine.so";
        c.make(module);
        if (c.recorded) WriteFile(WebEngineModuleRecordPath(module), record);
        ctx.webEngineModule = module;
        web.opened.clear();
        ErrorStreamCapture error(dir.path() + "/error" + QString::number(n));
        QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
        // Asked again, the desktop's browser opens the page again, and nothing more is said.
        QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
        const std::vector<std::string> lines = error.Lines();
        EXPECT_TRUE(runner.shown.empty()) << c.name;
        EXPECT_EQ(web.opened, std::vector<std::string>(2, site.root() + "/")) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].rfind("quotiva: the web engine module " + module + " " + c.says, 0), 0u)
            << c.name << ": " << lines[0];
        EXPECT_NE(lines[0].find("; the carrier's pages open in the desktop's browser."),
                  std::string::npos)
            << lines[0];
    }
    EXPECT_FALSE(ModuleLoaded());
    EXPECT_TRUE(stdBox.calls.empty());
    EXPECT_TRUE(site.requests.empty());
}

TEST_F(BrowserWindow, AModuleIsLoadedOnlyAsTheBuildRecordedIt) {
    QTemporaryDir dir;
    Start();
    Wire();

    // A file that matches a record of its own is no module: the window opens, does not get its
    // engine, and closes again; the desktop's browser shows the page, and one line says why.
    const std::string strange = dir.path().toStdString() + "/strange/quotiva_webengine.so";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/strange"));
    const std::string garbage(70000, '\x5a');
    WriteFile(strange, garbage);
    WriteFile(
        WebEngineModuleRecordPath(strange),
        "size=70000\nsha256=" +
            QCryptographicHash::hash(QByteArray::fromStdString(garbage), QCryptographicHash::Sha256)
                .toHex()
                .toStdString() +
            "\n");
    ctx.webEngineModule = strange;
    runner.Add([&](QDialog& d) {
        EXPECT_TRUE(WaitUntil([&] { return !d.isVisible(); }));
        EXPECT_EQ(static_cast<frmBrowser&>(d).brwHalvard, nullptr);
    });
    ErrorStreamCapture error(dir.path() + "/error");
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    const std::vector<std::string> lines = error.Lines();
    EXPECT_EQ(runner.shown, std::vector<std::string>{"frmBrowser"});
    EXPECT_EQ(web.opened, std::vector<std::string>{site.root() + "/"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("quotiva: the web engine module " + strange + " does not load: ", 0),
              0u)
        << lines[0];
    EXPECT_FALSE(ModuleLoaded());

    // The module and its record, copied elsewhere together, load.
    const std::string copied = dir.path().toStdString() + "/copied/quotiva_webengine.so";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/copied"));
    WriteFile(copied, ReadBuilt(QUOTIVA_WEBENGINE_MODULE));
    WriteFile(WebEngineModuleRecordPath(copied),
              ReadBuilt(WebEngineModuleRecordPath(QUOTIVA_WEBENGINE_MODULE)));
    ctx.webEngineModule = copied;
    runner.Add([&](QDialog& d) {
        auto& b = static_cast<frmBrowser&>(d);
        ASSERT_TRUE(Shows(b, "Home page"));
        Click(b, "Exit");
    });
    ErrorStreamCapture quiet(dir.path() + "/quiet");
    QTest::mouseClick(form->lblWebSite, Qt::LeftButton);
    for (const std::string& line : quiet.Lines())
        EXPECT_EQ(line.find("quotiva:"), std::string::npos) << line;
    EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmBrowser", "frmBrowser"}));
    EXPECT_EQ(web.opened.size(), 1u);
    EXPECT_TRUE(ModuleLoaded());
    EXPECT_EQ(site.requests, std::vector<std::string>{"/"});
    EXPECT_EQ(runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva::testing
