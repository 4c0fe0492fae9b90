// The help viewer on a damaged help set, as a user meets it: clicking a topic that is a FIFO, a
// link to a file outside the help folder or a 5 MB page of one word tells error 21101 naming the
// file, at once, and the viewer goes on showing the sound topics; pictures show only from inside
// the help folder, and a topic's pictures, however it names them, take no more memory together
// than its budget.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <filesystem>
#include <fstream>

#include "platform/help_viewer.h"
#include "platform/installation_picture.h"
#include "support/hostile_pictures.h"

namespace quotiva {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A picture of one colour, so what the viewer shows of it can be counted.
void Picture(const std::string& path, int w, int h, const QColor& colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    ASSERT_TRUE(img.save(QString::fromStdString(path), "PNG"));
}

const QColor kInside(0, 200, 0);
const QColor kOutside(255, 0, 255);

// Pictures of a few kilobytes that take far more memory shown: one of 4000 x 4000 pixels (61 MB)
// fits a page's budget once, one of 5600 x 5600 (125 MB) never.
const QByteArray& Shown61Mb() {
    static const QByteArray png = testing::OneBitPng(4000);
    return png;
}
const QByteArray& Shown125Mb() {
    static const QByteArray png = testing::OneBitPng(5600);
    return png;
}

// Every way a topic can name a picture, each naming a different picture of 61 MB shown: written
// into the page, a file beside it, the page's and a table's background, a background in the
// page's style, in a style attribute and in its linked style sheet. Before them ten copies of one
// picture of 125 MB shown written into the page.
std::vector<QString> WrittenInPictures(const std::string& home) {
    std::vector<QString> names = {testing::DataAddress(Shown125Mb())};
    for (int tag = 1; tag <= 3; ++tag) names.push_back(testing::DataAddress(Shown61Mb(), tag));
    for (int n = 1; n <= 6; ++n) {
        const std::string file = "big" + std::to_string(n) + ".png";
        Write(home + "/" + file, Shown61Mb().toStdString());
        names.push_back(QString::fromStdString(file));
    }
    Write(home + "/written.css", "div { background-image: url(big6.png) }");
    std::string page =
        "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"written.css\">"
        "<style>p.styled { background-image: url(big3.png) }</style></head>"
        "<body background=\"big1.png\"><p>Written-in pictures</p><p><img src=\"inside.png\"></p><p>";
    for (int copy = 0; copy < 10; ++copy) page += "<img src=\"" + names[0].toStdString() + "\">";
    page += "</p><p><img src=\"" + names[1].toStdString() + "\"><img src=\"" +
            names[2].toStdString() +
            "\"><img src=\"big2.png\"></p>"
            "<p class=\"styled\">styled</p><p style=\"background-image: url(big4.png)\">inline</p>"
            "<table background=\"big5.png\"><tr><td style=\"background: url(" +
            names[3].toStdString() +
            ")\">cell</td></tr></table><div>linked</div><p>End of the page</p></body></html>";
    EXPECT_LE(page.size(), kMaxHelpTopicBytes);
    Write(home + "/written.htm", page);
    return names;
}

class HelpViewerTest : public ::testing::Test {
protected:
    HelpViewerTest() : home(dir.path().toStdString()), away(elsewhere.path().toStdString()) {
        Write(away + "/secret.htm", "<p>SECRET OUTSIDE TEXT</p>");
        Picture(away + "/outside.png", 120, 80, kOutside);
        Write(home + "/contents.htm", "<p>Contents page</p>");
        Write(home + "/good.htm", "<p>Good topic</p>");
        EXPECT_EQ(mkfifo((home + "/fifo.htm").c_str(), 0600), 0);
        fs::create_symlink(away + "/secret.htm", home + "/link.htm");
        Write(home + "/huge.htm", "<p>" + std::string(5 * 1000 * 1000, 'a') + "</p>");
        Picture(home + "/inside.png", 40, 40, kInside);
        fs::create_symlink(away + "/outside.png", home + "/sneaky.png");
        EXPECT_EQ(mkfifo((home + "/pipe.png").c_str(), 0600), 0);
        // Names Qt would look up in the working folder when the help folder gives no picture:
        // one missing from the help folder, one there that is no picture.
        Picture(away + "/elsewhere.png", 120, 80, kOutside);
        Picture(away + "/garbage.png", 120, 80, kOutside);
        Write(home + "/garbage.png", "no picture");
        const std::string outsideDir = fs::path(away).filename().string();
        Write(home + "/pictures.htm",
              "<p>Pictures</p><p><img src=\"inside.png\"></p>"
              "<p><img src=\"" + away + "/outside.png\"></p>"
              "<p><img src=\"file://" + away + "/outside.png\"></p>"
              "<p><img src=\"../" + outsideDir + "/outside.png\"></p>"
              "<p><img src=\"sneaky.png\"></p><p><img src=\"pipe.png\"></p>"
              "<p><img src=\"elsewhere.png\"></p><p><img src=\"garbage.png\"></p>");
        writtenIn = WrittenInPictures(home);
        Write(home + "/onebig.htm", "<p>One big picture</p><p><img src=\"big1.png\"></p>");
        Write(home + "/q2002.hlp",
              "title\tDamaged Help\ncontents\tcontents.htm\n"
              "topic\tgood.htm\tGood\ntopic\tfifo.htm\tPipe\ntopic\tlink.htm\tLink\n"
              "topic\thuge.htm\tHuge\ntopic\tpictures.htm\tPictures\n"
              "topic\twritten.htm\tWritten-in pictures\ntopic\tonebig.htm\tOne big picture\n");
        viewer.resize(1000, 900);
        viewer.Run(home + "/q2002.hlp", kHelpContents, 0);
    }

    // Clicks a topic of the contents list as a hand does; returns how long the viewer took.
    qint64 Click(const QString& title) {
        const auto items = viewer.lstContents->findItems(title, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << title.toStdString();
        if (items.size() != 1) return -1;
        const QPoint at = viewer.lstContents->visualItemRect(items[0]).center();
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(viewer.lstContents->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return t.elapsed();
    }
    std::string Shown() const { return viewer.brwTopic->toPlainText().toStdString(); }
    // The picture the topic shows for a name it holds, once the topic has been laid out whole.
    QPixmap PictureFor(const QString& name) const {
        QTextDocument* doc = viewer.brwTopic->document();
        return doc->resource(QTextDocument::ImageResource, QUrl(name)).value<QPixmap>();
    }
    // How many pixels of the topic as it shows have `colour`.
    int PixelsOf(const QColor& colour) const {
        const QImage seen = viewer.brwTopic->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x) n += seen.pixelColor(x, y) == colour;
        return n;
    }

    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    std::string home;
    std::string away;
    std::vector<QString> writtenIn;
    HelpViewer viewer;
};

TEST_F(HelpViewerTest, DamagedTopicsAreToldWithTheirNumberAndTheViewerGoesOn) {
    ASSERT_EQ(viewer.CurrentTopic(), "contents.htm");
    struct Case {
        const char* title;
        const char* file;
        const char* said;
    } cases[] = {
        {"Pipe", "fifo.htm", "is not a regular file"},
        {"Link", "link.htm", "lies outside the help folder"},
        {"Huge", "huge.htm", "is larger than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const qint64 ms = Click(c.title);
        EXPECT_LT(ms, 5000);
        EXPECT_EQ(viewer.CurrentTopic(), "");
        EXPECT_EQ(Shown().rfind("Error 21101\n", 0), 0u) << Shown();
        EXPECT_NE(Shown().find("/" + std::string(c.file) + "' " + c.said), std::string::npos)
            << Shown();
        EXPECT_EQ(Shown().find("SECRET"), std::string::npos);
        // The viewer goes on: a sound topic shows next.
        Click("Good");
        EXPECT_EQ(viewer.CurrentTopic(), "good.htm");
        EXPECT_EQ(Shown(), "Good topic");
    }
}

TEST_F(HelpViewerTest, PicturesShowOnlyFromInsideTheHelpFolder) {
    const fs::path was = fs::current_path();
    fs::current_path(away);
    Click("Pictures");
    ASSERT_EQ(viewer.CurrentTopic(), "pictures.htm");
    viewer.show();
    QApplication::processEvents();
    const QImage seen = viewer.brwTopic->viewport()->grab().toImage();
    int inside = 0, outside = 0;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x) {
            const QColor c = seen.pixelColor(x, y);
            inside += c == kInside;
            outside += c == kOutside;
        }
    fs::current_path(was);
    EXPECT_GE(inside, 40 * 40) << "the picture inside the help folder shows";
    EXPECT_EQ(outside, 0) << "no picture from outside the help folder shows";
}

// A topic of 60 KB names pictures of 61 MB and 125 MB shown in every way a page can: it shows
// with its text and its small picture, and of the large ones only what its budget holds (one of
// 61 MB) is decoded; the rest show as missing pictures. The next topic has the whole budget
// again.
TEST_F(HelpViewerTest, PicturesOfATopicShareOneBudgetAndTheTopicStillShows) {
    const long before = testing::PeakMegabytes();
    viewer.show();
    Click("Written-in pictures");
    ASSERT_EQ(viewer.CurrentTopic(), "written.htm");
    viewer.brwTopic->document()->size();  // laid out whole: every picture it names is asked for
    QApplication::processEvents();
    EXPECT_NE(Shown().find("End of the page"), std::string::npos) << Shown();
    EXPECT_GE(PixelsOf(kInside), 40 * 40) << "the small picture shows";
    std::int64_t shownBytes = 0;
    int large = 0;
    for (const QString& name : writtenIn) {
        const QPixmap p = PictureFor(name);
        SCOPED_TRACE(name.left(40).toStdString());
        ASSERT_FALSE(p.isNull());
        if (p.size() == QSize(4000, 4000)) {
            shownBytes += std::int64_t{p.width()} * p.height() * 4;
            ++large;
        } else {
            EXPECT_LT(p.width(), 100) << "the missing-picture icon";
        }
    }
    EXPECT_EQ(large, 1);
    EXPECT_LE(shownBytes, kMaxPagePictureBytes);
    EXPECT_LT(testing::PeakMegabytes() - before, 400) << "megabytes more at the peak";

    Click("One big picture");
    ASSERT_EQ(viewer.CurrentTopic(), "onebig.htm");
    viewer.brwTopic->document()->size();
    EXPECT_EQ(PictureFor("big1.png").size(), QSize(4000, 4000));
}

}  // namespace
}  // namespace quotiva

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
