#pragma once
// Small installations built inside a test: a temporary folder with the tariff database (empty
// tables unless a test adds rows), lane files, a states file and an effective-date file.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tariffdata/table_database.h"
#include "tariffdata/table_value.h"

namespace quotiva::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

void WriteFile(const std::string& path, const std::string& content);
// The DataError number that f raises, or 0 when it raises none.
int ErrorNumber(const std::function<void()>& f);
std::string ReadFile(const std::string& path);

// The carrier's settings file every fixture installation starts with: every required key, with
// plausible values.
inline constexpr const char* kFixtureCarrierSettings =
    "[floors]\nhmdinter=89.50\nhmdintra=79.50\nhglinter=87.00\nhglintra=77.00\n"
    "hprcalif=74.50\nhprinter=91.00\nhprintra=81.00\ncanadaus=96.00\nflakeys=98.50\n"
    "jointline=93.00\n[discounts]\nUSADefault=55.0\nCanada_US=44.0\nUSA_Canada=45.0\n"
    "CanadaDefault=28.0\n[Guarantee]\npercentage=0.20\n";

// A complete minimal installation under a temporary folder (with data/tq2002.ini).
class FixtureInstall {
public:
    FixtureInstall();
    const std::string& dir() const { return tmp_.path(); }
    std::string file(const std::string& relative) const { return tmp_.file(relative); }
    // Opens the fixture's database for adding rows (close it before the program opens it).
    std::unique_ptr<Database> openDb() const;
    // Inserts rows into a table: each row lists its values in the table's field order.
    void addRows(const std::string& table, const std::vector<std::vector<Value>>& rows) const;

private:
    TempDir tmp_;
};

}  // namespace quotiva::testing
