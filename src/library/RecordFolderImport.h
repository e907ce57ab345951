#pragma once

#include <QString>
#include <QStringList>

namespace dv {

class TFileCtrlManage;
class TRecordFileSource;
class TTransferProgress;

// Record files that no record format reads (other programs' pages, say),
// read through another source; its masks ("*.html") pick them.
struct TExtraRecordFiles {
    QStringList masks;
    TRecordFileSource* source = nullptr;
};

// Makes one library of every folder below `source` that holds record files
// or a "Comment.txt", mirroring the folder tree under `target`: the folder
// D:/games becomes target/games.dvl, D:/games/old becomes
// target/games/old.dvl. A new library is named after its folder and takes
// the facts of its "Comment.txt"; an existing one keeps its information and
// takes the records. Subfolders follow when `recursive` (linked folders are
// not entered). Files of `extra` count as record files too, after the
// formats' own. False when a library's folder cannot be made; the cancel
// flag is asked between folders and files.
bool ImportRecordFolder(const QString& source, const QString& target, bool recursive, const TFileCtrlManage& registry,
                        TTransferProgress* progress = nullptr, const TExtraRecordFiles& extra = {});

} // namespace dv
