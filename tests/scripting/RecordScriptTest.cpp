// A record's own script: found beside the record or in its library, run
// only when the user agrees, its presentation values, its hooks, and the
// confinement of everything that came with a record.

#include "ScriptFixture.h"

#include "library/DVLrw.h"
#include "record/MoveManage.h"
#include "scripting/RecordScript.h"

namespace dv {
// Failures name the field that differs.
void PrintTo(const TRecordShowSet& s, std::ostream* os)
{
    *os << (QStringList{s.RecordInfoUBB, s.LabelRed, s.LabelBlack, s.BGSound, QString::number(s.BGSoundLoop),
                        s.InfoBackGround, s.InfoBGColor, s.InfoFontName, QString::number(s.InfoFontSize),
                        QString::number(s.InfoLineHeight), s.CommentBackGround, s.CommentBGColor, s.CommentFontName,
                        QString::number(s.CommentFontSize), QString::number(s.CommentLineHeight), s.BoardSkin,
                        QString::number(s.RecordReadOnly)}
                .join(u'|')
                .toStdString());
}
} // namespace dv

namespace dv::test {
namespace {

// Each test starts from a new record whose header names show.dvs. Its file path, rec/game.dvr, is
// where a script beside the record is looked for.
class RecordScriptTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        record.KeepsUndo = false;
        record.NewRecord();
        // The guid identifies the record to TRecordScript, which does not ask twice for the same
        // record. A test that needs a fresh question changes the guid.
        record.header.guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        record.header.name = QStringLiteral("sample");
        record.header.script = QStringLiteral("show.dvs");
        // The file is empty because only its folder is used.
        recordFile = WriteFile(QStringLiteral("rec/game.dvr"), "");
        defaults = DefaultRecordShowSet(*settings, lgSimplified);
        // The TRecordScript is built over the fixture's host and destroyed in TearDown before the
        // base class resets that host.
        scripts = std::make_unique<TRecordScript>(*host);
    }
    void TearDown() override
    {
        scripts.reset();
        ScriptFixture::TearDown();
    }

    // Each question is recorded in asked as "title|script" and answered with answer. For this
    // record that is "sample|show.dvs".
    TRecordScript::TLoad Load(const TRecordOrigin& origin)
    {
        error.clear();
        return scripts->Load(record, origin, defaults, [this](const QString& title, const QString& script) {
            asked << title + u'|' + script;
            return answer;
        }, error);
    }
    // The false marks a file origin. The library origin passes true and no plugins folder.
    TRecordOrigin FromFile() const { return {recordFile, false, QStringLiteral(DV_DATA_DIR "/Plugins/")}; }

    TMoveManage record;
    QString recordFile;
    TRecordShowSet defaults;
    std::unique_ptr<TRecordScript> scripts;
    QStringList asked;
    bool answer = true;
    QString error;
};

TEST_F(RecordScriptTest, PresentationGlobalsAndHooksOfAScriptBesideTheRecord)
{
    // Marked UTF-8: a script file without a mark is read in the system code page.
    WriteFile(QStringLiteral("rec/show.dvs"),
              "\xEF\xBB\xBFRecordInfoUBB = '[b]讲解[/b]' LabelRed = '红方: 学生' InfoFontSize = 18.6 BGSoundLoop = 2\n"
              "CommentBGColor = '#FFEEDD' BoardSkin = 'Wood' RecordReadOnly = true\n"
              "function OnRecordLoad() dva.StringSet('hooks', 'load') end\n"
              "function OnRecordChange() dva.StringSet('hooks', dva.StringGet('hooks') .. ',change') end\n"
              "function OnRecordUnload() dva.StringSet('hooks', dva.StringGet('hooks') .. ',unload') end\n");
    EXPECT_EQ(Load(FromFile()), TRecordScript::TLoad::Loaded) << error.toStdString();
    EXPECT_EQ(asked, QStringList{QStringLiteral("sample|show.dvs")});
    TRecordShowSet expected = defaults;
    expected.RecordInfoUBB = QStringLiteral("[b]讲解[/b]");
    expected.LabelRed = QStringLiteral("红方: 学生");
    // The script set 18.6 and 19 comes back, so the value is rounded, not truncated.
    expected.InfoFontSize = 19;
    expected.BGSoundLoop = 2;
    expected.CommentBGColor = QStringLiteral("#FFEEDD");
    expected.BoardSkin = QStringLiteral("Wood");
    expected.RecordReadOnly = true;
    EXPECT_EQ(scripts->Presentation(), expected);
    // RecordReadOnly also sets the record's own ReadOnly flag.
    EXPECT_TRUE(record.ReadOnly);
    // The pages take the presentation's styles over the settings'.
    const TPageSettings pages = WithPresentation(TPageSettings{}, scripts->Presentation());
    EXPECT_EQ(pages.info.fontSize, 19);
    EXPECT_EQ(pages.info.bgSoundLoop, 2);
    EXPECT_EQ(pages.comment.bgColor, QStringLiteral("#FFEEDD"));
    // Fields the script did not set keep the settings' defaults.
    EXPECT_EQ(pages.info.bgColor, defaults.InfoBGColor);
    scripts->Changed();
    // OnRecordLoad ran during Load, and Changed ran OnRecordChange after it.
    EXPECT_EQ(host->StringGet(QStringLiteral("hooks")), QStringLiteral("load,change"));

    // The same record again: not asked again; a new record resets everything.
    EXPECT_EQ(Load(FromFile()), TRecordScript::TLoad::Loaded);
    EXPECT_EQ(asked.size(), 1);
    scripts->Reset(defaults);
    // Loading the record again ran OnRecordLoad again, which overwrote "load,change" with "load".
    // Reset then ran OnRecordUnload, which appended ",unload".
    EXPECT_EQ(host->StringGet(QStringLiteral("hooks")), QStringLiteral("load,unload"));
    EXPECT_EQ(scripts->Presentation(), defaults);
    EXPECT_FALSE(scripts->Active());
}

TEST_F(RecordScriptTest, RefusedDeclinedMissingAndFailingScripts)
{
    WriteFile(QStringLiteral("rec/show.dvs"), "LabelRed = 'x' function OnRecordLoad() dva.StringSet('ran', 'yes') end");
    WriteFile(QStringLiteral("evil.dvs"), "LabelRed = 'evil'");
    // A parent path, an absolute path, a subfolder, a bare "..", a drive-relative name and a
    // backslashed parent are all refused before any question is asked.
    for (const char* name : {"../evil.dvs", "/tmp/evil.dvs", "sub/show.dvs", "..", "c:evil.dvs", "..\\evil.dvs"}) {
        record.header.script = QString::fromUtf8(name);
        EXPECT_EQ(Load(FromFile()), TRecordScript::TLoad::Refused) << name;
    }
    EXPECT_TRUE(asked.isEmpty());

    record.header.script = QStringLiteral("show.dvs");
    answer = false;
    EXPECT_EQ(Load(FromFile()), TRecordScript::TLoad::Declined);
    answer = true; // the refusal is remembered for the record
    EXPECT_EQ(Load(FromFile()), TRecordScript::TLoad::Declined);
    EXPECT_EQ(asked.size(), 1);
    // A declined script's body never runs: its global LabelRed and its hook are both absent.
    EXPECT_FALSE(host->StringGet(QStringLiteral("ran")).has_value());

    record.header.script = QStringLiteral("absent.dvs");
    EXPECT_EQ(Load(FromFile()), TRecordScript::TLoad::Missing);

    // A new guid escapes the refusal remembered for the earlier record, so the question is asked
    // again and now answered yes.
    record.header.guid = QStringLiteral("{other}");
    record.header.script = QStringLiteral("bad.dvs");
    WriteFile(QStringLiteral("rec/bad.dvs"), "LabelRed = 'set'\nlocal t = nil\nt.x = 1\n"
                                             "function OnRecordLoad() dva.StringSet('ran', 'yes') end");
    EXPECT_EQ(Load(FromFile()), TRecordScript::TLoad::Failed);
    // The interpreter shortens a long chunk name; the line and message stay.
    EXPECT_TRUE(error.startsWith(QStringLiteral("[string \"RecordScript[")));
    EXPECT_TRUE(error.endsWith(QStringLiteral("\"](3) attempt to index local 't' (a nil value)"))) << error.toStdString();
    // LabelRed was set before the failing line but is dropped. OnRecordLoad is defined after that
    // line, so it never exists to run.
    EXPECT_EQ(scripts->Presentation(), defaults);
    EXPECT_FALSE(host->StringGet(QStringLiteral("ran")).has_value());
}

TEST_F(RecordScriptTest, AScriptMissingBesideTheRecordRunsFromItsLibrary)
{
    const QString library = Folder() + QStringLiteral("lib/games.dvl");
    QDir().mkpath(Folder() + QStringLiteral("lib"));
    {
        TDVL dvl;
        dvl.FileName = library;
        ASSERT_EQ(dvl.Open(true), lsOK);
        ASSERT_TRUE(dvl.AddResourceBytes(QStringLiteral("show.dvs"), "\xEF\xBB\xBFLabelBlack = '黑方: 老师'"));
    }
    // There is no rec/show.dvs here; the script comes from the library's show.dvs resource.
    EXPECT_EQ(Load({library, true, QString()}), TRecordScript::TLoad::Loaded) << error.toStdString();
    EXPECT_EQ(scripts->Presentation().LabelBlack, QStringLiteral("黑方: 老师"));
}

TEST_F(RecordScriptTest, ARecordsScriptsReachOnlyTheRecordsFoldersAndNeitherClipboardNorSettings)
{
    WriteFile(QStringLiteral("rec/show.dvs"), "x = 1");
    WriteFile(QStringLiteral("rec/notes.txt"), "inside");
    const QString outside = WriteFile(QStringLiteral("outside.txt"), "secret");
    // The link lies inside rec/ but points outside it. Its row below expects refusal, so the check
    // follows the link's target rather than the path text.
    QFile::link(outside, Folder() + QStringLiteral("rec/link.txt"));
    const QString other = Folder() + QStringLiteral("other.dvl");
    ASSERT_EQ(Load(FromFile()), TRecordScript::TLoad::Loaded);
    // The chunks below run in the record script's confined state, not the fixture's.
    TScriptState* confined = scripts->State();
    ASSERT_NE(confined, nullptr);
    const QString rec = Folder() + QStringLiteral("rec/");
    // Reading inside rec/ and loading an installed plugin library succeed. Everything outside the
    // record's folders, another library's resources, settings writes and the clipboard are
    // refused. dva.print ends each output with "\r\n".
    const struct {
        QString chunk;
        QString expected;
    } cases[] = {
        {"dva.print(dva.LoadStringFromFile('" + rec + "notes.txt'))", "inside\r\n"},
        {"dva.print(S(dva.LoadLibrary('" DV_DATA_DIR "/Plugins/Common/Lines.dvs')))", "true"},
        {"dva.print(dva.LoadStringFromFile('" + rec + "../outside.txt'))", "error: may not reach"},
        {"dva.print(dva.LoadStringFromFile('" + outside + "'))", "error: may not reach"},
        {"dva.print(dva.LoadStringFromFile('" + rec + "link.txt'))", "error: may not reach"},
        {"dva.print(S(dva.PathFileExists('/etc/passwd')))", "error: may not reach"},
        {"dva.LoadLibrary('" + outside + "')", "error: may not reach"},
        {"dva.print(dva.LoadStringFromResource('" + other + "', 'a.txt'))", "error: resources of its own library"},
        {"dva.SetRegData('librarypath', '/tmp')", "error: may not change settings"},
        {"dva.print(dva.PasteFromClipboard())", "error: may not read the clipboard"},
        {"dva.print(S(dva.ClipboardHasText()))", "error: may not read the clipboard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chunk.toStdString());
        const QString got = Run(c.chunk, confined);
        // An error row must carry the "error: " prefix and the text after its own seven-character
        // prefix.
        if (c.expected.startsWith(QLatin1String("error: ")))
            EXPECT_TRUE(got.startsWith(QLatin1String("error: ")) && got.contains(c.expected.mid(7))) << got.toStdString();
        else
            EXPECT_EQ(got, c.expected);
    }
    // The refused SetRegData left the library path that SetUp wrote.
    EXPECT_EQ(settings->Read(rkLibraryPath), QStringLiteral("DVL\\"));
    // An installed script keeps the full API.
    EXPECT_EQ(Run("dva.print(dva.LoadStringFromFile('" + outside + "'))"), QStringLiteral("secret\r\n"));

    // A link runs in the record's state, and sees its globals; without one,
    // in a confined state of its own.
    scripts->RunLink(QStringLiteral("DVASCRIPT:t = {5} dva.StringSet('link', t|{1}|)"), FromFile());
    EXPECT_EQ(host->StringGet(QStringLiteral("link")), QStringLiteral("5"));
    // After Reset there is no record state, so the links below run confined. A refused call leaves
    // RunLink as an ELuaException.
    scripts->Reset(defaults);
    EXPECT_THROW(scripts->RunLink(QStringLiteral("DVASCRIPT:dva.LoadStringFromFile('") + outside + QStringLiteral("')"), FromFile()),
                 ELuaException);
    EXPECT_THROW(scripts->RunLink(QStringLiteral("DVASCRIPT:dva.PasteFromClipboard()"), FromFile()), ELuaException);
}

} // namespace
} // namespace dv::test
