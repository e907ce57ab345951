// The one table of header fields and the header macros read from it.

#include "CoreServicesGuard.h"
#include "HeaderFieldSupport.h"

#include "core/Fen.h"
#include "core/HeaderMacros.h"

#include "support/QStringPrinter.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

using K = THeaderFieldKind;

// The board is set to the start position so it differs from the board that changeField writes.
TXQDataHeader newHeader()
{
    TXQDataHeader h;
    InitHeader(h);
    h.board = InitialBoard;
    return h;
}

} // namespace

// The words under which scripts read and write the header.
TEST(HeaderFields, EveryScriptNameWithItsKind)
{
    // The 31 text fields, the 6 number fields and the three special entries total 40: 39 header
    // members plus "fen".
    const QStringList texts = QStringLiteral(
        "guid script name url from contesttype contest round group table date site timerule red redteam redtime "
        "redrating black blackteam blacktime blackrating referee recorder commentator commentatorurl creator "
        "creatorurl datecreated datemodified recordkind resulttype").split(u' ');
    const QStringList numbers = QStringLiteral("recordtype recordresult color bout lastpos noeatstep").split(u' ');
    const struct {
        QStringList names;
        K kind;
    } groups[] = {
        {texts, K::Text},
        {numbers, K::Number},
        {{QStringLiteral("ecco")}, K::Ecco},
        {{QStringLiteral("board")}, K::Board},
        {{QStringLiteral("fen")}, K::Fen},
    };
    // Every name is found and the table size equals the sum of the lists. Since the names are
    // distinct, the table holds exactly these names and no others.
    qsizetype count = 0;
    for (const auto& group : groups) {
        for (const QString& name : group.names) {
            const THeaderField* field = FindHeaderField(name);
            ASSERT_NE(field, nullptr) << name.toStdString();
            EXPECT_EQ(QLatin1StringView(field->scriptName), name);
            EXPECT_EQ(field->kind, group.kind) << name.toStdString();
        }
        count += group.names.size();
    }
    EXPECT_EQ(qsizetype(HeaderFields().size()), count) << "39 members and the FEN";
    EXPECT_EQ(QLatin1StringView(HeaderFields().front().scriptName), u"guid");
    EXPECT_EQ(QLatin1StringView(HeaderFields().back().scriptName), u"fen");
    // The lookup is case sensitive: "Red" is not found although "red" exists, and an empty name
    // finds nothing.
    EXPECT_EQ(FindHeaderField(u"Red"), nullptr);
    EXPECT_EQ(FindHeaderField(u""), nullptr);
}

// A field written through the table shows in that field only: no two
// entries share a member.
TEST(HeaderFields, EachFieldHasAMemberOfItsOwn)
{
    const TXQDataHeader base = newHeader();
    for (const THeaderField& field : HeaderFields()) {
        // "fen" is skipped because changeField leaves it alone and it compares the board, which
        // the "board" entry changes.
        if (field.kind == K::Fen)
            continue;
        SCOPED_TRACE(field.scriptName);
        TXQDataHeader changed = base;
        changeField(changed, field);
        for (const THeaderField& other : HeaderFields()) {
            if (other.kind != K::Fen) {
                // Only the changed field may differ from the base, and entries are identified by
                // address. Two entries sharing one member would make this fail for both.
                EXPECT_EQ(sameField(changed, base, other), &other != &field) << other.scriptName;
            }
        }
    }
}

TEST(HeaderFields, ValuesAsText)
{
    TXQDataHeader h = newHeader();
    h.red = QStringLiteral("许银川");
    h.ecco = TextToEcco(QStringLiteral("B32"));
    h.recordtype = 3;
    // The side to move is written as its number, so pcBlack appears as "2" in the cases below.
    h.color = pcBlack;
    h.bout = 12;
    h.noeatstep = 4;
    const struct {
        const char* field;
        QString text;
    } cases[] = {
        {"red", QStringLiteral("许银川")},
        {"ecco", QStringLiteral("B32")},
        {"recordtype", QStringLiteral("3")},
        {"color", QStringLiteral("2")},
        {"board", QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR")},
        {"fen", QStringLiteral("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 4 12")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderFieldText(h, *FindHeaderField(QString::fromLatin1(c.field))), c.text) << c.field;

    // A board damaged by a file or a script gives no FEN rather than an error.
    h.board.at(0, 0) = TPiece{static_cast<TPieceKind>(9), pcRed};
    // The kind 9 lies outside the defined piece kinds, and both board and FEN text then come out
    // empty.
    EXPECT_EQ(HeaderFieldText(h, *FindHeaderField(u"fen")), QString());
    EXPECT_EQ(HeaderFieldText(h, *FindHeaderField(u"board")), QString());
}

TEST(HeaderFields, DisplayNamesInEachLanguage)
{
    TCoreServicesGuard guard;
    // The traditional conversion is replaced for this test. The guard is built first.
    coreServices().toTraditional = fewTraditional;
    const struct {
        const char* field;
        TLanguage language;
        const char* label;
    } cases[] = {
        {"red", lgSimplified, "红方"},
        {"red", lgTraditional, "紅方"},
        {"red", lgEnglish, "Red player"},
        {"name", lgSimplified, "棋局标题"},
        {"recordresult", lgEnglish, "Result"},
        {"guid", lgSimplified, "Record identity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderFieldLabel(*FindHeaderField(QString::fromLatin1(c.field)), c.language), QString::fromUtf8(c.label))
            << c.field << " " << int(c.language);
    // Every field in the table must have a non-empty English label, including fields added later.
    for (const THeaderField& field : HeaderFields())
        EXPECT_FALSE(HeaderFieldLabel(field, lgEnglish).isEmpty()) << field.scriptName;
}

// Each field's own macro inserts its value, in any letter case.
TEST(HeaderMacros, EveryPlainMacroGivesItsField)
{
    TXQDataHeader h = newHeader();
    // Each text field gets its own name in angle brackets, so a macro that inserts the wrong field
    // shows in the result.
    for (const THeaderField& field : HeaderFields())
        if (field.kind == K::Text)
            h.*field.text = QStringLiteral("<%1>").arg(QLatin1StringView(field.scriptName));
    int plain = 0;
    for (const THeaderField& field : HeaderFields()) {
        if (!field.macro)
            continue;
        ++plain;
        const QString word = QString::fromUtf16(field.macro);
        // The word appears in lower case followed by its own case, and the expected text is the
        // field twice. This proves that matching ignores letter case.
        EXPECT_EQ(ExpandHeaderMacros(word.toLower() + word, h, {}), HeaderFieldText(h, field).repeated(2)) << word.toStdString();
    }
    // 29 of the 40 fields have a plain macro, and 40 macros exist in all.
    EXPECT_EQ(plain, 29);
    EXPECT_EQ(HeaderMacros().size(), 40u);
}

// The names a macro writes go through the caller's conversion; record texts
// do not.
TEST(HeaderMacros, NamesGoThroughTheConversion)
{
    TXQDataHeader h = newHeader();
    h.red = QStringLiteral("红");
    h.recordtype = 1;
    h.recordresult = 1;
    const TScriptConversion traditional = fewTraditional;
    // The red name "红" stays as written because record texts skip the conversion. The record type,
    // result and side names come out in traditional characters.
    EXPECT_EQ(ExpandHeaderMacros(QStringLiteral("{REDNAME}|{RECORDTYPE}|{RESULTNAME}|{COLOR}"), h, traditional),
              QStringLiteral("红|實戰全局/開局|紅勝|紅先"));
    // With no conversion the result name stays simplified, and {ECCOOPENING} adds nothing for this
    // new header.
    EXPECT_EQ(ExpandHeaderMacros(QStringLiteral("{RESULTNAME}{ECCOOPENING}"), h, {}), QStringLiteral("红胜"));
}
