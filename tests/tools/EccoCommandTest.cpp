// dvtool ecco: the codes of a record file's games printed, a library's
// worked out anew and stored.

#include "DvtoolRun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString data(const char* relative)
{
    return QStringLiteral(DV_TEST_DATA_DIR "/") + QString::fromLatin1(relative);
}

} // namespace

TEST(DvtoolEcco, PrintsTheCodesOfRecordFilesAndStoresALibrarysCodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath(QStringLiteral("games.dvl"));
    // lib add keeps the headers as the files give them: no codes yet.
    ASSERT_EQ(runDvtool({"lib", "add", library, data("pgn/wxf15-iccs.pgn")}).exitCode, 0);

    const DvtoolCase cases[] = {
        {{"ecco", data("app/sample.dvr")}, 0, data("app/sample.dvr") + ": C11 中炮右横车对屏风马, 红左马盘河", {}},
        {{"ecco", data("pgn/wxf15-iccs.pgn")}, 0, data("pgn/wxf15-iccs.pgn") + " #2: B51 五七炮对反宫马左直车", {}},
        {{"ecco", library}, 0, library + ": 15 records, 15 codes changed, 0 failed", {}},
        {{"ecco", "--list", library}, 0, library + " 1: B51 五七炮对反宫马左直车", {}},
        {{"ecco", "--list", library}, 0, library + ": 15 records, 0 codes changed, 0 failed", {}},
        {{"ecco", dir.filePath("missing.xyz")}, 2, {}, "no record format reads 'xyz' files"},
        {{"ecco"}, 2, {}, "usage: dvtool ecco"},
    };
    expectDvtoolRuns(cases);
}
