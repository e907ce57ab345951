#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

// The title of a record that has none yet: "无标题", "未命名" or "Noname".
QString DefaultTitle(TLanguage language);
bool IsDefaultTitle(const QString& title);

// The title the header editor closes with. An empty title becomes the
// default title; a default title of a decided game between two named
// players becomes their names around the result: 张三先胜李四 when Red
// moved first, 张三胜李四 otherwise (负 for a black win, 和 for a draw). A
// title the user typed stays.
QString AutomaticTitle(const QString& title, const QString& red, const QString& black, int recordResult,
                       TPieceColor firstToMove, TLanguage language);

} // namespace dv
