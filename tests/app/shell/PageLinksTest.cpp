// The commands of page links: recognised in any letter case, their
// arguments decoded, the folder words of record links, the count of FEN links.

#include "app/shell/PageLinks.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace dv;

namespace {

// The scheme before the colon is matched in any letter case, and the argument is everything after
// it with percent escapes decoded; for example %22 becomes a quote. Other schemes, and a command
// word with no colon, give None and an empty argument.
TEST(PageLinks, CommandsAndArguments)
{
    const struct {
        const char* address;
        TLinkCommand command;
        const char* argument;
    } cases[] = {
        {"dvafen:2|9/9/9/9/9/9/9/9/9/4K4%C2%A0w", TLinkCommand::Fen, "2|9/9/9/9/9/9/9/9/9/4K4 w"},
        {"DVAFEN:x", TLinkCommand::Fen, "x"},
        {"dvaOpenRecord:$(LIBPATH)a.dvl 3", TLinkCommand::OpenRecord, "$(LIBPATH)a.dvl 3"},
        {"dvaopennew:%22a b.dvr%22", TLinkCommand::OpenNew, "\"a b.dvr\""},
        {"dvascript:dva.print(1)", TLinkCommand::Script, "dva.print(1)"},
        {"http://127.0.0.1:3041/x/pic.png", TLinkCommand::None, ""},
        {"mailto:a@b.cn", TLinkCommand::None, ""},
        {"dvafen", TLinkCommand::None, ""},
    };
    for (const auto& c : cases) {
        const TPageLink link = ParsePageLink(QString::fromUtf8(c.address));
        EXPECT_EQ(link.command, c.command) << c.address;
        EXPECT_EQ(link.argument, QString::fromUtf8(c.argument)) << c.address;
    }
}

TEST(PageLinks, FolderWordsOfRecordLinks)
{
    // The fields are, in order, the current file, the library folder and the main folder. The
    // expected text shows the library folder gaining a slash, while the main folder is used as
    // given.
    const TLinkFolders folders{QStringLiteral("/home/u/games/a.dvr"), QStringLiteral("/home/u/DVL"),
                               QStringLiteral("/opt/dorvanta/")};
    // The folder words match in any letter case. $(CURRPATH) becomes the current file's folder
    // with a trailing slash, and $(CURRFILE) becomes the whole file path.
    EXPECT_EQ(ExpandLinkFolders(QStringLiteral("$(currpath)b.dvr|$(CURRFILE)|$(LibPath)m.dvl|$(MAINPATH)"), folders),
              QStringLiteral("/home/u/games/b.dvr|/home/u/games/a.dvr|/home/u/DVL/m.dvl|/opt/dorvanta/"));
    // With no folders given, a word expands to nothing and the text after it stays.
    EXPECT_EQ(ExpandLinkFolders(QStringLiteral("$(CURRPATH)x"), {}), QStringLiteral("x"));
}

// A number before "|" sets the count, and the text after the bar is the FEN. A prefix that is not
// a number, or that is negative, gives a count of 1 and is still dropped. Text without a bar
// counts 1 and is kept whole.
TEST(PageLinks, FenLinkCounts)
{
    const struct {
        const char* argument;
        int count;
        const char* fen;
    } cases[] = {
        {"2|4k4/9/9/9/9/9/9/9/9/4K4 w", 2, "4k4/9/9/9/9/9/9/9/9/4K4 w"},
        {"x|4k4/9/9/9/9/9/9/9/9/4K4 w", 1, "4k4/9/9/9/9/9/9/9/9/4K4 w"},
        {"-3|F", 1, "F"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", 1, "4k4/9/9/9/9/9/9/9/9/4K4 w"},
    };
    for (const auto& c : cases) {
        const TFenLink link = ParseFenLink(QString::fromUtf8(c.argument));
        EXPECT_EQ(link.count, c.count) << c.argument;
        EXPECT_EQ(link.fen, QString::fromUtf8(c.fen)) << c.argument;
    }
}

} // namespace
