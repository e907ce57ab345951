#pragma once

// Library folders on disk for the catalogue's tests: folders, libraries with
// a name and display order, records with chosen header values.

#include "core/XQDataHeader.h"
#include "library/DVLrw.h"
#include "record/MoveManage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace dv::test {

// A header edit for one record of a test library.
using THeaderEdit = std::function<void(TXQDataHeader&)>;

// A library at `path` with a name, a display order (unless -1: the
// new-library default) and one record per edit (titled "Game i" before the
// edit); the records' GUIDs in library order.
inline QStringList MakeTestLibrary(const QString& path, const QString& name, int order = -1,
                                   const std::vector<THeaderEdit>& records = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TDVL library;
    library.FileName = path;
    EXPECT_EQ(library.Open(true), lsOK) << path.toStdString();
    TDVLInfo info;
    info.Name = name;
    EXPECT_TRUE(library.WriteInfo(info));
    if (order >= 0) {
        EXPECT_TRUE(library.SetDisplayOrder(order));
    }
    QStringList guids;
    for (std::size_t i = 0; i < records.size(); ++i) {
        TMoveManage record;
        record.KeepsUndo = false;
        record.NewRecord();
        record.header.name = QStringLiteral("Game %1").arg(i);
        if (records[i])
            records[i](record.header);
        newguid(record.header);
        guids << record.header.guid;
        EXPECT_TRUE(library.AddRecord(record.header, record.rootmovenode()));
    }
    return guids;
}

class LibraryFolder {
public:
    LibraryFolder() { EXPECT_TRUE(m_dir.isValid()); }

    // The root with a trailing separator, as the tree keeps folders.
    QString Root() const { return m_dir.path() + u'/'; }
    QString Path(const QString& relative) const { return Root() + relative; }

    QString Folder(const QString& relative) const
    {
        EXPECT_TRUE(QDir().mkpath(Path(relative)));
        return Path(relative) + u'/';
    }

    // A library with a name, a display order (unless -1: the new-library
    // default) and one record per edit (titled "Game i" before the edit).
    QStringList Library(const QString& relative, const QString& name, int order = -1,
                        const std::vector<THeaderEdit>& records = {}) const
    {
        return MakeTestLibrary(Path(relative), name, order, records);
    }

    // A file that is no library.
    void File(const QString& relative, const QByteArray& bytes = "not a library") const
    {
        QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
        QFile file(Path(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
};

// N records titled "Game 0".."Game N-1" without other changes.
inline std::vector<THeaderEdit> PlainRecords(int count) { return std::vector<THeaderEdit>(std::size_t(count)); }

} // namespace dv::test
