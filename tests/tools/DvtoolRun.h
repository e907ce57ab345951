#pragma once

#include "support/FileSizeLimit.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

// Runs dvtool with arguments and collects what it printed.
struct DvtoolRun {
    int exitCode = -1;
    QString out, err;
};

inline DvtoolRun finishDvtool(QProcess& p, const QStringList& args, const QByteArray& input)
{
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

inline DvtoolRun runDvtool(const QStringList& args, const QByteArray& input = {},
                           const QString& workingDirectory = {})
{
    QProcess p;
    p.setWorkingDirectory(workingDirectory);
    return finishDvtool(p, args, input);
}

// dvtool in a process whose files may not grow past `limit` bytes, where
// writes fail as on a full disk.
inline DvtoolRun runDvtoolWithFileSizeLimit(const QStringList& args, rlim_t limit)
{
    QProcess p;
    p.setChildProcessModifier([limit] { dv::test::LimitFileSize(limit); });
    return finishDvtool(p, args, {});
}

// One row of a table of dvtool runs.
struct DvtoolCase {
    QStringList args;
    int exitCode;
    QString expectOut; // a whole line that must be printed on stdout
    QString expectErr; // a text the error output must contain
};

template <size_t N>
void expectDvtoolRuns(const DvtoolCase (&cases)[N])
{
    for (const DvtoolCase& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const DvtoolRun r = runDvtool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        if (!c.expectOut.isEmpty()) {
            EXPECT_TRUE(r.out.split('\n').contains(c.expectOut)) << r.out.toStdString();
        }
        if (!c.expectErr.isEmpty()) {
            EXPECT_TRUE(r.err.contains(c.expectErr)) << r.err.toStdString();
        }
    }
}
