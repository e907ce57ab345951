/*
 * Tests desktop integration: how DesktopExecLine quotes a program path, and how
 * TXdgFileTypeRegistrar registers the two record types under temporary data and config folders.
 * The registration test first writes a mimeapps.list with content of its own, then runs
 * RegisterFileTypes. It checks the desktop entry, the glob patterns in the MIME package, and that
 * the earlier associations survive byte for byte. It finally checks that a path holding a line
 * break is refused.
 */
#include "app/DesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file fails the comparisons
// instead of stopping the test.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(DesktopIntegration, ExecLineQuotesThePath)
{
    struct Case {
        QString path;
        QString exec;
    };
    // A plain path is simply quoted, and spaces and non-ASCII text stay inside the quotes. The
    // expected text shows ", ` and $ preceded by escaped backslashes, a backslash written four
    // times, and % doubled so that %f stays the only field code.
    const Case cases[] = {
        {"/opt/dorvanta/dorvanta", R"("/opt/dorvanta/dorvanta" %f)"},
        {"/home/王/象棋 程序/dv", R"("/home/王/象棋 程序/dv" %f)"},
        {R"(/a"b`c$d)", R"("/a\\"b\\`c\\$d" %f)"},
        {R"(/a\b)", R"("/a\\\\b" %f)"},
        {"/100%/dv", R"("/100%%/dv" %f)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopExecLine(c.path), c.exec) << c.path.toStdString();
}

TEST(DesktopIntegration, RegistersTheRecordTypesForTheUser)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString data = home.filePath("data");
    const QString config = home.filePath("config");
    QDir().mkpath(config);
    {
        QFile apps(config + "/mimeapps.list");
        ASSERT_TRUE(apps.open(QIODevice::WriteOnly));
        // Existing user content: a comment, one default and an Added Associations section, all of
        // which must be kept.
        apps.write("# mine\n[Default Applications]\ntext/plain=vim.desktop;\n[Added Associations]\nimage/png=gimp.desktop;\n");
    }

    TXdgFileTypeRegistrar registrar(data, config);
    QString error;
    ASSERT_TRUE(registrar.RegisterFileTypes("/opt/dorvanta/dorvanta", error)) << error.toStdString();

    const QString entry = QString::fromUtf8(readAll(registrar.DesktopEntryPath()));
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"/opt/dorvanta/dorvanta\" %f\n"));
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-dorvanta-dvr;application/x-dorvanta-dvf;\n"));

    QXmlStreamReader xml(readAll(registrar.MimePackagePath()));
    QStringList globs;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"glob")
            globs << xml.attributes().value("pattern").toString();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(globs, (QStringList{"*.dvr", "*.dvf"}));

    // The new defaults go at the end of [Default Applications], before the next section, and every
    // other byte is unchanged.
    EXPECT_EQ(readAll(registrar.MimeAppsPath()),
              QByteArray("# mine\n[Default Applications]\ntext/plain=vim.desktop;\n"
                         "application/x-dorvanta-dvr=dorvanta.desktop;\n"
                         "application/x-dorvanta-dvf=dorvanta.desktop;\n"
                         "[Added Associations]\nimage/png=gimp.desktop;\n"));

    // The desktop's own tool, when present, has taken the package in.
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        // globs2 is written under data/mime by update-mime-database, which is why this check runs
        // only when that tool is found.
        const QByteArray globs2 = readAll(data + "/mime/globs2");
        EXPECT_TRUE(globs2.contains(":application/x-dorvanta-dvr:*.dvr")) << globs2.data();
        EXPECT_TRUE(globs2.contains(":application/x-dorvanta-dvf:*.dvf")) << globs2.data();
    }

    // A program path containing a line break must be refused, because it would add a line to the
    // desktop entry.
    EXPECT_FALSE(registrar.RegisterFileTypes("/opt/dv\n--evil", error));
}
