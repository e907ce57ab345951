#pragma once

// Loading records through a format the way the program does (load, then the
// record manager's validation), and views of a tree that tests compare.

#include "core/Fen.h"
#include "formats/XQFile.h"
#include "record/MoveManage.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace dv::test {

inline QString dataPath(const QString& relative) { return QStringLiteral(DV_TEST_DATA_DIR "/") + relative; }

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct TLoadOutcome {
    TXQFileResult result = xrUnknown;
    int nodesRead = 0; // the root included
    int nodesKept = 0; // after validation
};

inline TLoadOutcome loadValidated(TXQFile& format, const QString& path, TMoveManage& record)
{
    TLoadOutcome outcome;
    outcome.result = format.LoadFromFile(path, record.header, record.rootmovenode());
    outcome.nodesRead = record.NodeCount();
    record.ValidateTree();
    outcome.nodesKept = record.NodeCount();
    return outcome;
}

// The selected line as coordinate names (H2-E2) or as move names.
inline QStringList mainLineIccs(const TMoveNode& root)
{
    QStringList moves;
    for (const TMoveNode* n = &root; !n->child.empty(); n = n->child[n->select].get())
        moves << GetNodeICCS(*n->child[n->select]);
    return moves;
}

inline QStringList mainLineNames(const TMoveNode& root)
{
    QStringList names;
    for (const TMoveNode* n = &root; !n->child.empty(); n = n->child[n->select].get())
        names << GetNodeName(*n->child[n->select]);
    return names;
}

// Every node in pre-order as "ply move comment", the whole shape of a tree.
inline QStringList treeOutline(const TMoveNode& root)
{
    QStringList lines;
    ForEachNode(root, [&](const TMoveNode& n) {
        lines << QStringLiteral("%1 %2 %3").arg(n.no).arg(n.no == 0 ? QString() : GetNodeICCS(n), n.comment);
    });
    return lines;
}

inline int leafCount(const TMoveNode& root)
{
    int leaves = 0;
    ForEachNode(root, [&](const TMoveNode& n) { leaves += n.child.empty() ? 1 : 0; });
    return leaves;
}

// A new record played from `fen` (the standard start when empty) by move
// names; a comment goes after the ply given as its key.
inline void playRecord(TMoveManage& record, const QStringList& names, const std::map<int, QString>& comments = {},
          const QString& fen = QString())
{
    record.NewRecord();
    if (!fen.isEmpty()) {
        TPieceColor side = pcRed;
        int noCapture = 0, number = 1;
        ASSERT_TRUE(FENToPosition(fen, record.header.board, side, noCapture, number));
        record.header.color = side;
        record.header.bout = number;
        record.ValidateTree();
    }
    if (auto it = comments.find(0); it != comments.end())
        record.rootmovenode().comment = it->second;
    for (const QString& name : names) {
        const auto it = comments.find(record.no() + 1);
        ASSERT_TRUE(record.movestring(name, it == comments.end() ? QString() : it->second, true))
            << name.toStdString();
    }
}

} // namespace dv::test
