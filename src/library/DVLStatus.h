#pragma once

#include <QString>

#include <cstdint>

namespace dv {

// Outcome of opening or checking a library file; the numbers are stable.
enum TDVLStatus : int {
    lsOK = 0,
    lsNoFileName = 1,    // no file name was given
    lsCreateFailed = 2,  // missing, and it could not be created
    lsCannotOpen = 3,    // exists but cannot be opened for reading
    lsOpenFailed = 4,    // valid, but the requested mode (or its entry table) failed, or a writer holds it
    lsNotLibrary = 5,    // no library header, or shorter than its entry table
    lsOldFormat = 6,     // a library of the older generation
    lsVersionTooNew = 7, // written by a newer program
    lsNotFound = 8,      // missing, and creation was not asked for
};

// The descriptive block of a library, in the order it is stored.
struct TDVLInfo {
    QString Name;
    QString DataFrom;
    QString Creator;
    QString CreatorEmail;
    QString DateCreated;
    QString DateModified;
    QString Memo;
};

struct TDVLResourceHeader {
    QString name;
    std::int64_t size = 0;
};

} // namespace dv
