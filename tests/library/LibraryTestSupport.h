#pragma once

// Records and library files for the library tests.

#include "TestRecords.h"

#include "library/DVLFormat.h"
#include "library/DVLrw.h"

#include "formats/LittleEndian.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dvtest {

// Records of other programs, shared with the format tests: tests/data/<extension>/<name>.
inline QString dataFile(const char* name)
{
    const QString file = QLatin1String(name);
    return QStringLiteral(DV_TEST_DATA_DIR "/") + file.section(u'.', -1) + u'/' + file;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    // A new file rather than a truncated one: file systems flush a file
    // that was truncated and rewritten when it is closed.
    QFile::remove(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Stored entry fields, read straight from the file's bytes.
struct StoredEntry {
    int flags, sequence, blocks;
    qint64 size;
};

inline StoredEntry storedEntry(const QByteArray& file, int slot)
{
    const char* e = file.constData() + dv::DVLEntryOffset(slot);
    return {std::uint8_t(e[0]), dv::GetI32(e + 4), dv::GetI32(e + 8), dv::GetI64(e + 12)};
}

inline int storedCapacity(const QByteArray& file) { return dv::GetI32(file.constData() + dv::DVLCapacityAt); }
inline int storedCompactFlag(const QByteArray& file) { return dv::GetI32(file.constData() + dv::DVLCompactFlagAt); }

// A temporary folder with a library path in it.
class LibraryFixture : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("lib.dvl")) const { return m_dir.filePath(name); }

    // A new library opened for writing.
    void openNew(dv::TDVL& library, const QString& name = QStringLiteral("lib.dvl"))
    {
        library.FileName = path(name);
        ASSERT_EQ(library.Open(true), dv::lsOK);
    }

    QTemporaryDir m_dir;
};

} // namespace dvtest
