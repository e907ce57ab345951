// The importer and exporter registries: their members in menu order with
// names and hints in both scripts, and the export scripts joining them.

#include "ImportTestSupport.h"

#include "importexport/ExportManage.h"
#include "importexport/ImportManage.h"
#include "importexport/XQTextImport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

TEST(ImportExportManageTest, ImportersInMenuOrder)
{
    // The expected names and hints are Simplified and Traditional text, so the conversions are
    // installed first.
    installConversions();
    struct Expected {
        QString name, hint;
        bool replaces;
    };
    // For each language: the menu name, the hint written as "name|description", and whether the
    // importer replaces the record.
    const std::pair<TLanguage, std::vector<Expected>> languages[] = {
        {lgSimplified,
         {{"Java Applet代码", "Java Applet代码|导入Java Applet格式的棋谱数据", true},
          {"文本棋谱", "文本棋谱|导入文本格式的棋谱。", false},
          {"东萍UBB格式", "东萍UBB格式|导入东萍UBB格式的棋谱。", true}}},
        {lgTraditional,
         {{"Java Applet代碼", "Java Applet代碼|匯入Java Applet格式的棋譜資料", true},
          {"文字棋譜", "文字棋譜|匯入文字格式的棋譜。", false},
          {"東萍UBB格式", "東萍UBB格式|匯入東萍UBB格式的棋譜。", true}}},
    };
    for (const auto& [language, expected] : languages) {
        TImportManage importers(language);
        ASSERT_EQ(importers.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            const TXQImport* importer = importers.Importer(i);
            ASSERT_TRUE(importer);
            EXPECT_EQ(importer->GetName(), expected[size_t(i)].name);
            EXPECT_EQ(importer->GetHint(), expected[size_t(i)].hint);
            EXPECT_FALSE(importer->IsTextless());
            EXPECT_TRUE(importer->GetExtraInfo().isEmpty());
            EXPECT_EQ(importer->ReplacesRecord(), expected[size_t(i)].replaces);
        }
        // Indices outside 0 to 2 give nullptr in both directions.
        EXPECT_EQ(importers.Importer(-1), nullptr);
        EXPECT_EQ(importers.Importer(3), nullptr);
    }
    // Default-constructed; the filter is handed to the text importer.
    TImportManage importers;
    importers.SetTextImportFilter(QStringLiteral("★"));
    // The cast relies on index 1 being the text importer, as checked above for both languages.
    EXPECT_EQ(static_cast<TXQTextImport*>(importers.Importer(1))->Filter, QStringLiteral("★"));
}

TEST(ImportExportManageTest, ExportersInMenuOrder)
{
    installConversions();
    for (const TLanguage language : {lgSimplified, lgTraditional}) {
        TExportManage exporters(language);
        ASSERT_EQ(exporters.Count(), 2);
        // The two scripts are checked side by side, picked by this flag.
        const bool t = language == lgTraditional;
        EXPECT_EQ(exporters.Exporter(0)->GetName(), t ? QStringLiteral("文字棋譜") : QStringLiteral("文本棋谱"));
        EXPECT_EQ(exporters.Exporter(0)->GetHint(),
                  t ? QStringLiteral("文字棋譜|匯出文字格式的棋譜。") : QStringLiteral("文本棋谱|导出文本格式的棋谱。"));
        // The text exporter reports output kind 1, and the UBB exporter below reports 0.
        EXPECT_EQ(exporters.Exporter(0)->GetOutputKind(), 1);
        EXPECT_EQ(exporters.Exporter(1)->GetName(), t ? QStringLiteral("東萍UBB格式") : QStringLiteral("东萍UBB格式"));
        EXPECT_EQ(exporters.Exporter(1)->GetHint(),
                  t ? QStringLiteral("東萍UBB格式|匯出東萍UBB格式。") : QStringLiteral("东萍UBB格式|导出东萍UBB格式。"));
        EXPECT_EQ(exporters.Exporter(1)->GetOutputKind(), 0);
        EXPECT_EQ(exporters.Exporter(2), nullptr);
    }
}

// What the script host will make of a script: here an exporter that
// remembers its script and fails Init for scripts named "bad".
class TScriptExporter final : public TXQExport {
public:
    // m_done is a reference, so the list must outlive the exporter; the test declares it outside
    // the block that owns the manager.
    explicit TScriptExporter(QStringList& done) : m_done(done) {}
    bool Init(const QString& script) override
    {
        m_script = script;
        // The base name of "sub/bad.dvs" is "bad", so Init fails for both bad scripts.
        return !QFileInfo(script).baseName().startsWith(QStringLiteral("bad"));
    }
    // Done records the script's file name, so the test can see which exporters were told Done and
    // in what order.
    void Done() override { m_done << QFileInfo(m_script).fileName(); }
    QString GetName() const override { return QFileInfo(m_script).fileName(); }
    QString GetHint() const override { return {}; }
    int GetOutputKind() const override { return 2; }
    QString Export(TMoveManage&) override { return {}; }

private:
    QStringList& m_done;
    QString m_script;
};

TEST(ImportExportManageTest, ExportScriptsJoinAfterTheBuiltInExporters)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Seven files: .dvs in any case across three folder levels, one .txt file, and two scripts
    // named bad.
    for (const char* name : {"c.dvs", "a.dvs", "notes.txt", "sub/bad.dvs", "sub/b.DVS", "sub/deeper/d.dvs", "bad.dvs"}) {
        const QString path = folder.filePath(QLatin1String(name));
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(writeBytes(path, "function DataExport(h) return '' end"));
    }
    QStringList done;
    {
        TExportManage exporters;
        // With no factory nothing is added, and the count stays at the two built-in exporters.
        exporters.AddScriptExporters(folder.path(), nullptr); // no script host yet
        EXPECT_EQ(exporters.Count(), 2);
        // With a factory, script exporters are appended after index 1.
        exporters.AddScriptExporters(folder.path(), [&] { return std::make_unique<TScriptExporter>(done); });
        QStringList names;
        for (int i = 2; i < exporters.Count(); ++i)
            names << exporters.Exporter(i)->GetName();
        // A folder's scripts before its subfolders'; those whose Init fails
        // are left out.
        EXPECT_EQ(names, (QStringList{"a.dvs", "c.dvs", "b.DVS", "d.dvs"}));
        // Done has not run while the manager still exists.
        EXPECT_TRUE(done.isEmpty());
    }
    // Leaving the block destroys the manager. Done then reaches the kept exporters in listing
    // order; those whose Init failed are absent.
    EXPECT_EQ(done, (QStringList{"a.dvs", "c.dvs", "b.DVS", "d.dvs"})) << "every exporter kept is told Done";
}

} // namespace
