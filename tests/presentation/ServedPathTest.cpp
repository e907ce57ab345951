// What the page server lets a request ask for: the token, the refused forms
// of a name, and files that stay inside their folder after links are
// resolved. Also the served kinds and their content types.

#include "presentation/ResourceKinds.h"
#include "presentation/ServedPath.h"

#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dv;

namespace {

// Must be the first path segment of every accepted request.
const QString Token = QStringLiteral("0123abcd");

// After the token is removed, percent escapes are decoded, including UTF-8 sequences such as
// %E5%9B%BE, and a slash inside the name stays a folder separator.
TEST(ServedName, AcceptsRelativeNamesBehindTheToken)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/0123abcd/COMMENT%7B1%7D", "COMMENT{1}"},
        {"/0123abcd/pic.png", "pic.png"},
        {"/0123abcd/sub/%E5%9B%BE.png", "sub/图.png"},
        {"/0123abcd/a%20b.txt", "a b.txt"},
    };
    for (const auto& c : cases) {
        const TServedName served = ServedName(QString::fromUtf8(c.path), Token);
        EXPECT_FALSE(served.refused) << c.path;
        EXPECT_EQ(served.name, QString::fromUtf8(c.name)) << c.path;
    }
}

TEST(ServedName, RefusesEverythingElse)
{
    // Encoded forms such as %2e%2e, %2F, %5C and %3A are refused just like their plain forms. Also
    // refused are an empty name, any "." or ".." segment, a backslash, a leading slash after the
    // token, a drive letter and an embedded NUL.
    const char* const paths[] = {
        "/pic.png",                  // no token
        "/0123abce/pic.png",         // another token
        "/0123abcd",                 // nothing asked for
        "/0123abcd/",                //
        "/0123abcd/../pic.png",      //
        "/0123abcd/%2e%2e/pic.png",  // encoded dots
        "/0123abcd/%2E%2E%2Fpic.png",
        "/0123abcd/..%2fpic.png",    // encoded slash
        "/0123abcd/..%5cpic.png",    // encoded backslash
        "/0123abcd/..\\pic.png",
        "/0123abcd//etc/x.png",      // absolute
        "/0123abcd/%2Fetc/x.png",
        "/0123abcd/C:/x.png",        // drive
        "/0123abcd/C%3A%5Cx.png",
        "/0123abcd/a/./b.png",
        "/0123abcd/a%00.png",        // NUL
    };
    for (const char* path : paths)
        EXPECT_TRUE(ServedName(QString::fromUtf8(path), Token).refused) << path;
    // An empty token must not let the empty first segment of "//" count as a match.
    EXPECT_TRUE(ServedName(QStringLiteral("//pic.png"), QString()).refused) << "no token at all";
}

TEST(FileInsideFolder, OnlyRegularFilesThatStayInside)
{
    // Builds records/a.png, records/sub/b.png and secret.txt outside records, then two symbolic
    // links inside records that point out.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("records/sub")));
    for (const char* name : {"records/a.png", "records/sub/b.png", "secret.txt"}) {
        QFile file(root + QLatin1Char('/') + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // link.txt leads to a file outside records, and up leads to the parent folder, so
    // up/secret.txt escapes through a path that looks inside.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/secret.txt"), root + QStringLiteral("/records/link.txt")));
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/records/up")));
    const QString records = root + QStringLiteral("/records");

    // The result is the canonical path with links resolved, hence the comparison against
    // canonicalPath rather than the temporary path as given.
    EXPECT_EQ(FileInsideFolder(records, QStringLiteral("a.png")), QDir(records).canonicalPath() + "/a.png");
    EXPECT_FALSE(FileInsideFolder(records, QStringLiteral("sub/b.png")).isEmpty());
    EXPECT_TRUE(FileInsideFolder(records, QStringLiteral("../secret.txt")).isEmpty());
    EXPECT_TRUE(FileInsideFolder(records, QStringLiteral("link.txt")).isEmpty()) << "a link leaving the folder";
    EXPECT_TRUE(FileInsideFolder(records, QStringLiteral("up/secret.txt")).isEmpty());
    // Folders, missing files and an empty folder argument all give an empty string, the refused
    // result.
    EXPECT_TRUE(FileInsideFolder(records, QStringLiteral("sub")).isEmpty()) << "a folder";
    EXPECT_TRUE(FileInsideFolder(records, QStringLiteral("missing.png")).isEmpty());
    EXPECT_TRUE(FileInsideFolder(QString(), QStringLiteral("a.png")).isEmpty());
}

TEST(ResourceKinds, KindsAndContentTypes)
{
    // Kind matching ignores letter case and uses the text after the last dot, so x.y.dvs counts as
    // dvs.
    EXPECT_TRUE(IsKindIn(QStringLiteral("a.PNG"), ResourceKinds::Served));
    EXPECT_TRUE(IsKindIn(QStringLiteral("x.y.dvs"), ResourceKinds::Texts));
    EXPECT_FALSE(IsKindIn(QStringLiteral("a.exe"), ResourceKinds::Served));
    // A bare extension without a dot, a dot inside a folder segment, and a prefix of a known
    // extension do not match.
    EXPECT_FALSE(IsKindIn(QStringLiteral("png"), ResourceKinds::Served));
    EXPECT_FALSE(IsKindIn(QStringLiteral("a.png/x"), ResourceKinds::Served));
    EXPECT_FALSE(IsKindIn(QStringLiteral("a.pn"), ResourceKinds::Served)) << "a prefix of a kind";
    EXPECT_EQ(ContentTypeOf(QStringLiteral("a.JPG")), "image/jpeg");
    EXPECT_EQ(ContentTypeOf(QStringLiteral("a.txt")), "text/plain");
    EXPECT_EQ(ContentTypeOf(QStringLiteral("a.mp3")), "audio/mpeg");
    // Unknown kinds fall back to application/octet-stream.
    EXPECT_EQ(ContentTypeOf(QStringLiteral("a.bin")), "application/octet-stream");
}

} // namespace
