#pragma once

#include "RecordImport.h"

namespace dv {

class TTransferProgress;

// The record import of the library commands: opens the library for writing
// (never creating it) and imports the files, the progress window showing
// `caption` + " - " + percent + "%" and `info` + done + " / " + total at most
// once a second, its cancel flag asked after every game. Nothing happens for
// an empty library path or a library that does not open (`opened` false).
struct TLibraryRecordImport {
    bool opened = false;
    TRecordImportCounts counts;
};

TLibraryRecordImport ImportRecordFilesToLibrary(const QString& library, const TFileCtrlManage& registry,
                                                const QStringList& files, TTransferProgress* progress = nullptr,
                                                const QString& caption = {}, const QString& info = {});

} // namespace dv
