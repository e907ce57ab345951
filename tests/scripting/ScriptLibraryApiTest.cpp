// Libraries and the position search in the script API: the file, index and
// count of a library record on the board, resource texts, text files and
// settings; search criteria with their defaults, and a search over a real
// library.

#include "ScriptFixture.h"

#include "catalog/DVASearchImpl.h"
#include "library/DVLrw.h"

using namespace dv;
using namespace dv::test;

namespace {

class ScriptLibraryApiTest : public ScriptFixture {
protected:
    // A library of three copies of the sample record (red players A, B, C)
    // and a UTF-8 resource text with a byte-order mark.
    QString MakeLibrary()
    {
        EXPECT_TRUE(OpenSample());
        const QString path = Folder() + QStringLiteral("DVL/games.dvl");
        QDir().mkpath(Folder() + QStringLiteral("DVL"));
        TDVL library;
        library.FileName = path;
        EXPECT_EQ(library.Open(true), lsOK);
        for (const char* red : {"A", "B", "C"}) {
            TXQDataHeader header = session->Record().header;
            header.red = QString::fromLatin1(red);
            newguid(header);
            EXPECT_TRUE(library.AddRecord(header, session->Record().rootmovenode()));
        }
        EXPECT_TRUE(library.AddResourceBytes(QStringLiteral("notes/说明.txt"), "\xEF\xBB\xBF" "象棋\nline 2"));
        library.Close();
        return path;
    }
};

TEST_F(ScriptLibraryApiTest, LibraryRecordsResourcesFilesAndSettings)
{
    const QString library = MakeLibrary();
    ASSERT_TRUE(session->OpenLibraryRecord(library, 1, QStringLiteral("open")));
    const QString text = WriteFile(QStringLiteral("text.txt"), QByteArray("\xFF\xFE" "a\0b\0\r\0\n\0", 10));
    const std::string lib = library.toStdString();
    const std::string txt = text.toStdString();
    struct Case {
        std::string chunk;
        QString expected;
    };
    const Case cases[] = {
        {"dva.print(dva.GetCurrRecordFileName(), '|', dva.GetCurrRecordIndex(), '|', dva.GetCurrRecordCount())",
         library + QStringLiteral("|1|3")},
        {"dva.print(dva.GetHeaderData(dva.GetMoveManageData(dva.GetMainMoveManage(), 'header'), 'red'))",
         QStringLiteral("B")},
        // Resource texts are read like text files: the mark goes, lines end in CR LF.
        {"dva.print(dva.LoadStringFromResource('" + lib + "', 'notes/说明.txt'))", QStringLiteral("象棋\r\nline 2\r\n")},
        {"dva.print(dva.LoadStringFromResource('" + lib + "', 'none.txt'), '|', dva.LoadStringFromResource('" + lib +
             "'))",
         QStringLiteral("|")},
        {"dva.print(dva.LoadStringFromFile('" + txt + "'), S(dva.PathFileExists('" + txt + "')), S(dva.PathFileExists('" +
             txt + "x')))",
         QStringLiteral("ab\r\ntruefalse")},
        {"dva.print(dva.GetRegData('librarypath'), S(dva.GetRegData('cumulative')), S(dva.GetRegData('other')))",
         QStringLiteral("DVL\\falsenil")},
        {"dva.SetRegData('cumulative', true) dva.print(S(dva.GetRegData('CUMULATIVE')))", QStringLiteral("true")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        EXPECT_EQ(Run(QString::fromStdString(c.chunk)), c.expected);
    }
    EXPECT_TRUE(settings->Read(rkSearchCumulative));
}

TEST_F(ScriptLibraryApiTest, SearchCriteriaDefaultsAndASearchOverALibrary)
{
    settings->Write(rkSearchCumulative, true);
    const TChunkCase cases[] = {
        // New criteria: every kind and result, the cumulative setting, nothing else.
        {"local c = dva.SearchOp(nil, 'create') dva.print(S(dva.GetSearchData(c, 'type1')), S(dva.GetSearchData(c, "
         "'result4')), S(dva.GetSearchData(c, 'CUMULATIVE')), S(dva.GetSearchData(c, 'onlyinit')), '|', "
         "dva.GetSearchData(c, 'files'), '|', dva.GetSearchData(c, 'step'), dva.GetSearchData(c, 'movecolor'), '|', "
         "dva.GetSearchData(c, 'ecco'), '|', S(dva.GetSearchData(c, 'nosuchfield')), S(dva.BoardOp("
         "dva.GetSearchData(c, 'board'), 'isempty')))",
         "truetruetruefalse||00||niltrue"},
        {"local c = dva.SearchOp(nil, 'create') dva.SetSearchData(c, 'ecco', 'B32x') dva.SetSearchData(c, 'step', 2.5) "
         "dva.SetSearchData(c, 'Red', '胡') dva.print(dva.GetSearchData(c, 'ecco'), dva.GetSearchData(c, 'step'), "
         "dva.GetSearchData(c, 'red'))",
         "B322胡"},
        {"dva.SearchOp(dva.SearchOp(nil, 'create'), 'settocurrent')", "error: needs the program's main window"},
    };
    ExpectChunks(cases);

    const QString library = MakeLibrary();
    session->StartSearch(Folder() + QStringLiteral("DVL/"));
    // The start position is in every record; "default" files stand for the
    // checked libraries, which without a search page is every library.
    EXPECT_EQ(Run("local c = dva.SearchOp(nil, 'create') dva.BoardOp(dva.GetSearchData(c, 'board'), 'start') "
                  "dva.SetSearchData(c, 'files', 'default') dva.SetSearchData(c, 'cumulative', false) dva.Search(c) "
                  "dva.print('[', dva.GetSearchData(c, 'files'), ']')"),
              QStringLiteral("[]"));
    ASSERT_TRUE(session->Search());
    EXPECT_EQ(session->Search()->GetResultCount(), 3);
    // New criteria add to the results, as the setting says; unless told not to.
    EXPECT_EQ(Run("local c = dva.SearchOp(nil, 'create') dva.SetSearchData(c, 'red', 'B') dva.Search(c)"), QString());
    EXPECT_EQ(session->Search()->GetResultCount(), 3);
    EXPECT_EQ(Run("local c = dva.SearchOp(nil, 'create') dva.SetSearchData(c, 'red', 'B') "
                  "dva.SetSearchData(c, 'cumulative', false) dva.Search(c)"),
              QString());
    EXPECT_EQ(session->Search()->GetResultCount(), 1);
    TDVASearchResult found;
    session->Search()->GetResult(0, found);
    EXPECT_EQ(found.red, QStringLiteral("B"));
    EXPECT_EQ(QFileInfo(found.library).canonicalFilePath(), QFileInfo(library).canonicalFilePath());
    EXPECT_EQ(Run("dva.SearchOp(nil, 'clearresult')"), QString());
    EXPECT_EQ(session->Search()->GetResultCount(), 0);
}

} // namespace
