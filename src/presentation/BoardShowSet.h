#pragma once

#include <QByteArray>
#include <QString>

namespace dv {

// The settings of one skin, section "Set" of its Set.ini. Every key is
// optional; a missing or unreadable one keeps its zero.
struct TBoardShowSet {
    QString Name;        // shown in the settings dialog
    int PieceLeft = 0;   // left edge of board column 0 in the board picture
    int PieceTop = 0;    // top edge of board row 0
    int PieceWidth = 0;  // distance between neighbouring files
    int PieceHeight = 0; // distance between neighbouring ranks
    int BGColor = 0;     // r + g*256 + b*65536
    int BGType = 0;      // kept for skins that carry it; nothing uses it
    int FormWidth = 0;   // main window size wished by the skin (both > 0)
    int FormHeight = 0;
    int PanelWidth = 0;  // board panel width wished by the skin (> 0)
    int Type = 0;        // 0: board view skin; otherwise a setup-board skin

    friend bool operator==(const TBoardShowSet&, const TBoardShowSet&) = default;
};

// Longest skin name taken from Set.ini.
inline constexpr int MaxSkinNameLength = 124;

// Reads a Set.ini file; a missing or unreadable file gives the defaults.
TBoardShowSet ReadBoardShowSet(const QString& iniPath);
// The same from the file's bytes: UTF-16LE or UTF-8 with a byte-order mark,
// UTF-8, or else GBK (skins made on Chinese Windows).
TBoardShowSet ParseBoardShowSet(const QByteArray& iniBytes);

// "r,g,b" -> r + g*256 + b*65536; anything but exactly three numbers gives 0.
int ParseBGColor(const QString& text);

} // namespace dv
