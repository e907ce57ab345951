#include "MoveTreeText.h"

namespace dv {

namespace {

QString marks(const TMoveNode& node)
{
    QString text;
    if (!node.comment.isEmpty())
        text += QStringLiteral(" @");
    if (node.child.empty())
        text += QStringLiteral(" #");
    return text;
}

} // namespace

QString MoveTreeRootText(const TMoveManage& record)
{
    return QStringLiteral("    ==开始==") + marks(record.rootmovenode());
}

QString MoveTreeNodeText(const TMoveManage& record, const TMoveNode& node)
{
    const int before = node.no - 1;
    QString text;
    if (record.SideToMoveAt(before) == pcRed) {
        // Counted from the record's first move number; a record that Black
        // starts gives Red's first reply the next number.
        const bool redFirst = record.SideToMoveAt(0) == pcRed;
        const int number = record.header.bout + (redFirst ? before / 2 : (before + 1) / 2);
        text = QStringLiteral("%1.").arg(number, 3);
    } else {
        text = QString(4, QLatin1Char(' '));
    }
    return text + GetNodeName(node) + marks(node);
}

} // namespace dv
