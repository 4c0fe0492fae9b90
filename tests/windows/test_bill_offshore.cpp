// A bill to Alaska, Hawaii or Puerto Rico is rated as the main window rates the same shipment
// typed into it: to the gateway with the offshore charges, the same rows and the same total, the
// ocean volume of Hawaii and Puerto Rico given from the shipment's dimensions. A bill from there,
// or to a ZIP the service center arranges, is told so as the main window tells it, and nothing is
// rated.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "bill_window_fixture.h"
#include "billoflading/bill_store.h"
#include "box_typing.h"
#include "main_window_fixture.h"
#include "pointer_clicks.h"
#include "windows/bill_window.h"
#include "windows/link_label.h"
#include "windows/ocean_dims_window.h"
#include "windows/quote_session.h"
#include "windows/quote_window.h"

namespace quotiva::testing {
namespace {

using Rows = std::vector<std::array<std::string, 4>>;

// What a quote window showed: its rows and its destination box.
struct ShownQuote {
    Rows rows;
    std::string dest;
};

ShownQuote ReadQuote(QDialog& d) {
    auto& w = static_cast<frmQPO&>(d);
    ShownQuote s;
    for (int r = 0; r < w.gridRowCount(); ++r) {
        std::array<std::string, 4> row;
        for (int c = 0; c < 4; ++c)
            row[c] = w.gridLabel(r, static_cast<QuoteColumn>(c))->text().toStdString();
        s.rows.push_back(row);
    }
    s.dest = w.txtDestZip()->text().toStdString();
    return s;
}

// A script step's answer to the quote window: what it showed, then Done. Any other window is a
// failure, closed.
ShownQuote TakeQuote(QDialog& d) {
    if (d.objectName() != "frmQPO") {
        ADD_FAILURE() << "expected the quote window, not " << d.objectName().toStdString();
        d.reject();
        return {};
    }
    ShownQuote shown = ReadQuote(d);
    PointerClick(static_cast<frmQPO&>(d).link("mlblDone"));
    return shown;
}

bool HasRow(const Rows& rows, const std::string& title) {
    for (const auto& r : rows)
        if (r[2] == title) return true;
    return false;
}

struct Dims {
    const char* h;
    const char* w;
    const char* d;
};

class BillOffshore : public MainWindowTest {
  protected:
    void SetUp() override {
        Start();
        store = std::make_unique<BillStore>(*ctx.td.dbTariff);
        form->setQuoteRunner([this] { RateFromMainWindow(ctx, form.get()); });
    }

    // A bill from `orig` to `dest`, one commodity per line (weight, class).
    std::string bill(const std::string& orig, const std::string& dest,
                     const std::vector<std::pair<std::string, std::string>>& lines) {
        const int n = ++bills_;
        testing::StoreSimpleBill(*store, "X-", n, orig, dest, lines);
        return "X-" + std::to_string(n);
    }

    // The shipment typed into the main window as a user types it, rated with Rate.
    ShownQuote mainQuote(const QString& orig, const QString& dest,
                         const std::vector<std::pair<std::string, std::string>>& lines,
                         const QString& cube) {
        Points(orig, dest);
        for (int i = 0; i < 5; ++i) {
            const bool used = i < static_cast<int>(lines.size());
            TypeAndLeave(form->txtWeight[i],
                         used ? QString::fromStdString(lines[i].first) : QString());
            if (used) TypeAndLeave(form->cmbclass[i]->lineEdit(),
                                   QString::fromStdString(lines[i].second));
        }
        if (!cube.isEmpty()) Type(form->txtOceanDensity, cube);
        ShownQuote shown;
        runner.Add([&](QDialog& d) { shown = TakeQuote(d); });
        PointerClick(form->lblrate);
        Settle();
        return shown;
    }

    // The bill editor over the main window, showing bill `number`.
    std::unique_ptr<frmBL> editorOn(const std::string& number) {
        auto w = std::make_unique<frmBL>(ctx, form.get());
        w->show();
        PickFromList(w->cmbBillNbr, QString::fromStdString(number));
        EXPECT_EQ(w->cmbBillNbr->currentText().toStdString(), number);
        return w;
    }

    // Answers the ocean dimensions window as a user does: types the three dimensions, Done.
    ScriptedModalRunner::Step giveDimensions(const Dims& dims) {
        return [dims](QDialog& d) {
            if (d.objectName() != "frmOceanDims") {
                ADD_FAILURE() << "expected the ocean dimensions, not " << d.objectName().toStdString();
                d.reject();
                return;
            }
            for (const auto& [name, value] : {std::pair{"txtH", dims.h}, std::pair{"txtW", dims.w},
                                              std::pair{"txtD", dims.d}}) {
                ClickAndTypeOver(d.findChild<QLineEdit*>(name), value);
            }
            PointerClick(d.findChild<LinkLabel*>("lblYes"));
        };
    }

    std::unique_ptr<BillStore> store;
    int bills_ = 0;
};

TEST_F(BillOffshore, BillQuoteEqualsTheMainWindowsQuoteOfTheSameShipment) {
    struct Case {
        const char* name;
        const char* orig;
        const char* dest;
        std::vector<std::pair<std::string, std::string>> lines;
        Dims dims;         // h "" : no volume asked (Alaska)
        const char* cube;  // the volume the main window is given
        const char* offshoreRow;
    };
    const Case cases[] = {
        {"Alaska", "48170", "99501", {{"1500", "150"}}, {"", "", ""}, "", "BEYOND CHARGES"},
        {"Hawaii", "48170", "96813", {{"600", "100"}}, {"48", "40", "36"}, "40", "OCEAN CHARGES"},
        {"Puerto Rico", "10001", "00901", {{"900", "85"}, {"300", "70"}}, {"48", "40", "36"}, "40",
         "OCEAN CHARGES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.steps.clear();  // a step the case before left unused must not outlive its case
        const std::string number = bill(c.orig, c.dest, c.lines);
        const ShownQuote main = mainQuote(c.orig, c.dest, c.lines, c.cube);
        ASSERT_FALSE(main.rows.empty());
        EXPECT_TRUE(HasRow(main.rows, c.offshoreRow));

        auto w = editorOn(number);
        if (*c.dims.h) runner.Add(giveDimensions(c.dims));
        ShownQuote billShown;
        runner.Add([&](QDialog& d) { billShown = TakeQuote(d); });
        runner.shown.clear();
        PointerClick(w->mlblRate);
        EXPECT_EQ(runner.shown.back(), "frmQPO");
        EXPECT_EQ(billShown.rows, main.rows);
        // The island or town as verified, not the gateway.
        EXPECT_EQ(billShown.dest, main.dest);
        EXPECT_NE(billShown.dest.find(c.dest), std::string::npos) << billShown.dest;
    }
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(runner.unanswered, 0);
}

// What the main window refuses, the bill rating refuses with the same notice, and rates nothing.
TEST_F(BillOffshore, BillsTheMainWindowWouldNotRateAreToldSoAndRateNothing) {
    struct Case {
        const char* name;
        const char* orig;
        const char* dest;
        std::string text, title;
    };
    const Case cases[] = {
        {"from Alaska", "99501", "60601",
         "Contact your HALVARD representative about outbound service from Alaska.",
         "HALVARD Service"},
        {"from Puerto Rico", "00901", "60601",
         "Contact your HALVARD representative about outbound service from Puerto Rico.",
         "HALVARD Service"},
        {"to a special-service Hawaii ZIP", "48170", "96742",
         "Please contact your Halvard Service Center about this shipment", "Special Service"},
        {"to an Alaska ZIP without service", "48170", "99546",
         "Please contact your Halvard Service Center about this shipment", "Special Service"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The main window's word on the same points.
        seen.clear();
        // The boxes emptied, the one that has the focus first, so no point refused by the case
        // before is left again.
        const bool destFirst = Focus() == form->txtdzip;
        Type(destFirst ? form->txtdzip : form->txtOzip, "");
        Type(destFirst ? form->txtOzip : form->txtdzip, "");
        ExpectMessage();
        Points(c.orig, c.dest);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.text);
        EXPECT_EQ(seen[0].title, c.title);

        auto w = editorOn(bill(c.orig, c.dest, {{"500", "100"}}));
        seen.clear();
        runner.shown.clear();
        ExpectMessage();
        PointerClick(w->mlblRate);
        EXPECT_EQ(runner.shown, std::vector<std::string>{"frmMssgBox"});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.text);
        EXPECT_EQ(seen[0].title, c.title);
        EXPECT_EQ(w->focusWidget(), w->cmbBillNbr);
    }
    EXPECT_EQ(runner.unanswered, 0);
}

// The ocean volume is asked for a Hawaii or Puerto Rico bill; without one, or with one no
// shipment has, the main window's notice is shown and nothing is rated.
TEST_F(BillOffshore, AHawaiiBillWithoutItsVolumeIsNotRated) {
    auto w = editorOn(bill("48170", "96813", {{"600", "100"}}));
    struct Case {
        const char* name;
        std::function<void(QDialog&)> answer;
    };
    const Case cases[] = {
        {"closed without dimensions", [](QDialog& d) { d.reject(); }},
        {"a dimension left at zero", giveDimensions({"48", "0", "36"})},
        {"100,000 cubic feet or more", giveDimensions({"1200", "1200", "1200"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        runner.shown.clear();
        runner.Add(c.answer);
        ExpectMessage();
        PointerClick(w->mlblRate);
        EXPECT_EQ(runner.shown, (std::vector<std::string>{"frmOceanDims", "frmMssgBox"}));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "You must specify a density value for ocean-going shipments.");
        EXPECT_EQ(seen[0].title, "Data Entry Error");
    }
    EXPECT_EQ(runner.unanswered, 0);
}

}  // namespace
}  // namespace quotiva::testing
