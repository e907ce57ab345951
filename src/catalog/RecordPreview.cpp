/*
 * Reads one record of a library into the preview's own record manager and lays its header out as
 * property rows. ShowRecord opens the library read-only for each new request and turns a GUID into
 * an index. It then replaces an out-of-range record type or result and either fills the properties
 * or shows an empty board. The OnChange hook set in the constructor refreshes the bout row and
 * emits changed after each load and each move. BranchEntries and SelectBranch work on the children
 * of the current node's parent.
 */
#include "RecordPreview.h"

#include "core/CoreServices.h"
#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "core/HeaderNames.h"
#include "library/DVLrw.h"

#include <QFileInfo>

namespace dv {

TRecordPreview::TRecordPreview(TLanguage language, QObject* parent) : QObject(parent), m_language(language)
{
    m_record.KeepsUndo = false;
    m_record.language = language;
    m_properties.SetLanguage(language);
    // When properties exist, row 0 is the bout row, because fillProperties lists it first and
    // boutText is never empty.
    m_record.OnChange = [this](TMoveManage&, bool) {
        if (!m_properties.Rows().empty())
            m_properties.SetValue(0, boutText());
        emit changed();
    };
}

void TRecordPreview::ShowRecord(const QString& path, int index, const QString& guid)
{
    if (!m_updateEnabled)
        return;
    // The record shown is known by its GUID; by its index only while it was
    // asked for by index.
    const bool samePath = path.compare(m_path, Qt::CaseInsensitive) == 0;
    // With the same path and GUID already shown, nothing reloads even if the index changed after a
    // renumbering. Without a GUID, only an earlier by-index request for the same index skips.
    if (samePath && (guid.isEmpty() ? m_byIndex && index == m_index
                                    : guid.compare(m_guid, Qt::CaseInsensitive) == 0))
        return;
    m_path = path;
    m_index = index;
    m_guid = guid;
    m_byIndex = guid.isEmpty();
    // Notifications are off while the record is rebuilt; the hook is called once, directly, at the
    // end.
    m_record.NotifyEnabled = false;
    m_record.First();
    m_properties.Clear();
    m_loaded = false;

    if (!path.isEmpty() && (index >= 0 || !guid.isEmpty())) {
        TDVL library;
        library.FileName = path;
        library.ReadOnly = true;
        if (library.Open(false) == lsOK) {
            if (!guid.isEmpty())
                m_index = library.IndexOfGuid(guid);
            TXQDataHeader header;
            m_record.NewRecord();
            if (m_index >= 0 && library.ReadRecord(m_index, header, m_record.rootmovenode())) {
                // An out-of-range type or result read from the file becomes 1 or 0, so the name
                // lookups in fillProperties get a value in range.
                if (header.recordtype < 1 || header.recordtype > 4)
                    header.recordtype = 1;
                if (header.recordresult < 0 || header.recordresult > 4)
                    header.recordresult = 0;
                m_record.header = header;
                m_record.ValidateTree();
                m_guid = header.guid;
                m_loaded = true;
            }
        }
        // -2 marks a GUID that was asked for but not found or not read, apart from -1 for no
        // request. m_guid keeps that GUID, so asking again returns early.
        if (!m_loaded && !guid.isEmpty())
            m_index = -2;
    }
    if (!m_loaded)
        empty();
    else
        fillProperties();
    m_record.NotifyEnabled = true;
    if (m_record.OnChange)
        m_record.OnChange(m_record, true);
}

void TRecordPreview::empty()
{
    m_record.NewRecord();
    InitHeader(m_record.header);
    m_record.header.board = EmptyBoard;
    m_record.ValidateTree();
}

QString TRecordPreview::boutText() const
{
    // Both the current position and the record's end are converted by BoutOf, giving a text such
    // as "3/20".
    return QStringLiteral("%1/%2").arg(m_record.BoutOf(m_record.no())).arg(m_record.BoutOf(m_record.count()));
}

void TRecordPreview::fillProperties()
{
    const TXQDataHeader& h = m_record.header;
    const auto show = [&](const QString& text) { return ToLanguageScript(m_language, text); };
    QString opening;
    if (h.ecco != 0) {
        const auto classifier = eccoClassifier();
        opening = EccoToText(h.ecco) + u' ' + (classifier ? classifier->EccoOpening(h.ecco) : QString());
    }
    const QString script =
        m_language == lgTraditional ? QStringLiteral("脚本档案") : QStringLiteral("脚本文件");
    const std::pair<QString, QString> all[] = {
        {QStringLiteral("回合"), boutText()},
        {QStringLiteral("标题"), h.name},
        {script, h.script},
        {QStringLiteral("归类路径"), h.url},
        {QStringLiteral("来源"), h.from},
        {QStringLiteral("赛事类型"), h.contesttype},
        {QStringLiteral("赛事"), h.contest},
        {QStringLiteral("轮次"), h.round},
        {QStringLiteral("组别"), h.group},
        {QStringLiteral("台次"), h.table},
        {QStringLiteral("日期"), h.date},
        {QStringLiteral("地点"), h.site},
        {QStringLiteral("时间规则"), h.timerule},
        {QStringLiteral("裁判员"), h.referee},
        {QStringLiteral("记录员"), h.recorder},
        {QStringLiteral("红方"), h.red},
        {QStringLiteral("红等级分"), h.redrating},
        {QStringLiteral("红方用时"), h.redtime},
        {QStringLiteral("红队"), h.redteam},
        {QStringLiteral("黑方"), h.black},
        {QStringLiteral("黑等级分"), h.blackrating},
        {QStringLiteral("黑方用时"), h.blacktime},
        {QStringLiteral("黑队"), h.blackteam},
        {QStringLiteral("解说"), h.commentator},
        {QStringLiteral("解说邮件"), h.commentatorurl},
        {QStringLiteral("创建"), h.creator},
        {QStringLiteral("创建邮件"), h.creatorurl},
        {QStringLiteral("创建日期"), h.datecreated},
        {QStringLiteral("修改日期"), h.datemodified},
        {QStringLiteral("开局"), opening},
        {QStringLiteral("棋谱类型"), RecordTypeName(h.recordtype, m_language)},
        {QStringLiteral("棋局性质"), h.recordkind},
        {QStringLiteral("结果"), RecordResultName(h.recordresult, m_language)},
        {QStringLiteral("结束方式"), h.resulttype},
        {QStringLiteral("棋库文件"), QFileInfo(m_path).fileName()},
        {QStringLiteral("所处位置"), QFileInfo(m_path).absolutePath()},
    };
    std::vector<TPropertyRow> rows;
    // Empty values are dropped; captions and values alike are converted to the interface's script.
    for (const auto& [caption, value] : all)
        if (!value.isEmpty())
            rows.push_back({show(caption), show(value)});
    m_properties.SetRows(std::move(rows));
}

QStringList TRecordPreview::BranchEntries(int& current) const
{
    const TMoveNode& node = m_record.currmovenode();
    const TMoveNode* parent = node.parent;
    // At the root there is a single start entry, marked " @" when the root has a comment.
    if (!parent) {
        current = 0;
        const QString start = ToLanguageScript(m_language, QStringLiteral("==开始=="));
        return {node.comment.isEmpty() ? start : start + QStringLiteral(" @")};
    }
    QStringList entries;
    current = 0;
    // Each entry is marked " @" for a comment and " *" when there are two or more continuations.
    // current stays 0 if the node is not found among the children.
    const bool several = parent->child.size() >= 2;
    for (std::size_t i = 0; i < parent->child.size(); ++i) {
        const TMoveNode& child = *parent->child[i];
        if (&child == &node)
            current = int(i);
        entries << GetNodeName(child) + (child.comment.isEmpty() ? QStringLiteral("  ") : QStringLiteral(" @")) +
                       (several ? QStringLiteral(" *") : QStringLiteral("  "));
    }
    return entries;
}

void TRecordPreview::SelectBranch(int index)
{
    // The current branch is worked out again, so selecting the branch already shown does nothing.
    int current = 0;
    BranchEntries(current);
    if (index != current)
        m_record.SelectBranch(index);
}

} // namespace dv
