/*
 * Fills a TariffData at the start and empties it again. LoadTariffData runs the steps in order:
 * checks of the installation and settings, the states file, the built-in class and ZIP lists, the
 * database with its recordsets and lane files, then the stored settings and effective date.
 * OpeningOrder() drives both the opening and the closing of recordsets, which are found by name
 * through recordsetSlot, while OpenWorkTable opens its tables when they are asked for. Failures
 * leave as exceptions. LoadDefaultClasses fills the class boxes from the class list, so that list
 * has to be loaded before it.
 */
#include "tariffdata/tariff_data.h"

#include "common/bounded_read.h"
#include "common/numeric.h"
#include "tariffdata/carrier_settings_check.h"
#include "tariffdata/data_error.h"
#include "tariffdata/installation_update.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/tariff_recordsets.h"
#include "tariffdata/tariff_schema.h"

namespace quotiva {

// The holder of the recordset slots exists from construction on, so opening and closing use it
// without a null check; the slots in it start empty.
TariffData::TariffData() : recordsets(std::make_unique<TariffRecordsets>()) {}
// Defined here, where TariffRecordsets is a complete type, as a unique_ptr needs in order to
// delete it.
TariffData::~TariffData() = default;

// Finds a slot by its exact, case-sensitive name and returns its address inside this object, so a
// caller can fill or reset it. An unknown name gives nullptr, which the open and close loops
// dereference unchecked: each recordset name in OpeningOrder() needs an entry here.
TariffRecordsets::Rs* TariffRecordsets::recordsetSlot(const std::string& name) {
    struct Entry {
        const char* name;
        Rs TariffRecordsets::*slot;
    };
    // Pointers to members rather than addresses, so one static table serves every TariffRecordsets
    // object.
    static const Entry entries[] = {
        {"rsAccessorialsView", &TariffRecordsets::rsAccessorialsView},
        {"rsShipzips", &TariffRecordsets::rsShipzips},
        {"rsStates", &TariffRecordsets::rsStates},
        {"rsDiscounts", &TariffRecordsets::rsDiscounts},
        {"rsTariff", &TariffRecordsets::rsTariff},
        {"rsBasezone00", &TariffRecordsets::rsBasezone00},
        {"rsCan3", &TariffRecordsets::rsCan3},
        {"rsFaktable", &TariffRecordsets::rsFaktable},
        {"rsFullzip", &TariffRecordsets::rsFullzip},
        {"rsUsCities", &TariffRecordsets::rsUsCities},
        {"rsCanCities", &TariffRecordsets::rsCanCities},
        {"rsCanRural", &TariffRecordsets::rsCanRural},
        {"rsZiplist", &TariffRecordsets::rsZiplist},
        {"rsSvcctrs", &TariffRecordsets::rsSvcctrs},
        {"rsZiparbs", &TariffRecordsets::rsZiparbs},
        {"rsAccessorials", &TariffRecordsets::rsAccessorials},
        {"rsPRDelvyZones", &TariffRecordsets::rsPRDelvyZones},
        {"rsPRCharges", &TariffRecordsets::rsPRCharges},
        {"rsAKZones", &TariffRecordsets::rsAKZones},
        {"rsAKRates", &TariffRecordsets::rsAKRates},
        {"rsAKAirRates", &TariffRecordsets::rsAKAirRates},
        {"rsHIZones", &TariffRecordsets::rsHIZones},
        {"rsHIRates", &TariffRecordsets::rsHIRates},
        {"rsBLParties", &TariffRecordsets::rsBLParties},
        {"rsCommodity", &TariffRecordsets::rsCommodity},
        {"rsBills", &TariffRecordsets::rsBills},
        {"rsBLNotes", &TariffRecordsets::rsBLNotes},
        {"rsBLdetail", &TariffRecordsets::rsBLdetail},
        {"rsHCDRS235", &TariffRecordsets::rsHCDRS235},
        {"rsCanadaRateSheet", &TariffRecordsets::rsCanadaRateSheet},
        {"rsPonyout", &TariffRecordsets::rsPonyout},
    };
    for (const auto& e : entries)
        if (name == e.name) return &(this->*e.slot);
    return nullptr;
}

void OpenLaneFiles(TariffData& td) {
    for (auto [file, name] : {std::pair{&td.laneGrid, "data/hmgrd.dat"},
                              std::pair{&td.laneLine, "data/hmlns.dat"}}) {
        file->open(td.path(name));
        // The size must match exactly, and is checked before the file is taken into memory, so a
        // truncated or wrong file stops the opening instead of giving wrong lane bytes later.
        if (file->size() != kLaneFileSize)
            throw DataError(kErrBadFileLength,
                            "The lane file '" + file->path() + "' holds " +
                                std::to_string(file->size()) + " bytes; " +
                                std::to_string(kLaneFileSize) + " are needed.");
        // Every lane asked for reads a byte of each: kept in memory, they cost no call of
        // the file system.
        file->holdInMemory(kLaneFileSize);
    }
}

// Opens the database, then each table in OpeningOrder() with its index, then the lane files. It
// either finishes or leaves everything closed, whichever step failed.
void OpenTariffDatabase(TariffData& td, PageCheck check) {
    // The store has no workgroup file, user or password: the file is opened as it is.
    try {
        td.dbTariff = Database::open(td.path("data/q2002.mdb"), check);
        for (const auto& t : OpeningOrder()) {
            TariffRecordsets::Rs& slot = *td.recordsets->recordsetSlot(t.recordset);
            slot = td.dbTariff->openTable(t.table);
            // A table listed without an index is walked in the order its rows were added.
            if (!t.index.empty()) slot->setIndex(t.index);
        }
        // Inside the same try, so a bad lane file also closes the database and the recordsets
        // opened above.
        OpenLaneFiles(td);
    } catch (...) {
        CloseTariffData(td);
        throw;
    }
}

// Opens a work table on first use and hands back the same recordset while it stays open, on
// whatever row and index its last user left it. Any name other than kPonyoutTable goes to the
// rsCanadaRateSheet slot. The database must already be open when the slot is not.
Recordset& OpenWorkTable(TariffData& td, const std::string& table) {
    TariffRecordsets::Rs& slot =
        table == kPonyoutTable ? td.recordsets->rsPonyout : td.recordsets->rsCanadaRateSheet;
    if (!slot || !slot->isOpen()) slot = td.dbTariff->openTable(table);
    return *slot;
}

// Also runs on a half-opened TariffData, from the catch in OpenTariffDatabase, so it cannot assume
// that a database is there. Recordsets hold a plain pointer to their Database and are therefore
// closed and dropped before it.
void CloseTariffData(TariffData& td) {
    if (td.dbTariff) td.dbTariff->closeAllRecordsets();
    for (const auto& t : OpeningOrder()) td.recordsets->recordsetSlot(t.recordset)->reset();
    td.recordsets->rsCanadaRateSheet.reset();
    td.recordsets->rsPonyout.reset();
    td.dbTariff.reset();
    td.laneGrid.close();
    td.laneLine.close();
    // What was gathered while the data was open goes too, so that a later opening does not answer
    // from the data before it.
    td.serviceDaysFile.clear();
    td.gridLines.clear();
    td.gridFiles.clear();
    td.pricedAccessorials.clear();
    td.firstZipOfZip3.clear();
    td.serviceCenterOfCode.clear();
    td.serviceDaysPlace.clear();
    td.accessorialRows.clear();
    td.storedAccessorialMarks.clear();
}

namespace {

// The states and effective-date files hold a few dozen short lines; one far larger is no such
// file, and reading it whole would hold up the start.
constexpr std::size_t kMaxStartupTextBytes = 64 * 1024;

// Reads a text file's lines (without line ends): DataError 53 when it is missing, and
// kErrDataFileUnusable naming it when it is there but no regular file (a FIFO would block the
// read for ever) or too large.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    const FileProblem p = ReadRegularFileLines(path, kMaxStartupTextBytes, lines);
    if (p != FileProblem::None) RaiseDataFileProblem(p, path, kMaxStartupTextBytes);
    return lines;
}

}  // namespace

void LoadStatesFile(TariffData& td) {
    const std::string path = td.path("data/states.dat");
    const std::vector<std::string> lines = readLines(path);
    // Cleared only after the read succeeded: a missing or oversized file leaves the former list in
    // place. A line without a comma throws later, with the rows before it already added.
    td.StateList.clear();
    td.startupNotices.clear();
    constexpr std::size_t kRows = 61;
    for (std::size_t i = 0; i < lines.size() && i < kRows; ++i) {
        const std::string& line = lines[i];
        const auto comma = line.find(',');
        if (comma == std::string::npos)
            throw DataError(kErrBadFormat, "Line " + std::to_string(i + 1) + " of '" + path +
                                               "' has no comma: \"" + line + "\".");
        const auto period = line.find('.');
        // A line without a period gives its first three characters as the company code.
        const std::size_t at = period == std::string::npos ? 0 : period + 1;
        // "Ohio,OH.ABC" has its comma at 4 and its period at 7, giving the name "Ohio", the
        // abbreviation "OH" and the code "ABC" from position 8. A period that ends the line gives
        // an empty code.
        td.StateList.push_back({line.substr(0, comma), line.substr(comma + 1, 2),
                                at < line.size() ? line.substr(at, 3) : std::string()});
    }
    // Extra lines are a notice rather than an error, and the start goes on with the rows loaded.
    if (lines.size() > kRows)
        td.startupNotices.push_back("The states file '" + path + "' has " +
                                    std::to_string(lines.size()) + " lines; only the first " +
                                    std::to_string(kRows) + " were loaded.");
}

// The order of ClassList matters: LoadDefaultClasses passes positions in it to the class boxes.
void LoadClassAndZipLists(TariffData& td) {
    td.ClassList = {"50",  "55",  "60",  "65",  "70",  "77.5", "85",  "92.5", "100",
                    "110", "125", "150", "175", "200", "250",  "300", "400",  "500"};
    // Slot i holds 99 + i, so slot 1 is "100" and slot 20 is "119"; slot 0 is left alone. The two
    // lists below start with an empty text, so their entries also count from 1.
    for (int i = 1; i <= 20; ++i) td.Zip3List100[static_cast<std::size_t>(i)] = std::to_string(99 + i);
    td.Zip3List200 = {"", "200", "202", "203", "204", "205"};
    td.MilitaryBaseZips = {"", "96862", "96861", "96853", "96863", "96860", "96857", "96859"};
}

void LoadSettings(TariffData& td, const SettingsStore& st) {
    namespace k = settings;
    CachedSettings& c = td.settings;
    std::string* floors[] = {&c.HmdInterFloor, &c.HmdIntraFloor, &c.HglInterFloor,
                             &c.HglIntraFloor, &c.HprCalifFloor, &c.HprInterFloor,
                             &c.HprIntraFloor, &c.CanadaUSFloor,  &c.FlaKeysFloor,
                             &c.JointLineFloor};
    // Floors are matched to setting keys by position alone, so this list and kFloors must keep the
    // same order and be extended together.
    for (std::size_t i = 0; i < std::size(floors); ++i) *floors[i] = st.Get(k::kFloors[i]);
    c.USADefaultDiscount = st.Get(k::kUSADefaultDiscount);
    c.CanadaUSDiscount = st.Get(k::kCanadaUSDiscount);
    c.USACanadaDiscount = st.Get(k::kUSACanadaDiscount);
    c.CanadaDefaultDiscount = st.Get(k::kCanadaDefaultDiscount);

    const std::string path = td.path("data/effdate.dat");
    const std::vector<std::string> lines = readLines(path);
    // A file that exists but has no lines passes readLines; it has to be stopped here because
    // front() on an empty vector is undefined.
    if (lines.empty())
        throw DataError(kErrBadFileLength, "Input past end of file: '" + path + "' is empty.");
    td.EffectiveDate = lines.front();

    c.DefaultDensity = st.Get(k::kDefaultDensity);
    c.GuaranteeFactor = static_cast<float>(st.GetNumber(k::kGuarantee));
    c.ExchangeRateText = st.Get(k::kExchangeRate);
}

// Looks through at most the first 60 rows for the exact name, letter case included. The first
// match wins, and an unknown name gives an empty text.
std::string StateAbbrev(const TariffData& td, const std::string& name) {
    for (std::size_t i = 0; i < td.StateList.size() && i < 60; ++i)
        if (td.StateList[i].name == name) return td.StateList[i].abbrev;
    return "";
}

void LoadTariffData(TariffData& td, const SettingsStore& settings, PageCheck check) {
    try {
        // A half-updated installation first: its missing or mixed files would otherwise be told
        // as whichever of them is read first.
        CheckNoUnfinishedUpdate(td.installDir);
        CheckUserSettingsFile(settings);
        CheckCarrierSettings(settings);
        LoadStatesFile(td);
        LoadClassAndZipLists(td);
        OpenTariffDatabase(td, check);
        LoadSettings(td, settings);
    } catch (const DataError&) {
        // What an update under way makes fail (its hold of the database, its swap's marker, a
        // folder set aside for a moment) is told as the update, which ends by itself.
        CheckNoUpdateUnderWay(td.installDir);
        // Reached when no update is found under way: the first error then goes on unchanged.
        // Exceptions other than DataError pass by this handler altogether.
        throw;
    }
}

// Fills all five boxes before selecting in any. Classes are added in ClassList order, so a
// position in the list is also the position in the box.
void LoadDefaultClasses(const TariffData& td, const SettingsStore& store, ClassBoxes& boxes) {
    for (int line = 0; line < 5; ++line)
        for (const auto& cls : td.ClassList) boxes.addClass(line, cls);
    for (int line = 0; line < 5; ++line) {
        const std::string saved = store.Get(settings::kDefaultClass[line]);
        for (std::size_t i = 0; i < td.ClassList.size(); ++i)
            if (td.ClassList[i] == saved) {
                // A saved "77.5" selects position 5. A saved text that matches no class exactly,
                // such as an empty one, makes no selection for that line.
                boxes.showClass(line, static_cast<int>(i));
                break;
            }
    }
}

}  // namespace quotiva
