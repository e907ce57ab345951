#pragma once

#include <QApplication>

namespace dv::test {

// One application object for the whole run, under the offscreen platform
// unless the caller chose another. Created before anything asks for a core
// application.
inline QApplication& WidgetApplication()
{
    static int argc = 1;
    static char name[] = "appengine_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace dv::test
