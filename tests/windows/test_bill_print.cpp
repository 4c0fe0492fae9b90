// Printing a bill from the editor: the front page's fields as stored in the written PDF, the
// copies and terms pages opened in order, each file whole before it is opened, failures told
// with their number with nothing opened and the earlier file kept, a desktop that cannot show
// the pages told once while the run goes on, and the rated quote printed with each copy while
// the main window's quote stays as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <sstream>

#include "bill_window_fixture.h"
#include "billoflading/bill_print.h"
#include "billoflading/bill_store.h"
#include "box_typing.h"
#include "platform/desktop_openers.h"
#include "platform/message_box.h"
#include "platform/tab_printer.h"
#include "platform_core/document_opener.h"
#include "pointer_clicks.h"
#include "quote_fixture.h"
#include "tariffdata/settings_keys.h"
#include "windows/bill_window.h"
#include "windows/link_label.h"
#include "windows/ocean_dims_window.h"

namespace quotiva::testing {
namespace {

namespace fs = std::filesystem;

// Records what it was asked to open and whether the file was there, whole, at that moment, and
// answers at once: shown, or (succeed false) that the viewer could not be started.
class RecordingOpener : public DocumentOpener {
  public:
    void Open(const std::string& path, DesktopOpeningDone done) override {
        opened.push_back(fs::path(path).filename().string());
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        const std::string bytes = s.str();
        wholeWhenOpened.push_back(bytes.rfind("%%EOF") != std::string::npos);
        if (succeed)
            done({});
        else
            done({DesktopOpening::Result::NotStarted, "the test's viewer"});
    }
    std::vector<std::string> opened;
    std::vector<bool> wholeWhenOpened;
    bool succeed = true;
};

std::map<std::string, std::string> fieldValues(const std::string& path) {
    QPDF pdf;
    pdf.processFile(path.c_str());
    QPDFAcroFormDocumentHelper form(pdf);
    std::map<std::string, std::string> v;
    for (auto& f : form.getFormFields()) v[f.getFullyQualifiedName()] = f.getValueAsString();
    return v;
}

std::string layoutText(const std::string& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return "pdftotext failed";
    return p.readAllStandardOutput().toStdString();
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BillPrintTest : public QuoteContextTest {
  protected:
    BillPrintTest() {
        ctx.msgBox = &boxes;
        store = std::make_unique<BillStore>(*ctx.td.dbTariff);
        out = copy.dir() + "/out";
        store->SaveParty(false, 0,
                         {"Lakeside Tools", "12 Dock Rd", "  Grand Rapids  ", "48170", "MI", true,
                          false, false});
        store->SaveParty(
            false, 0,
            {"Café Müller & Söhne", "Königstraße 5", "Chicago", "60601", "IL", false, true, false});
        store->SaveParty(false, 0,
                         {"Payer Inc", "9 Pay St", "Detroit", "48201", "MI", false, false, true});
        store->SaveCommodity(false, 0, {"Battery acid", "50", "48580", "85", true});
        store->SaveCommodity(false, 0, {"Hand tools", "20", "12345", "100", false});
    }
    BillId bill(const std::string& number, const std::string& billTo, const std::string& note) {
        BillEntry e;
        e.number = number;
        e.date = "12/17/2026";
        e.proNumber = "123456782";
        e.poNumber = "PO-9";
        e.shipper = "Lakeside Tools";
        e.consignee = "Café Müller & Söhne";
        e.billTo = billTo;
        e.instructions = note;
        e.lines[0] = {"Battery acid", "3", "150"};
        e.lines[2] = {"Hand tools", "10", "200"};
        return store->SaveBill(false, 0, e);
    }
    std::unique_ptr<frmBL> editor() {
        auto w = std::make_unique<frmBL>(ctx);
        w->outputDir = out;
        w->opener = &opener;
        ShowActive(*w);
        return w;
    }
    void settings(const std::string& copies, const std::string& back,
                  const std::string& rates = "no") {
        ctx.settings->Save(settings::kBLCopies, copies);
        ctx.settings->Save(settings::kBLPrintBack, back);
        ctx.settings->Save(settings::kBLPrintRates, rates);
    }

    ScriptedMessageBox boxes;
    RecordingOpener opener;
    std::unique_ptr<BillStore> store;
    std::string out;
};

TEST_F(BillPrintTest, FrontPageHoldsTheBillFieldByField) {
    bill("P-1", "", "");
    settings("1", "no");
    auto w = editor();
    PointerClick(w->mlblPrint);
    ASSERT_EQ(opener.opened, std::vector<std::string>{"BL.pdf"});
    EXPECT_TRUE(boxes.calls.empty());
    const auto v = fieldValues(out + "/BL.pdf");
    const std::map<std::string, std::string> expected = {
        {"Date", "12/17/2026"},
        {"BL_Number", "P-1"},
        {"PRO", "123456782"},
        {"PONbr", "PO-9"},
        {"ShipperName", "Lakeside Tools"},
        {"ShipperStreet", "12 Dock Rd"},
        {"ShipperCSZ", "Grand Rapids, MI  48170"},
        {"ConsigneeName", "Café Müller & Söhne"},
        {"ConsigneeStreet", "Königstraße 5"},
        {"ConsigneeCSZ", "Chicago, IL  60601"},
        {"BillToName", ""},
        {"SpecialInstructions", ""},
        // Lines 1 and 3 of the window print as lines 1 and 2.
        {"C1Quant", "3"},
        {"C1HM", "X"},
        {"C1Description", "Battery acid"},
        {"C1NMFCNo", "48580"},
        {"C1Class", "85"},
        {"C1Weight", "150"},
        {"C2Quant", "10"},
        {"C2HM", " "},
        {"C2Description", "Hand tools"},
        {"C2Class", "100"},
        {"C2Weight", "200"},
        {"C3Quant", ""},
        {"C3HM", ""},
        {"C5Weight", ""},
    };
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(v.count(name)) << name;
        EXPECT_EQ(v.at(name), value) << name;
    }
    const std::string shown = layoutText(out + "/BL.pdf");
    EXPECT_NE(shown.find("Café Müller & Söhne"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Grand Rapids, MI 48170"), std::string::npos) << shown;
}

TEST_F(BillPrintTest, BillToAndLongInstructionsAreFilledWhenTheBillHasThem) {
    std::string note;
    while (note.size() < 255) note += "Call the dock before arrival.\n";
    note.resize(255);
    bill("P-2", "Payer Inc", note);
    settings("1", "no");
    auto w = editor();
    PointerClick(w->mlblPrint);
    ASSERT_EQ(opener.opened.size(), 1u);
    const auto v = fieldValues(out + "/BL.pdf");
    EXPECT_EQ(v.at("BillToName"), "Payer Inc");
    EXPECT_EQ(v.at("BillToCSZ"), "Detroit, MI  48201");
    EXPECT_EQ(v.at("SpecialInstructions"), note);
}

TEST_F(BillPrintTest, CopiesAndTermsPagesOpenInOrderEachWholeWhenOpened) {
    bill("P-3", "", "");
    struct Case {
        std::string copies, back;
        std::vector<std::string> opened;
    } cases[] = {
        {"2", "yes", {"BL.pdf", "BLback.pdf", "BL.pdf", "BLback.pdf"}},
        {"3", "no", {"BL.pdf", "BL.pdf", "BL.pdf"}},
        {"0", "yes", {}},
        {"two", "yes", {}},
    };
    for (const auto& c : cases) {
        opener.opened.clear();
        opener.wholeWhenOpened.clear();
        settings(c.copies, c.back);
        auto w = editor();
        PointerClick(w->mlblPrint);
        EXPECT_EQ(opener.opened, c.opened) << c.copies << " " << c.back;
        for (bool whole : opener.wholeWhenOpened) EXPECT_TRUE(whole);
        EXPECT_FALSE(w->BLPrinting);
    }
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(BillPrintTest, FailuresAreToldWithTheirNumberOpenNothingAndKeepTheEarlierFile) {
    bill("P-4", "", "");
    settings("2", "yes");
    fs::create_directories(out);
    const std::string earlier = "%PDF-1.4 the earlier bill\n%%EOF\n";
    std::ofstream(out + "/BL.pdf", std::ios::binary) << earlier;
    {
        // The front template is missing.
        fs::rename(copy.dir() + "/BL/BLFront.PDF", copy.dir() + "/BL/gone.pdf");
        auto w = editor();
        PointerClick(w->mlblPrint);
        fs::rename(copy.dir() + "/BL/gone.pdf", copy.dir() + "/BL/BLFront.PDF");
        EXPECT_TRUE(opener.opened.empty());
        ASSERT_EQ(boxes.calls.size(), 1u);  // one report: the run stops
        EXPECT_EQ(boxes.calls[0].text.rfind("Error 21001\n", 0), 0u) << boxes.calls[0].text;
        EXPECT_EQ(readAll(out + "/BL.pdf"), earlier);
    }
    {
        // The output folder lies under a regular file.
        boxes.calls.clear();
        std::ofstream(copy.dir() + "/plainfile") << "x";
        auto w = editor();
        w->outputDir = copy.dir() + "/plainfile/out";
        PointerClick(w->mlblPrint);
        EXPECT_TRUE(opener.opened.empty());
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text.rfind("Error 21003\n", 0), 0u) << boxes.calls[0].text;
    }
    {
        // The viewer does not start: told once, and every page of every copy is still written
        // and offered to it.
        boxes.calls.clear();
        opener.succeed = false;
        auto w = editor();
        PointerClick(w->mlblPrint);
        EXPECT_EQ(opener.opened,
                  (std::vector<std::string>{"BL.pdf", "BLback.pdf", "BL.pdf", "BLback.pdf"}));
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text.rfind("Error 21004\n", 0), 0u) << boxes.calls[0].text;
        EXPECT_NE(boxes.calls[0].text.find(out + "/BL.pdf"), std::string::npos);
        EXPECT_EQ(fieldValues(out + "/BL.pdf").at("BL_Number"), "P-4");
        EXPECT_TRUE(fs::exists(out + "/BLback.pdf"));
        EXPECT_FALSE(w->BLPrinting);
    }
}

// A stand-in for the desktop's opening program, in the test's folder: it adds its argument to
// `log`, waits for a line on the pipe `gate`, and ends with `status`.
std::string gatedOpener(const std::string& dir, int status, const std::string& log,
                        const std::string& gate) {
    const std::string path = dir + "/opener-" + std::to_string(status);
    std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log << "'\nread go < '"
                        << gate << "'\nexit " << status << "\n";
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    return path;
}

std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The desktop's own opener, run as a program in place of xdg-open, for a print run of two copies
// with the terms page: the run does not wait for it (the four openings are still running when
// Print is done), and when they end, one that ends with status 3 ("no method available") is
// told once, numbered, with the full path of BL.pdf, while every page of both copies was
// written and handed over. One that ends with status 0 tells nothing; one that cannot be
// started is told once too.
TEST_F(BillPrintTest, AFailingDesktopOpenerIsToldOnceWithThePathAndTheRunGoesOn) {
    bill("P-7", "", "");
    settings("2", "yes");
    const std::string front = fs::absolute(out + "/BL.pdf").lexically_normal().string();
    const std::string back = fs::absolute(out + "/BLback.pdf").lexically_normal().string();
    const struct {
        const char* name;
        int status;  // -1: no such program
        int told;    // 0: nothing told
    } cases[] = {
        {"status 3", 3, kErrPdfNotShown},
        {"status 0", 0, 0},
        {"cannot be started", -1, kErrPdfOpen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = copy.dir() + "/opened-" + std::to_string(c.status);
        const std::string gate = copy.dir() + "/gate-" + std::to_string(c.status);
        ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
        // Held open both ways, so the openers' reads wait for a line and never for a writer.
        const int gateFd = open(gate.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(gateFd, 0);
        const std::string program = c.status < 0 ? copy.dir() + "/no-such-opener"
                                                 : gatedOpener(copy.dir(), c.status, log, gate);
        DesktopDocumentOpener desktop(QString::fromStdString(program));
        boxes.calls.clear();
        fs::remove_all(out);
        auto w = editor();
        w->opener = &desktop;
        PointerClick(w->mlblPrint);
        EXPECT_FALSE(w->BLPrinting);
        EXPECT_TRUE(fs::exists(front));
        EXPECT_TRUE(fs::exists(back));
        if (c.status >= 0) {
            ASSERT_TRUE(RunEventsUntil([&] { return linesOf(log).size() == 4; }));
            EXPECT_EQ(desktop.Running(), 4);
            EXPECT_TRUE(boxes.calls.empty());
            auto opened = linesOf(log);
            std::sort(opened.begin(), opened.end());
            EXPECT_EQ(opened, (std::vector<std::string>{front, front, back, back}));
            ASSERT_EQ(write(gateFd, "go\ngo\ngo\ngo\n", 12), 12);
        }
        ASSERT_TRUE(RunEventsUntil([&] { return desktop.Running() == 0; }));
        close(gateFd);
        if (c.told == 0) {
            EXPECT_TRUE(boxes.calls.empty());
            continue;
        }
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].title, "Print Bill");
        EXPECT_EQ(boxes.calls[0].text.rfind("Error " + std::to_string(c.told) + "\n", 0), 0u)
            << boxes.calls[0].text;
        EXPECT_NE(boxes.calls[0].text.find(front + " ("), std::string::npos) << boxes.calls[0].text;
    }
}

// Asks the chooser it wraps, counting how often.
class CountingChooser : public PrinterChooser {
  public:
    explicit CountingChooser(PrinterChooser& inner) : inner_(inner) {}
    PrinterChoice Choose(QPrinter& printer) override {
        ++asked;
        return inner_.Choose(printer);
    }
    int asked = 0;

  private:
    PrinterChooser& inner_;
};

std::vector<std::string> pagesOf(const std::string& pdf) {
    std::vector<std::string> pages;
    for (int page = 1;; ++page) {
        QProcess p;
        p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page),
                              QString::fromStdString(pdf), "-"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) break;
        pages.push_back(p.readAllStandardOutput().toStdString());
    }
    return pages;
}

// Each copy's quote is printed on the printer chosen once for the print run, each on its own
// page of one job; a failed opening of the PDF does not stop the quotes.
TEST_F(BillPrintTest, TheCopiesQuotesGoToOnePrinterChosenOnce) {
    bill("P-6", "", "");
    const std::string quotePdf = copy.dir() + "/quotes.pdf";
    PdfFileChooser file(quotePdf);
    struct Case {
        const char* copies;
        bool viewerStarts;
        std::size_t pages;
    } cases[] = {{"3", true, 3}, {"2", false, 2}, {"1", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        settings(c.copies, "no", "yes");
        CountingChooser chooser(file);
        ctx.printer = &chooser;
        opener.succeed = c.viewerStarts;
        boxes.calls.clear();
        fs::remove(quotePdf);
        auto w = editor();
        PointerClick(w->mlblPrint);
        EXPECT_EQ(chooser.asked, 1);
        const auto pages = pagesOf(quotePdf);
        ASSERT_EQ(pages.size(), c.pages);
        for (const std::string& page : pages) {
            EXPECT_NE(page.find("Net Charges"), std::string::npos) << page;
            EXPECT_NE(page.find("48170"), std::string::npos) << page;
        }
        EXPECT_EQ(boxes.calls.size(), c.viewerStarts ? 0u : 1u);
    }
    // A print run without quotes asks for no printer.
    settings("2", "no", "no");
    CountingChooser chooser(file);
    ctx.printer = &chooser;
    auto w = editor();
    PointerClick(w->mlblPrint);
    EXPECT_EQ(chooser.asked, 0);
}

// A Hawaii bill's quote needs the shipment's ocean volume: asked once a print run, every copy's
// quote rated with it.
TEST_F(BillPrintTest, AHawaiiBillsVolumeIsAskedOncePerPrintRun) {
    store->SaveParty(false, 0, {"Aloha Imports", "5 Pier Rd", "Honolulu", "96813", "HI", false,
                                true, false});
    BillEntry e;
    e.number = "H-1";
    e.date = "12/17/2026";
    e.shipper = "Lakeside Tools";
    e.consignee = "Aloha Imports";
    e.lines[0] = {"Hand tools", "30", "600"};
    store->SaveBill(false, 0, e);
    settings("2", "no", "yes");
    const std::string quotePdf = copy.dir() + "/hawaii.pdf";
    PdfFileChooser chooser(quotePdf);
    ctx.printer = &chooser;
    runner.Add([](QDialog& d) {
        ASSERT_EQ(d.objectName(), "frmOceanDims");
        for (const auto& [name, value] :
             {std::pair{"txtH", "48"}, std::pair{"txtW", "40"}, std::pair{"txtD", "36"}}) {
            ClickAndTypeOver(d.findChild<QLineEdit*>(name), value);
        }
        PointerClick(d.findChild<QWidget*>("lblYes"));
    });
    auto w = editor();
    PickFromList(w->cmbBillNbr, "H-1");
    PointerClick(w->mlblPrint);
    EXPECT_EQ(runner.shown, std::vector<std::string>{"frmOceanDims"});
    const auto pages = pagesOf(quotePdf);
    ASSERT_EQ(pages.size(), 2u);
    for (const std::string& page : pages) {
        EXPECT_NE(page.find("OCEAN CHARGES"), std::string::npos) << page;
        EXPECT_NE(page.find("96813"), std::string::npos) << page;
    }
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"BL.pdf", "BL.pdf"}));
}

TEST_F(BillPrintTest, RatedQuoteIsPrintedWithEachCopyAndTheMainQuoteStays) {
    bill("P-5", "", "");
    settings("2", "no", "yes");
    ctx.settings->Save(settings::kBLUseSpecialDiscount, "yes");
    ctx.settings->Save(settings::kBLDiscountRating, "12.5");
    const std::string quotePdf = copy.dir() + "/quote.pdf";
    PdfFileChooser chooser(quotePdf);
    ctx.printer = &chooser;
    EnterShipment("48170", "96813", {{"500"}});
    const QuoteState before = ctx.q;
    auto w = editor();
    PointerClick(w->mlblPrint);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"BL.pdf", "BL.pdf"}));
    EXPECT_TRUE(boxes.calls.empty());
    ASSERT_TRUE(fs::exists(quotePdf));
    const std::string quote = layoutText(quotePdf);
    EXPECT_NE(quote.find("12.5"), std::string::npos) << quote;
    EXPECT_EQ(ctx.q.Dest.Zip, before.Dest.Zip);
    EXPECT_EQ(ctx.q.DiscountPct, before.DiscountPct);
    EXPECT_EQ(ctx.q.Lines[0].Weight, "500");
    EXPECT_TRUE(w->printFlags.UseSpecialDiscountFlag);
}

}  // namespace
}  // namespace quotiva::testing
