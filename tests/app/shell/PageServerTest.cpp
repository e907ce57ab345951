// The loopback page server as the web views (and any other program on the
// machine) reach it: curl as a process against the running server, with the
// pages of a real record, a picture beside it, a resource of a library, and
// every way of asking for something else.

#include "app/shell/PageTemplates.h"
#include "app/shell/ProgramFolders.h"
#include "app/shell/RecordPageSource.h"
#include "app/shell/RecordSession.h"

#include "app/InstallCoreServices.h"
#include "engines/EngineTestSupport.h"
#include "library/DVLrw.h"
#include "presentation/PageServer.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace dv;
using namespace dv::test;

namespace {

// Holds the result of one curl run. A status of 0 means curl did not finish or wrote no header
// file; the loopback test relies on this to detect an address that cannot be reached.
struct Fetched {
    int status = 0; // 0: no connection
    QByteArray type;
    QByteArray body;
};

// Looks for the header by name in any letter case and returns what follows the colon, trimmed so
// that a trailing carriage return is dropped. Returns an empty array when the header is absent.
QByteArray headerValue(const QByteArray& head, const QByteArray& name)
{
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    return {};
}

// curl runs while this thread's event loop serves it. `path` is sent as it
// is (--path-as-is keeps "..").
Fetched curl(const QString& url, const QString& host = {})
{
    // curl writes the headers and the body to files in this folder, and the folder is removed when
    // the function returns.
    QTemporaryDir dir;
    // "-g" turns off curl's globbing, so braces in names such as COMMENT{...} are sent as they
    // are. "--max-time" bounds curl itself, below the 30-second guard.
    QStringList args{QStringLiteral("-s"), QStringLiteral("-g"), QStringLiteral("--path-as-is"), QStringLiteral("--max-time"),
                     QStringLiteral("20"), QStringLiteral("-D"), dir.filePath(QStringLiteral("head")),
                     QStringLiteral("-o"), dir.filePath(QStringLiteral("body")), url};
    if (!host.isEmpty())
        args << QStringLiteral("-H") << QStringLiteral("Host: ") + host;
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // If curl never ends, the timer still ends the loop; the process is then still running and the
    // result keeps status 0.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    process.start(QStringLiteral("curl"), args);
    // The server lives on this thread, so it can answer only while this loop runs.
    loop.exec();
    Fetched fetched;
    QFile head(dir.filePath(QStringLiteral("head")));
    QFile body(dir.filePath(QStringLiteral("body")));
    if (process.state() != QProcess::NotRunning || !head.open(QIODevice::ReadOnly))
        return fetched;
    const QByteArray headText = head.readAll();
    // The status line reads "HTTP/1.1 200 OK", so the three characters from index 9 are the code:
    // "200".
    fetched.status = headText.mid(9, 3).toInt();
    fetched.type = headerValue(headText, "Content-Type");
    if (body.open(QIODevice::ReadOnly))
        fetched.body = body.readAll();
    return fetched;
}

QString pageText(const QByteArray& bytes)
{
    // Pages are sent as UTF-16LE after a two-byte byte-order mark, which is skipped before
    // decoding.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE")) << "UTF-16LE with a byte-order mark";
    QStringDecoder decoder(QStringDecoder::Utf16LE);
    return decoder(bytes.mid(2));
}

class PageServerTest : public ::testing::Test {
protected:
    // The order matters: the session opens the copied record, the templates load, the page source
    // is built on both, and the server is built on the source. Files are placed beside the record
    // and outside its folder so later tests can check what may be reached.
    void SetUp() override
    {
        ensureApplication();
        ASSERT_TRUE(m_folder.isValid());
        const QString root = m_folder.path();
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("records")));
        record = root + QStringLiteral("/records/030-huang-vs-feng.xqf");
        ASSERT_TRUE(QFile::copy(QStringLiteral(DV_TEST_DATA_DIR "/xqf/030-huang-vs-feng.xqf"), record));
        // The PNG signature followed by a few bytes of text, 17 bytes in all.
        picture = QByteArray("\x89PNG\r\n\x1a\n picture", 17);
        write(root + QStringLiteral("/records/pic.png"), picture);
        write(root + QStringLiteral("/records/run.exe"), "program");
        write(root + QStringLiteral("/secret.txt"), "secret");
        library = root + QStringLiteral("/masters.dvl");
        TDVL file;
        file.FileName = library;
        ASSERT_EQ(file.Open(true), lsOK);
        // The note mixes a bracket tag with an HTML tag, so the test can check that the first is
        // converted and the second escaped.
        ASSERT_TRUE(file.AddResourceBytes(QStringLiteral("note.txt"), QByteArray("[b]<script>[/b]")));
        ASSERT_TRUE(file.AddResourceBytes(QStringLiteral("board.png"), picture));
        file.Close();

        settings = std::make_unique<TRegData>(root + u'/');
        installCoreServices(*settings);
        session = std::make_unique<TRecordSession>(*settings, lgSimplified, dialogs);
        ASSERT_TRUE(session->OpenFile(record, QStringLiteral("test")));
        const TProgramFolders folders(QStringLiteral(DV_DATA_DIR "/"), QStringLiteral(DV_DATA_DIR "/"));
        ASSERT_TRUE(templates.LoadTemplates(folders));
        templates.LoadInfoTexts(folders, lgSimplified);
        source = std::make_unique<TRecordPageSource>(*session, templates);
        // The source learns the library whose resources it serves through this callback.
        source->SetSelectedLibrary([this] { return library; });
        server = std::make_unique<TPageServer>(*source);
        // 3041 is only where the search starts; a taken port moves the server on, so the tests
        // read PagePort and the base addresses rather than the number.
        ASSERT_TRUE(server->Start(3041));
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Both base addresses already hold the token; the refused addresses below show what happens
    // without it.
    QString page(const QString& name) const { return server->PageBase() + name; }
    QString resource(const QString& name) const { return server->ResourceBase() + name; }
    // This is the Host value the server accepts.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server->PagePort()); }

    QTemporaryDir m_folder;
    QString record, library;
    QByteArray picture;
    std::unique_ptr<TRegData> settings;
    TScriptedDialogs dialogs;
    std::unique_ptr<TRecordSession> session;
    TPageTemplates templates;
    std::unique_ptr<TRecordPageSource> source;
    std::unique_ptr<TPageServer> server;
};

TEST_F(PageServerTest, ServesThePagesAndFilesOfTheOpenRecord)
{
    // A comment page named by a GUID comes back as HTML holding the record's comment text.
    const Fetched comment = curl(page(QStringLiteral("COMMENT{1b4e28ba-2fa1-11d2-883f-0016d3cca427}")));
    EXPECT_EQ(comment.status, 200);
    EXPECT_EQ(comment.type, "text/html");
    EXPECT_TRUE(pageText(comment.body).contains(QStringLiteral("冯敬如，棋艺变化多端")));

    const Fetched info = curl(page(QStringLiteral("RECORDINFO{1b4e28ba-2fa1-11d2-883f-0016d3cca427}")));
    EXPECT_EQ(info.status, 200);
    EXPECT_TRUE(pageText(info.body).contains(QStringLiteral("030-黄松轩先胜冯敬如")));

    // Files beside the record are served by name, with a type taken from the extension; unknown
    // names give 404.
    const Fetched file = curl(page(QStringLiteral("pic.png")));
    EXPECT_EQ(file.status, 200);
    EXPECT_EQ(file.type, "image/png");
    EXPECT_EQ(file.body, picture);
    EXPECT_EQ(curl(page(QStringLiteral("missing.png"))).status, 404);

    // The library's text resource is served as a page: [b] becomes <B> and the HTML tag is
    // escaped. The image comes back byte for byte.
    const Fetched text = curl(resource(QStringLiteral("note.txt")));
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.type, "text/html");
    EXPECT_TRUE(pageText(text.body).contains(QStringLiteral("<B>&lt;script&gt;</B>")));
    const Fetched image = curl(resource(QStringLiteral("board.png")));
    EXPECT_EQ(image.status, 200);
    EXPECT_EQ(image.body, picture);
    EXPECT_EQ(curl(resource(QStringLiteral("other.png"))).status, 404);
    // A "localhost" Host header is also accepted, and COMMENT{1} still answers 200.
    EXPECT_EQ(curl(page(QStringLiteral("COMMENT{1}")), QStringLiteral("localhost:%1").arg(server->PagePort())).status,
              200);
}

TEST_F(PageServerTest, RefusesRequestsWithoutTheTokenOrTheLoopbackHost)
{
    // The refused addresses have no token or a wrong token. One also asks for a resource on the
    // resource port without a token.
    const QString origin = QStringLiteral("http://127.0.0.1:%1/").arg(server->PagePort());
    const QString token = server->Token();
    QString otherToken = token;
    // The first character is switched between '0' and '1', so the result always differs from the
    // real token.
    otherToken[0] = token[0] == u'0' ? u'1' : u'0';
    const QString refused[] = {
        origin + QStringLiteral("COMMENT{1}"),
        origin + otherToken + QStringLiteral("/COMMENT{1}"),
        origin + QStringLiteral("pic.png"),
        QStringLiteral("http://127.0.0.1:%1/note.txt").arg(server->ResourcePort()),
    };
    for (const QString& url : refused) {
        const Fetched fetched = curl(url);
        EXPECT_EQ(fetched.status, 403) << url.toStdString();
        // A refusal must carry no byte-order mark, meaning no page text leaks into it.
        EXPECT_FALSE(fetched.body.contains("\xFF\xFE")) << url.toStdString();
    }
    // Refused Host values: a foreign name, a name that only starts with the loopback address, and
    // the right address with a different port.
    for (const QString& host : {QStringLiteral("attacker.example:%1"), QStringLiteral("127.0.0.1.attacker.example:%1"),
                                QStringLiteral("127.0.0.1:9%1")}) {
        const Fetched fetched = curl(page(QStringLiteral("COMMENT{1}")), host.arg(server->PagePort()));
        EXPECT_EQ(fetched.status, 403) << host.toStdString();
    }
}

TEST_F(PageServerTest, NothingOutsideTheRecordFolderOrOfAnotherKind)
{
    const QString secret = QDir(m_folder.path()).filePath(QStringLiteral("secret.txt"));
    // These cover "..", in plain and encoded forms, through forward and back slashes; an absolute
    // path, plain and encoded; a program file inside the record folder; and a page word with no
    // id.
    const QString names[] = {
        QStringLiteral("../secret.txt"),
        QStringLiteral("%2e%2e/secret.txt"),
        QStringLiteral("%2E%2E%2Fsecret.txt"),
        QStringLiteral("..%2fsecret.txt"),
        QStringLiteral("..%5Csecret.txt"),
        QStringLiteral("/") + secret,
        QString::fromLatin1(QUrl::toPercentEncoding(secret)),
        QStringLiteral("run.exe"),
        QStringLiteral("COMMENT"),
    };
    for (const QString& name : names) {
        for (const QString& url : {page(name), resource(name)}) {
            const Fetched fetched = curl(url);
            // Either refusal code passes; what must hold is that no content of the outside file or
            // the program is returned.
            EXPECT_TRUE(fetched.status == 403 || fetched.status == 404) << url.toStdString() << " " << fetched.status;
            EXPECT_FALSE(fetched.body.contains("secret")) << url.toStdString();
            EXPECT_FALSE(fetched.body.contains("program")) << url.toStdString();
        }
    }
}

TEST_F(PageServerTest, ListensOnTheLoopbackAddressOnly)
{
    // There are two listeners, one for pages and one for resources, and both are bound to
    // 127.0.0.1.
    ASSERT_EQ(server->servers().size(), 2);
    for (const QTcpServer* bound : server->servers())
        EXPECT_EQ(bound->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    // Another address of the same machine reaches nothing.
    const QString path = QStringLiteral(":%1/").arg(server->PagePort()) + server->Token() + QStringLiteral("/COMMENT{1}");
    // Connections to another loopback address or to the IPv6 loopback fail, so curl gets no
    // response and the status stays 0.
    EXPECT_EQ(curl(QStringLiteral("http://127.0.0.2") + path).status, 0);
    EXPECT_EQ(curl(QStringLiteral("http://[::1]") + path).status, 0);
}

TEST_F(PageServerTest, TakenPortsAreSkippedTwoAtATime)
{
    // A second server finds the first one's ports taken.
    TPageServer second(*source);
    // The second server starts its search at the first server's page port, which is taken.
    ASSERT_TRUE(second.Start(server->PagePort()));
    EXPECT_GT(second.PagePort(), server->PagePort());
    // Ports are searched in steps of two, so the distance is even and the resource port stays one
    // above the page port.
    EXPECT_EQ((second.PagePort() - server->PagePort()) % 2, 0);
    EXPECT_EQ(second.ResourcePort(), second.PagePort() + 1);
    EXPECT_EQ(curl(second.PageBase() + QStringLiteral("pic.png")).status, 200);

    // The resource port taken alone moves both.
    QTcpServer blocker;
    quint16 first = 0;
    // From 20001 upward, each candidate page port is left free and the port above it is held. The
    // loop ends at the first pair whose resource port could be taken.
    for (quint16 port = 20001; port < 30000 && !first; port += 2)
        if (blocker.listen(QHostAddress::LocalHost, port + 1))
            first = port;
    ASSERT_NE(first, 0);
    TPageServer third(*source);
    ASSERT_TRUE(third.Start(first));
    // With only the resource port blocked, the server still moves to a later pair with the same
    // parity.
    EXPECT_EQ(third.PagePort() % 2, first % 2);
    EXPECT_GT(third.PagePort(), first);

    TPageServer none(*source);
    // The second argument limits the number of pairs tried. With one try, only the blocked pair is
    // tried, so Start fails.
    EXPECT_FALSE(none.Start(first, 1)) << "the tries are bounded";
}

} // namespace
