#pragma once

#include <QApplication>

namespace dv::test {

// The widget tests share one application object for the whole run; it is
// created on first use, under the offscreen platform unless the caller chose
// another.
inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "presentation_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline QString DataDir()
{
    return QStringLiteral(DV_DATA_DIR);
}

inline QString SkinDir(const QString& name)
{
    return DataDir() + QStringLiteral("/Skins/") + name + QLatin1Char('/');
}

} // namespace dv::test
