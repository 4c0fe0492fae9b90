/*
 * Writes a help set into a folder: one HTML page per topic, a contents page, a keyword index, a
 * page on using help, and a tab-separated control file that ties them together. A single table of
 * topics drives all of it, so the contents list, the index links and the control records stay in
 * step. WriteHelpSet walks that table, wraps each body in the shared page frame and records what
 * it wrote. The control file comes last, after the keyword targets have been checked against that
 * record.
 */
#include "help_pages.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <stdexcept>
#include <vector>

namespace quotiva::sampledata {

namespace {

// One help page and its index entries. The strings are copied unescaped into HTML, and the title
// and keywords also into tab-separated records, so neither of those may hold a tab or line break,
// and a literal & or < must be written as an entity.
struct Topic {
    // Relative to the help folder. The same string is the file name on disk, the link target and
    // the key that the control file's records use.
    const char* file;
    const char* title;
    const char* body;  // HTML paragraphs
    // Each keyword becomes one link on the index page and one keyword record. Two topics may share
    // a keyword.
    std::vector<const char*> keywords;
};

// The footer in html() spells contents.htm and index.htm out itself, so renaming either page means
// changing it there too.
const char* const kContents = "contents.htm";
const char* const kIndex = "index.htm";
const char* const kUsingHelp = "usinghelp.htm";

// In contents order.
const std::vector<Topic>& topics() {
    // Built once, on the first call, and shared by reference afterwards. A new entry here is
    // enough to get a page, a contents link, index links and control records; its position sets
    // its place in the contents.
    static const std::vector<Topic> t = {
        {"points.htm", "Points and the city list",
         "<p>Type the origin and the destination of the shipment in the two point boxes: a "
         "five-digit US ZIP code, a Canadian postal code (with or without the blank) or the name "
         "of a city. The point is checked when you leave its box; its city and state or province "
         "then show beside it.</p>"
         "<p>When a city name fits several places, the <b>city list</b> opens. Choose the place "
         "with the mouse or the arrow keys and Enter; until you choose, the links and the Rate "
         "command wait.</p>"
         "<p>Alaska, Hawaii and Puerto Rico can be destinations, not origins; the program picks "
         "the gateway through which the shipment travels.</p>",
         {"points", "origin", "destination", "ZIP code", "postal code", "city list", "gateway"}},
        {"commodity.htm", "Commodity lines",
         "<p>A shipment has up to five commodity lines. Each line is a weight in pounds and a "
         "freight class (50 to 500). When both points are in Canada, each line takes a density "
         "in pounds per cubic foot instead of a class.</p>"
         "<p>The class each line shows at start is the one it had when you last closed the "
         "program. Press <b>Rate</b> (or Alt-R) to rate the shipment.</p>",
         {"commodity lines", "weight", "freight class", "density", "Rate command"}},
        {"accessorials.htm", "Accessorial charges",
         "<p>Open <b>Customize</b> and choose <b>Accessorial charges</b> to drop the list of "
         "accessorial services down. The services you select are charged on every quote until "
         "you change them; the program keeps your choice between sessions.</p>"
         "<p>On the quote window you can add services for the quote on screen only.</p>",
         {"accessorial charges", "services", "C.O.D.", "single shipment"}},
        {"quote.htm", "The quote window",
         "<p>The quote window shows the rated shipment row by row: the commodity lines, the "
         "deficit weight where a heavier weight break is cheaper, the discount, the minimum "
         "charge, accessorial charges, surcharges, taxes and the total.</p>"
         "<p>From it you can print the quote, change the discount for this quote, convert the "
         "total to Canadian dollars, open the rate table or the discount programs.</p>",
         {"quote window", "print quote", "total", "discount change", "Canadian dollars"}},
        {"ratetable.htm", "The rate table",
         "<p>The rate table shows, for the lane of the quote, the rate of every freight class at "
         "every weight break, with your discount applied.</p>",
         {"rate table", "weight breaks"}},
        {"ratesheet.htm", "Rate sheets",
         "<p><b>Rate Sheets</b> prints a Canadian rate sheet: the rates from one base point to "
         "many destination cities, for the classes you choose.</p>",
         {"rate sheet", "printing rate sheets"}},
        {"discounts.htm", "Discounts",
         "<p><b>Customize</b>, <b>Discounts/F.A.K.s</b> edits your discount program: the "
         "percentage of every weight break and the absolute minimum charge, for lanes within the "
         "United States, between the United States and Canada and within Canada. With shipping "
         "locations you keep a program for each location, region and direction.</p>",
         {"discounts", "minimum charge", "floor", "weight break discounts"}},
        {"shiplocs.htm", "Shipping locations",
         "<p><b>Customize</b>, <b>Shipping Locations</b> lists the places you ship from or to "
         "often. A quote from or to one of them uses that location's discount program and FAK "
         "profiles.</p>",
         {"shipping locations", "regions", "region map"}},
        {"fak.htm", "FAK profiles",
         "<p>A freight-all-kinds (FAK) profile rates each freight class as another class of your "
         "agreement. Profiles are kept with the discount programs.</p>",
         {"FAK profiles", "freight all kinds"}},
        {"bol.htm", "Bills of lading",
         "<p><b>Bill of Lading System</b> keeps your bills of lading, the parties in your "
         "address book and your commodities. A bill can be rated like a quote and printed as a "
         "filled form.</p>",
         {"bills of lading", "address book", "parties"}},
        {"fuel.htm", "Fuel surcharge",
         "<p><b>Customize</b>, <b>Fuel Surcharge</b> sets the fuel-surcharge percentage that "
         "every quote adds to its line-haul charges. Type the percentage (for example 07.5) and "
         "click <b>Click here when you're done</b>. The link in the window opens the carrier's "
         "page with the current percentage in your web browser.</p>",
         {"fuel surcharge", "surcharges"}},
        {"exchange.htm", "Canadian exchange rate",
         "<p><b>Customize</b>, <b>Canadian Exchange</b> sets how many Canadian dollars one US "
         "dollar buys, for example 1.3500. The quote window's Canadian funds link converts the "
         "total at this rate; while the rate is at par it offers to set it first.</p>"
         "<p>The link in the window opens the carrier's page with the current rate in your web "
         "browser; when you come back, the window shows the stored rate.</p>",
         {"exchange rate", "Canadian dollars", "par"}},
        {"reference.htm", "Rules tariff, quick reference and service centers",
         "<p><b>Rules Tariff</b>, <b>Detail</b> shows the rules tariff item by item; choose a "
         "subject from the list. <b>Quick reference</b> lists the accessorial and terminal "
         "charges on four pages; click a charge to read its rule.</p>"
         "<p><b>Help</b>, <b>Your local Service Center</b> finds the service center that serves "
         "a ZIP or postal code, with its address and telephone numbers.</p>",
         {"rules tariff", "quick reference", "service center", "tariff items"}},
    };
    return t;
}

std::string lower(std::string s) {
    // The cast matters: tolower is undefined for a negative value other than EOF, which a plain
    // char can hold for a non-ASCII byte.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Puts the title both in the head and in the visible heading, then adds the footer links. Nothing
// is escaped, because the body is already markup.
std::string html(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
           "</title>\n</head>\n<body>\n<h2>" + title + "</h2>\n" + body +
           "\n<p><a href=\"contents.htm\">Contents</a> | <a href=\"index.htm\">Index</a></p>\n"
           "</body>\n</html>\n";
}

// Replaces an earlier file of the same name. Binary mode keeps each \n as a single byte on every
// platform. The folder must already exist, since opening a stream does not create it; a failed
// open ends in the exception.
void write(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteHelpSet(const std::string& folder) {
    std::set<std::string> written;
    // The name is recorded only after write() has returned, so a page whose write threw never
    // counts as present.
    auto page = [&](const std::string& file, const std::string& title, const std::string& body) {
        write(folder + "/" + file, html(title, body));
        written.insert(file);
    };

    // The contents links are gathered in the same pass that writes the topic pages, so the
    // contents page can only be written after the loop.
    std::string list = "<ul>\n";
    for (const Topic& t : topics()) {
        page(t.file, t.title, t.body);
        list += std::string("<li><a href=\"") + t.file + "\">" + t.title + "</a></li>\n";
    }
    list += "</ul>\n";
    page(kContents, "Quotiva Help Contents", "<p>Choose a topic.</p>\n" + list);

    std::string index = "<ul>\n";
    // Pairs of keyword and topic file. Sorted once, they serve the index page, the control file
    // and the final check, so the page and the control file list them in the same order.
    std::vector<std::pair<std::string, std::string>> words;
    for (const Topic& t : topics())
        for (const char* k : t.keywords) words.emplace_back(k, t.file);
    // The index page lists them alphabetically, as the viewer's keyword list does.
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        // Compares lower-case copies while the output keeps the original spelling. By plain byte
        // order "ZIP code" would come before "accessorial charges", as capitals sort ahead of
        // small letters. The stable sort leaves equal keywords in contents order: "Canadian
        // dollars" appears twice, first for quote.htm and then for exchange.htm.
        return lower(a.first) < lower(b.first);
    });
    for (const auto& [word, file] : words)
        index += "<li><a href=\"" + file + "\">" + word + "</a></li>\n";
    index += "</ul>\n";
    page(kIndex, "Index", "<p>Every subject of this help, by keyword.</p>\n" + index);

    // This page is not in topics(), so it has no entry in the contents list or the index page; the
    // control file names it through records added by hand below.
    page(kUsingHelp, "How to use Help",
         "<p>The help window opens beside the program and stays open while you work; close it "
         "when you are done.</p>"
         "<p><b>Contents</b> lists the topics: click one to read it. <b>Index</b> lists the "
         "keywords: type the first letters of a word and the list shows only the keywords that "
         "begin with them; press Enter or click a keyword to read its topic.</p>"
         "<p>Links in a topic lead to other topics; the links at the foot of every topic return "
         "to the contents and the index.</p>");

    // In the control file, lines starting with a semicolon are remarks. On the others the first
    // field tells the kind of record and the rest are its values, as in "topic", file, title.
    std::string hlp = "; Quotiva help set: contents, context numbers and keywords; the topics\n"
                      "; are the HTML pages in this folder. Fields are separated by tabs.\n"
                      "title\tQuotiva Help\n";
    hlp += std::string("contents\t") + kContents + "\n";
    hlp += std::string("helponhelp\t") + kUsingHelp + "\n";
    for (const Topic& t : topics()) hlp += std::string("topic\t") + t.file + "\t" + t.title + "\n";
    hlp += std::string("topic\t") + kUsingHelp + "\tHow to use Help\n";
    // Ties a context number to the index page, so the number can stand for the page without its
    // file name.
    hlp += "context\t" + std::to_string(kHelpIndexContext) + "\t" + kIndex + "\n";
    for (const auto& [word, file] : words) hlp += "keyword\t" + word + "\t" + file + "\n";
    // Added after the sorted keywords and not part of words, so "help" appears in the control file
    // but not on the index page.
    hlp += std::string("keyword\thelp\t") + kUsingHelp + "\n";

    // Every topic the index names must have been written.
    for (const auto& [word, file] : words)
        if (!written.count(file)) throw std::runtime_error("help keyword " + word + " has no topic " + file);
    // The three fixed pages are checked separately, because the keyword loop covers only files
    // that some topic names.
    for (const char* f : {kContents, kIndex, kUsingHelp})
        if (!written.count(f)) throw std::runtime_error(std::string("help topic missing: ") + f);
    // Written last, so an exception earlier on leaves any previous control file untouched,
    // although pages already written stay replaced.
    write(folder + "/q2002.hlp", hlp);
}

}  // namespace quotiva::sampledata
