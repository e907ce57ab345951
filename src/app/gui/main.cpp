// The desktop program: the main window over the settings of the main
// folder, with the shipped data beside the executable or installed.

#include "DVAMainForm.h"

#include "app/FirstStart.h"
#include "app/InstallCoreServices.h"
#include "app/ProgramFolder.h"
#include "app/ProgramVersion.h"
#include "app/RegData.h"
#include "app/shell/OpenText.h"
#include "app/shell/ProgramFolders.h"
#include "core/EccoRuleClassifier.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const char Usage[] = "usage: dorvanta [RECORD-FILE [FEN]]\n"
                     "       dorvanta LIBRARY.dvl INDEX|GUID [FEN]\n"
                     "       dorvanta --version | --help\n"
                     "Opens a xiangqi record (.dvr, .dvf, .pgn, .xqf, .che, .mxq, .ccm) or a record of a\n"
                     "library, and goes to the position FEN when one is given.\n";

// The web engine will not start as root with its sandbox on, and the pages
// of downloaded records are not shown without the sandbox: as root the
// information and comment panes stay plain text, unless the user turned
// the sandbox off himself.
bool pageViewsCanRun()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        std::fputs("dorvanta: running as root, the record pages are shown as plain text\n", stderr);
        return false;
    }
#endif
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before the window system is asked for a display.
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
        std::printf("dorvanta %s\n", dv::ProgramVersionText);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }

    // The web views of the record pages share the window's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dorvanta"));
    QApplication::setApplicationVersion(QString::fromLatin1(dv::ProgramVersionText));
    QApplication::setDesktopFileName(QStringLiteral("dorvanta"));
    const QString shipped = dv::ShippedFolder();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(shipped + QStringLiteral("Icons/dorvanta-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    if (!dv::SeedMainFolder(shipped, dv::MainFolder()))
        std::fprintf(stderr, "dorvanta: could not copy the sample libraries and plug-ins into %s\n",
                     qPrintable(dv::MainFolder()));
    dv::installCoreServices();

    dv::TMainFormSetup setup;
    setup.settings = &dv::RegData();
    setup.folders = dv::TProgramFolders(dv::MainFolder(), shipped);
    setup.commandLine = dv::CommandLineText(QCoreApplication::arguments());
    setup.programPath = QCoreApplication::applicationFilePath();
    setup.pageViews = pageViewsCanRun();
    // The opening rules beside the program, as shipped or extended; the
    // compiled-in ones when those do not read.
    QString eccoError;
    if (auto ecco = dv::LoadEccoClassifier(setup.folders.Locate(QStringLiteral("Datas/ecco-rules.txt")),
                                           setup.folders.Locate(QStringLiteral("Datas/ecco-codes.tsv")), &eccoError))
        dv::setEccoClassifier(std::move(ecco));
    else
        std::fprintf(stderr, "dorvanta: opening rules: %s; the built-in rules apply\n", qPrintable(eccoError));

    dv::TDVAMainForm window(std::move(setup));
    if (window.StartupFailed())
        return 1;
    window.show();
    return QApplication::exec();
}
