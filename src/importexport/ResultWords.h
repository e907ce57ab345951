#pragma once

#include <QStringView>

namespace dv {

// The record result (recordresult: 0 unknown, 1 Red wins, 2 Black wins,
// 3 draw, 4 several results) that a result text of a web page or forum
// names: "红胜", "黑负" (Red wins), "红先负" (Black wins), "红先黑胜",
// "和棋", "红先和", "多结果", and the coordinate forms "1-0", "0-1",
// "1/2-1/2". A side with a winning or losing word decides; a side named
// without one has won; a draw word or "多" outranks them.
int ResultFromWords(QStringView text);

} // namespace dv
