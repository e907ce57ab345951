#include "SkinDesign.h"

namespace dv::skingen {

const std::vector<TSkinDesign>& SkinDesigns()
{
    static const std::vector<TSkinDesign> designs = {
        // Main board: large.
        {QStringLiteral("Default"), QStringLiteral("默认棋盘"), 54, 52, 44, 62, 44, 62, true, true, false,
         0, QStringLiteral("236,226,206")},
        // Analysis board: medium.
        {QStringLiteral("DefaultDeduce"), QStringLiteral("默认推演棋盘"), 44, 42, 36, 50, 36, 50, true,
         true, false, 0, QStringLiteral("236,226,206")},
        // Library and search previews: small.
        {QStringLiteral("DefaultPreview"), QStringLiteral("默认预览棋盘"), 32, 30, 26, 38, 26, 38, true,
         true, false, 0, QStringLiteral("0,0,0")},
        // Position setup board: two reserve rows above and below the board.
        {QStringLiteral("DefaultProperty"), QStringLiteral("默认摆棋棋盘"), 36, 34, 30, 104, 30, 104,
         false, false, true, 1, QStringLiteral("0,0,0")},
    };
    return designs;
}

} // namespace dv::skingen
