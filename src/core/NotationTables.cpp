/*
 * Looks up piece names and notation words by language, colour and index, after rejecting language
 * or colour values beyond the named ones.
 */
#include "NotationTables.h"

#include "InternalError.h"

namespace dv {

namespace {

// [language][colour], indexed by kind / word.
constexpr const char16_t* PieceNames[3][3] = {
    {u"　　　　　　　　", u"　车马相仕帅炮兵", u"　车马象士将炮卒"},
    {u"　　　　　　　　", u"　車馬相仕帥炮兵", u"　車馬象士將炮卒"},
    {u"　　　　　　　　", u"　RNBAKCP", u"　RNBAKCP"},
};

// Each row holds fifteen characters, one per word index from 0 to nwSideways.
constexpr const char16_t* NotationWords[3][3] = {
    {u"　　　　　　　　　　　　　　　", u"一二三四五六七八九前中后进退平", u"１２３４５６７８９前中后进退平"},
    {u"　　　　　　　　　　　　　　　", u"一二三四五六七八九前中後進退平", u"１２３４５６７８９前中後進退平"},
    {u"               ", u"123456789FMR+-.", u"123456789FMR+-."},
};

void checkLanguageAndColor(TLanguage language, TPieceColor color)
{
    // Both enums are unsigned bytes, so only values above the last named one need rejecting.
    if (language > lgEnglish || color > pcBlack)
        DV_INTERNAL_ERROR(QStringLiteral("Invalid notation language %1 or colour %2").arg(language).arg(color));
}

} // namespace

QChar PieceName(TLanguage language, TPieceColor color, TPieceKind kind)
{
    checkLanguageAndColor(language, color);
    DV_ASSERT(kind <= pkPawn);
    // Each row begins with an entry for kind 0, so the kind indexes the row directly with no
    // offset.
    return QChar(PieceNames[language][color][kind]);
}

QChar NotationWord(TLanguage language, TPieceColor color, int index)
{
    checkLanguageAndColor(language, color);
    DV_ASSERT(index >= 0 && index <= nwSideways);
    return QChar(NotationWords[language][color][index]);
}

} // namespace dv
