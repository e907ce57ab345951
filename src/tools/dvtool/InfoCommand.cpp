#include "Command.h"
#include "RecordFileArg.h"

#include "core/Ecco.h"
#include "core/Fen.h"
#include "core/HeaderNames.h"

namespace dv::tool {

namespace {

using H = TXQDataHeader;

struct TTextField {
    const char* name;
    QString H::*field;
};

const TTextField TextFields[] = {
    {"guid", &H::guid},
    {"script", &H::script},
    {"name", &H::name},
    {"url", &H::url},
    {"from", &H::from},
    {"contesttype", &H::contesttype},
    {"contest", &H::contest},
    {"round", &H::round},
    {"group", &H::group},
    {"table", &H::table},
    {"date", &H::date},
    {"site", &H::site},
    {"timerule", &H::timerule},
    {"red", &H::red},
    {"redteam", &H::redteam},
    {"redtime", &H::redtime},
    {"redrating", &H::redrating},
    {"black", &H::black},
    {"blackteam", &H::blackteam},
    {"blacktime", &H::blacktime},
    {"blackrating", &H::blackrating},
    {"referee", &H::referee},
    {"recorder", &H::recorder},
    {"commentator", &H::commentator},
    {"commentatorurl", &H::commentatorurl},
    {"creator", &H::creator},
    {"creatorurl", &H::creatorurl},
    {"datecreated", &H::datecreated},
    {"datemodified", &H::datemodified},
    {"recordkind", &H::recordkind},
    {"resulttype", &H::resulttype},
};

// One value per line: line breaks inside a value are shown escaped.
QString oneLine(QString text)
{
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

void field(const QString& name, const QString& value) { out(name + QStringLiteral(": ") + oneLine(value)); }

int countLines(const TMoveNode& root)
{
    int leaves = 0;
    ForEachNode(root, [&](const TMoveNode& node) { leaves += node.child.empty(); });
    return leaves;
}

// The first continuation of every move, numbered by bouts: "1. 炮二平五 马8进7 2. ...".
QString mainLine(const TMoveManage& record)
{
    QStringList words;
    for (const TMoveNode* node = &record.rootmovenode(); !node->child.empty();) {
        node = node->child.front().get();
        const bool redMoved = record.SideToMoveAt(node->no) == pcBlack;
        if (redMoved || node->no == 1)
            words << QStringLiteral("%1.").arg(record.BoutOf(node->no)) + (redMoved ? QString() : QStringLiteral(" ..."));
        words << GetNodeName(*node);
    }
    return words.join(u' ');
}

int runInfo(const QStringList& args)
{
    if (args.size() != 1)
        return usageError(*CommandRegistry::instance().find(QStringLiteral("info")));
    TMoveManage record;
    LoadedRecord loaded;
    QString error;
    if (!loadRecordFile(args[0], record, loaded, error)) {
        err(QStringLiteral("dvtool info: %1: %2").arg(args[0], error));
        return ExitFailure;
    }
    const TXQDataHeader& h = record.header;
    field(QStringLiteral("file"), args[0]);
    field(QStringLiteral("format"), loaded.formatDescription);
    for (const TTextField& text : TextFields)
        field(QString::fromLatin1(text.name), h.*text.field);
    field(QStringLiteral("ecco"), EccoToText(h.ecco));
    field(QStringLiteral("recordtype"), QStringLiteral("%1 (%2)").arg(h.recordtype).arg(RecordTypeName(h.recordtype, lgSimplified)));
    field(QStringLiteral("recordresult"),
          QStringLiteral("%1 (%2)").arg(h.recordresult).arg(RecordResultName(h.recordresult, lgSimplified)));
    field(QStringLiteral("color"), QStringLiteral("%1 (%2)").arg(h.color).arg(SideName(h.color, lgSimplified)));
    field(QStringLiteral("bout"), QString::number(h.bout));
    field(QStringLiteral("lastpos"), QString::number(h.lastpos));
    field(QStringLiteral("fen"), PositionToFEN(h.board, h.color == pcBlack ? pcBlack : pcRed, h.noeatstep, h.bout));
    field(QStringLiteral("nodes"), QString::number(loaded.nodesKept));
    field(QStringLiteral("lines"), QString::number(countLines(record.rootmovenode())));
    field(QStringLiteral("dropped"), QString::number(loaded.nodesRead - loaded.nodesKept));
    field(QStringLiteral("mainline"), mainLine(record));
    if (loaded.nodesKept < loaded.nodesRead)
        err(droppedMovesMessage());
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("info"), QStringLiteral("FILE"),
                                  QStringLiteral("print a record file's header, start FEN, node and line "
                                                 "counts, dropped moves and main line"),
                                  runInfo});

} // namespace

} // namespace dv::tool
