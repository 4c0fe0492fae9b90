/*
 * Builds a throwaway installation on disk for tests and removes it when the owning object ends.
 * The temporary folder exists before the installation's constructor fills it with an empty-table
 * database, lane files and text files. Later row inserts reopen that database by path, so no
 * connection is held between calls.
 */
#include "fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tariffdata/data_error.h"
#include "tariffdata/table_database.h"
#include "tariffdata/table_recordset.h"
#include "tariffdata/table_value.h"
#include "tariffdata/tariff_data.h"
#include "tariffdata/tariff_schema.h"

namespace quotiva::testing {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quotiva-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl holds the real folder name only after this call.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path);
}

int ErrorNumber(const std::function<void()>& f) {
    try {
        // Exceptions other than DataError pass through to the caller.
        f();
    } catch (const DataError& e) {
        return e.number();
    }
    return 0;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

FixtureInstall::FixtureInstall() {
    std::filesystem::create_directories(tmp_.file("data"));
    std::filesystem::create_directories(tmp_.file("grids"));
    {
        // The block closes the database before the constructor goes on.
        auto db = Database::create(tmp_.file("data/q2002.mdb"));
        CreateTariffSchema(*db);
    }
    // Full-length zero bytes let a test overwrite one lane's byte in place.
    const std::string lane(static_cast<std::size_t>(kLaneFileSize), '\0');
    WriteFile(tmp_.file("data/hmgrd.dat"), lane);
    WriteFile(tmp_.file("data/hmlns.dat"), lane);
    WriteFile(tmp_.file("data/states.dat"),
              "Alabama,AL.HGL\nAlaska,AK.HPR\nOntario,ON.HQN\nNew York,NY.HMD\n");
    WriteFile(tmp_.file("data/effdate.dat"), "01/05/2026\nignored line\n");
    WriteFile(tmp_.file("data/tq2002.ini"), kFixtureCarrierSettings);
}

std::unique_ptr<Database> FixtureInstall::openDb() const {
    return Database::open(tmp_.file("data/q2002.mdb"));
}

void FixtureInstall::addRows(const std::string& table,
                             const std::vector<std::vector<Value>>& rows) const {
    auto db = openDb();
    auto rs = db->openTable(table);
    for (const auto& row : rows) {
        rs->addNew();
        // Values go in by zero-based position; a shorter row leaves its remaining fields unset.
        for (std::size_t i = 0; i < row.size(); ++i) rs->setField(static_cast<int>(i), row[i]);
        rs->update();
    }
}

}  // namespace quotiva::testing
