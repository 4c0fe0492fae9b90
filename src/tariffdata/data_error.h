#pragma once
// The failures of the table engine and of the data files: a number callers test for, and a
// description for the user.

#include <stdexcept>
#include <string>

namespace quotiva {

// Error numbers callers test for, and the ones this layer raises.
enum DataErrorNumber : int {
    kErrNoCurrentRecord = 3021,   // read or write with no current row
    kErrDuplicateKey = 3022,      // a duplicate value in a unique index
    kErrCannotOpen = 3024,        // database file missing or unreadable
    kErrNotADatabase = 3343,      // file exists but is not a database (corrupt, truncated)
    kErrInUse = 3045,             // another process holds the database
    kErrNoSuchTable = 3078,       // table missing
    kErrNoSuchIndex = 3800,       // index name not on this table
    kErrNoCurrentIndex = 3019,    // Seek without an index
    kErrNoSuchField = 3265,       // field name or position not in the recordset
    kErrUpdateWithoutEdit = 3020, // Update without AddNew or Edit
    kErrEngine = 3146,            // any other engine failure
    kErrFile = 53,                // a data file missing or unreadable
    kErrBadFileLength = 62,       // a data file shorter than its layout (input past end)
    kErrBadRecordNumber = 63,     // a record number below 1
    kErrBadFormat = 5,            // a data file line in the wrong form
};

// A failure of the database or of a data file: a number callers can test and a description
// for the user.
class DataError : public std::runtime_error {
public:
    DataError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }
    std::string description() const { return what(); }

private:
    int number_;
};

}  // namespace quotiva
