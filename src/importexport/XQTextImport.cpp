#include "XQTextImport.h"

#include "ImportComment.h"
#include "ImportExportNames.h"
#include "ResultWords.h"
#include "TextGames.h"
#include "TextHeaderLines.h"
#include "TextMoves.h"

#include "core/CoreServices.h"
#include "core/Fen.h"
#include "core/FenHeader.h"
#include "record/MoveManage.h"

#include <QRegularExpression>

namespace dv {

namespace {

const TImportExportNames Names{{u"文本棋谱", u"文字棋譜"}, {u"文本棋谱|导入文本格式的棋谱。", u"文字棋譜|匯入文字格式的棋譜。"}};

// "fen" followed, anywhere later, by the ten ranks of a position.
const QRegularExpression& fenMark()
{
    static const QRegularExpression pattern = [] {
        QString board = FENBoardPattern().pattern();
        board.remove(0, 2); // the pattern's start anchor "\A"
        return QRegularExpression(QStringLiteral("fen.*?") + board,
                                  QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::DotMatchesEverythingOption);
    }();
    return pattern;
}

const QRegularExpression& lineBreak()
{
    static const QRegularExpression pattern(QStringLiteral("\r\n|\r|\n"));
    return pattern;
}

} // namespace

QString TXQTextImport::GetName() const { return NameInLanguage(Names, m_language); }

QString TXQTextImport::GetHint() const { return HintInLanguage(Names, m_language); }

std::vector<TGameSpan> TXQTextImport::SplitGames(QStringView text) const { return SplitTextGames(text, Filter); }

bool TXQTextImport::Import(const QString& input, TMoveManage& record)
{
    ClearError();
    QString text = input;
    text.remove(QChar(u'\x2026'));
    QString working = text;
    const std::vector<TTextMove> moves = FindTextMoves(working, Filter);
    // A text without moves is no game: nothing of the record changes, and a
    // folder import stores no empty record for it.
    if (moves.empty())
        return Fail(ToLanguageScript(m_language, QStringLiteral("文本中没有找到棋步。")));

    bool fromStart = fenMark().match(text).hasMatch();
    if (fromStart)
        record.First();

    // The header: the lines before the first move.
    TXQDataHeader header = record.header;
    const QString head = working.left(moves.front().at);
    if (!head.trimmed().isEmpty()) {
        header.commentatorurl.clear();
        header.creatorurl.clear();
    }
    QStringList kept;
    for (const QString& line : head.split(lineBreak())) {
        const TTextHeaderKey* key = FindTextHeaderKey(line);
        if (!key) {
            if (!line.startsWith(QStringLiteral("---------")))
                kept << line;
            continue;
        }
        const QString value = TextHeaderValue(line, *key);
        switch (key->kind) {
        case TTextHeaderKind::Text:
        case TTextHeaderKind::TextNoEmail:
            header.*key->field = value;
            break;
        case TTextHeaderKind::Result:
            header.recordresult = ResultFromWords(value);
            break;
        case TTextHeaderKind::Position: {
            TXQDataHeader position = header;
            if (FENToHeader(value.trimmed(), position)) {
                // The record starts again from this position, whether or
                // not the text's FEN looked like one to the mark above
                // (a position read with an empty rank does not): moves
                // checked on another board must not stay, nor new ones be
                // added anywhere but at the start.
                record.First();
                fromStart = true;
                if (position.board != header.board)
                    record.DeleteFromCurrent();
                header = position;
            }
            break;
        }
        case TTextHeaderKind::Dropped:
            break;
        }
    }
    while (!kept.isEmpty() && kept.front().trimmed().isEmpty())
        kept.removeFirst();
    if (const QString comment = CleanImportComment(kept.join(QStringLiteral("\r\n"))); !comment.isEmpty())
        record.currmovenode().comment = comment;
    const bool startChanged = header.board != record.header.board || header.color != record.header.color;
    record.header = header;
    if (fromStart && startChanged)
        record.RevalidateTree(); // the position at the start is the new one

    for (size_t i = 0; i < moves.size(); ++i) {
        const TTextMove& move = moves[i];
        const qsizetype end = i + 1 < moves.size() ? moves[i + 1].at : working.size();
        const QString comment = CleanImportComment(working.mid(move.at + 4, end - move.at - 4));
        if (!record.movestring(move.name, comment, false)) {
            // Nothing of the text is lost: the rest, move numbers included,
            // follows the last move read.
            record.currmovenode().comment += CleanImportComment(text.mid(std::max<qsizetype>(0, move.at - 1)));
            return Fail(ToLanguageScript(m_language, QStringLiteral("第%1步“%2”不符合棋局，导入到此为止；其后的文字已加入注解。"))
                            .arg(i + 1)
                            .arg(move.name));
        }
    }
    return true;
}

} // namespace dv
