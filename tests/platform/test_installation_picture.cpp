// Pictures of the installation as the windows take them: a sound picture and the hand cursor
// with its hot spot, and every kind of damaged file (a FIFO, a folder, a device, one far too
// large, garbage, an empty file, one claiming billions of pixels, one of a few kilobytes that
// takes 125 MB shown, none at all) read at once as
// an empty picture, or the pointer the window falls back on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/installation_picture.h"
#include "support/hostile_pictures.h"

namespace quotiva {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(10, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
}

// A sound picture's header made to claim `w` x `h` pixels, its checksum mended, so only the
// size is wrong.
std::string PngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string bytes = Png(1, 1);
    PutBigEndian(bytes, 16, w);  // the IHDR chunk: length, "IHDR", width, height, ...
    PutBigEndian(bytes, 20, h);
    PutBigEndian(bytes, 29, Crc32(bytes.substr(12, 17)));
    return bytes;
}

class InstallationPicture : public ::testing::Test {
  protected:
    std::string file(const std::string& name) const {
        return dir.path().toStdString() + "/" + name;
    }
    QTemporaryDir dir;
};

TEST_F(InstallationPicture, ASoundPictureIsReadWhole) {
    Write(file("sound.png"), Png(37, 21));
    const QPixmap p = LoadInstallationPicture(file("sound.png"));
    EXPECT_EQ(p.size(), QSize(37, 21));
    EXPECT_EQ(p.toImage().pixelColor(5, 5), QColor(10, 120, 200));
}

TEST_F(InstallationPicture, ADamagedPictureIsAnEmptyOneAtOnce) {
    const std::string sound = Png(16, 16);
    const struct Case {
        const char* what;
        std::function<void(const std::string&)> put;
    } cases[] = {
        {"FIFO", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"folder", [](const std::string& f) { fs::create_directory(f); }},
        {"device", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }},
        {"link to nothing", [](const std::string& f) { fs::create_symlink(f + ".gone", f); }},
        {"nothing there", [](const std::string&) {}},
        {"empty", [](const std::string& f) { Write(f, ""); }},
        {"garbage", [](const std::string& f) { Write(f, std::string(5000, '\x7f')); }},
        {"text", [](const std::string& f) { Write(f, "<html>not a picture</html>"); }},
        {"past the size limit",
         [&](const std::string& f) {
             // A sound picture with the file grown (sparse) past any picture's size.
             Write(f, sound);
             ASSERT_EQ(truncate(f.c_str(), static_cast<off_t>(kMaxPictureFileBytes) + 1), 0);
         }},
        {"a billion pixels claimed",
         [](const std::string& f) { Write(f, PngClaiming(40000, 40000)); }},
        {"a width past any integer",
         [](const std::string& f) { Write(f, PngClaiming(0x7FFFFFFF, 1)); }},
        {"4 KB of one bit a pixel that take 125 MB shown",
         [](const std::string& f) { Write(f, testing::OneBitPng(5600).toStdString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = file(std::string("damaged-") + c.what + ".png");
        c.put(path);
        QElapsedTimer took;
        took.start();
        EXPECT_TRUE(LoadInstallationPicture(path).isNull());
        EXPECT_TRUE(LoadInstallationImage(path).isNull());
        const QCursor fallback(Qt::PointingHandCursor);
        EXPECT_EQ(LoadInstallationCursor(path, fallback).shape(), Qt::PointingHandCursor);
        // Told at once: nothing read past the limit, nothing waited for.
        EXPECT_LT(took.elapsed(), 5000);
    }
    // The same bytes within the limit are a picture: only the damage made them none.
    Write(file("sound.png"), sound);
    EXPECT_EQ(LoadInstallationPicture(file("sound.png")).size(), QSize(16, 16));
}

// The installation's hand cursor: its picture, with the hot spot its file gives (the index
// finger's tip), not the platform's pointing hand.
TEST_F(InstallationPicture, TheHandCursorHasItsHotSpot) {
    const QCursor c =
        LoadInstallationCursor(std::string(QUOTIVA_SAMPLE_INSTALL) + "/graphics/finger.cur",
                               QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(c.hotSpot(), QPoint(11, 1));
}

}  // namespace
}  // namespace quotiva

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
