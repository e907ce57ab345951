/*
 * Implements the info command: loads one record file and prints a "name: value" line for the file,
 * its format, its game count, each header field from HeaderFields (with a value name when the
 * field has one), the node, line and dropped counts, and the main line. Each value is escaped onto
 * one line. A warning about dropped moves goes to stderr after the fields, and the exit code stays
 * ExitOk.
 */
#include "Command.h"
#include "RecordFileArg.h"

#include "core/HeaderFields.h"

namespace dv::tool {

namespace {

// One value per line: line breaks inside a value are shown escaped.
QString oneLine(QString text)
{
    // Backslashes are escaped first so the escapes added for CR and LF are not doubled; for
    // example, text with a line break between a and b prints as a\nb.
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

void field(const QString& name, const QString& value) { out(name + QStringLiteral(": ") + oneLine(value)); }

int countLines(const TMoveNode& root)
{
    int leaves = 0;
    // Each node without children ends one line of play, so leaves are counted as lines.
    ForEachNode(root, [&](const TMoveNode& node) { leaves += node.child.empty(); });
    return leaves;
}

// The first continuation of every move, numbered by bouts: "1. 炮二平五 马8进7 2. ...".
QString mainLine(const TMoveManage& record)
{
    QStringList words;
    // The loop follows the first child at each step and stops at the first node that has none.
    for (const TMoveNode* node = &record.rootmovenode(); !node->child.empty();) {
        node = node->child.front().get();
        // If black is to move after this node, red made this move.
        const bool redMoved = record.SideToMoveAt(node->no) == pcBlack;
        // A bout number starts each red move; when black makes the first move, "1. ..." comes
        // before it, giving for example "1. ... 马8进7".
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
    field(QStringLiteral("games"), QString::number(loaded.games));
    for (const THeaderField& f : HeaderFields()) {
        QString value = HeaderFieldText(h, f);
        if (f.valueName)
            value += QStringLiteral(" (%1)").arg(f.valueName(h.*f.number, lgSimplified));
        field(QString::fromLatin1(f.scriptName), value);
    }
    field(QStringLiteral("nodes"), QString::number(loaded.nodesKept));
    field(QStringLiteral("lines"), QString::number(countLines(record.rootmovenode())));
    field(QStringLiteral("dropped"), QString::number(loaded.nodesRead - loaded.nodesKept));
    field(QStringLiteral("mainline"), mainLine(record));
    if (loaded.nodesKept < loaded.nodesRead)
        err(droppedMovesMessage());
    return ExitOk;
}

const CommandRegistrar registrar({QStringLiteral("info"), QStringLiteral("FILE"),
                                  QStringLiteral("print a record file's header, the games it holds, its "
                                                 "(first game's) start FEN, node and line counts, dropped "
                                                 "moves and main line"),
                                  runInfo});

} // namespace

} // namespace dv::tool
