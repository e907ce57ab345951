#pragma once

#include "core/Piece.h"
#include "library/DVLrw.h"
#include "record/MoveManage.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace dv::test {

// Plain C++ readings of the records a library stores, to hold the results
// of batch scripts against.

struct TStoredRecord {
    QString guid;
    std::unique_ptr<TMoveManage> record; // read and rebuilt
};

// Every record of a library, in stored order.
inline std::vector<TStoredRecord> ReadStoredRecords(const QString& path)
{
    std::vector<TStoredRecord> records;
    TDVL library;
    library.FileName = path;
    library.ReadOnly = true;
    if (library.Open(false) != lsOK)
        return records;
    for (int i = 0; i < library.RecordCount(); ++i) {
        auto record = std::make_unique<TMoveManage>();
        record->KeepsUndo = false;
        record->NewRecord();
        EXPECT_TRUE(library.ReadRecord(i, record->header, record->rootmovenode()));
        record->ValidateTree();
        records.push_back({library.RecordGuid(i), std::move(record)});
    }
    return records;
}

// The moves of the selected line.
inline std::vector<const TMoveNode*> SelectedLine(const TMoveManage& record)
{
    std::vector<const TMoveNode*> line;
    const TMoveNode* node = &record.rootmovenode();
    while (node->select >= 0 && size_t(node->select) < node->child.size()) {
        node = node->child[size_t(node->select)].get();
        line.push_back(node);
    }
    return line;
}

// The ply (from 1) at which Black took a red rook and Red took nothing
// back; 0 when none.
inline int RedRookSacrificePly(const TMoveManage& record)
{
    const std::vector<const TMoveNode*> line = SelectedLine(record);
    for (size_t i = 0; i + 1 < line.size(); ++i)
        if (isKind(line[i]->captured, pkRook) && line[i]->captured.Color == pcRed && isEmpty(line[i + 1]->captured))
            return int(i) + 1;
    return 0;
}

} // namespace dv::test
