#pragma once

// Records and byte helpers shared by the format tests.

#include "core/HeaderFieldSupport.h"
#include "core/TreeTestSupport.h"

#include "core/Ecco.h"
#include "core/MoveGen.h"
#include "core/Rules.h"
#include "core/TreeMoveNode.h"
#include "core/XQDataHeader.h"
#include "formats/XQFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <random>

namespace dv::test {

// Little-endian pieces of expected bytes, written out independently of the
// code under test.
inline void putLE32(QByteArray& bytes, int at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((std::uint32_t(value) >> (8 * i)) & 0xFF);
}

inline QByteArray le32(std::int32_t value)
{
    QByteArray bytes(4, '\0');
    putLE32(bytes, 0, value);
    return bytes;
}

inline QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

inline void putText(QByteArray& block, int at, const QString& text) { block.replace(at, 2 * text.size(), utf16le(text)); }

inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes += char(v);
    return bytes;
}

// The members of the header that differ, by their script names, for
// comparisons that say which fields differ.
inline QStringList differingFields(const TXQDataHeader& a, const TXQDataHeader& b)
{
    QStringList names;
    for (const THeaderField& field : HeaderFields())
        if (field.kind != THeaderFieldKind::Fen && !sameField(a, b, field))
            names << QString::fromLatin1(field.scriptName);
    return names;
}

// A header with a distinct value in every field; texts use the whole width
// DVR gives them when `fullWidth` is set.
inline TXQDataHeader filledHeader(int seed, bool fullWidth = false)
{
    TXQDataHeader h;
    InitHeader(h);
    int n = 0;
    auto text = [&](int chars) {
        QString s = QStringLiteral("字%1-%2 a&b<c>'\"").arg(seed).arg(++n);
        while (fullWidth && s.size() < chars - 1)
            s += QChar(char16_t(u'A' + s.size() % 26));
        return s.left(chars - 1);
    };
    h.guid = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964F%1}").arg(seed % 10);
    h.script = text(64);
    h.name = text(64);
    h.url = text(128);
    h.from = text(32);
    h.contesttype = text(32);
    h.contest = text(32);
    h.round = text(32);
    h.group = text(16);
    h.table = text(16);
    h.date = text(32);
    h.site = text(32);
    h.timerule = text(32);
    h.red = text(32);
    h.redteam = text(32);
    h.redtime = text(32);
    h.redrating = text(16);
    h.black = text(32);
    h.blackteam = text(32);
    h.blacktime = text(32);
    h.blackrating = text(16);
    h.referee = text(32);
    h.recorder = text(32);
    h.commentator = text(32);
    h.commentatorurl = text(32);
    h.creator = text(32);
    h.creatorurl = text(32);
    h.datecreated = QStringLiteral("2008-03-05 9:07:02");
    h.datemodified = QStringLiteral("2009-11-30 23:59:59");
    h.ecco = 0x00323342; // B32
    h.recordtype = 1 + seed % 4;
    h.recordkind = text(16);
    h.recordresult = seed % 5;
    h.resulttype = text(16);
    h.color = pcRed;
    h.bout = 1;
    h.lastpos = 1;
    h.board = InitialBoard;
    h.noeatstep = 0;
    return h;
}

// What a reader made of some bytes.
struct Loaded {
    TXQFileResult result = xrUnknown;
    TXQDataHeader header;
    std::unique_ptr<TMoveNode> root = NewRootNode();
};

template <class Format>
Loaded loadWith(const QByteArray& bytes)
{
    Loaded l;
    l.result = Format().LoadFromBytes(bytes, l.header, *l.root);
    return l;
}

// The small record of the fixtures:
//   root "开局", select 1
//   ├─ 炮二平五 (7,7)-(4,7), select 1
//   │   ├─ 马8进7 (1,0)-(2,2) with `replyComment`
//   │   └─ 炮8平5 (7,2)-(4,2)
//   └─ 马二进三 (7,9)-(6,7)
// from the initial position, with a title, a red player, a creation time,
// an opening code, record type 2 and result 1; each test adds the fields
// it shows.
struct FixtureRecord {
    TXQDataHeader header;
    std::unique_ptr<TMoveNode> root = NewRootNode();

    explicit FixtureRecord(const QString& replyComment)
    {
        InitHeader(header);
        header.guid = QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}");
        header.name = QStringLiteral("测试棋局");
        header.red = QStringLiteral("红方甲");
        header.datecreated = QStringLiteral("2008-03-05 9:07:02");
        header.ecco = TextToEcco(QStringLiteral("B32"));
        header.recordtype = 2;
        header.recordresult = 1;
        header.board = InitialBoard;
        root->comment = QStringLiteral("开局");
        root->select = 1;
        TMoveNode* a = addMove(*root, 7, 7, 4, 7);
        a->select = 1;
        addMove(*a, 1, 0, 2, 2, replyComment);
        addMove(*a, 7, 2, 4, 2);
        addMove(*root, 7, 9, 6, 7);
    }
};

// A record of legal moves from the start position: a main line of `plies`
// moves, a variation of up to `depth` moves at every `branchEvery`-th node,
// comments (with line breaks) on some nodes and selections set at random.
inline void buildRandomTree(TMoveNode& root, unsigned seed, int plies, int branchEvery = 5, int depth = 3)
{
    std::mt19937 random(seed);
    auto pick = [&](const std::vector<TMove>& moves) { return moves[random() % moves.size()]; };
    auto add = [&](TMoveNode& parent, const TMove& mv) {
        auto node = NewMoveNode();
        node->from = {std::int8_t(mv.fx), std::int8_t(mv.fy)};
        node->to = {std::int8_t(mv.tx), std::int8_t(mv.ty)};
        if (random() % 3 == 0)
            node->comment = QStringLiteral("第%1步\r\n好棋 ]]> <&>").arg(parent.no + 1);
        return AppendChild(parent, std::move(node));
    };
    root.comment = QStringLiteral("开局");
    TMoveNode* node = &root;
    TBoard board = InitialBoard;
    TPieceColor side = pcRed;
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<TMove> moves = legalMoves(board, side);
        if (moves.empty())
            break;
        TMoveNode* next = add(*node, pick(moves));
        if (ply % branchEvery == 0) {
            TMoveNode* branch = add(*node, pick(moves));
            TBoard b = board;
            move(b, branch->from.x, branch->from.y, branch->to.x, branch->to.y);
            TPieceColor s = opponent(side);
            for (int d = 1; d < depth; ++d) {
                const std::vector<TMove> replies = legalMoves(b, s);
                if (replies.empty())
                    break;
                const TMove mv = pick(replies);
                branch = add(*branch, mv);
                move(b, mv.fx, mv.fy, mv.tx, mv.ty);
                s = opponent(s);
            }
            node->select = int(random() % node->child.size());
        }
        move(board, next->from.x, next->from.y, next->to.x, next->to.y);
        side = opponent(side);
        node = next;
    }
}

} // namespace dv::test
