#pragma once

#include "presentation/TestApplication.h"

#include <QApplication>

namespace dv::test {

// The test application with the web engine's switches, set before the
// application exists: no sandbox (tests may run as root), no GPU under the
// offscreen platform, one process.
inline QApplication& WebApplication()
{
    if (!QCoreApplication::instance()) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --single-process");
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
    return TestApplication();
}

} // namespace dv::test
