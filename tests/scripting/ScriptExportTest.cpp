// Export scripts of the three types, the shipped samples among them, through
// the export registry as the main window uses it.

#include "ScriptFixture.h"

#include "core/MoveNameCode.h"
#include "importexport/ExportManage.h"
#include "scripting/XQLuaExport.h"

namespace dv::test {
namespace {

// The headless environment with an output window that keeps what it shows.
class TOutputEnvironment : public TSessionScriptEnvironment {
public:
    using TSessionScriptEnvironment::TSessionScriptEnvironment;
    // The test's output window keeps every text shown and the last caption.
    void CommonOutput(const QString& text, const QString& caption) override
    {
        shown += text;
        this->caption = caption;
    }
    QString shown, caption;
};

class ScriptExportTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        // The state belongs to the old host, so it is reset before the host, which is then rebuilt
        // on this recording environment.
        state.reset();
        host.reset();
        output = std::make_unique<TOutputEnvironment>(*session, *settings,
                                                      TProgramFolders(Folder(), QStringLiteral(DV_DATA_DIR "/")),
                                                      QStringLiteral("/opt/dorvanta/dorvanta"), nullptr);
        host = std::make_unique<TLuaControl>(Folder() + QStringLiteral("Datas/"));
        host->RegisterMainWindow(output.get());
        // The exporters read the session's record, so the sample must be open.
        ASSERT_TRUE(OpenSample());
    }
    void TearDown() override
    {
        // The registry goes first because destroying it runs script hooks on the host. The host
        // goes before the environment it was registered with.
        exports.reset();
        host.reset();
        output.reset();
        ScriptFixture::TearDown();
    }

    // The names of the selected line's moves, as the record holds them.
    QStringList LineNames()
    {
        QStringList names;
        const TMoveNode* node = &session->Record().rootmovenode();
        // The loop follows each node's selected child down to a leaf, giving the main line in
        // order.
        while (!node->child.empty()) {
            node = node->child[size_t(node->select)].get();
            names << NameCodeToText(node->name);
        }
        return names;
    }

    std::unique_ptr<TOutputEnvironment> output;
    std::unique_ptr<TExportManage> exports;
};

TEST_F(ScriptExportTest, TheSamplesOfTheThreeTypesFollowTheBuiltInExports)
{
    exports = std::make_unique<TExportManage>();
    exports->AddScriptExporters(QStringLiteral(DV_DATA_DIR "/Plugins/Export"), ScriptExporterFactory(*host));
    // The three sample scripts sit at indices 2 to 4, after the two exporters already in the
    // registry.
    ASSERT_EQ(exports->Count(), 5);
    EXPECT_EQ(exports->Exporter(2)->GetName(), QStringLiteral("终局图 (文本)"));
    EXPECT_EQ(exports->Exporter(3)->GetName(), QStringLiteral("着法表 (CSV)"));
    EXPECT_EQ(exports->Exporter(4)->GetName(), QStringLiteral("网页 (HTML)"));
    EXPECT_EQ(exports->Exporter(2)->GetOutputKind(), ekOutputWindow);
    EXPECT_EQ(exports->Exporter(3)->GetOutputKind(), ekClipboard);
    EXPECT_EQ(exports->Exporter(4)->GetOutputKind(), 2);
    EXPECT_TRUE(exports->Exporter(3)->GetHint().startsWith(QStringLiteral("着法表 (CSV)|")));

    TMoveManage& record = session->Record();
    const QStringList names = LineNames();
    ASSERT_GT(names.size(), 10);

    // The CSV: a row per move pair, the record's own move names.
    const QStringList rows = exports->Exporter(3)->Export(record).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // There is one header row and one row per pair of moves, rounding up. For example, 11 names
    // give 6 pairs plus the header, 7 rows.
    ASSERT_EQ(rows.size(), (names.size() + 1) / 2 + 1);
    EXPECT_EQ(rows[0], QStringLiteral("回合,红方,黑方"));
    for (int i = 0; i < names.size(); i += 2)
        EXPECT_EQ(rows[i / 2 + 1], QStringLiteral("%1,%2,%3").arg(i / 2 + 1).arg(names[i], names.value(i + 1)));

    // The diagram sheet leaves the record where it was.
    record.gohere(3);
    const QString sheet = exports->Exporter(2)->Export(record);
    EXPECT_EQ(record.no(), 3);
    EXPECT_TRUE(sheet.contains(QStringLiteral("共 %1 步").arg(names.size()))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(record.header.red + QStringLiteral(" 对 ") + record.header.black));

    // The web page shows itself, with the record's texts escaped.
    record.header.red = QStringLiteral("A&B <club>");
    const QString page = exports->Exporter(4)->Export(record);
    // This exporter's output kind sends the page to the output window, so the shown text is the
    // returned page.
    EXPECT_EQ(output->shown, page);
    EXPECT_EQ(output->caption, QStringLiteral("网页"));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>A&amp;B &lt;club&gt; 对 ")));
    // There is one list item for each move of the main line.
    EXPECT_EQ(page.count(QStringLiteral("<li>")), names.size());
}

TEST_F(ScriptExportTest, HooksGiveTheirDefaultsAndBrokenScriptsAreLeftOut)
{
    WriteFile(QStringLiteral("Export/a.dvs"), "x = EXPORT_TYPE_SELF");
    WriteFile(QStringLiteral("Export/b.dvs"), "function ExportMenu() return 'b' end\n"
                                              "function ExportType() return EXPORT_TYPE_COMMDLG end\n"
                                              "function DataExport(mm) local t = nil; return t.x end");
    WriteFile(QStringLiteral("Export/c.dvs"), "function ExportMenu( return 'broken' end");
    WriteFile(QStringLiteral("Export/d.dvs"), "");
    WriteFile(QStringLiteral("Export/e.dvs"), "function ExportOpen() local t = nil; t.x = 1 end");
    WriteFile(QStringLiteral("Export/f.dvs"), "function ExportClose() dva.StringSet('closed', 'f') end");
    exports = std::make_unique<TExportManage>();
    exports->AddScriptExporters(Folder() + QStringLiteral("Export"), ScriptExporterFactory(*host));
    // Only three of the six scripts become exporters, after the two entries already present; c
    // cannot even compile.
    ASSERT_EQ(exports->Count(), 2 + 3);
    // A script with none of the hooks falls back to the default name, an empty hint, clipboard
    // output and an empty result.
    EXPECT_EQ(exports->Exporter(2)->GetName(), QStringLiteral("ScriptUnknowName"));
    EXPECT_EQ(exports->Exporter(2)->GetHint(), QString());
    EXPECT_EQ(exports->Exporter(2)->GetOutputKind(), ekClipboard);
    EXPECT_EQ(exports->Exporter(2)->Export(session->Record()), QString());
    EXPECT_EQ(exports->Exporter(3)->GetName(), QStringLiteral("b"));
    EXPECT_EQ(exports->Exporter(3)->GetOutputKind(), ekOutputWindow);
    // b's DataExport fails at runtime, and the export gives an empty text instead of throwing.
    EXPECT_EQ(exports->Exporter(3)->Export(session->Record()), QString());
    exports.reset();
    // Destroying the registry ran f's ExportClose.
    EXPECT_EQ(host->StringGet(QStringLiteral("closed")), QStringLiteral("f"));
}

} // namespace
} // namespace dv::test
