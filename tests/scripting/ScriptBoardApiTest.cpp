// Boards in the script API: the standard boards, pieces by point, the move
// rules, move names and movestring in both interface scripts, the text
// diagram and the material index.

#include "ScriptFixture.h"

#include "core/TextDiagram.h"

using namespace dv;
using namespace dv::test;

namespace {

using ScriptBoardApiTest = ScriptFixture;

// Every chunk gets a new board b set to the start position, so no row sees another's changes.
const QString BoardPrelude = QStringLiteral("b = dva.BoardOp(nil, 'create') dva.BoardOp(b, 'start')\n");

TEST_F(ScriptBoardApiTest, StandardBoardsAndPieces)
{
    // The first point, 0, and the last, 89, hold pieces; 90 and negative points are off the board.
    // 'equal' without a second board is false.
    const TChunkCase cases[] = {
        {"local e = dva.BoardOp(nil, 'create') dva.print(S(dva.BoardOp(e, 'isempty')), S(dva.BoardOp(e, "
         "'isstart')), S(dva.BoardOp(b, 'isstart')), S(dva.BoardOp(b, 'equal', e)), S(dva.BoardOp(b, 'equal')))",
         "truefalsetruefalsefalse"},
        {"local c = dva.BoardOp(nil, 'create') dva.BoardOp(c, 'copy', b) dva.print(S(dva.BoardOp(c, 'equal', b))) "
         "dva.BoardOp(c, 'clear') dva.print(S(dva.BoardOp(c, 'isempty')), S(dva.BoardOp(b, 'isstart')))",
         "truetruetrue"},
        {"dva.print(dva.BoardOp(b, 'getpiece', 0), ' ', dva.BoardOp(b, 'getpiece', 89), ' ', "
         "dva.BoardOp(b, 'getpiece', 4), ' ', dva.BoardOp(b, 'getpiece', 85), ' ', dva.BoardOp(b, 'getpiece', 40))",
         "33 17 37 21 0"},
        // Points off the board read as empty and are not written.
        {"dva.print(dva.BoardOp(b, 'getpiece', 90), dva.BoardOp(b, 'getpiece', -1), dva.BoardOp(b, 'getpiece'))",
         "000"},
        {"dva.BoardOp(b, 'setpiece', 90, 17) dva.BoardOp(b, 'setpiece', -5, 17) dva.print(S(dva.BoardOp(b, "
         "'isstart')))",
         "true"},
        {"dva.BoardOp(b, 'setpiece', 40, 23) dva.print(dva.BoardOp(b, 'getpiece', 40), S(dva.BoardOp(b, "
         "'isstart')))",
         "23false"},
        {"dva.BoardOp(b, 'setpiece', 40, 24)", "error: dva.BoardOp: argument 4: 24 is no piece"},
        {"dva.BoardOp(b, 'setpiece', 40, 49)", "error: dva.BoardOp: argument 4: 49 is no piece"},
        {"dva.print(dva.BoardOp(b, 'makeindex'), ' ', dva.BoardOp(dva.BoardOp(nil, 'create'), 'makeindex'))",
         "4294967295 0"},
        {"dva.print(S(dva.BoardOp(b, 'START')), S(dva.BoardOp(b, 'IsStart')), S(dva.BoardOp(b, 'nothing')))",
         "niltruenil"},
    };
    // This loop works like the fixture's ExpectChunks but puts BoardPrelude first. An error row
    // only needs its message part to appear somewhere in the result.
    for (const TChunkCase& c : cases) {
        SCOPED_TRACE(c.chunk);
        const QString got = Run(BoardPrelude + QString::fromUtf8(c.chunk));
        const QString expected = QString::fromUtf8(c.expected);
        if (expected.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(got.contains(expected.mid(7))) << got.toStdString();
        else
            EXPECT_EQ(got, expected);
    }
}

TEST_F(ScriptBoardApiTest, RulesNamesAndMoveStrings)
{
    // canput and canmove answer false when their last argument is missing. movestring gives the
    // from and to points and makes the move on b. An impossible move, a third argument of 3 or
    // none gives -1 for both points and leaves b at the start position.
    const TChunkCase cases[] = {
        {"dva.print(S(dva.BoardOp(b, 'canput', 84, 20)), S(dva.BoardOp(b, 'canput', 4, 20)), "
         "S(dva.BoardOp(b, 'canput', 85)))",
         "truefalsefalse"},
        {"dva.print(S(dva.BoardOp(b, 'canmove', 70, 67)), S(dva.BoardOp(b, 'canmove', 70, 88)), "
         "S(dva.BoardOp(b, 'canmove', 70)))",
         "truefalsefalse"},
        {"dva.BoardOp(b, 'canmove', 90, 1)", "error: dva.BoardOp: argument 3: point 90 is outside the board"},
        {"dva.print(dva.BoardOp(b, 'getmovename', 70, 67), dva.BoardOp(b, 'getmovename', 82, 65), '|', "
         "dva.BoardOp(b, 'getmovename', 70))",
         "炮二平五马八进七|"},
        {"dva.BoardOp(b, 'getmovename', 40, 41)", "error: dva.BoardOp: argument 3: point 40 is empty"},
        {"local f, t = dva.BoardOp(b, 'movestring', '炮二平五', 1) dva.print(f, ' ', t, ' ', "
         "dva.BoardOp(b, 'getpiece', 67), ' ', dva.BoardOp(b, 'getpiece', 70))",
         "70 67 22 0"},
        {"local f, t = dva.BoardOp(b, 'movestring', '马８进７', 2) dva.print(f, ' ', t)", "7 24"},
        {"local f, t = dva.BoardOp(b, 'movestring', '炮二进九', 1) local g, u = dva.BoardOp(b, 'movestring', "
         "'炮二平五', 3) local h, v = dva.BoardOp(b, 'movestring', '炮二平五') dva.print(f, t, g, u, h, v, "
         "S(dva.BoardOp(b, 'isstart')))",
         "-1-1-1-1-1-1true"},
        {"dva.BoardOp(b, 'move', 70, 67) dva.print(dva.BoardOp(b, 'getpiece', 67), ' ', dva.BoardOp(b, "
         "'getpiece', 70))",
         "22 0"},
    };
    for (const TChunkCase& c : cases) {
        SCOPED_TRACE(c.chunk);
        const QString got = Run(BoardPrelude + QString::fromUtf8(c.chunk));
        const QString expected = QString::fromUtf8(c.expected);
        if (expected.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(got.contains(expected.mid(7))) << got.toStdString();
        else
            EXPECT_EQ(got, expected);
    }
    // The script's text diagram must equal the core maketext for the initial board in the same
    // interface language.
    EXPECT_EQ(Run(BoardPrelude + QStringLiteral("dva.print(dva.BoardOp(b, 'maketext'))")),
              maketext(InitialBoard, lgSimplified));

    // Start rebuilds the session, host and state in the traditional interface. Move names are then
    // written, and parsed, in traditional characters. The from and to points print with no
    // separator, as 82 and 65.
    Start(lgTraditional);
    EXPECT_EQ(Run(BoardPrelude + QStringLiteral("dva.print(dva.BoardOp(b, 'getmovename', 82, 65), ' ', "
                                                "dva.BoardOp(b, 'movestring', '馬八進七', 1))")),
              QStringLiteral("馬八進七 8265"));
    EXPECT_EQ(Run(BoardPrelude + QStringLiteral("dva.print(dva.BoardOp(b, 'maketext'))")),
              maketext(InitialBoard, lgTraditional));
}

} // namespace
