// The desktop program: the main window over the settings of the main
// folder, with the data folders beside the executable.

#include "DVAMainForm.h"

#include "app/InstallCoreServices.h"
#include "app/ProgramFolder.h"
#include "app/RegData.h"
#include "app/shell/OpenText.h"
#include "app/shell/ProgramFolders.h"
#include "core/EccoClassifier.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dorvanta"));
    dv::installCoreServices();

    dv::TMainFormSetup setup;
    setup.settings = &dv::RegData();
    setup.folders = dv::TProgramFolders(dv::MainFolder(), QCoreApplication::applicationDirPath());
    setup.commandLine = dv::CommandLineText(QCoreApplication::arguments());
    setup.programPath = QCoreApplication::applicationFilePath();
    dv::LoadEccoPlugin(setup.folders.Locate(QStringLiteral("Plugins/")));

    dv::TDVAMainForm window(std::move(setup));
    if (window.StartupFailed())
        return 1;
    window.show();
    return QApplication::exec();
}
