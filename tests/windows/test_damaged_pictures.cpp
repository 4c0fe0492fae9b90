// The installation's pictures damaged: every picture and the hand cursor a FIFO, which a plain
// read waits on for ever. The main window starts, shows its transit days and gives the link under
// the mouse the platform's pointing hand; every window with a picture opens, with nothing in the
// picture's place. All within a bound: a window that hung would end the test (an alarm) rather
// than hold up the run.
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>

#include "main_window_fixture.h"
#include "windows/about_window.h"
#include "windows/bl_window_parts.h"
#include "windows/fuel_exchange_windows.h"
#include "windows/link_label.h"
#include "windows/quick_reference.h"
#include "windows/rate_sheet_window.h"
#include "windows/tariff_rules_window.h"
#include "windows/transit_days.h"

namespace quotiva::testing {
namespace {

namespace fs = std::filesystem;

// Far more than the windows below take to open, even under the sanitizers.
constexpr unsigned kBoundSeconds = 120;

class DamagedPictures : public MainWindowTest {
  protected:
    DamagedPictures() {
        for (const auto& e : fs::directory_iterator(copy.dir() + "/graphics")) {
            const std::string ext = e.path().extension().string();
            if (ext != ".png" && ext != ".cur") continue;
            fs::remove(e.path());
            fifos.push_back(e.path().filename().string());
            EXPECT_EQ(mkfifo(e.path().c_str(), 0600), 0) << e.path();
        }
        alarm(kBoundSeconds);
    }
    ~DamagedPictures() override { alarm(0); }

    // Whether a label of the window shows no picture.
    static bool NoPicture(QWidget* window, const char* label) {
        auto* l = window->findChild<QLabel*>(label);
        EXPECT_NE(l, nullptr) << label;
        return l && l->pixmap().isNull();
    }

    std::vector<std::string> fifos;
};

TEST_F(DamagedPictures, EveryWindowOpensWithAFifoInPlaceOfEachPicture) {
    // The transit days, the bubbles, the flags, the arrows, the decorations, the bill panel, the
    // toolbar pictures and the hand.
    ASSERT_GE(fifos.size(), 30u);
    Start();
    MoveMouseOver(form->lblrate);
    EXPECT_EQ(form->cursor().shape(), Qt::PointingHandCursor);
    QLabel days;
    std::uint8_t three = 3;
    ShowTransitDays(copy.dir(), three, &days);
    EXPECT_TRUE(days.pixmap().isNull());
    EXPECT_TRUE(BubblePictures(copy.dir())[0].isNull());

    frmFuelSurcharge fuel(ctx);
    fuel.show();
    frmCdnRate rate(ctx);
    rate.show();
    EXPECT_TRUE(NoPicture(&rate, "imgUSFlag"));
    EXPECT_TRUE(NoPicture(&rate, "imgCdnFlag"));
    frmAbout about(ctx);
    about.show();
    EXPECT_TRUE(NoPicture(&about, "Image1"));
    frmTrfDetail rules(ctx);
    rules.show();
    EXPECT_TRUE(NoPicture(&rules, "Image1"));
    QuickReferencePage page(ctx, 1, nullptr);
    page.show();
    EXPECT_TRUE(NoPicture(&page, "imgUp"));
    EXPECT_TRUE(NoPicture(&page, "imgDown"));
    frmRateSheet sheet(ctx);
    sheet.show();
    EXPECT_TRUE(NoPicture(&sheet, "Picture1"));
    EXPECT_TRUE(NoPicture(&sheet, "Image1"));
    QWidget bill;
    bill.setProperty("installDir", QString::fromStdString(copy.dir()));
    QLabel* panel = MakeBlLinksPanel(&bill, 3000);
    EXPECT_TRUE(panel->pixmap().isNull());
    // A link of a window takes the platform's hand too.
    auto* done = fuel.findChild<LinkLabel*>("lblDone");
    ASSERT_NE(done, nullptr);
    MoveMouseOver(done);
    EXPECT_EQ(fuel.cursor().shape(), Qt::PointingHandCursor);
}

// The rules pages are the installation's too: a picture a page names, inside the rules folder or
// anywhere else on the disk, is no reason for the page to hang.
TEST_F(DamagedPictures, ARulesPageWhosePicturesAreFifosStillShows) {
    const std::string rules = copy.dir() + "/HLV199";
    fs::copy(fs::path(QUOTIVA_SAMPLE_INSTALL) / "HLV199", rules, fs::copy_options::recursive);
    ASSERT_EQ(mkfifo((rules + "/seal.png").c_str(), 0600), 0);
    const std::string outside = copy.dir() + "/graphics/" + fifos.front();
    int pages = 0;
    for (const auto& e : fs::directory_iterator(rules)) {
        if (e.path().extension() != ".htm") continue;
        std::ofstream(e.path(), std::ios::app)
            << "<p>Sealed <img src=\"seal.png\"> and <img src=\"file://" << outside << "\"></p>\n";
        ++pages;
    }
    ASSERT_GT(pages, 0);
    Start();
    frmTrfDetail rules_window(ctx);
    rules_window.show();
    const QString text = rules_window.brwTariff->toPlainText();
    EXPECT_TRUE(text.contains("Item ")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sealed")) << text.toStdString();
}

}  // namespace
}  // namespace quotiva::testing
