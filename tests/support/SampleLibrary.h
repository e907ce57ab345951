#pragma once

#include "core/XQDataHeader.h"
#include "formats/XQDVRFile.h"
#include "library/DVLrw.h"
#include "record/MoveManage.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace dv::test {

// A library of `count` copies of a record file, titled "Game 0", "Game 1",
// ..., each under a GUID of its own; returns the GUIDs in library order.
inline QStringList MakeSampleLibrary(const QString& library, const QString& record, int count)
{
    TMoveManage source;
    EXPECT_EQ(TXQDVRFile().LoadFromFile(record, source.header, source.rootmovenode()), xrOK);
    source.ValidateTree();
    QDir().mkpath(QFileInfo(library).absolutePath());
    TDVL file;
    file.FileName = library;
    EXPECT_EQ(file.Open(true), lsOK);
    QStringList guids;
    for (int i = 0; i < count; ++i) {
        source.header.name = QStringLiteral("Game %1").arg(i);
        newguid(source.header);
        guids << source.header.guid;
        EXPECT_TRUE(file.AddRecord(source.header, source.rootmovenode()));
    }
    file.Close();
    return guids;
}

// The GUIDs a library holds, in its order.
inline QStringList StoredGuids(const QString& library)
{
    TDVL file;
    file.FileName = library;
    file.ReadOnly = true;
    EXPECT_EQ(file.Open(false), lsOK);
    QStringList stored;
    for (int i = 0; i < file.RecordCount(); ++i)
        stored << file.RecordGuid(i);
    return stored;
}

} // namespace dv::test
