// The installed programs: `cmake --install` into a temporary root, then dvtool
// and the program run from there, in another working folder, by a user whose
// settings, libraries and plug-ins live in their own data folder.

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct TProcessRun {
    int exitCode = -1;
    QString out, err;
};

TProcessRun run(const QString& program, const QStringList& args, const QProcessEnvironment& environment,
        const QString& workingFolder)
{
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setWorkingDirectory(workingFolder);
    p.start(program, args);
    TProcessRun r;
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.err = program + QStringLiteral(" did not finish");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Every file below a folder with its size, to tell that nothing was written there.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files << it.filePath() + u' ' + QString::number(it.fileInfo().size());
    }
    files.sort();
    return files;
}

// The sample libraries, relative to the shipped and to the user's folder.
const QStringList SampleLibraries{QStringLiteral("DVL/大师对局/胡荣华对局.dvl"),
                                  QStringLiteral("DVL/大师对局/世界象棋联合会名局.dvl"),
                                  QStringLiteral("DVL/脚本示例/棋谱脚本示例.dvl")};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = m_dir.filePath(QStringLiteral("root"));
        home = m_dir.filePath(QStringLiteral("home"));
        work = m_dir.filePath(QStringLiteral("work"));
        ASSERT_TRUE(QDir().mkpath(home) && QDir().mkpath(work));
        user = QProcessEnvironment::systemEnvironment();
        user.insert(QStringLiteral("HOME"), home);
        user.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        user.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        user.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        user.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcessEnvironment installing = QProcessEnvironment::systemEnvironment();
        installing.insert(QStringLiteral("DESTDIR"), root);
        const TProcessRun installed = run(QStringLiteral(DV_CMAKE_COMMAND),
                                  {QStringLiteral("--install"), QStringLiteral(DV_BUILD_DIR), QStringLiteral("--prefix"),
                                   QStringLiteral("/usr")},
                                  installing, work);
        ASSERT_EQ(installed.exitCode, 0) << installed.out.toStdString() << installed.err.toStdString();
        bin = root + QStringLiteral("/usr/bin/");
        share = root + QStringLiteral("/usr/share/");
    }

    QString MainFolder() const { return home + QStringLiteral("/.local/share/Dorvanta/"); }

    QString root, home, work, bin, share;
    QProcessEnvironment user;

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(InstallTest, EverythingLandsInItsPlace)
{
    for (const char* file : {"bin/dorvanta", "bin/dvtool", "share/dorvanta/Datas/Info.THT",
                             "share/dorvanta/Skins/Default/Set.ini", "share/dorvanta/Sounds/ok.wav",
                             "share/dorvanta/Samples/ZhaoGuoRong-KeYongQing-1997.dvr",
                             "share/dorvanta/Datas/pinyinfirst.txt",
                             "share/applications/dorvanta.desktop", "share/mime/packages/dorvanta.xml",
                             "share/icons/hicolor/48x48/apps/dorvanta.png",
                             "share/icons/hicolor/256x256/apps/dorvanta.png"})
        EXPECT_TRUE(QFile::exists(root + QStringLiteral("/usr/") + QLatin1String(file))) << file;
    for (const QString& library : SampleLibraries)
        EXPECT_TRUE(QFile::exists(share + QStringLiteral("dorvanta/") + library)) << library.toStdString();

    QFile entry(share + QStringLiteral("applications/dorvanta.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=dorvanta %f\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=dorvanta\n")));
    for (const char* type : {"application/x-dorvanta-dvr;", "application/x-dorvanta-dvf;", "application/x-dorvanta-dvl;",
                             "application/x-xqf;"})
        EXPECT_TRUE(text.contains(QLatin1String(type))) << type;
}

TEST_F(InstallTest, InstalledToolsRunFromAnotherFolder)
{
    const TProcessRun version = run(bin + QStringLiteral("dvtool"), {QStringLiteral("--version")}, user, work);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.trimmed(), QStringLiteral("dvtool " DV_VERSION_TEXT));
    const TProcessRun programVersion = run(bin + QStringLiteral("dorvanta"), {QStringLiteral("--version")}, user, work);
    EXPECT_EQ(programVersion.exitCode, 0);
    EXPECT_EQ(programVersion.out.trimmed(), QStringLiteral("dorvanta " DV_VERSION_TEXT));
    const TProcessRun help = run(bin + QStringLiteral("dorvanta"), {QStringLiteral("--help")}, user, work);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: dorvanta"))) << help.out.toStdString();

    const QString sample = share + QStringLiteral("dorvanta/Samples/ZhaoGuoRong-KeYongQing-1997.dvr");
    const TProcessRun info = run(bin + QStringLiteral("dvtool"), {QStringLiteral("info"), sample}, user, work);
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(QStringLiteral("ZHAO GuoRong"))) << info.out.toStdString();
}

// The program reads its shipped data from the installation and writes only
// into the user's folder: the first start creates it with the user's own copy
// of the sample libraries, the next opens a game of the library it is given
// and keeps it in the history.
TEST_F(InstallTest, TheInstalledProgramStartsWithTheUsersOwnFolder)
{
    const QStringList installedFiles = filesBelow(root);
    auto setting = [&](const char* key) {
        return run(bin + QStringLiteral("dvtool"),
                   {QStringLiteral("settings"), QStringLiteral("--datadir"), MainFolder(), QStringLiteral("get"),
                    QLatin1String(key)},
                   user, work)
            .out.trimmed();
    };
    // Runs the program until `ready` holds (the window stays open: the first
    // start greets the user with a message box), then ends it.
    auto startUntil = [&](const QStringList& args, const std::function<bool()>& ready) {
        QProcess program;
        program.setProcessEnvironment(user);
        program.setWorkingDirectory(work);
        program.start(bin + QStringLiteral("dorvanta"), args);
        EXPECT_TRUE(program.waitForStarted(30000));
        QElapsedTimer clock;
        clock.start();
        bool reached = false;
        while (!reached && clock.elapsed() < 60000 && program.state() == QProcess::Running) {
            QThread::msleep(100);
            reached = ready();
        }
        const bool stillRunning = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished();
        EXPECT_TRUE(stillRunning) << QString::fromUtf8(program.readAllStandardError()).toStdString();
        return reached;
    };

    // First start: the library folder is set up below the user's folder.
    EXPECT_TRUE(startUntil({}, [&] { return !setting("LibraryPath").isEmpty(); }));
    for (const QString& library : SampleLibraries) {
        const QByteArray shipped = contents(share + QStringLiteral("dorvanta/") + library);
        EXPECT_GT(shipped.size(), 0) << library.toStdString();
        EXPECT_EQ(contents(MainFolder() + library), shipped) << library.toStdString();
    }

    // Next start: the first game of the user's sample library, as the command
    // line names it.
    const QString library = MainFolder() + SampleLibraries.first();
    EXPECT_TRUE(startUntil({library, QStringLiteral("0")}, [&] {
        return setting("HistoryFileName0") == library && setting("HistoryRecordName0") == QStringLiteral("China Team Championship 1998");
    }));
    EXPECT_EQ(filesBelow(root), installedFiles) << "the program wrote into its installation";
}
