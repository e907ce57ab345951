#include "XQPGNFile.h"

#include "ChineseCodec.h"
#include "MainLine.h"
#include "PgnEncoding.h"
#include "RecordFileIO.h"

#include "core/Ecco.h"
#include "core/Fen.h"
#include "core/Iccs.h"
#include "core/InternalError.h"
#include "core/MoveNameParser.h"
#include "core/Rules.h"

#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace dv {

namespace {

const TXQFileTraits PgnTraits{
    u"*.pgn",
    {u"PGN棋谱文件 (*.pgn)", u"PGN棋谱檔案 (*.pgn)", u"Portable Game Notation Files (*.pgn)"},
    true, true, false, false, false,
};

constexpr int MinimumFileSize = 100;
const QString GameTag = QStringLiteral("[Game \"Chinese Chess\"]");

using H = TXQDataHeader;
struct TTextTag {
    const char16_t* name;
    QString H::*field;
};
// Text tags in writing order; Result, ECCO and FEN follow them.
const TTextTag TextTags[] = {
    {u"Event", &H::name},  {u"Round", &H::round}, {u"Date", &H::date},   {u"Site", &H::site},
    {u"Red", &H::red},     {u"RedTeam", &H::redteam}, {u"Black", &H::black}, {u"BlackTeam", &H::blackteam},
};

const char16_t* const ResultTexts[] = {u"*", u"1-0", u"0-1", u"1/2-1/2"};

QRegularExpression dotAll(const QString& pattern)
{
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

// The value of the first [Name "value"] in the text; tag names match with case.
bool readTag(const QString& text, const QString& name, QString& value)
{
    const QRegularExpression tag = dotAll(QStringLiteral("\\[") + QRegularExpression::escape(name) +
                                          QStringLiteral(" \"(.*?)\"\\]"));
    const QRegularExpressionMatch m = tag.match(text);
    if (!m.hasMatch())
        return false;
    value = m.captured(1);
    return true;
}

const QRegularExpression& iccsMovePattern()
{
    static const QRegularExpression pattern(QStringLiteral("[A-I][0-9]-[A-I][0-9]"));
    return pattern;
}

const QRegularExpression& chineseMovePattern()
{
    static const QRegularExpression pattern = [] {
        const QString redPiece = QStringLiteral("[车马相士仕帅炮兵車馬帥]");
        const QString blackPiece = QStringLiteral("[车马象士将炮卒車馬將]");
        const QString redNumber = QStringLiteral("[一二三四五六七八九]");
        const QString blackNumber = QStringLiteral("[１２３４５６７８９123456789]");
        const QString direction = QStringLiteral("[進进退平]");
        const QString order = QStringLiteral("[前中后後]");
        const QString ends = QStringLiteral("[前后後]");
        const QStringList forms = {
            redPiece + redNumber + direction + redNumber,
            order + redPiece + direction + redNumber,
            QStringLiteral("[二三四]兵") + direction + redNumber,
            ends + redNumber + direction + redNumber,
            blackPiece + blackNumber + direction + blackNumber,
            order + blackPiece + direction + blackNumber,
            QStringLiteral("[二三四]卒") + direction + blackNumber,
            ends + blackNumber + direction + blackNumber,
        };
        return QRegularExpression(forms.join(QLatin1Char('|')));
    }();
    return pattern;
}

// The single line of moves found in the move text, from the header's start.
void readMoves(const QString& text, const TXQDataHeader& header, TMoveNode& root)
{
    const QString moves = WithoutPgnSections(text);
    const bool iccs = iccsMovePattern().match(moves).hasMatch();
    const QRegularExpression& pattern = iccs ? iccsMovePattern() : chineseMovePattern();
    TBoard board = header.board;
    TPieceColor side = RedMovesFirst(header) ? pcRed : pcBlack;
    TMoveNode* current = &root;
    for (auto it = pattern.globalMatch(moves); it.hasNext();) {
        const QString name = it.next().captured();
        int fx = 0, fy = 0, tx = 0, ty = 0;
        const bool ok = iccs ? parseiccs(name, fx, fy, tx, ty) && canmove(board, fx, fy, tx, ty, false)
                             : parsemovename(board, name, side, false, fx, fy, tx, ty);
        if (!ok)
            break;
        auto node = NewMoveNode();
        node->from = {std::int8_t(fx), std::int8_t(fy)};
        node->to = {std::int8_t(tx), std::int8_t(ty)};
        current = AppendChild(*current, std::move(node));
        move(board, fx, fy, tx, ty);
        side = opponent(side);
    }
}

bool isFullWidthDigit(QChar c) { return c.unicode() >= u'１' && c.unicode() <= u'９'; }

// The node of a comment, told by the nearest "]" or "." before its brace
// (`mark`): after a "]" the root, after a "." the move with the number in
// front of it, Black's when a full-width digit stands between the "." and
// the brace. Null when no node can be told. `line` holds the moves by ply.
TMoveNode* commentOwner(const QString& text, qsizetype mark, bool blackMove, const TXQDataHeader& header,
                        const std::vector<TMoveNode*>& line)
{
    if (mark < 0)
        return nullptr;
    if (text[mark] == u']')
        return line.front();
    constexpr qsizetype MaxDigits = 9;
    qsizetype digits = mark;
    while (digits > 0 && mark - digits <= MaxDigits && text[digits - 1] >= u'0' && text[digits - 1] <= u'9')
        --digits;
    if (digits == mark || mark - digits > MaxDigits)
        return nullptr;
    const qint64 number = text.mid(digits, mark - digits).toLongLong();
    // Red's move of number N is the first ply of that number when Red began,
    // the second when Black did.
    const qint64 base = 2 * (number - header.bout) + 1;
    qint64 no = 0;
    if (header.color == pcBlack)
        no = blackMove ? base : base - 1;
    else
        no = blackMove ? base + 1 : base;
    if (no < 1 || no >= qint64(line.size()))
        return nullptr;
    return line[size_t(no)];
}

void readComments(const QString& text, const TXQDataHeader& header, TMoveNode& root)
{
    std::vector<TMoveNode*> line{&root};
    for (TMoveNode* node = &root; !node->child.empty();)
        line.push_back(node = node->child.front().get());
    static const QRegularExpression comment = dotAll(QStringLiteral("\\{(.*?)\\}"));
    // One forward scan stands for walking back from every brace: it keeps the
    // last "]" or "." and the last full-width digit seen.
    qsizetype scanned = 0, mark = -1, fullWidth = -1;
    for (auto it = comment.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (const qsizetype brace = m.capturedStart(); scanned < brace; ++scanned) {
            const QChar c = text[scanned];
            if (c == u']' || c == u'.')
                mark = scanned;
            else if (isFullWidthDigit(c))
                fullWidth = scanned;
        }
        if (TMoveNode* owner = commentOwner(text, mark, fullWidth > mark, header, line))
            owner->comment = m.captured(1);
    }
}

// Reads the FEN tag into the header; false when it does not read.
bool readStart(const QString& fen, TXQDataHeader& header)
{
    header.board = InitialBoard;
    header.color = pcRed;
    header.noeatstep = 0;
    header.bout = 1;
    header.recordtype = fen.isEmpty() ? 1 : 3;
    if (fen.isEmpty())
        return true;
    TBoard board;
    TPieceColor side = pcRed;
    int noCapture = 0, number = 1;
    try {
        if (!FENToPosition(fen, board, side, noCapture, number))
            return false;
    } catch (const EConvertError&) {
        return false;
    }
    header.board = board;
    header.color = side;
    header.noeatstep = noCapture;
    header.bout = number;
    return true;
}

QString tagValue(QString value)
{
    value.replace(QStringLiteral("\"]"), QStringLiteral("\" ]"));
    value.replace(QLatin1Char('{'), QLatin1Char('<'));
    value.replace(QLatin1Char('}'), QLatin1Char('>'));
    return value;
}

QString tagLine(const QString& name, const QString& value)
{
    return QLatin1Char('[') + name + QStringLiteral(" \"") + tagValue(value) + QStringLiteral("\"]");
}

QString resultText(int result)
{
    return QString::fromUtf16(result >= 1 && result <= 3 ? ResultTexts[result] : ResultTexts[0]);
}

QString commentLine(QString comment)
{
    comment.replace(QLatin1Char('{'), QLatin1Char('<'));
    comment.replace(QLatin1Char('}'), QLatin1Char('>'));
    return QLatin1Char('{') + comment + QLatin1Char('}');
}

} // namespace

TXQPGNFile::TXQPGNFile() : TXQFile(PgnTraits) {}

TXQFileResult TXQPGNFile::LoadFromText(const QString& text, TXQDataHeader& header, TMoveNode& root) const
{
    if (!text.contains(GameTag))
        return xrFormatError;
    InitHeader(header);
    QString value;
    for (const TTextTag& tag : TextTags)
        if (readTag(text, QString::fromUtf16(tag.name), value))
            header.*tag.field = value;
    if (readTag(text, QStringLiteral("Result"), value)) {
        for (int result = 1; result <= 3; ++result)
            if (value == QString::fromUtf16(ResultTexts[result]))
                header.recordresult = result;
    }
    if (readTag(text, QStringLiteral("ECCO"), value))
        header.ecco = TextToEcco(value.left(3));
    if (readTag(text, QStringLiteral("Format"), value)) {
        const QString format = value.toLower();
        if (format != QLatin1String("chinese") && format != QLatin1String("iccs"))
            return xrFormatError;
    }
    QString fen;
    readTag(text, QStringLiteral("FEN"), fen);
    if (!readStart(fen, header))
        return xrFormatError;

    deleteall(root);
    readMoves(text, header, root);
    readComments(text, header, root);
    return xrOK;
}

QString TXQPGNFile::SaveToText(const TXQDataHeader& header, const TMoveNode& root) const
{
    QStringList lines{GameTag};
    for (const TTextTag& tag : TextTags)
        lines << tagLine(QString::fromUtf16(tag.name), header.*tag.field);
    lines << tagLine(QStringLiteral("Result"), resultText(header.recordresult));
    lines << tagLine(QStringLiteral("ECCO"), EccoToText(header.ecco));
    lines << tagLine(QStringLiteral("FEN"),
                     PositionToFEN(header.board, RedMovesFirst(header) ? pcRed : pcBlack, 0, header.bout));
    if (WriteICCS)
        lines << tagLine(QStringLiteral("Format"), QStringLiteral("ICCS"));

    TPieceColor side = RedMovesFirst(header) ? pcRed : pcBlack;
    const QString blackIndent = WriteICCS ? QStringLiteral(".       ") : QStringLiteral(".          ");
    for (const TMoveNode* node = &root; node; node = SelectedContinuation(*node)) {
        if (node != &root) {
            const QString numberText = QStringLiteral("%1").arg(DisplayedMoveNumber(header, node->no), 3);
            const QString move = WriteICCS ? GetNodeICCS(*node) : GetNodeName(*node);
            if (side == pcRed) {
                lines << numberText + QStringLiteral(". ") + move;
            } else if (lines.back().endsWith(u']') || lines.back().endsWith(u'}')) {
                lines << numberText + blackIndent + move;
            } else {
                lines.back() += QLatin1Char(' ') + move;
            }
            side = opponent(side);
        }
        if (!node->comment.isEmpty())
            lines << commentLine(node->comment);
    }
    lines << QLatin1Char(' ') + resultText(header.recordresult);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TXQFileResult TXQPGNFile::LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root)
{
    if (!stream.isSequential())
        stream.seek(0);
    QString text = DecodeChinese(stream.readAll(), TChineseCodec::UTF16LE);
    if (const qsizetype zero = text.indexOf(QChar(u'\0')); zero >= 0)
        text.truncate(zero);
    return LoadFromText(text, header, root);
}

TXQFileResult TXQPGNFile::SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root)
{
    const QByteArray bytes = EncodeChinese(SaveToText(header, root), TChineseCodec::UTF16LE);
    return stream.write(bytes) == bytes.size() ? xrOK : xrUnknown;
}

TXQFileResult TXQPGNFile::LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root)
{
    QByteArray bytes;
    if (const TXQFileResult result = ReadWholeFile(fileName, bytes); result != xrOK)
        return result;
    if (bytes.size() < MinimumFileSize)
        return xrFormatError;
    const TXQFileResult result = LoadFromText(DecodePgnBytes(bytes), header, root);
    if (result == xrOK && header.name.trimmed().isEmpty())
        header.name = QFileInfo(fileName).completeBaseName();
    return result;
}

TXQFileResult TXQPGNFile::SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root)
{
    const QByteArray bytes = EncodePgnText(SaveToText(header, root), SaveCode);
    return WriteFileSafely(fileName, [&](QIODevice& file) {
        return file.write(bytes) == bytes.size() ? xrOK : xrFileWriteError;
    });
}

} // namespace dv
