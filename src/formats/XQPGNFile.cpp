/*
 * Reads and writes Chinese-chess PGN. Loads find the game texts first: LoadFromText splits a
 * string itself, while file loads go through m_file, which decodes and splits the file again on
 * each GameCount or LoadGameFromFile call. One game text goes to ReadPgnGame, and its refusal
 * becomes a localised LastErrorDetail. SaveToText builds the text line by line: tags, the selected
 * line with move numbers, comments in braces, then the result. Files are encoded in the SaveCode
 * code page, and streams in UTF-16LE.
 */
#include "XQPGNFile.h"

#include "ChineseCodec.h"
#include "CodePageText.h"
#include "FormatLanguage.h"
#include "MainLine.h"
#include "PgnEncoding.h"
#include "PgnGameReader.h"
#include "PgnTags.h"
#include "RecordFileIO.h"

#include "core/Ecco.h"
#include "core/Fen.h"

#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

namespace dv {

namespace {

const TXQFileTraits PgnTraits{
    u"*.pgn",
    {u"PGN棋谱文件 (*.pgn)", u"PGN棋谱檔案 (*.pgn)", u"Portable Game Notation Files (*.pgn)"},
    true, true, false, false, false,
};

QString refusalText(const TPgnGameOutcome& outcome, int language)
{
    // TPgnRefusal::None gives an empty text, which clears the detail.
    switch (outcome.refusal) {
    case TPgnRefusal::None:
        break;
    case TPgnRefusal::OtherGame:
        return TextForLanguage(language, QStringLiteral("这是另一种棋的棋谱 (Game: %1).").arg(outcome.detail),
                               QStringLiteral("這是另一種棋的棋譜 (Game: %1).").arg(outcome.detail),
                               QStringLiteral("The file records another game (Game: %1).").arg(outcome.detail));
    case TPgnRefusal::UnknownNotation:
        return TextForLanguage(language, QStringLiteral("不认识的着法记法 (Format: %1).").arg(outcome.detail),
                               QStringLiteral("不認識的著法記法 (Format: %1).").arg(outcome.detail),
                               QStringLiteral("Unknown move notation (Format: %1).").arg(outcome.detail));
    case TPgnRefusal::BadStart:
        return TextForLanguage(language, QStringLiteral("起始局面无法识别 (FEN: %1).").arg(outcome.detail),
                               QStringLiteral("起始局面無法識別 (FEN: %1).").arg(outcome.detail),
                               QStringLiteral("The start position does not read (FEN: %1).").arg(outcome.detail));
    case TPgnRefusal::NoMoves:
        return TextForLanguage(language, QStringLiteral("文件中没有可以读出的象棋着法."),
                               QStringLiteral("檔案中沒有可以讀出的象棋著法."),
                               QStringLiteral("No xiangqi move reads from the file."));
    }
    return QString();
}

QString tagValue(QString value)
{
    // A value cannot end its tag early or open a comment: `a"]b` becomes `a" ]b`, and braces turn
    // into angle brackets.
    value.replace(QStringLiteral("\"]"), QStringLiteral("\" ]"));
    value.replace(QLatin1Char('{'), QLatin1Char('<'));
    value.replace(QLatin1Char('}'), QLatin1Char('>'));
    return value;
}

QString tagLine(const QString& name, const QString& value)
{
    return QLatin1Char('[') + name + QStringLiteral(" \"") + tagValue(value) + QStringLiteral("\"]");
}

QString commentLine(QString comment)
{
    comment.replace(QLatin1Char('{'), QLatin1Char('<'));
    comment.replace(QLatin1Char('}'), QLatin1Char('>'));
    return QLatin1Char('{') + comment + QLatin1Char('}');
}

} // namespace

TXQPGNFile::TXQPGNFile() : TXQFile(PgnTraits) {}

TXQFileResult TXQPGNFile::readGame(QStringView text, TXQDataHeader& header, TMoveNode& root)
{
    const TPgnGameOutcome outcome = ReadPgnGame(text, header, root);
    // Set on every read, so a read without a refusal clears any older detail.
    SetLastErrorDetail(refusalText(outcome, Language()));
    return outcome.result;
}

TXQFileResult TXQPGNFile::LoadFromText(const QString& text, TXQDataHeader& header, TMoveNode& root)
{
    const std::vector<TGameSpan> games = SplitGameTexts(text);
    if (games.empty()) {
        SetLastErrorDetail(refusalText({xrFormatError, TPgnRefusal::NoMoves, {}}, Language()));
        return xrFormatError;
    }
    // Only the first game is read; any others in the text are ignored.
    return readGame(QStringView(text).sliced(games.front().start, games.front().length), header, root);
}

QString TXQPGNFile::SaveToText(const TXQDataHeader& header, const TMoveNode& root) const
{
    QStringList lines{tagLine(QStringLiteral("Game"), PgnGameName)};
    // The textual tags come from the PgnTextTags table, each reading its header field through a
    // pointer to member.
    for (const TPgnTextTag& tag : PgnTextTags())
        lines << tagLine(QString::fromUtf16(tag.name), header.*tag.field);
    lines << tagLine(QStringLiteral("Result"), PgnResultText(header.recordresult));
    lines << tagLine(QStringLiteral("ECCO"), EccoToText(header.ecco));
    lines << tagLine(QStringLiteral("FEN"),
                     PositionToFEN(header.board, RedMovesFirst(header) ? pcRed : pcBlack, 0, header.bout));
    if (WriteICCS)
        lines << tagLine(QStringLiteral("Format"), QStringLiteral("ICCS"));

    TPieceColor side = RedMovesFirst(header) ? pcRed : pcBlack;
    // The indent puts a Black move that starts its own line where it stands after a Red move: with
    // ICCS, ". " plus "H2-E2" plus a space is eight characters, the length of ".       ".
    const QString blackIndent = WriteICCS ? QStringLiteral(".       ") : QStringLiteral(".          ");
    // The walk follows the selected continuation from the root, so the root's comment is written
    // before any move.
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
    // The result line starts with a space.
    lines << QLatin1Char(' ') + PgnResultText(header.recordresult);
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TXQFileResult TXQPGNFile::LoadFromStream(QIODevice& stream, TXQDataHeader& header, TMoveNode& root)
{
    // A seekable stream is read from its start whatever its position; a sequential one is read
    // from where it stands.
    if (!stream.isSequential())
        stream.seek(0);
    QString text = DecodeChinese(stream.readAll(), TChineseCodec::UTF16LE);
    // Anything after the first zero character is dropped.
    if (const qsizetype zero = text.indexOf(QChar(u'\0')); zero >= 0)
        text.truncate(zero);
    return LoadFromText(text, header, root);
}

TXQFileResult TXQPGNFile::SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root)
{
    const QByteArray bytes = EncodeChinese(SaveToText(header, root), TChineseCodec::UTF16LE);
    // A short write answers xrUnknown rather than xrFileWriteError.
    return stream.write(bytes) == bytes.size() ? xrOK : xrUnknown;
}

TXQFileResult TXQPGNFile::LoadFromFile(const QString& fileName, TXQDataHeader& header, TMoveNode& root)
{
    return LoadGameFromFile(fileName, 0, header, root);
}

int TXQPGNFile::GameCount(const QString& fileName)
{
    // The file is read again on each call; 0 when that read fails.
    return m_file.Read(fileName, DecodePgnBytes) == xrOK ? m_file.Count() : 0;
}

TXQFileResult TXQPGNFile::LoadGameFromFile(const QString& fileName, int index, TXQDataHeader& header,
                                           TMoveNode& root)
{
    // Cleared first, so the early errors below leave no stale detail.
    SetLastErrorDetail(QString());
    if (const TXQFileResult result = m_file.Read(fileName, DecodePgnBytes); result != xrOK)
        return result;
    if (m_file.Count() == 0) {
        SetLastErrorDetail(refusalText({xrFormatError, TPgnRefusal::NoMoves, {}}, Language()));
        return xrFormatError;
    }
    // A good read with an index out of range answers xrDataReadError with an empty detail.
    if (index < 0 || index >= m_file.Count())
        return xrDataReadError;
    const TXQFileResult result = readGame(m_file.Game(index), header, root);
    if (result == xrOK && header.name.trimmed().isEmpty())
        header.name = QFileInfo(fileName).completeBaseName();
    return result;
}

TXQFileResult TXQPGNFile::SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root)
{
    SetLastErrorDetail(QString());
    QByteArray bytes;
    QString missing;
    // When the code page lacks characters, no file is written and the detail lists them.
    if (!EncodePgnText(SaveToText(header, root), SaveCode, bytes, missing)) {
        SetLastErrorDetail(MissingCharactersMessage(missing, PgnSaveCodec(SaveCode), Language()));
        return xrFileWriteError;
    }
    return WriteFileSafely(fileName, [&](QIODevice& file) {
        return file.write(bytes) == bytes.size() ? xrOK : xrFileWriteError;
    });
}

} // namespace dv
