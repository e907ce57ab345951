#pragma once

#include <QProcess>
#include <QStringList>

// Runs dvtool with arguments and collects what it printed.
struct DvtoolRun {
    int exitCode = -1;
    QString out, err;
};

inline DvtoolRun runDvtool(const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(QStringLiteral(DVTOOL_PATH), args);
    p.write(input);
    p.closeWriteChannel();
    DvtoolRun r;
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("dvtool did not finish");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
