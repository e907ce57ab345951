#pragma once

#include "MoveManage.h"

#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

namespace dv {

class TFileCtrlManage;

// Records that lines are taken from (the clipboard, a file, a library
// entry's stream), each read into a temporary manager without undo and
// validated: a record with a move the rules refuse is no source at all.
// The source stands at its stored position (`lastpos`).

// Null unless the DVR bytes give a whole, legal record.
std::unique_ptr<TMoveManage> ReadRecordFromBytes(QByteArrayView dvr, TLanguage language);
std::unique_ptr<TMoveManage> ReadRecordFromStream(QIODevice& stream, TLanguage language);
// Any readable record format by the name's extension; libraries are not
// record files here.
std::unique_ptr<TMoveManage> ReadRecordFile(const QString& fileName, TLanguage language);

// Reads the games of record files one after the other with one set of
// formats, so that a file of many games (a PGN collection) is read and
// split once, not again for every game.
class TRecordGameReader {
public:
    explicit TRecordGameReader(TLanguage language);
    ~TRecordGameReader();
    TRecordGameReader(const TRecordGameReader&) = delete;
    TRecordGameReader& operator=(const TRecordGameReader&) = delete;

    // Games in the file; 0 when no format reads it.
    int GameCount(const QString& fileName);
    std::unique_ptr<TMoveManage> ReadGame(const QString& fileName, int index);

private:
    TLanguage m_language;
    std::unique_ptr<TFileCtrlManage> m_registry;
};

} // namespace dv
