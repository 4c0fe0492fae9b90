#pragma once
// The tariff data the program holds for its whole run: the open tariff database with its table
// recordsets, the two lane files, the lists read at start and the cached settings. One object
// owns all of it; every subsystem reaches the tables through it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tariffdata/accessorial_marks.h"
#include "tariffdata/binary_file.h"
#include "tariffdata/table_database.h"

namespace quotiva {

class SettingsStore;

// One line of the states file: a state or province, its abbreviation and its regional company.
struct StateRow {
    std::string name;
    std::string abbrev;
    std::string company;
};

// The settings cached at start (the carrier's floors and default discounts, and a few others).
struct CachedSettings {
    std::string HmdInterFloor, HmdIntraFloor, HglInterFloor, HglIntraFloor, HprCalifFloor,
        HprInterFloor, HprIntraFloor, CanadaUSFloor, FlaKeysFloor, JointLineFloor;
    std::string USADefaultDiscount, CanadaUSDiscount, USACanadaDiscount, CanadaDefaultDiscount;
    std::string DefaultDensity;
    float GuaranteeFactor = 0;
    std::string ExchangeRateText;
};

// Values worked out from one table of a database, each kept until that table is next written
// (its changeCount(table) moves on). With a limit, at most that many values are kept: the memo
// starts afresh when it is full, so lookups of ever new keys cannot make it grow without end.
template <class Key, class T>
class TableMemo {
public:
    explicit TableMemo(std::string table, std::size_t limit = 0)
        : table_(std::move(table)), limit_(limit) {}

    // The value for key: kept, or made by make() and kept. A make() that raises keeps nothing.
    template <class Make>
    const T& get(const Database& db, const Key& key, Make make) {
        const std::uint64_t changes = db.changeCount(table_);
        if (db_ != &db || changes_ != changes) {
            values_.clear();
            db_ = &db;
            changes_ = changes;
        }
        auto it = values_.find(key);
        if (it == values_.end()) {
            T made = make();
            if (limit_ > 0 && values_.size() >= limit_) values_.clear();
            it = values_.emplace(key, std::move(made)).first;
        }
        return it->second;
    }
    void clear() {
        values_.clear();
        db_ = nullptr;
    }
    // After a write by this program whose whole effect on the table `update` makes on each kept
    // value, `before` being the table's count read just before the write: the values stay kept
    // for the table as written. Values that were not current before the write are dropped.
    template <class Update>
    void carryThrough(const Database& db, std::uint64_t before, Update update) {
        if (db_ != &db || changes_ != before) {
            clear();
            return;
        }
        for (auto& kept : values_) update(kept.second);
        changes_ = db.changeCount(table_);
    }

private:
    std::string table_;
    std::size_t limit_;
    const Database* db_ = nullptr;
    std::uint64_t changes_ = 0;
    std::unordered_map<Key, T> values_;
};

class Recordset;
struct TariffRecordsets;

struct TariffData {
    TariffData();
    ~TariffData();
    TariffData(const TariffData&) = delete;
    TariffData& operator=(const TariffData&) = delete;

    // The installation folder: every data file is found under it.
    std::string installDir;

    std::unique_ptr<Database> dbTariff;
    // The tariff's table recordsets, reached by the libraries through
    // "tariffdata/tariff_recordsets.h": the windows read the tables through named functions only.
    std::unique_ptr<TariffRecordsets> recordsets;

    // The lane files "hmgrd.dat" (grid numbers) and "hmlns.dat" (line numbers).
    BinaryFile laneGrid, laneLine;
    // The service-days file "svc.dat" as last read (see ServiceDays).
    FileSnapshot serviceDaysFile;
    // The eleven rates of each grid line read so far, checked, by grid code: the grid files are
    // installation data, unchanged while the program runs.
    std::unordered_map<std::int32_t, std::array<std::int32_t, 11>> gridLines;
    // The grid files opened so far, by name, held in memory (see GridLineRates).
    std::unordered_map<std::string, BinaryFile> gridFiles;
    // The names of the accessorial rows a quote prices (see AddQuoteSurchargesAndTotals).
    TableMemo<int, std::vector<std::string>> pricedAccessorials{"accessorials"};
    // The first ZIP of each ZIP3 (see FirstZipOfZip3).
    TableMemo<std::string, std::string> firstZipOfZip3{"us_cities"};
    // The service center of each code looked up, and each service center's place in the
    // service-days file (see FindServiceCenter, ServiceDays): the main window asks for the same
    // lane's transit days each time a box of the lane is left.
    TableMemo<std::string, std::string> serviceCenterOfCode{"Fullzip", 4096};
    TableMemo<std::string, int> serviceDaysPlace{"svcctrs", 4096};
    // The rows of table accessorials by name with their marks (see AccessorialRowsByName), and
    // their "apply" marks (StoredAccessorialMarks): the main window lists them again after every
    // Rate, and they are written only when a mark changes.
    TableMemo<int, std::vector<AccessorialRowMarks>> accessorialRows{"accessorials"};
    TableMemo<int, std::vector<AccessorialMark>> storedAccessorialMarks{"accessorials"};

    // Rows 0 to 60 of the states file.
    std::vector<StateRow> StateList;
    // What start-up found worth telling the user without stopping (lines of the states file
    // beyond row 60, which are not loaded).
    std::vector<std::string> startupNotices;
    std::array<std::string, 18> ClassList;
    std::array<std::string, 21> Zip3List100;  // entries 1 to 20
    std::array<std::string, 6> Zip3List200;   // entries 1 to 5
    std::array<std::string, 8> MilitaryBaseZips;  // entries 1 to 7
    std::string EffectiveDate;
    CachedSettings settings;

    std::string path(const std::string& relative) const { return installDir + "/" + relative; }
};

// Size in bytes of each lane file: one byte per unordered pair of the 1052 lane points.
constexpr std::int64_t kLaneFileSize = 553878;

// Opens the database "data/q2002.mdb", its 29 table recordsets in order with their indexes, and
// the two lane files. Raises DataError at the first step that fails; the data is then closed
// again. With PageCheck::Later the pages of the file are left for the caller to check.
void OpenTariffDatabase(TariffData& td, PageCheck check = PageCheck::AtOpen);
// Opens the lane files "data/hmgrd.dat" and "data/hmlns.dat" and holds them in memory; raises
// DataError 53 when one cannot be opened and 62 when one is not kLaneFileSize bytes long.
void OpenLaneFiles(TariffData& td);
// Opens a work table ("canada rate sheet" or "ponyout") as a table recordset without an index.
Recordset& OpenWorkTable(TariffData& td, const std::string& table);
// Closes every recordset (the last opened first, work tables included), the database and the
// lane files.
void CloseTariffData(TariffData& td);

// Start-up files and lists.
void LoadStatesFile(TariffData& td);
void LoadClassAndZipLists(TariffData& td);
void LoadSettings(TariffData& td, const SettingsStore& settings);
// The abbreviation of a state or province name (exact match over rows 0 to 59), or "".
std::string StateAbbrev(const TariffData& td, const std::string& name);

// The whole start-up sequence in its order: states file, lists, database, settings. Before it,
// an installation whose update stopped half-way (kErrUnfinishedUpdate) and settings files that
// cannot be used (kErrUserSettingsFile, kErrCarrierSettingsFile) are refused.
void LoadTariffData(TariffData& td, const SettingsStore& settings,
                    PageCheck check = PageCheck::AtOpen);

// The five commodity lines' class boxes, as the start-up fills them.
class ClassBoxes {
public:
    virtual ~ClassBoxes() = default;
    virtual void addClass(int line, const std::string& cls) = 0;
    // Shows the box's item at `index` as the box's text.
    virtual void showClass(int line, int index) = 0;
};
// Fills each line's box with the 18 classes and shows its saved default class; a saved value
// that is none of the classes leaves the box's text as it is.
void LoadDefaultClasses(const TariffData& td, const SettingsStore& settings, ClassBoxes& boxes);

}  // namespace quotiva
