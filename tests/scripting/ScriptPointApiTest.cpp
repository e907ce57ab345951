// Points, pieces and ECCO codes in the script API.

#include "ScriptFixture.h"

#include "core/EccoClassifier.h"

using namespace dv;
using namespace dv::test;

namespace {

using ScriptPointApiTest = ScriptFixture;

// Points are numbered x + 9·y, as 8 + 9·9 = 89 and 4 + 9·4 = 40 show. A missing argument gives -1.
// With 2^40, each coordinate is capped at 2147483647 before combining, so the result is 2147483647
// + 9·2147483647 = 21474836470, with no overflow.
TEST_F(ScriptPointApiTest, PointsAndPiecesAsNumbers)
{
    const TChunkCase cases[] = {
        {"dva.print(dva.XY2PT(8, 9), ' ', dva.PT2X(89), ' ', dva.PT2Y(89), ' ', dva.XY2PT(0, 0), ' ', dva.PT2X(40), "
         "' ', dva.PT2Y(40))",
         "89 8 9 0 4 4"},
        {"dva.print(dva.Piece2ID(2, 7), ' ', dva.PieceID2Color(39), ' ', dva.PieceID2Piece(39), ' ', "
         "dva.PieceID2Color(300), ' ', dva.PieceID2Piece(17))",
         "39 2 7 2 1"},
        {"dva.print(dva.XY2PT(1), dva.PT2X(), dva.PT2Y(), dva.Piece2ID(1), dva.PieceID2Color(), dva.PieceID2Piece())",
         "-1-1-1-1-1-1"},
        // Rounded halves to even; values far out of range do not overflow.
        {"dva.print(dva.XY2PT(2.5, 0.5), ' ', dva.XY2PT(3.5, 1.5), ' ', dva.XY2PT(2^40, 2^40), ' ', dva.PT2X(-10))",
         "2 22 21474836470 -1"},
    };
    ExpectChunks(cases);
}

// A classifier that knows one opening.
class OneOpening : public TEccoClassifier {
public:
    // Only the move text "C2.5" is known; any other text gives code 0.
    std::int32_t EccoIndex(const QString& moves) const override { return moves == u"C2.5" ? 3223617 : 0; }
    QString EccoOpening(std::int32_t code) const override { return code == 3223617 ? QStringLiteral("中炮") : QString(); }
    QString EccoVariation(std::int32_t code) const override
    {
        return code == 3223617 ? QStringLiteral("对屏风马") : QString();
    }
    QString EccoVersion() const override { return QStringLiteral("1.0"); }
};

// With no classifier, ECCOStr still formats a code (3223617 gives A01), while the opening,
// variation and version are empty and the index is 0.
TEST_F(ScriptPointApiTest, EccoCodesAndTheClassifier)
{
    setEccoClassifier(nullptr);
    const TChunkCase without[] = {
        {"dva.print(dva.ECCOStr(3223617), '|', dva.ECCOStr(0), '|', dva.ECCOStr(), '|', dva.ECCOStr(65 + 2^24 * 66))",
         "A01|||A"},
        {"dva.print(dva.ECCOOpening(3223617), '|', dva.ECCOVariation(3223617), '|', dva.ECCOIndex('C2.5'), '|', "
         "dva.ECCOVersion())",
         "||0|"},
    };
    ExpectChunks(without);
    setEccoClassifier(std::make_shared<OneOpening>());
    const TChunkCase with[] = {
        {"dva.print(dva.ECCOOpening(3223617), '|', dva.ECCOVariation(3223617), '|', dva.ECCOStr(dva.ECCOIndex("
         "'C2.5')), '|', dva.ECCOIndex('x'), '|', dva.ECCOVersion(), '|', dva.ECCOIndex())",
         "中炮|对屏风马|A01|0|1.0|0"},
    };
    ExpectChunks(with);
    // Restores the no-classifier state this test began with.
    setEccoClassifier(nullptr);
}

} // namespace
