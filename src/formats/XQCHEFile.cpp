/*
 * Reads QQ saved games as blank-separated decimal tokens decoded by FromAnsi. Token 1 holds the
 * move count, and each move takes ten tokens from token 2 on. The four tokens at offsets 3 to 6 of
 * each group give the squares. Every move is parsed and checked before the header and tree are
 * touched, so a bad file leaves both unchanged.
 */
#include "XQCHEFile.h"

#include "GameSiteRecord.h"
#include "RecordFileIO.h"

#include "core/AnsiText.h"

#include <QRegularExpression>

#include <vector>

namespace dv {

namespace {

const TXQFileTraits CheTraits{
    u"*.che",
    {u"QQ象棋存盘文件 (*.che)", u"QQ象棋檔案 (*.che)", u"QQ Chinese Chess Files (*.che)"},
    true, false, false, false, false,
};

constexpr int TokensPerMove = 10;
constexpr int FirstMoveToken = 2;

struct TCheMove {
    TNodeSquare from, to;
};

} // namespace

TXQCHEFile::TXQCHEFile() : TXQFile(CheTraits) {}

TXQFileResult TXQCHEFile::LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root)
{
    QByteArray bytes;
    if (const TXQFileResult result = ReadWholeFile(fileName, bytes); result != xrOK)
        return result;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList tokens = FromAnsi(bytes).split(blanks, Qt::SkipEmptyParts);
    if (tokens.size() < FirstMoveToken)
        return xrFileReadError;
    bool ok = false;
    const long long count = tokens[1].toLongLong(&ok);
    if (!ok || count < 0)
        return xrFormatError;
    // Refuses a count the tokens cannot cover, e.g. 25 tokens allow at most (25-2)/10 = 2 moves;
    // this also bounds the reserve below.
    if (count > (tokens.size() - FirstMoveToken) / TokensPerMove)
        return xrFileReadError;

    std::vector<TCheMove> moves;
    moves.reserve(size_t(count));
    for (long long k = 0; k < count; ++k) {
        long long value[4];
        for (int i = 0; i < 4; ++i) {
            value[i] = tokens[FirstMoveToken + TokensPerMove * k + 3 + i].toLongLong(&ok);
            if (!ok)
                return xrFormatError;
        }
        // Rows count from Red's side, columns from Red's right.
        moves.push_back({GameSiteSquare(8 - value[1], 9 - value[0]), GameSiteSquare(8 - value[3], 9 - value[2])});
    }

    InitGameSiteHeader(header);
    header.name = GameSiteTitle(fileName);
    deleteall(root);
    TMoveNode* current = &root;
    for (const TCheMove& m : moves)
        current = AppendGameSiteMove(*current, m.from, m.to);
    return xrOK;
}

} // namespace dv
