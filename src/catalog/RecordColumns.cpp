/*
 * Turns a record header into the cells the record list keeps and the text it shows, using a fixed
 * table of 35 columns in tag order. Each column reaches its header field through a member pointer:
 * text and rating columns through `text`, the remaining kinds through `number`, and the opening
 * column reads the header's code directly. RecordCellOf runs once per row and shown column when
 * the list model loads a library. RecordCellText runs each time a cell is shown, so the names of
 * numbers, the opening's name and the caption language are decided at display time.
 */
#include "RecordColumns.h"

#include "CatalogText.h"

#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "core/HeaderNames.h"

namespace dv {

namespace {

using K = TRecordColumnKind;
using H = TXQDataHeader;

// Tags run 1 to 35 in array order, so a column's index is its tag less one; the list model relies
// on this when it indexes widths by tag.
constexpr TRecordColumn Columns[] = {
    {1, u"棋谱标题", u"棋譜標題", u"Name", K::Text, &H::name},
    {2, u"归类路径", u"歸類路徑", u"URL", K::Text, &H::url},
    {3, u"来源", u"來源", u"From", K::Text, &H::from},
    {4, u"赛事分类", u"賽事分類", u"ContestType", K::Text, &H::contesttype},
    {5, u"赛事", u"賽事", u"Contest", K::Text, &H::contest},
    {6, u"轮次", u"輪次", u"Round", K::Text, &H::round},
    {7, u"组别", u"組別", u"Group", K::Text, &H::group},
    {8, u"台次", u"臺次", u"Table", K::Text, &H::table},
    {9, u"日期", u"日期", u"Date", K::Text, &H::date},
    {10, u"地点", u"地點", u"Site", K::Text, &H::site},
    {11, u"时间规则", u"時間規則", u"TimeRule", K::Text, &H::timerule},
    {12, u"红方", u"紅方", u"Red", K::Text, &H::red},
    {13, u"红所属队", u"紅所屬隊", u"RedTeam", K::Text, &H::redteam},
    {14, u"红方用时", u"紅方用時", u"RedTime", K::Text, &H::redtime},
    {15, u"红等级分", u"紅等級分", u"RedRating", K::Rating, &H::redrating},
    {16, u"黑方", u"黑方", u"Black", K::Text, &H::black},
    {17, u"黑所属队", u"黑所屬隊", u"BlackTeam", K::Text, &H::blackteam},
    {18, u"黑方用时", u"黑方用時", u"BlackTime", K::Text, &H::blacktime},
    {19, u"黑等级分", u"黑等級分", u"BlackRating", K::Rating, &H::blackrating},
    {20, u"裁判员", u"裁判員", u"Referee", K::Text, &H::referee},
    {21, u"记录员", u"記錄員", u"Recorder", K::Text, &H::recorder},
    {22, u"解说者", u"解說者", u"Commentator", K::Text, &H::commentator},
    {23, u"解说者Email", u"解說者Email", u"CommentatorURL", K::Text, &H::commentatorurl},
    {24, u"创建者", u"建立者", u"Creator", K::Text, &H::creator},
    {25, u"创建者Email", u"建立者Email", u"CreatorURL", K::Text, &H::creatorurl},
    {26, u"创建日期", u"建立日期", u"DateCreated", K::Text, &H::datecreated},
    {27, u"更新日期", u"更新日期", u"DateModified", K::Text, &H::datemodified},
    {28, u"布局", u"布局", u"ECCO", K::Ecco, nullptr, &H::ecco},
    {29, u"类型", u"類型", u"RecordType", K::RecordType, nullptr, &H::recordtype},
    {30, u"棋局性质", u"棋局性質", u"RecordKind", K::Text, &H::recordkind},
    {31, u"结果", u"結果", u"RecordResult", K::RecordResult, nullptr, &H::recordresult},
    {32, u"结束方式", u"結束方式", u"ResultType", K::Text, &H::resulttype},
    {33, u"先行", u"先行", u"Color", K::Color, nullptr, &H::color},
    {34, u"起始回合", u"起始回合", u"Bout", K::Bout, nullptr, &H::bout},
    {35, u"脚本文件", u"腳本文檔", u"Script", K::Text, &H::script},
};

} // namespace

// A view of the static table, valid for the whole program.
std::span<const TRecordColumn> RecordColumns() { return Columns; }

QString RecordColumnCaption(const TRecordColumn& column, TLanguage language)
{
    return CatalogText(language, column.simplified, column.traditional, column.english);
}

QString RecordNumberCaption(TLanguage language) { return CatalogText(language, u"序号", u"序號", u"No"); }

// Text and Rating columns fill only `text` and leave `number` at 0; the opening fills both, its
// number for display and its code's characters; the other kinds fill only `number`.
TRecordCell RecordCellOf(const TXQDataHeader& header, const TRecordColumn& column)
{
    TRecordCell cell;
    switch (column.kind) {
    case K::Text:
    case K::Rating:
        cell.text = header.*column.text;
        break;
    case K::Ecco:
        cell.number = header.ecco;
        cell.text = EccoToText(header.ecco);
        break;
    // RecordType, RecordResult, Color and Bout land here, and each of them sets `number` in the
    // table.
    default:
        cell.number = header.*column.number;
        break;
    }
    return cell;
}

QString RecordCellText(const TRecordCell& cell, const TRecordColumn& column, TLanguage language)
{
    switch (column.kind) {
    case K::Text:
    case K::Rating:
        return cell.text;
    // A code of 0 shows nothing; otherwise the code's text, a space, then the opening's name,
    // which stays empty when no classifier is available.
    case K::Ecco: {
        if (cell.number == 0)
            return {};
        const auto classifier = eccoClassifier();
        return cell.text + u' ' + (classifier ? classifier->EccoOpening(cell.number) : QString());
    }
    case K::RecordType:
        return RecordTypeShortName(cell.number, language);
    case K::RecordResult:
        return RecordResultName(cell.number, language);
    case K::Color:
        return SideName(cell.number, language);
    case K::Bout:
        return QString::number(cell.number);
    }
    // Reached only for a kind value outside the enumerators.
    return {};
}

} // namespace dv
