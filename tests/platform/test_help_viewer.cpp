// The help viewer on a damaged help set, as a user meets it: clicking a topic that is a FIFO, a
// link to a file outside the help folder or a 5 MB page of one word tells error 21101 naming the
// file, at once, and the viewer goes on showing the sound topics; pictures show only from inside
// the help folder.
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
#include <filesystem>
#include <fstream>

#include "platform/help_viewer.h"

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
        Write(home + "/q2002.hlp",
              "title\tDamaged Help\ncontents\tcontents.htm\n"
              "topic\tgood.htm\tGood\ntopic\tfifo.htm\tPipe\ntopic\tlink.htm\tLink\n"
              "topic\thuge.htm\tHuge\ntopic\tpictures.htm\tPictures\n");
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

    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    std::string home;
    std::string away;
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

}  // namespace
}  // namespace quotiva

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
