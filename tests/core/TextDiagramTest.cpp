// The text diagram of a position.

#include "NotationTestSupport.h"

#include "core/TextDiagram.h"

#include <QStringList>

using namespace dv;
using namespace dv::test;

TEST(TextDiagram, StartPositionCharacterForCharacter)
{
    // Black pieces sit in brackets and Red in parentheses; a piece replaces a grid crossing, the
    // joining lines beside it shrink to '-', and an edge piece is padded with a half-width space
    // instead of a full-width one.
    const QStringList lines = {
        QStringLiteral(" [车][马][象][士][将][士][象][马][车] "),
        QStringLiteral("　│　│　│　│＼│／│　│　│　│　"),
        QStringLiteral("　├─┼─┼─┼─※─┼─┼─┼─┤　"),
        QStringLiteral("　│　│　│　│／│＼│　│　│　│　"),
        QStringLiteral("　├-[炮]-┼─┼─┼─┼─┼-[炮]-┤　"),
        QStringLiteral("　│　│　│　│　│　│　│　│　│　"),
        QStringLiteral(" [卒]-┼-[卒]-┼-[卒]-┼-[卒]-┼-[卒] "),
        QStringLiteral("　│　│　│　│　│　│　│　│　│　"),
        QStringLiteral("　├─┴─┴─┴─┴─┴─┴─┴─┤　"),
        QStringLiteral("　│　　　　　　　　　　　　　　　│　"),
        QStringLiteral("　├─┬─┬─┬─┬─┬─┬─┬─┤　"),
        QStringLiteral("　│　│　│　│　│　│　│　│　│　"),
        QStringLiteral(" (兵)-┼-(兵)-┼-(兵)-┼-(兵)-┼-(兵) "),
        QStringLiteral("　│　│　│　│　│　│　│　│　│　"),
        QStringLiteral("　├-(炮)-┼─┼─┼─┼─┼-(炮)-┤　"),
        QStringLiteral("　│　│　│　│＼│／│　│　│　│　"),
        QStringLiteral("　├─┼─┼─┼─※─┼─┼─┼─┤　"),
        QStringLiteral("　│　│　│　│／│＼│　│　│　│　"),
        QStringLiteral(" (车)(马)(相)(仕)(帅)(仕)(相)(马)(车) "),
    };
    // Every line, the last included, ends in CR LF.
    EXPECT_EQ(maketext(InitialBoard, lgSimplified), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST(TextDiagram, EmptyBoardIsTheBareGridAndPiecesFollowTheLanguage)
{
    const QString empty = maketext(EmptyBoard, lgSimplified);
    EXPECT_TRUE(empty.startsWith(QStringLiteral("　┌─┬─┬─┬─┬─┬─┬─┬─┐　\r\n")));
    EXPECT_TRUE(empty.endsWith(QStringLiteral("　└─┴─┴─┴─┴─┴─┴─┴─┘　\r\n")));
    // Ten ranks and the nine rows between them give 19 lines.
    EXPECT_EQ(empty.count(QStringLiteral("\r\n")), 19);

    // A lone piece in the middle of a rank and one at the right edge.
    const TBoard board = boardFromFen("4k3R/9/9/9/9/9/9/9/9/4K4");
    const QString english = maketext(board, lgEnglish);
    // Under lgEnglish letters replace the characters: the black king shows as [K] and the red rook
    // on the right edge as (R), followed by a half-width space.
    EXPECT_TRUE(english.startsWith(QStringLiteral("　┌─┬─┬─┬-[K]-┬─┬─┬-(R) \r\n"))) << english.toStdString();
    EXPECT_TRUE(maketext(board, lgTraditional).endsWith(QStringLiteral("　└─┴─┴─┴-(帥)-┴─┴─┴─┘　\r\n")));
}
