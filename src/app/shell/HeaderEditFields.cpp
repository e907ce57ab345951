/*
 * Lists the header editor's text fields in one constant table, each row binding a script name to a
 * header member, a label, a length limit and a group. HeaderEditFields exposes the table and
 * HeaderEditFieldIndex finds a row by script name. A row's position is its index into the editor's
 * arrays of FieldCount (28) entries, so the table holds exactly that many rows, in that order.
 */
#include "HeaderEditFields.h"

namespace dv {

namespace {

using H = TXQDataHeader;
using G = THeaderEditGroup;

// The length column is what CutToLength cuts each text to; groups are not contiguous, since the
// commentator and creator rows are General while the rows around them are Event.
constexpr THeaderEditField Fields[] = {
    {"name", &H::name, u"棋局标题:", 64, G::General},
    {"script", &H::script, u"脚本文件:", 63, G::General},
    {"url", &H::url, u"归类路径:", 127, G::General},
    {"from", &H::from, u"来源:", 31, G::General},
    {"contesttype", &H::contesttype, u"赛事分类:", 31, G::Event},
    {"contest", &H::contest, u"赛事:", 31, G::Event},
    {"round", &H::round, u"轮次:", 31, G::Event},
    {"group", &H::group, u"组别:", 15, G::Event},
    {"table", &H::table, u"台次:", 15, G::Event},
    {"date", &H::date, u"日期:", 31, G::Event},
    {"site", &H::site, u"地点:", 31, G::Event},
    {"timerule", &H::timerule, u"时间规则:", 31, G::Event},
    {"red", &H::red, u"红方:", 31, G::Players},
    {"redteam", &H::redteam, u"红所属队:", 31, G::Players},
    {"redtime", &H::redtime, u"红方用时:", 31, G::Players},
    {"redrating", &H::redrating, u"红等级分:", 15, G::Players},
    {"black", &H::black, u"黑方:", 31, G::Players},
    {"blackteam", &H::blackteam, u"黑所属队:", 31, G::Players},
    {"blacktime", &H::blacktime, u"黑方用时:", 31, G::Players},
    {"blackrating", &H::blackrating, u"黑等级分:", 15, G::Players},
    {"referee", &H::referee, u"裁判员:", 31, G::Event},
    {"recorder", &H::recorder, u"记录员:", 31, G::Event},
    {"commentator", &H::commentator, u"解说者:", 31, G::General},
    {"commentatorurl", &H::commentatorurl, u"电子邮件:", 31, G::General},
    {"creator", &H::creator, u"创建者:", 31, G::General},
    {"creatorurl", &H::creatorurl, u"电子邮件:", 31, G::General},
    {"recordkind", &H::recordkind, u"棋局性质:", 15, G::General},
    {"resulttype", &H::resulttype, u"结束方式:", 15, G::General},
};

} // namespace

std::span<const THeaderEditField> HeaderEditFields() { return Fields; }

// A linear search over the rows with an exact, case-sensitive comparison, so "Name" gives -1.
int HeaderEditFieldIndex(QAnyStringView scriptName)
{
    for (int i = 0; i < int(std::size(Fields)); ++i)
        if (QAnyStringView::compare(scriptName, QLatin1StringView(Fields[i].scriptName)) == 0)
            return i;
    return -1;
}

} // namespace dv
