// dvtool script: a script run without the window over a real record, its
// dva.print output on stdout, script errors as exit 2 with the message.

#include "DvtoolRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file is flushed and closed when `file` goes out of scope, before any run reads it. If
// opening fails, a failure is recorded but the path is still returned.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Walks the main line of the record on the board, one move name a line.
const QByteArray walkMainLine = "local mm = dva.GetMainMoveManage()\n"
                                "local node = dva.GetMoveNodeData(dva.GetMoveManageData(mm, 'rootmovenode'), 'next')\n"
                                "while dva.Assigned(node) do\n"
                                "  dva.print(dva.GetMoveNodeData(node, 'name'), '\\n')\n"
                                "  node = dva.GetMoveNodeData(node, 'next')\n"
                                "end\n";

// The main line of the real record as another program reads it: the lines
// between the FEN and the result.
QStringList peerMainLine()
{
    // The file is trimmed line by line and blank lines are dropped. mid(1, size - 2) then removes
    // the first line (the FEN) and the last line (the result), so 45 remaining lines give 43
    // moves.
    QFile file(QStringLiteral(DV_TEST_DATA_DIR "/xqf/ucci_test1.moves.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.mid(1, lines.size() - 2);
}

// Maps the seven listed simplified characters to their traditional forms, one character at a time,
// to predict the output under the traditional-language setting.
QString traditional(QString names)
{
    const char16_t table[][2] = {{u'进', u'進'}, {u'车', u'車'}, {u'将', u'將'}, {u'马', u'馬'},
                                 {u'帅', u'帥'}, {u'后', u'後'}, {u'与', u'與'}};
    for (const auto& pair : table)
        names.replace(QChar(pair[0]), QChar(pair[1]));
    return names;
}

TEST(ScriptCommandTest, WalksTheMainLineOfARealRecordInBothInterfaceScripts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = write(dir, QStringLiteral("walk.lua"), walkMainLine);
    const QString record = QStringLiteral(DV_TEST_DATA_DIR "/xqf/ucci_test1.xqf");
    const QStringList expected = peerMainLine();
    // Checks that the move list file is as expected, so that a short or reshaped file cannot make
    // the comparisons below pass.
    ASSERT_EQ(expected.size(), 43);

    // A fresh temporary data directory means default settings, so move names come out in
    // simplified characters.
    const DvtoolRun simplified = runDvtool({"script", script, "--record", record, "--datadir", dir.path()});
    EXPECT_EQ(simplified.exitCode, 0) << simplified.err.toStdString();
    EXPECT_EQ(simplified.out, expected.join(u'\n') + u'\n');

    // Language 1 is written to the same data directory, so the next run reads it and names the
    // moves in traditional characters.
    ASSERT_EQ(runDvtool({"settings", "--datadir", dir.path(), "set", "Language", "1"}).exitCode, 0);
    const DvtoolRun traditionalRun = runDvtool({"script", script, "--record", record, "--datadir", dir.path()});
    EXPECT_EQ(traditionalRun.exitCode, 0) << traditionalRun.err.toStdString();
    EXPECT_EQ(traditionalRun.out, traditional(expected.join(u'\n') + u'\n'));
    // This proves the record's move names contain at least one character from the table; otherwise
    // the traditional check above would be empty.
    EXPECT_NE(traditionalRun.out, simplified.out);
}

TEST(ScriptCommandTest, ScriptErrorsAndBadArguments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = dir.path();
    const QString failing = write(dir, QStringLiteral("fail.lua"), "dva.print('before')\nlocal t = nil\nt.x = 1\n");
    const QString window = write(dir, QStringLiteral("box.lua"), "dva.MessageBox('a', 'b', 0)\n");
    const QString inversion = write(dir, QStringLiteral("flip.lua"), "dva.MainBoardBoxTopBottomChange(true)\n");
    const QString endless = write(dir, QStringLiteral("loop.lua"), "while true do end\n");
    const QString syntax = write(dir, QStringLiteral("syntax.lua"), "x = = 1\n");
    const QString empty = write(dir, QStringLiteral("empty.lua"), "");
    const QString noRecord = dir.filePath(QStringLiteral("missing.xqf"));
    const QString record = QStringLiteral(DV_TEST_DATA_DIR "/xqf/ucci_test1.xqf");
    // Each case gives the arguments, the expected exit code and a text the run's messages must
    // contain. Script errors, an unreadable script, a bad time limit and a missing script argument
    // exit with 2; an empty script and a missing record exit with 1. A time limit of 0.3 stops the
    // endless loop, while 0 is rejected.
    const DvtoolCase cases[] = {
        {{"script", failing, "--datadir", data}, 2, {}, failing + "\"](3) attempt to index local 't' (a nil value)"},
        {{"script", syntax, "--datadir", data}, 2, {}, syntax + "\"](1) unexpected symbol near '='"},
        {{"script", window, "--datadir", data}, 2, {}, "needs the program's main window"},
        {{"script", inversion, "--datadir", data}, 2, {}, "needs the program's main window"},
        {{"script", endless, "--datadir", data, "--time-limit", "0.3"}, 2, {}, "time limit"},
        {{"script", empty, "--datadir", data}, 1, {}, "is empty"},
        {{"script", failing, "--record", noRecord, "--datadir", data}, 1, {}, "missing.xqf"},
        {{"script", dir.filePath("none.lua"), "--datadir", data}, 2, {}, "cannot read"},
        {{"script", failing, "--time-limit", "0", "--datadir", data}, 2, {}, "--time-limit"},
        {{"script", "--record", record}, 2, {}, "usage"},
    };
    expectDvtoolRuns(cases);
    // Output printed before the error is kept, without a line break added.
    const DvtoolRun r = runDvtool({"script", failing, "--datadir", data});
    EXPECT_EQ(r.out, QStringLiteral("before"));
    EXPECT_EQ(r.err.trimmed(),
              "[string \"" + failing + QStringLiteral("\"](3) attempt to index local 't' (a nil value)"));
}

} // namespace
