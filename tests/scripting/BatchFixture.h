#pragma once

#include "ScriptFixture.h"

#include "support/StoredRecords.h"

#include "library/DVLrw.h"
#include "library/RecordImport.h"
#include "library/TransferProgress.h"
#include "record/MoveManage.h"
#include "scripting/BatchOperation.h"
#include "scripting/ScriptSet.h"

#include <QStringList>

namespace dv::test {

inline QString PluginFile(const char* relative) { return QStringLiteral(DV_DATA_DIR "/Plugins/") + QString::fromUtf8(relative); }

// Records what an operation shows and cancels before record `cancelAt`
// (counted from 0) when it is set.
class TRecordingProgress : public TTransferProgress {
public:
    void SetCaption(const QString& caption) override { captions << caption; }
    void SetInfo(const QString& info) override { infos << info; }
    void SetMaximum(int maximum) override { this->maximum = maximum; }
    void SetPosition(int position) override { this->position = position; }
    bool Cancelled() override { return cancelAt >= 0 && asked++ >= cancelAt; }

    QStringList captions;
    QStringList infos;
    int maximum = -1;
    int position = -1;
    int cancelAt = -1;
    int asked = 0;
};

// A library made from a real game collection in the test's folder, the
// batch scripts loaded from the shipped plug-ins, and plain C++ readings of
// the stored records to hold the scripts' results against.
class BatchFixture : public ScriptFixture {
protected:
    QString MakeLibrary(const QString& name, const char* pgn)
    {
        const QString path = Folder() + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        TDVL library;
        library.FileName = path;
        EXPECT_EQ(library.Open(true), lsOK);
        const TRecordImportCounts counts = ImportRecordFiles(
            library, session->Files(), {QStringLiteral(DV_TEST_DATA_DIR "/pgn/") + QString::fromUtf8(pgn)});
        EXPECT_GT(counts.added, 0);
        return path;
    }

    static std::vector<TStoredRecord> ReadAll(const QString& path) { return ReadStoredRecords(path); }
    static std::vector<const TMoveNode*> Line(const TMoveManage& record) { return SelectedLine(record); }
    static int RookSacrifice(const TMoveManage& record) { return RedRookSacrificePly(record); }

    // The one script of a batch folder of the shipped plug-ins.
    TScriptState& LoadBatch(TScriptSet& set, const char* folder)
    {
        set.Load(*host, PluginFile(folder));
        EXPECT_EQ(set.Count(), 1);
        return set.State(0);
    }

    static TBatchRun MakeRun(TScriptState& script, TTransferProgress& progress)
    {
        return TBatchRun{script, QStringLiteral("s"), progress, {}, {}};
    }
};

} // namespace dv::test
