#include "XQDongPingExport.h"

#include "DhtmlXQText.h"
#include "ImportExportNames.h"

#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "core/HeaderNames.h"
#include "record/MoveManage.h"

#include <vector>

namespace dv {

namespace {

const TImportExportNames Names{{u"东萍UBB格式", u"東萍UBB格式"},
                               {u"东萍UBB格式|导出东萍UBB格式。", u"東萍UBB格式|匯出東萍UBB格式。"}};

const QString CrLf = QStringLiteral("\r\n");

QString tag(const QString& name, const QString& value)
{
    return QStringLiteral("[DhtmlXQ_%1]%2[/DhtmlXQ_%1]").arg(name, value);
}

QString moveDigits(const TMoveNode& node)
{
    return QString::number(node.from.x) + QString::number(node.from.y) + QString::number(node.to.x) +
           QString::number(node.to.y);
}

// A comment as one line: each line break "||", no trailing breaks.
QString commentText(const QString& comment)
{
    QString text = EscapeDhtmlXQText(comment, true);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("||"));
    text.replace(u'\r', QStringLiteral("||"));
    text.replace(u'\n', QStringLiteral("||"));
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u'|' || text[end - 1] == u' '))
        --end;
    return text.left(end);
}

// The walk of the tree that numbers the variations: a line gets its
// number before the lines that branch off it, and the lines branching off
// a line are taken from its end back to its start, each with its own
// branches before the next, as the format's writers number them. Written
// without recursion, so that deeply nested records are safe.
class TTreeWriter {
public:
    QString mainLine;
    std::vector<QString> variations; // in variation number order
    std::vector<QString> comments;

    void Write(const TMoveNode& root)
    {
        mainLine = line(root, 0);
        std::vector<TPending> pending;
        pushBranches(root, 0, pending);
        while (!pending.empty()) {
            const TPending next = pending.back();
            pending.pop_back();
            const int number = ++m_counter;
            const QString key = QStringLiteral("move_%1_%2_%3").arg(next.parent).arg(next.first->no).arg(number);
            variations.push_back(tag(key, line(*next.first, number)));
            pushBranches(*next.first, number, pending);
        }
    }

private:
    struct TPending {
        const TMoveNode* first; // the line's first node
        int parent;             // its parent line's number
    };

    // The moves of the line from `first` along the first continuations,
    // with their comments.
    QString line(const TMoveNode& first, int number)
    {
        QString digits;
        for (const TMoveNode* node = &first; node; node = node->child.empty() ? nullptr : node->child.front().get()) {
            if (node->parent)
                digits += moveDigits(*node);
            if (node->comment.isEmpty())
                continue;
            const QString text = commentText(node->comment);
            if (text.isEmpty())
                continue;
            const QString name = number > 0 ? QStringLiteral("comment%1_%2").arg(number).arg(node->no)
                                            : QStringLiteral("comment%1").arg(node->no);
            comments.push_back(tag(name, text));
        }
        return digits;
    }

    // The branches of the line from `first`, pushed so that the last
    // node's come off first, each node's in their order.
    static void pushBranches(const TMoveNode& first, int number, std::vector<TPending>& pending)
    {
        for (const TMoveNode* node = &first; node; node = node->child.empty() ? nullptr : node->child.front().get())
            for (size_t i = node->child.size(); i-- > 1;)
                pending.push_back({node->child[i].get(), number});
    }

    int m_counter = 0;
};

} // namespace

const QString TXQDongPingExport::VersionToken = QStringLiteral("www_dpxq_com");
const QString TXQDongPingExport::Generator = QStringLiteral("Dorvanta");

QString TXQDongPingExport::GetName() const { return NameInLanguage(Names, m_language); }

QString TXQDongPingExport::GetHint() const { return HintInLanguage(Names, m_language); }

QString TXQDongPingExport::Export(TMoveManage& record)
{
    const TXQDataHeader& h = record.header;
    TTreeWriter tree;
    tree.Write(record.rootmovenode());

    QString moves = tag(QStringLiteral("movelist"), tree.mainLine);
    for (const QString& variation : tree.variations)
        moves += CrLf + variation;
    moves += CrLf;
    for (const QString& comment : tree.comments)
        moves += comment + CrLf;

    auto text = [](const QString& value) { return EscapeDhtmlXQText(value); };
    QStringList lines;
    lines << QStringLiteral("[DhtmlXQ]") << tag(QStringLiteral("ver"), VersionToken)
          << QStringLiteral("[DhtmlXQ_init]500,350[/DhtmlXQ_init]");
    const std::pair<const char*, const QString*> texts[] = {
        {"title", &h.name},       {"event", &h.contest},         {"date", &h.date},
        {"place", &h.site},       {"round", &h.round},           {"table", &h.table},
        {"red", &h.red},          {"redteam", &h.redteam},       {"redrating", &h.redrating},
        {"redtime", &h.redtime},  {"black", &h.black},           {"blackteam", &h.blackteam},
        {"blackrating", &h.blackrating}, {"blacktime", &h.blacktime},
    };
    for (const auto& [name, value] : texts)
        lines << tag(QLatin1String(name), text(*value));
    lines << tag(QStringLiteral("result"), RecordResultName(h.recordresult, m_language));
    if (h.ecco != 0)
        lines << tag(QStringLiteral("open"),
                     text(EccoToText(h.ecco) + u' ' + eccoClassifier()->EccoOpening(h.ecco)));
    lines << tag(QStringLiteral("remark"), text(h.commentator)) << tag(QStringLiteral("author"), text(h.creator))
          << tag(QStringLiteral("binit"), BinitDigits(h.board))
          << moves + tag(QStringLiteral("type"), RecordTypeName(h.recordtype, m_language))
          << tag(QStringLiteral("timerule"), text(h.timerule)) << tag(QStringLiteral("endtype"), text(h.resulttype))
          << tag(QStringLiteral("owner"), text(h.creator)) << QStringLiteral("[DhtmlXQ_firstnum]0[/DhtmlXQ_firstnum]")
          << tag(QStringLiteral("gametype"), text(h.recordkind)) << tag(QStringLiteral("generator"), Generator)
          << QStringLiteral("[/DhtmlXQ]");
    return lines.join(CrLf) + CrLf;
}

} // namespace dv
