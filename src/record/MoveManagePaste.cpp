// Paste kinds and combination: lines of another record grafted into this one.

#include "MoveManage.h"

#include "MoveListText.h"
#include "MoveWalk.h"

#include "core/CoreServices.h"
#include "core/Fen.h"
#include "core/HeaderNames.h"
#include "core/InternalError.h"
#include "core/TreeMerge.h"

#include <QRegularExpression>

namespace dv {

namespace {

// Traditional text only for lgTraditional; simplified for any other language.
QString byLanguage(TLanguage language, const QString& simplified, const QString& traditional)
{
    return language == lgTraditional ? traditional : simplified;
}

QString converted(TLanguage language, const QString& text)
{
    // Values from the source header are converted only for traditional output.
    return language == lgTraditional ? coreServices().toTraditional(text) : text;
}

// The last node of a source without variations, or null when it has one or
// no move at all: only a single line can say which game a leaf came from.
TMoveNode* singleLineEnd(TMoveNode& root)
{
    // For a root followed by moves a and b, each an only child, the answer is b; any fork, or a
    // root without moves, gives null.
    TMoveNode* node = &root;
    while (!node->child.empty()) {
        if (node->child.size() >= 2)
            return nullptr;
        node = node->child.front().get();
    }
    return node == &root ? nullptr : node;
}

// Each line starts with CRLF so that the note follows any comment already present.
QString sourceNote(const TMoveManage& source, const QString& fileName, TLanguage language)
{
    const TXQDataHeader& h = source.header;
    const auto line = [&](const QString& label, const QString& value) {
        return QStringLiteral("\r\n") + label + converted(language, value);
    };
    QString note = QStringLiteral("\r\n") + byLanguage(language, QStringLiteral("合并来源："), QStringLiteral("合併來源："));
    if (!fileName.isEmpty()) {
        // Everything after the last backslash, slash or colon: "C:\games\x.xqf" gives "x.xqf".
        // With none, the cut is -1 and the whole name stays.
        const qsizetype cut = std::max({fileName.lastIndexOf(QLatin1Char('\\')), fileName.lastIndexOf(QLatin1Char('/')),
                                        fileName.lastIndexOf(QLatin1Char(':'))});
        note += line(byLanguage(language, QStringLiteral("文件："), QStringLiteral("檔案：")), fileName.mid(cut + 1));
    }
    note += line(byLanguage(language, QStringLiteral("标题："), QStringLiteral("標題：")), h.name);
    note += line(byLanguage(language, QStringLiteral("赛事："), QStringLiteral("賽事：")), h.contest);
    note += line(QStringLiteral("日期："), h.date);
    note += line(byLanguage(language, QStringLiteral("红方："), QStringLiteral("紅方：")), h.red);
    note += line(QStringLiteral("黑方："), h.black);
    note += line(byLanguage(language, QStringLiteral("结果："), QStringLiteral("結果：")),
                 RecordResultName(h.recordresult, language));
    note += line(QStringLiteral("方式："), h.resulttype);
    return note;
}

// The frame every paste kind shares: nothing unless the record is
// editable; a source that does not fit is refused with the reason; else
// the graft runs as one edit (one undo step, one notification).
bool pasteEdit(TMoveManage& record, bool fits, const QString& simplified, const QString& traditional,
               const std::function<void()>& graft)
{
    // A record that cannot be edited answers false and leaves LastError as it was.
    if (!record.IsEditable())
        return false;
    if (!fits) {
        record.LastError = byLanguage(record.language, simplified, traditional);
        return false;
    }
    // The graft runs with one undo snapshot and one notification.
    return record.EditAsOneStep(graft);
}

// The children of `from`, each with its line, merged under `under`.
void graftChildren(TMoveNode& under, const TMoveNode& from, int limit, TLanguage language)
{
    // The limit goes to MergeTree for each line.
    for (const auto& c : from.child)
        MergeTree(under, *c, limit, language);
}

} // namespace

bool TMoveManage::refuse(const QString& simplified, const QString& traditional)
{
    // Answers false so that callers can return it directly.
    LastError = byLanguage(language, simplified, traditional);
    return false;
}

bool TMoveManage::sameStart(const TMoveManage& source) const
{
    // Side letters are compared through SideOf, so any non-Black value matches Red.
    return source.header.board == header.board && SideOf(source.header.color) == SideOf(header.color);
}

bool TMoveManage::PasteMovesFrom(const TMoveManage& source)
{
    // The source's position and side at its current node must match ours at the current node.
    return pasteEdit(*this, source.board() == m_board && source.currcolor() == currcolor(),
                     QStringLiteral("待粘贴的数据和当前盘面或下一步行棋方不吻合。"),
                     QStringLiteral("待貼上的資料和當前盤面或下一步行棋方不吻合。"),
                     [&] { graftChildren(*m_current, source.currmovenode(), 0, language); });
}

bool TMoveManage::PasteCombinationFrom(const TMoveManage& source)
{
    return pasteEdit(*this, sameStart(source), QStringLiteral("待粘贴的数据和当前盘面或第一步行棋方不吻合。"),
                     QStringLiteral("待貼上的資料和當前盤面或第一步行棋方不吻合。"), [&] {
                         // The root comments are merged as well as the lines.
                         graftChildren(*m_root, source.rootmovenode(), 0, language);
                         MergeComment(m_root->comment, source.rootmovenode().comment, language);
                     });
}

bool TMoveManage::PastePropertyFrom(const TMoveManage& source)
{
    // EditAsOneStep refuses a record that cannot be edited, with no LastError.
    return EditAsOneStep([&] {
        const TXQDataHeader kept = header;
        header = source.header;
        // The record keeps its own guid.
        header.guid = kept.guid;
        resetToRoot();
        // A changed side drops every move; a changed start board drops only the moves the rules
        // refuse there.
        if (SideOf(header.color) != SideOf(kept.color))
            deleteall(*m_root);
        else if (header.board != kept.board)
            renewTree(true, nullptr);
    });
}

bool TMoveManage::PasteOverrideFrom(const TMoveManage& source)
{
    if (!IsEditable())
        return refuse(QStringLiteral("当前棋谱不可编辑。"), QStringLiteral("當前棋譜不可編輯。"));
    return EditAsOneStep([&] {
        // The ply the source was copied at; its position becomes our start.
        const int k = source.no();
        const QString guid = header.guid;
        // Moved off the old nodes before they are deleted; the second resetToRoot below picks up
        // the new start board.
        resetToRoot();
        deleteall(*m_root);
        header = source.header;
        header.guid = guid;
        header.board = source.board();
        header.color = source.currcolor();
        // The bout of the ply about to be played: with Red starting at bout 1 and k = 2, the new
        // start is bout 2.
        header.bout = source.BoutOf(k + 1);
        // A start taken after the source's first position has no opening class.
        if (k != 0)
            header.ecco = 0;
        m_root->comment = source.rootmovenode().comment;
        header.lastpos = 0;
        header.noeatstep = 0;
        // Type 0 becomes 1, and when the start is later than ply 0, types 1 and 2 become 3 and 4.
        if (header.recordtype == 0)
            header.recordtype = 1;
        if (k != 0 && (header.recordtype == 1 || header.recordtype == 2))
            header.recordtype += 2;
        resetToRoot();
        // The grafted moves keep their names: they were named in this position.
        graftChildren(*m_root, source.currmovenode(), 0, language);
    });
}

bool TMoveManage::PasteAllFrom(const TMoveManage& source)
{
    if (!IsEditable())
        return false;
    std::vector<TMoveNode*> found;
    const TPieceColor side = source.currcolor();
    auto collect = [&](TMoveNode& node, const TBoard& after) {
        // After a move the side to move is the opponent of the piece that moved; the root takes
        // the header's side.
        const TPieceColor next = node.parent ? opponent(node.current.Color) : SideOf(header.color);
        if (after == source.board() && next == side)
            found.push_back(&node);
    };
    // The root counts too, with the start board as its position.
    collect(*m_root, header.board);
    walkMoves(*m_root, header.board, [&](TMoveNode& node, const TBoard& before) {
        TBoard after = before;
        dv::move(after, node.from.x, node.from.y, node.to.x, node.to.y);
        collect(node, after);
        return true;
    });
    // When no node matches, the answer is false with no LastError set.
    if (found.empty())
        return false;
    return EditAsOneStep([&] {
        // All matches are gathered before anything changes, so the graft sees the tree as it was.
        for (TMoveNode* node : found)
            graftChildren(*node, source.currmovenode(), 0, language);
    });
}

bool TMoveManage::CombineFrom(TMoveManage& source, int limit, bool annotate, const QString& fileName)
{
    return pasteEdit(*this, sameStart(source), QStringLiteral("待粘贴的数据和当前盘面或第一步行棋方不吻合。"),
                     QStringLiteral("待貼上的資料和當前盤面或第一步行棋方不吻合。"), [&] {
                         // The note goes into the source's last comment before the merge, and it
                         // travels with it.
                         if (annotate)
                             if (TMoveNode* last = singleLineEnd(source.rootmovenode()))
                                 last->comment += sourceNote(source, fileName, language);
                         // A negative limit counts as 0, no limit.
                         graftChildren(*m_root, source.rootmovenode(), std::max(limit, 0), language);
                         MergeComment(m_root->comment, source.rootmovenode().comment, language);
                     });
}

bool TMoveManage::CutContinuations()
{
    if (!CanCut())
        return false;
    return EditAsOneStep([&] {
        // All continuations go, and the choice restarts at the first slot.
        FreeSubtree(*m_current);
        m_current->select = 0;
    });
}

bool TMoveManage::PasteFEN(const QString& text)
{
    // Text that does not fit FENBoardPattern is refused before parsing.
    if (!IsEditable() || !FENBoardPattern().match(text).hasMatch())
        return false;
    TXQDataHeader edited = header;
    TPieceColor side = SideOf(header.color);
    // Start from the header's values, which FENToPosition receives to update.
    int noCapture = edited.noeatstep, number = edited.bout;
    try {
        if (!FENToPosition(text.trimmed(), edited.board, side, noCapture, number))
            return false;
    } catch (const EConvertError&) {
        return false;
    }
    edited.color = side;
    edited.noeatstep = noCapture;
    edited.bout = number;
    return EditAsOneStep([&] {
        const bool sideChanged = SideOf(edited.color) != SideOf(header.color);
        header = edited;
        resetToRoot();
        // A changed side drops every move; otherwise the moves the rules refuse on the new board
        // are dropped.
        if (sideChanged)
            deleteall(*m_root);
        else
            renewTree(true, nullptr);
    });
}

bool TMoveManage::PasteMoveList(const QString& text)
{
    if (!IsEditable())
        return false;
    using TStatus = TMoveListText::TStatus;
    TMoveListText list = ReadMoveListText(text, m_board, currcolor());
    // The text is read first from the current position. Only if that fails at a later node is it
    // read from the start, and the record goes there only when the whole text reads.
    if (list.status == TStatus::Illegal && !IsFirst()) {
        TMoveListText fromStart = ReadMoveListText(text, header.board, SideOf(header.color));
        if (fromStart.status == TStatus::Read) {
            First();
            list = std::move(fromStart);
        }
    }
    switch (list.status) {
    case TStatus::NoMoves:
        return refuse(QStringLiteral("剪贴板中没有棋谱或着法。"), QStringLiteral("剪貼簿中沒有棋譜或著法。"));
    case TStatus::NotAList:
        return refuse(QStringLiteral("剪贴板中的文字不是着法列表：“%1”不是着法。").arg(list.word),
                      QStringLiteral("剪貼簿中的文字不是著法列表：「%1」不是著法。").arg(list.word));
    case TStatus::Illegal:
        // `failed` counts from 0, so the first move is reported as step 1.
        return refuse(QStringLiteral("剪贴板中的第%1步“%2”在当前盘面不能走，着法未粘贴。").arg(list.failed + 1).arg(list.word),
                      QStringLiteral("剪貼簿中的第%1步「%2」在當前盤面不能走，著法未貼上。").arg(list.failed + 1).arg(list.word));
    case TStatus::Read:
        break;
    }
    // A line that is there already (pasted twice) changes nothing.
    AddLine(list.moves);
    return true;
}

} // namespace dv
