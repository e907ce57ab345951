#pragma once

#include "DVASearch.h"

#include "core/Piece.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace dv {

class TDVL;
class TTransferProgress;

// The commands of the search page that work on the selected results one
// record at a time.
enum class TResultBatchKind { Combine, Copy, Delete };

// What a batch shows, in the interface's script.
struct TResultBatchTexts {
    QString name;          // the progress window's caption at first
    QString processing;    // while the selected results are gathered
    QString sorting;       // while they are put in library order
    QString captionPrefix; // the caption while records are done, before the percentage
    QString running;       // the info line's start while records are done
};

TResultBatchTexts ResultBatchTexts(TResultBatchKind kind, TLanguage language);
// "<prefix><percent>%" for `done` of `total`.
QString ResultBatchCaption(const TResultBatchTexts& texts, int total, int done);
// "<running><total> / 进度:<done> / 失败:<failed> ]".
QString ResultBatchLine(const TResultBatchTexts& texts, TLanguage language, int total, int done, int failed);

// One result and its row in the list.
struct TResultBatchItem {
    int row = -1;
    TDVASearchResult result;
};

struct TResultBatchOutcome {
    int total = 0;          // results selected
    int visited = 0;        // results the loop reached
    std::vector<int> done;  // rows whose record the operation took, in the order done
    bool cancelled = false; // the user stopped the loop
    QString error;          // an item raised this error and ended the loop
    QStringList libraries;  // libraries opened (for writing, when the batch writes), each once
    int failed() const { return visited - int(done.size()); }
};

// What a batch does with one result. `library` is its library, open (for
// writing when the batch writes), or null when that library does not open.
// True when the record was taken; an exception ends the batch.
using TResultBatchStep = std::function<bool(TDVL* library, const TDVASearchResult& result)>;

struct TResultBatch {
    TResultBatchKind kind = TResultBatchKind::Copy;
    TLanguage language = lgSimplified;
    bool writes = false; // libraries are opened for writing
    // Each library as it opens, before the first step changes it.
    std::function<void(const QString& library)> opened;
    TResultBatchStep step;
};

// Runs a batch over the given rows of the search's results: gathers them,
// sorts them by library (without regard to case) and GUID so that each
// library opens once, and does each in turn with its library open, the
// progress showing the batch's texts (the running ones at the first record,
// then at most once a second) and its cancel asked before every record.
// The caller changes the results afterwards (a deletion's rows).
TResultBatchOutcome RunResultBatch(const TDVASearch& search, const QList<int>& rows, const TResultBatch& batch,
                                   TTransferProgress& progress);

} // namespace dv
