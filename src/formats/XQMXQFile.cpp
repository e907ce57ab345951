/*
 * Reads the saved-game format, read only, by cutting the whole file into length-prefixed strings.
 * When at least eleven strings are present, the first ones fill the header and the third one, as a
 * title, also yields the players and the result. Each string after "Moves" becomes a move appended
 * to the main line, and the side that moves first is then taken from the piece on the first move's
 * start square.
 */
#include "XQMXQFile.h"

#include "ChineseCodec.h"
#include "GameSiteRecord.h"
#include "RecordFileIO.h"

#include <QByteArrayList>

namespace dv {

namespace {

const TXQFileTraits MxqTraits{
    u"*.mxq",
    {u"弈天棋缘存盘文件 (*.mxq)", u"弈天棋緣存檔檔案 (*.mxq)", u"MoveSky Files (*.mxq)"},
    true, false, false, false, false,
};

constexpr int HeaderStrings = 11;

// Length byte, then that many bytes; a last lone byte is no string.
QByteArrayList readStrings(const QByteArray& bytes)
{
    QByteArrayList strings;
    qsizetype at = 0;
    // At least two bytes must remain, a length byte and one data byte; a last single byte ends the
    // list.
    while (bytes.size() - at > 1) {
        // The length is clipped to what is left: with 5 bytes left and a length byte of 10, the
        // string takes the 4 remaining bytes and the loop ends.
        const qsizetype length = qMin<qsizetype>(std::uint8_t(bytes[at]), bytes.size() - at - 1);
        strings << bytes.mid(at + 1, length);
        at += 1 + length;
    }
    return strings;
}

QString gbk(const QByteArray& bytes) { return DecodeChinese(bytes, TChineseCodec::GBK); }

// "Red-胜-Black": the players and the result (1 red wins, 2 black wins, 3 draw).
void readTitle(const QByteArray& title, TXQDataHeader& header)
{
    // With no marker the result is 0 and red and black keep the values set before; markers are
    // tried in result order, so the first that occurs anywhere in the title wins.
    header.recordresult = 0;
    const char* const markers[] = {"-\xCA\xA4-", "-\xB8\xBA-", "-\xBA\xCD-"}; // -胜- -负- -和-
    for (int result = 1; result <= 3; ++result) {
        const QByteArray marker(markers[result - 1]);
        const qsizetype at = title.indexOf(marker);
        if (at < 0)
            continue;
        header.recordresult = result;
        header.red = gbk(title.left(at));
        header.black = gbk(title.mid(at + marker.size()));
        return;
    }
}

// "7B": column 0-8, then the row letter A-J from Red's side.
TNodeSquare readSquare(char column, char row)
{
    if (column < '0' || column > '9' || row < 'A' || row > 'J')
        return NoSquare;
    // Row letters count down from 9: "7B" gives GameSiteSquare(7, 8) and row 'J' gives 0. Column
    // digits 0 to 9 pass the check.
    return GameSiteSquare(column - '0', 9 - (row - 'A'));
}

} // namespace

TXQMXQFile::TXQMXQFile() : TXQFile(MxqTraits) {}

TXQFileResult TXQMXQFile::LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root)
{
    QByteArray bytes;
    if (const TXQFileResult result = ReadWholeFile(fileName, bytes); result != xrOK)
        return result;
    const QByteArrayList strings = readStrings(bytes);

    InitGameSiteHeader(header);
    // With fewer strings the whole header keeps the defaults; strings 5 to 7 are not used, and the
    // two times get an 's' appended.
    if (strings.size() >= HeaderStrings) {
        header.site = gbk(strings[0]);
        header.date = gbk(strings[1]);
        header.name = gbk(strings[2]);
        readTitle(strings[2], header);
        header.redrating = gbk(strings[3]);
        header.blackrating = gbk(strings[4]);
        header.redtime = gbk(strings[8]) + QLatin1Char('s');
        header.blacktime = gbk(strings[9]) + QLatin1Char('s');
        header.resulttype = gbk(strings[10]);
    }

    deleteall(root);
    TMoveNode* current = &root;
    // When "Moves" is missing, indexOf gives -1 and reading starts at string 0, which normally
    // stops at once on the shape check below.
    for (qsizetype i = strings.indexOf(QByteArray("Moves")) + 1; i < strings.size(); ++i) {
        const QByteArray& move = strings[i];
        // Reading stops at the first string not shaped like a move; a string shorter than 5 bytes
        // gives a move with no target square.
        if (move.size() < 3 || move[2] != '-')
            break;
        const TNodeSquare from = readSquare(move[0], move[1]);
        const TNodeSquare to = move.size() >= 5 ? readSquare(move[3], move[4]) : NoSquare;
        current = AppendGameSiteMove(*current, from, to);
    }

    if (!root.child.empty()) {
        const TNodeSquare first = root.child.front()->from;
        // The colour of the piece standing on the first move's start square in the header's board
        // decides who moves first; with no piece there the colour is left as it was.
        if (first != NoSquare && !isEmpty(header.board.at(first.x, first.y)))
            header.color = header.board.at(first.x, first.y).Color;
    }
    return xrOK;
}

} // namespace dv
