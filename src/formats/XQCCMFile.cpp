/*
 * Reads ChinaGames move files. The header comes only from the file name, which readFileTitle
 * splits into date and time, players and title. The moves come from fixed-size records after a
 * two-byte start, and each is appended after the previous move. The header is filled before the
 * bytes are read, so a read failure still leaves it set while the tree stays untouched.
 */
#include "XQCCMFile.h"

#include "GameSiteRecord.h"
#include "RecordFileIO.h"

#include <QRegularExpression>

namespace dv {

namespace {

const TXQFileTraits CcmTraits{
    u"*.ccm",
    {u"中国游戏中心象棋存盘 (*.ccm)", u"中國遊戲中心象棋存盤 (*.ccm)", u"ChinaGames Chinese Chess Files (*.ccm)"},
    true, false, false, false, false,
};

constexpr qsizetype FirstRecordAt = 2;
constexpr qsizetype RecordSize = 7;

// "[红]Red - Black[黑] 2008-3-5 9-07-02": the date and time, the players and
// what is left as the title.
void readFileTitle(QString title, TXQDataHeader& header)
{
    static const QRegularExpression dateTime(
        QStringLiteral("[0-9]{4}-[0-9]{1,2}-[0-9]{1,2} [0-9]{1,2}-[0-9]{1,2}-[0-9]{1,2}"));
    // Without a date-time stamp, the whole title becomes the name and no players are taken.
    const QRegularExpressionMatch m = dateTime.match(title);
    if (!m.hasMatch()) {
        header.name = title;
        return;
    }
    header.date = m.captured();
    title.remove(m.capturedStart(), m.capturedLength());
    for (const QString& mark : {QStringLiteral("[红]"), QStringLiteral("[黑]"), QStringLiteral("["),
                                QStringLiteral("]")}) {
        // Each mark is removed once, at its first occurrence.
        if (const qsizetype at = title.indexOf(mark); at >= 0)
            title.remove(at, mark.size());
    }
    header.name = title;
    const QString separator = QStringLiteral(" - ");
    // E.g. "[红]Li - Wang[黑] 2008-3-5 9-07-02" is reduced to "Li - Wang ", giving red "Li" and
    // black "Wang " with its trailing space.
    if (const qsizetype at = title.indexOf(separator); at >= 0) {
        header.red = title.left(at);
        header.black = title.mid(at + separator.size());
    }
}

} // namespace

TXQCCMFile::TXQCCMFile() : TXQFile(CcmTraits) {}

TXQFileResult TXQCCMFile::LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root)
{
    InitGameSiteHeader(header);
    readFileTitle(GameSiteTitle(fileName), header);

    QByteArray bytes;
    if (const TXQFileResult result = ReadWholeFile(fileName, bytes); result != xrOK)
        return result;
    // The old tree is cleared only after the file was read.
    deleteall(root);
    TMoveNode* current = &root;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // A last record needs only the four square bytes.
    for (qsizetype at = FirstRecordAt; at + 4 < bytes.size(); at += RecordSize)
        current = AppendGameSiteMove(*current, GameSiteSquare(data[at + 1], data[at + 3]),
                                     GameSiteSquare(data[at + 2], data[at + 4]));
    return xrOK;
}

} // namespace dv
