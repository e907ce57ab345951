/*
 * Writes the human-readable text form, with no reading offered. SaveToText expands the head
 * template in the format's language, draws the board when it differs from the initial one, and
 * then lays out the selected line with moveText. Files get UTF-8 after a byte-order mark, and
 * streams get UTF-16LE.
 */
#include "XQTXTFile.h"

#include "ChineseCodec.h"
#include "MainLine.h"
#include "RecordFileIO.h"

#include "core/CoreServices.h"
#include "core/HeaderMacros.h"
#include "core/TextDiagram.h"

#include <QIODevice>

namespace dv {

namespace {

const TXQFileTraits TxtTraits{
    u"*.txt",
    {u"棋谱文本文件 (*.txt)", u"棋谱文字檔案 (*.txt)", u"Record Text Files (*.txt)"},
    false, true, false, false, true,
};

const QString CrLf = QStringLiteral("\r\n");
// Stands for the move of the other side that a comment or the start keeps
// out of the line.
const QString PlaceHolder = QStringLiteral("…………");

// `count` counts the moves on the current line against `limit`, two per column, and `fresh` marks
// the start or the point just after a comment, where a Black move needs its number and a
// placeholder for Red.
QString moveText(const TXQDataHeader& header, const TMoveNode& root, int cols)
{
    const int limit = 2 * qMax(1, cols);
    TPieceColor side = RedMovesFirst(header) ? pcRed : pcBlack;
    int count = 0;
    bool fresh = true;
    QString text;
    for (const TMoveNode* node = &root; node; node = SelectedContinuation(*node)) {
        const bool commented = !node->comment.isEmpty();
        // Nodes with no of 0 or less, such as the root, add only their comment.
        if (node->no > 0) {
            const QString number = QStringLiteral("%1. ").arg(DisplayedMoveNumber(header, node->no), 3);
            const QString move = GetNodeName(*node);
            // The move text always starts with a line break.
            if (text.isEmpty())
                text += CrLf;
            if (side == pcRed) {
                text += (count == 0 ? QString() : QStringLiteral("  ")) + number + move;
                ++count;
                // A commented Red move with moves after it gets a placeholder, because the comment
                // pushes Black's reply to a new line.
                if (commented && !node->child.empty())
                    text += QStringLiteral("  ") + PlaceHolder;
            } else if (fresh) {
                text += number + PlaceHolder + QStringLiteral("  ") + move;
                // The placeholder fills Red's slot, so two moves are counted.
                count += 2;
            } else {
                text += QStringLiteral("  ") + move;
                ++count;
            }
            // With Cols 2 the limit is 4, and the line breaks after four moves; a commented move
            // skips the break because the comment adds its own.
            if (count >= limit) {
                count = 0;
                if (!commented)
                    text += CrLf;
            }
            side = opponent(side);
            fresh = false;
        }
        if (commented) {
            // The comment gets a paragraph of its own, and the counters restart as for a new line.
            text += CrLf + CrLf + node->comment + CrLf + CrLf;
            count = 0;
            fresh = true;
        }
    }
    return text;
}

} // namespace

TXQTXTFile::TXQTXTFile() : TXQFile(TxtTraits) {}

QString TXQTXTFile::SaveToText(const TXQDataHeader& header, const TMoveNode& root) const
{
    // Any other language value, including out-of-range ones, gives simplified text.
    const TLanguage language = Language() == lgTraditional || Language() == lgEnglish
                                   ? static_cast<TLanguage>(Language())
                                   : lgSimplified;
    // The head is expanded as the pages expand the same template, in the
    // format's language.
    QString text = ExpandHeaderMacros(Head, header, [language](const QString& name) {
        return ToLanguageScript(language, name);
    });
    text += CrLf;
    // The diagram is drawn only for a board that is not the initial one.
    if (header.board != InitialBoard)
        text += CrLf + maketext(header.board, language) + CrLf + CrLf;
    text += moveText(header, root, Cols) + CrLf;
    return text;
}

TXQFileResult TXQTXTFile::SaveToStream(QIODevice& stream, const TXQDataHeader& header, const TMoveNode& root)
{
    const QByteArray bytes = EncodeChinese(SaveToText(header, root), TChineseCodec::UTF16LE);
    return stream.write(bytes) == bytes.size() ? xrOK : xrUnknown;
}

TXQFileResult TXQTXTFile::SaveToFile(const QString& fileName, const TXQDataHeader& header, const TMoveNode& root)
{
    // The UTF-8 byte-order mark is put in front of the encoded text.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + EncodeChinese(SaveToText(header, root), TChineseCodec::UTF8);
    return WriteFileSafely(fileName, [&](QIODevice& file) {
        return file.write(bytes) == bytes.size() ? xrOK : xrFileWriteError;
    });
}

} // namespace dv
