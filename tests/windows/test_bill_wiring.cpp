// The main window's "Bill of Lading System" link opens the bill editor as the program wires it,
// with the main window's focus checks held while the editor is open.
#include <gtest/gtest.h>

#include "app/linked_windows.h"
#include "main_window_fixture.h"
#include "windows/bill_window.h"
#include "windows/link_label.h"

namespace quotiva::testing {
namespace {

class BillWiring : public MainWindowTest {};

TEST_F(BillWiring, BillLinkOpensTheEditorWithTheMainWindowWaiting) {
    Start();
    WireLinkedWindows(ctx, form.get());
    bool modalOpen = false;
    std::string title;
    runner.Add([&](QDialog& d) {
        modalOpen = ctx.ModalWindowOpen;
        title = d.windowTitle().toStdString();
        static_cast<frmBL&>(d).mlblDone_Click();
    });
    QTest::mouseClick(form->lblBOL, Qt::LeftButton);
    ASSERT_EQ(runner.shown, std::vector<std::string>{"frmBL"});
    EXPECT_TRUE(modalOpen);
    EXPECT_EQ(title, "Halvard Freight Services Bill of Lading Management utility ");
    EXPECT_FALSE(ctx.ModalWindowOpen);
}

}  // namespace
}  // namespace quotiva::testing
