/*
 * Turns the search criteria as entered into the TThreadSearchData each worker reads, doing once
 * the work that would otherwise repeat for every record. It packs the board and its mirror,
 * converts the text fields to the interface script, compiles the regular expression and splits the
 * step into size and sign. It also lists the occupied squares in the (square, code) form that
 * TSquarePieceIndex::ForEachCandidate takes.
 */
#include "ThreadSearchData.h"

namespace dv {

TThreadSearchData DeriveSearchData(const TDVASearchData& d, const TScriptConverter& toInterfaceScript)
{
    TThreadSearchData t;
    t.board = d.board;
    t.packed = packPosition(d.board);
    t.packedMirror = packPosition(mirror(d.board));
    // A board equal to its mirror image gives the same matches either way, which this flag
    // records.
    t.symmetric = t.packed == t.packedMirror;
    t.active = !isempty(d.board);
    std::copy(std::begin(d.type), std::end(d.type), t.type);
    std::copy(std::begin(d.result), std::end(d.result), t.result);
    t.ecco = d.ecco;
    t.ignoreother = d.ignoreother;
    t.onlyinit = d.onlyinit;
    t.pieceonly = d.pieceonly;
    if (d.pieceonly)
        t.signature = packedSignature(t.packed);
    t.occupied = occupiedCount(t.packed);
    t.movecolor = d.movecolor;
    t.content = toInterfaceScript(d.content);
    t.red = toInterfaceScript(d.red);
    t.black = toInterfaceScript(d.black);
    t.isregexpr = d.isregexpr;
    if (d.isregexpr && !t.content.isEmpty())
        t.regex = QRegularExpression(t.content, QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::DotMatchesEverythingOption);
    // Example: a step of -10025 gives absStep 10025 and stepPositive false, and then exactPly 25;
    // the cap keeps a huge step within an int.
    t.absStep = d.step < 0 ? -std::int64_t(d.step) : std::int64_t(d.step);
    t.stepPositive = d.step >= 0;
    if (t.absStep >= 10000)
        t.exactPly = int(std::min<std::int64_t>(t.absStep - 10000, 1 << 30));
    // Paths may be separated by any line-ending style; blank lines give no entry, and an empty
    // list leaves hasFiles false.
    const QStringList files = d.files.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    t.hasFiles = !files.isEmpty();
    for (const QString& f : files)
        t.files.insert(libraryKey(f));
    t.cumulative = d.cumulative;
    // Squares are visited in ascending order, so both lists come out sorted by square and hold
    // only the non-zero codes.
    for (int i = 0; i < BoardCells; ++i) {
        if (t.packed[size_t(i)] != 0)
            t.pieces.emplace_back(std::uint8_t(i), t.packed[size_t(i)]);
        if (t.packedMirror[size_t(i)] != 0)
            t.mirrorPieces.emplace_back(std::uint8_t(i), t.packedMirror[size_t(i)]);
    }
    t.fingerprint = foldFingerprint(positionFingerprint(t.packed));
    t.mirrorFingerprint = foldFingerprint(positionFingerprint(t.packedMirror));
    return t;
}

} // namespace dv
