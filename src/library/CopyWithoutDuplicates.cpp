/*
 * Reads every record of the sources and drops those that fail to read, fail ValidateTree or hold a
 * variation, listing each of them with its reason. Each remaining record is reduced to its ending
 * (ply, last ten moves and final position) and to how much text it carries. Candidates with
 * byte-equal endings are grouped through a hash. Each group is taken in the order its first member
 * was read, and copies the raw bytes of one member from its still-open source into the target. The
 * report ends with every group of more than one.
 */
#include "CopyWithoutDuplicates.h"

#include "DVLrw.h"
#include "LibraryPaths.h"
#include "TransferProgress.h"

#include "core/Rules.h"
#include "record/MoveManage.h"

#include <QHash>

#include <memory>
#include <vector>

namespace dv {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The header texts whose length counts: script, name to creatorurl in
// header order, recordkind and resulttype.
QString TXQDataHeader::* const CountedTexts[] = {
    &TXQDataHeader::script,      &TXQDataHeader::name,           &TXQDataHeader::url,
    &TXQDataHeader::from,        &TXQDataHeader::contesttype,    &TXQDataHeader::contest,
    &TXQDataHeader::round,       &TXQDataHeader::group,          &TXQDataHeader::table,
    &TXQDataHeader::date,        &TXQDataHeader::site,           &TXQDataHeader::timerule,
    &TXQDataHeader::red,         &TXQDataHeader::redteam,        &TXQDataHeader::redtime,
    &TXQDataHeader::redrating,   &TXQDataHeader::black,          &TXQDataHeader::blackteam,
    &TXQDataHeader::blacktime,   &TXQDataHeader::blackrating,    &TXQDataHeader::referee,
    &TXQDataHeader::recorder,    &TXQDataHeader::commentator,    &TXQDataHeader::commentatorurl,
    &TXQDataHeader::creator,     &TXQDataHeader::creatorurl,     &TXQDataHeader::recordkind,
    &TXQDataHeader::resulttype,
};

// The ending as one hashable key.
QByteArray keyOf(const TCopySameItem& item)
{
    // Every part has a fixed length (ply, 20 move bytes, 90 square bytes) and they go in a set
    // order, so two keys are equal exactly when SameEnd holds.
    QByteArray key(reinterpret_cast<const char*>(&item.ply), sizeof item.ply);
    key.append(reinterpret_cast<const char*>(item.lastMoves.data()), qsizetype(item.lastMoves.size()));
    key.append(reinterpret_cast<const char*>(item.position.data()), qsizetype(item.position.size()));
    return key;
}

QString where(const QString& source, int n) { return QStringLiteral("[%1:%2]").arg(source).arg(n); }

} // namespace

TCopySameItem DescribeRecordEnd(const TXQDataHeader& header, const TMoveNode& root)
{
    TCopySameItem item;
    item.title = header.name;
    qsizetype amount = 0;
    // Sums the lengths of the listed header texts. Below, the comments of the root and of every
    // move on the selected line are added, and the total is clamped to the int32 range.
    for (QString TXQDataHeader::* text : CountedTexts)
        amount += (header.*text).size();
    TBoard board = header.board;
    const TMoveNode* node = &root;
    amount += node->comment.size();
    std::vector<const TMoveNode*> line;
    while (!node->child.empty()) {
        // A selection outside the children falls back to the first child, so the walk goes on
        // until a leaf.
        const std::size_t selected = std::size_t(node->select) < node->child.size() ? std::size_t(node->select) : 0;
        node = node->child[selected].get();
        // The moves are replayed on a copy of the header's board, so position ends as the board
        // after the line's last move.
        move(board, node->from.x, node->from.y, node->to.x, node->to.y);
        amount += node->comment.size();
        line.push_back(node);
    }
    item.textAmount = std::int32_t(std::min<qsizetype>(amount, 0x7FFFFFFF));
    item.ply = node->no;
    for (int k = 0; k < 90; ++k)
        item.position[std::size_t(k)] = std::uint8_t(getpiece(board, k));
    // Walks backwards from the end, so m = 0 is the final move. With three moves, bytes 0-1 hold
    // the third, bytes 2-3 the second and bytes 4-5 the first; the rest stay zero.
    for (std::size_t m = 0; m < 10 && m < line.size(); ++m) {
        const TMoveNode& played = *line[line.size() - 1 - m];
        item.lastMoves[2 * m] = std::uint8_t(squareIndex(played.from.x, played.from.y));
        item.lastMoves[2 * m + 1] = std::uint8_t(squareIndex(played.to.x, played.to.y));
    }
    return item;
}

TCopyWithoutDuplicatesResult CopyWithoutDuplicates(const QStringList& sourceList, const QString& target,
                                                   TTransferProgress* shown)
{
    TTransferProgress& progress = shown ? *shown : NoProgress();
    TCopyWithoutDuplicatesResult result;
    const QStringList sources = BeginCopyInto(progress, QStringLiteral("复制无重复棋谱"), sourceList, target);

    // Every source stays open, read-only, until the copy is done.
    std::vector<std::unique_ptr<TDVL>> libraries;
    std::vector<TCopySameItem> items;
    QString prefilter;
    for (qsizetype s = 0; s < sources.size(); ++s) {
        // The slot is added before Open and stays even when Open fails, so libraries[s] always
        // belongs to sources[s]. item.source relies on this when bytes are read back later.
        auto& library = libraries.emplace_back(std::make_unique<TDVL>());
        library->FileName = sources[s];
        library->ReadOnly = true;
        if (library->Open(false) != lsOK)
            continue;
        for (int j = 0; j < library->RecordCount(); ++j) {
            const int n = j + 1;
            TMoveManage record;
            record.KeepsUndo = false;
            record.NewRecord();
            TXQDataHeader header;
            if (!library->ReadRecord(j, header, record.rootmovenode())) {
                prefilter += QStringLiteral("未知标题") + where(sources[s], n) + QStringLiteral(" (棋谱获取失败)") + LineBreak;
                continue;
            }
            record.header = header;
            if (!record.ValidateTree()) {
                prefilter += header.name + where(sources[s], n) + QStringLiteral(" (数据校验失败)") + LineBreak;
                continue;
            }
            if (record.HasAnyBranch()) {
                prefilter += header.name + where(sources[s], n) + QStringLiteral(" (含有变着)") + LineBreak;
                continue;
            }
            TCopySameItem item = DescribeRecordEnd(record.header, record.rootmovenode());
            item.source = std::int32_t(s);
            item.record = j;
            items.push_back(std::move(item));
        }
    }
    // Each prefilter entry ends with exactly one LineBreak, so counting them before the heading is
    // wrapped around gives the number of dropped records.
    result.prefiltered = int(prefilter.count(LineBreak));
    if (!prefilter.isEmpty())
        prefilter = QStringLiteral("下列棋谱在预选阶段被剔除, 方括号内为棋谱文件名和棋谱序号, 圆括号内为剔除原因:") + LineBreak
                    + LineBreak + prefilter + LineBreak + LineBreak + LineBreak;
    result.report = prefilter;

    TDVL to;
    to.FileName = target;
    // A target that will not open still returns the prefilter report, with targetOpened false and
    // nothing copied.
    if (to.Open(true) != lsOK)
        return result;
    result.targetOpened = true;
    progress.SetMaximum(int(items.size()));

    // Duplicates are equal endings, so grouping by the ending gives the same
    // groups, in the same order, as comparing each pending candidate with
    // every later one; it takes one pass instead of a quadratic number of
    // comparisons.
    QHash<QByteArray, std::vector<std::size_t>> groups;
    groups.reserve(qsizetype(items.size()));
    std::vector<QByteArray> keys(items.size());
    // Indexes are pushed in increasing order, so each group lists its members in reading order and
    // front() is the first one read.
    for (std::size_t k = 0; k < items.size(); ++k) {
        keys[k] = keyOf(items[k]);
        groups[keys[k]].push_back(k);
    }

    QString duplicates;
    TProgressThrottle throttle;
    // Only a group's first member gets past this check. Marking the whole group as handled below
    // makes every later member skip.
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!items[k].pending)
            continue;
        if (progress.Cancelled()) {
            result.cancelled = true;
            break;
        }
        const std::vector<std::size_t>& group = groups[keys[k]];
        // The strict > keeps the earliest of equals: text amounts 50, 80, 80 choose the second
        // member.
        std::size_t chosen = group.front();
        for (const std::size_t member : group) {
            items[member].pending = false;
            if (items[member].textAmount > items[chosen].textAmount)
                chosen = member;
        }
        result.rejected += int(group.size()) - 1;
        if (group.size() > 1) {
            for (const std::size_t member : group) {
                const TCopySameItem& m = items[member];
                duplicates += m.title + where(sources[m.source], m.record + 1);
                if (member == chosen)
                    duplicates += QStringLiteral(" (被复制)");
                duplicates += LineBreak;
            }
            duplicates += LineBreak;
        }
        QByteArray bytes;
        const TCopySameItem& copy = items[chosen];
        // The chosen record's stored bytes go over unchanged. If reading or adding fails, the
        // record counts neither as copied nor as rejected.
        if (libraries[std::size_t(copy.source)]->ReadRecordBytes(copy.record, bytes) && to.AddRecordBytes(bytes))
            ++result.copied;
        if (throttle.Due()) {
            // Progress is measured over candidates passed, not copies made: at k = 2 of 200 items,
            // p = 3 and the caption shows 1%.
            const std::size_t p = k + 1;
            progress.SetCaption(QStringLiteral("复制无重复棋谱 - %1%").arg(p * 100 / items.size()));
            progress.SetInfo(QStringLiteral("复制进行中 - [ 总计:%1 / 已复制:%2 / 剔除:%3 ]")
                                 .arg(items.size())
                                 .arg(result.copied)
                                 .arg(result.rejected));
            progress.SetPosition(int(p));
        }
    }
    // Only groups of two or more produce text, so a run without duplicates keeps the report that
    // holds the prefilter list alone.
    if (!duplicates.isEmpty()) {
        duplicates = QStringLiteral("下面清单中每一段的棋谱为重复棋谱, 如果没有标记为被复制, 则被剔除.") + LineBreak + LineBreak
                     + duplicates;
        result.report = QStringLiteral("复制完成.") + LineBreak + LineBreak + LineBreak + prefilter + duplicates;
    }
    return result;
}

} // namespace dv
