#include "writer.h"

#include <sys/stat.h>

#include <QSettings>
#include <QString>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "bill_forms.h"
#include "builder.h"
#include "folder_swap.h"
#include "help_pages.h"
#include "pictures.h"
#include "rate_sheet_picture.h"
#include "reference_pictures.h"
#include "tariffdata/data_error.h"
#include "tariffdata/prepared_statement.h"
#include "tariffdata/query_recordset.h"
#include "tariffdata/settings_store.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_schema.h"
#include "toolbar_pictures.h"

namespace quotiva::sampledata {

namespace fs = std::filesystem;

const char* const kInstallationFolders[6] = {"data", "grids", "HLV199", "graphics", "help", "BL"};
// Files at the top of the installation folder, each replaced in one rename.
const char* const kInstallationFiles[1] = {"BLback.pdf"};
const char* const kStagingFolder = ".sampledata-tmp";

namespace {

// Rows per INSERT statement: few statements to prepare, well inside SQLite's parameter limit.
constexpr std::size_t kRowsPerInsert = 200;

// Inserts rows in the order given, many per statement.
class BatchInsert {
public:
    BatchInsert(Database& db, const std::string& table) : db_(db), table_(table), width_(TariffTable(table).fields.size()) {}
    void add(std::vector<Value> row) {
        if (row.size() != width_)
            throw std::logic_error("a row of " + table_ + " has " + std::to_string(row.size()) + " values");
        for (auto& v : row) values_.push_back(std::move(v));
        if (values_.size() >= kRowsPerInsert * width_) flush();
    }

    void flush() {
        if (values_.empty()) return;
        // Every batch but the last is full: its statement is prepared once and run again.
        const std::size_t rows = values_.size() / width_;
        std::unique_ptr<PreparedStatement> last;
        PreparedStatement* insert = nullptr;
        if (rows == kRowsPerInsert) {
            if (!full_) full_ = std::make_unique<PreparedStatement>(db_, insertSql(rows));
            insert = full_.get();
        } else {
            last = std::make_unique<PreparedStatement>(db_, insertSql(rows));
            insert = last.get();
        }
        for (std::size_t i = 0; i < values_.size(); ++i) insert->bind(static_cast<int>(i + 1), values_[i]);
        insert->run();
        values_.clear();
    }

private:
    std::string insertSql(std::size_t rows) const {
        std::string sql = "INSERT INTO " + QuoteIdentifier(table_) + " VALUES ";
        for (std::size_t i = 0; i < rows * width_; ++i) {
            if (i % width_ == 0) sql += i == 0 ? "(" : "), (";
            else sql += ", ";
            sql += "?" + std::to_string(i + 1);
        }
        return sql + ")";
    }

    Database& db_;
    std::string table_;
    std::size_t width_;
    std::vector<Value> values_;
    std::unique_ptr<PreparedStatement> full_;
};

void writeBytes(const fs::path& path, const void* data, std::size_t n) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
    f.close();
    if (!f) throw std::runtime_error("cannot write " + path.string());
}
void writeText(const fs::path& path, const std::string& text) { writeBytes(path, text.data(), text.size()); }

// Inserts every row of a table in order; toValues gives a row's values in field order.
template <typename Rows, typename F>
void insertAll(Database& db, const char* table, const Rows& rows, F toValues) {
    BatchInsert b(db, table);
    for (const auto& r : rows) b.add(toValues(r));
    b.flush();
}

std::vector<Value> place(const PlaceRow& r) { return {r.zip, r.city, r.state}; }
std::vector<Value> zone(const ZoneRow& r) { return {r.zip, r.zone}; }

void writeDatabase(const Installation& in, const fs::path& path) {
    auto db = Database::create(path.string());
    // A fixed page size and no journal: the file's bytes depend only on what goes in.
    db->execute("PRAGMA page_size = 4096");
    db->execute("PRAGMA journal_mode = OFF");
    CreateTariffSchema(*db);
    db->execute("BEGIN");
    insertAll(*db, "accessorials", in.accessorials, [](const AccessorialRow& a) -> std::vector<Value> {
        return {a.name, a.apply, a.tempOn, a.minimum, a.maximum, a.perCwt};
    });
    insertAll(*db, "discounts", in.discounts, [](const DiscountRow& d) {
        std::vector<Value> row = {d.zip, d.region, d.ibob, d.floor};
        for (const auto& p : d.pct) row.push_back(p);
        return row;
    });
    insertAll(*db, "tariff", in.tariff, [](const TariffRow& t) -> std::vector<Value> { return {t.title, t.item}; });
    insertAll(*db, "basezone00", in.basezone00, place);
    insertAll(*db, "can3", in.can3, [](const Can3Row& r) -> std::vector<Value> { return {r.postcode, r.basezone}; });
    insertAll(*db, "faktable", in.faktable, [](const FakRow& f) -> std::vector<Value> { return {f.zip, f.region, f.ibob, f.profile}; });
    insertAll(*db, "Fullzip", in.fullzip, [](const FullzipRow& r) -> std::vector<Value> { return {r.zip, r.sic}; });
    insertAll(*db, "us_cities", in.usCities, place);
    insertAll(*db, "can_cities", in.canCities, place);
    insertAll(*db, "can_rural", in.canRural, place);
    insertAll(*db, "ziplist", in.ziplist, [](const ZiplistRow& r) -> std::vector<Value> { return {r.zip, r.subscript}; });
    insertAll(*db, "svcctrs", in.svcctrs, [](const ServiceCenterRow& c) -> std::vector<Value> {
        return {c.sic, c.subscript, c.name, c.address, c.cityStateZip, c.phone, c.fax, c.tollFree};
    });
    insertAll(*db, "ziparbs", in.ziparbs, [](const BumpRow& r) -> std::vector<Value> { return {r.zip, r.bump}; });
    insertAll(*db, "PR Delvy zones", in.prZones, zone);
    insertAll(*db, "PR charges", in.prCharges, [](const PrChargeRow& r) -> std::vector<Value> {
        return {r.zone, r.cft, r.town, r.l3m, r.l6m, r.o6m, r.min};
    });
    insertAll(*db, "AK Zones", in.akZones, zone);
    insertAll(*db, "AK Rates", in.akRates, [](const AkRateRow& r) {
        std::vector<Value> row = {r.key, r.zone, r.cls};
        for (int c : r.cents) row.push_back(c);
        return row;
    });
    insertAll(*db, "AK Air Rates", in.akAirRates, [](const AkAirRateRow& r) -> std::vector<Value> {
        return {r.zone, r.minchg, r.cl50to925, r.cl100, r.cl110to150};
    });
    insertAll(*db, "HI Zones", in.hiZones, zone);
    insertAll(*db, "HI Rates", in.hiRates, [](const HiRateRow& r) {
        std::vector<Value> row = {r.zone, r.island};
        for (double v : r.perCft) row.push_back(v);
        row.push_back(r.minchg);
        return row;
    });
    insertAll(*db, "HCDRS235", in.hcdrs235, [](const std::string& z) -> std::vector<Value> { return {z}; });
    db->execute("COMMIT");
    db->execute("VACUUM");
}

void writeSettings(const Installation& in, const fs::path& path) {
    QSettings s(QString::fromStdString(path.string()), QSettings::IniFormat);
    for (const auto& x : in.settings) {
        QString key = QString::fromStdString(x.section + "/" + x.key);
        key.replace('\\', '/');
        s.setValue(key, QString::fromStdString(x.value));
    }
    s.sync();
    if (s.status() != QSettings::NoError) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteInstallationFiles(const Installation& in, const std::string& rootText) {
    const fs::path root(rootText);
    for (const char* f : kInstallationFolders) fs::create_directories(root / f);
    const fs::path data = root / "data";
    writeDatabase(in, data / "q2002.mdb");
    writeBytes(data / "hmgrd.dat", in.laneGrid.data(), in.laneGrid.size());
    writeBytes(data / "hmlns.dat", in.laneLine.data(), in.laneLine.size());
    writeBytes(data / "svc.dat", in.serviceDays.data(), in.serviceDays.size());
    std::string states;
    for (const auto& s : in.states) states += s.text() + "\n";
    writeText(data / "states.dat", states);
    writeText(data / "effdate.dat", in.effectiveDate + "\n");
    writeSettings(in, SettingsStore::CarrierFile(root.string()));
    for (const auto& [number, lines] : in.grids) {
        std::string bytes;
        for (const auto& line : lines)
            for (std::int32_t v : line) {
                const auto u = static_cast<std::uint32_t>(v);
                for (int k = 0; k < 4; ++k) bytes += static_cast<char>((u >> (8 * k)) & 0xFF);  // little-endian
            }
        char name[16];
        std::snprintf(name, sizeof name, "grid%02d.dat", number);
        writeText(root / "grids" / name, bytes);
    }
    for (const auto& [item, html] : in.pages) writeText(root / "HLV199" / (item + ".htm"), html);
    WritePictures((root / "graphics").string());
    WriteRateSheetPictures((root / "graphics").string());
    WriteReferencePictures((root / "graphics").string());
    WriteToolbarPictures((root / "graphics").string());
    WriteHelpSet((root / "help").string());
    WriteBillForms(root.string());
}

std::vector<Violation> VerifyWritten(const Installation& in, const std::string& root) {
    std::vector<Violation> v;
    TariffData td;
    td.installDir = root;
    try {
        OpenTariffDatabase(td);
    } catch (const DataError& e) {
        return {{"written: opens as the program opens it", e.description()}};
    }
    const std::map<std::string, std::size_t> expected = {
        {"accessorials", in.accessorials.size()}, {"discounts", in.discounts.size()}, {"tariff", in.tariff.size()},
        {"basezone00", in.basezone00.size()},     {"can3", in.can3.size()},           {"faktable", in.faktable.size()},
        {"Fullzip", in.fullzip.size()},           {"us_cities", in.usCities.size()},  {"can_cities", in.canCities.size()},
        {"can_rural", in.canRural.size()},        {"ziplist", in.ziplist.size()},     {"svcctrs", in.svcctrs.size()},
        {"ziparbs", in.ziparbs.size()},           {"PR Delvy zones", in.prZones.size()}, {"PR charges", in.prCharges.size()},
        {"AK Zones", in.akZones.size()},          {"AK Rates", in.akRates.size()},    {"AK Air Rates", in.akAirRates.size()},
        {"HI Zones", in.hiZones.size()},          {"HI Rates", in.hiRates.size()},    {"HCDRS235", in.hcdrs235.size()},
    };
    for (const auto& t : TariffTables()) {
        const auto it = expected.find(t.name);
        // Every table the builder does not fill starts empty: locations, bills, work tables.
        const std::size_t want = it == expected.end() ? 0 : it->second;
        const auto got = td.dbTariff->query("SELECT COUNT(*) FROM " + QuoteIdentifier(t.name)).field(0).integer();
        if (static_cast<std::size_t>(got) != want)
            v.push_back({it == expected.end() ? "written: empty tables start empty" : "written: every row stored",
                         t.name + ": " + std::to_string(got) + " rows, " + std::to_string(want) + " expected"});
    }
    CloseTariffData(td);
    for (auto& f : VerifyBillForms(root)) v.push_back(std::move(f));
    return v;
}

namespace {

// The refusal while another process has the installation's database: the program holds the
// database's lock for as long as it runs, and the new folders must not be swapped in under it; a
// reader (a backup, a copy of the file) lets go once it has read it.
BuildError DatabaseHeld(const std::string& liveDb) {
    if (HeldForWriting(liveDb))
        return BuildError("the program is running on this installation (it holds " + liveDb +
                          "); nothing was changed: close the program, then build again");
    return BuildError("another process is reading the installation's database " + liveDb +
                      " (a backup, or a copy of the file being made); nothing was changed: "
                      "build again when it has finished");
}

// How long a build tries for the installation folder's lock: the program only looks at it, for
// a moment, and a build holds it for the seconds it runs.
constexpr std::chrono::milliseconds kFolderLookWait{250};

// The file a path names, as the file system tells files apart; {0, 0} when there is none.
InstallationHold::FileId FileAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {0, 0};
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The staging database as attached to the held connection, whose main database is the earlier.
constexpr const char* kStaged = "staged";

}  // namespace

InstallationHold::InstallationHold(const std::string& installDir)
    : installDir_(installDir), liveDb_((fs::path(installDir) / "data" / "q2002.mdb").string()) {
    if (fs::is_directory(installDir_)) holdFolder();
    hold();
}

void InstallationHold::holdFolder() {
    if (folder_ && folder_->state() == FolderLock::State::Held) return;
    folder_.emplace(installDir_, kFolderLookWait);
    if (folder_->state() == FolderLock::State::Elsewhere)
        throw BuildError("another rebuild of this installation is under way (it holds " +
                         installDir_ + "); nothing was changed: build again when it has ended");
}

InstallationHold::~InstallationHold() = default;

void InstallationHold::hold() {
    problem_.clear();
    if (FileAt(liveDb_) == FileId{}) return;
    try {
        // As the program opens it: its write lock is taken here and kept until it is closed.
        earlier_ = Database::open(liveDb_, PageCheck::Later);
        heldFile_ = FileAt(liveDb_);
    } catch (const DataError& e) {
        if (e.number() == kErrInUse) throw DatabaseHeld(liveDb_);
        // Any other fault of the file is told when the user's rows are read from it.
        problem_ = e.description();
    }
}

void InstallationHold::renew() {
    if (earlier_ && FileAt(liveDb_) == heldFile_) return;  // still the one at its place
    earlier_.reset();
    hold();
}

void InstallationHold::holdStaged(const std::string& stagingRoot) {
    const std::string db = (fs::path(stagingRoot) / "data" / "q2002.mdb").string();
    if (earlier_) {
        // Through the held connection, whose exclusive locking keeps every lock it takes on a
        // database attached to it: the first read takes the staging database's shared lock,
        // which keeps the program from taking the write lock it opens the database with.
        earlier_->execute(std::string("ATTACH DATABASE ?1 AS ") + kStaged, {Value(db)});
        earlier_->query(std::string("SELECT count(*) FROM ") + kStaged + ".sqlite_master");
    } else {
        staged_ = Database::open(db, PageCheck::Later);
    }
    stagedDb_ = db;
}

void CarryUserRows(InstallationHold& hold, const std::string& stagingRoot) {
    // The user's own tables; the tariff's tables come new with every build.
    static const char* const kUserTables[] = {"shipzips",   "states",    "discounts", "faktable",
                                              "BL parties", "Commodity", "Bills",     "BL Notes",
                                              "BLdetail"};
    Database* db = hold.earlier();
    if (!db) {
        if (hold.problem().empty()) return;  // a first build: nothing to carry
        throw BuildError("cannot carry the user's rows over from the installation's database (" +
                         hold.problem() +
                         "); the installation was left as it was: move that file away to rebuild");
    }
    const std::string stagedDb = (fs::path(stagingRoot) / "data" / "q2002.mdb").string();
    try {
        // Through the held connection: no other may open the earlier database meanwhile.
        db->execute(std::string("ATTACH DATABASE ?1 AS ") + kStaged, {Value(stagedDb)});
        const std::string fresh = std::string(kStaged) + ".";
        auto columns = [](const char* table) {
            std::string cols;
            for (const auto& f : TariffTable(table).fields)
                cols += (cols.empty() ? "" : ", ") + QuoteIdentifier(f.name);
            return cols;
        };
        auto differs = [&](const char* table, const std::string& cols) {
            const std::string t = QuoteIdentifier(table);
            const std::string a = "SELECT " + cols + " FROM " + fresh + t;
            const std::string b = "SELECT " + cols + " FROM main." + t;
            return db->query("SELECT count(*) FROM (" + a + " EXCEPT " + b + ")").field(0).integer() +
                       db->query("SELECT count(*) FROM (" + b + " EXCEPT " + a + ")").field(0).integer() >
                   0;
        };
        // An earlier installation holding nothing of the user's leaves the new one untouched,
        // so rebuilding stays byte-identical.
        bool any = differs("accessorials", "Name, apply");
        for (const char* table : kUserTables) any = any || differs(table, columns(table));
        if (any) {
            db->execute("BEGIN");
            for (const char* table : kUserTables) {
                const std::string t = QuoteIdentifier(table), cols = columns(table);
                db->execute("DELETE FROM " + fresh + t);
                db->execute("INSERT INTO " + fresh + t + " (" + cols + ") SELECT " + cols +
                            " FROM main." + t + " ORDER BY rowid");
            }
            db->execute("UPDATE " + fresh +
                        "accessorials SET apply = (SELECT e.apply FROM main.accessorials e "
                        "WHERE e.Name = accessorials.Name) "
                        "WHERE Name IN (SELECT Name FROM main.accessorials)");
            db->execute("COMMIT");
        }
        // Detached, so its rollback journal goes now, while its path is still its own (the hold
        // of a connection in exclusive locking keeps it until then).
        db->execute(std::string("DETACH DATABASE ") + kStaged);
    } catch (const DataError& e) {
        throw BuildError("cannot carry the user's rows over from " + db->path() + " (" +
                         e.description() +
                         "); the installation was left as it was: move that file away to rebuild");
    }
}

void Install(const Installation& in, const std::string& installDir,
             const std::function<void(const std::string& stagingDir)>& alsoWrite) {
    InstallationHold hold(installDir);
    Install(hold, in, installDir, alsoWrite);
}

void Install(InstallationHold& hold, const Installation& in, const std::string& installDir,
             const std::function<void(const std::string& stagingDir)>& alsoWrite) {
    const fs::path root(installDir);
    fs::create_directories(root);
    hold.holdFolder();
    const fs::path staging = root / kStagingFolder;
    // A swap a kill interrupted is finished or undone first: the earlier database the user's
    // rows are read from below must be back in place before anything is removed.
    RecoverInterruptedSwap(root.string());
    hold.renew();
    TellStep("held");
    try {
        fs::create_directories(staging);
        WriteInstallationFiles(in, staging.string());
        if (alsoWrite) alsoWrite(staging.string());
        const auto v = VerifyWritten(in, staging.string());
        if (!v.empty()) throw BuildError(DescribeViolations(v));
        CarryUserRows(hold, staging.string());
        hold.holdStaged(staging.string());
    } catch (...) {
        fs::remove_all(staging);
        throw;
    }
    TellStep("carried");
    SwapInFolders(root.string(), staging.string(), hold.stagedDatabase());
}

}  // namespace quotiva::sampledata
