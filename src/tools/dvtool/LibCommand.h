#pragma once

#include "library/DVLrw.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace dv::tool {

// Shared by the parts of `dvtool lib`.

// Prints "dvtool lib: text" on standard error.
void libError(const QString& text);

// Opens the library, waiting a few seconds (with progress on a terminal)
// while another program has it open, and printing why not when it does
// not open.
bool openLibrary(TDVL& library, const QString& path, bool readOnly, bool create = false);

// A record named by its index or its GUID; -1, after printing why, when
// there is no such record.
int recordArg(TDVL& library, const QString& arg);

// A resource name from the command line: "/" separates folders as "\" does
// in stored names.
QString resourceNameArg(const QString& arg);

QString libraryStatusText(TDVLStatus status);

struct LibSubcommand {
    const char* name;
    int (*run)(const QStringList& args);
};

// Runs the sub-command that args[0] names with the arguments after it; the
// usage of dvtool lib when none does.
int runSubcommand(const QStringList& args, std::initializer_list<LibSubcommand> table);
int libUsage();

// The sub-commands with files of their own; `args` follow the sub-command name.
int runLibAdd(const QStringList& args);
int runLibGet(const QStringList& args);
int runLibResources(const QStringList& args);
int runLibCheck(const QStringList& args);
int runLibInfo(const QStringList& args);
int runLibHeader(const QStringList& args);

} // namespace dv::tool
