/*
 * Splits one record's move tree into records without variations and writes them into a library.
 * SplitIntoLibrary walks the tree depth-first with an explicit stack. For each leaf, rebuildLine
 * rebuilds the path from the root to that leaf inside one reused scratch record. That record gets
 * a copy of the cleaned header, a title from the line's opening when the record starts from the
 * initial board, and a new GUID, and is then added to the library.
 */
#include "RecordSplit.h"

#include "DVLrw.h"

#include "core/CoreServices.h"
#include "core/Ecco.h"
#include "core/EccoClassifier.h"
#include "core/MoveCopy.h"

namespace dv {

namespace {

// The scratch record's tree becomes the path from the root to `leaf`.
void rebuildLine(TMoveNode& scratchRoot, const TMoveNode& leaf)
{
    // The path is gathered leaf first, so path.back() is the root: its comment goes onto the
    // scratch root, and the root itself is not copied as a move.
    std::vector<const TMoveNode*> path;
    for (const TMoveNode* node = &leaf; node; node = node->parent)
        path.push_back(node);
    deleteall(scratchRoot);
    scratchRoot.comment = path.back()->comment;
    TMoveNode* under = &scratchRoot;
    // Starting at rbegin() + 1 skips the root. For a leaf at depth 3, path is [leaf, m2, m1,
    // root], so m1, m2 and leaf are appended in that order, each as the child of the one before.
    for (auto it = path.rbegin() + 1; it != path.rend(); ++it) {
        const TMoveNode& model = **it;
        auto made = NewMoveNode();
        CopyMove(*made, model);
        under = AppendChild(*under, std::move(made));
    }
}

} // namespace

TSplitResult SplitIntoLibrary(const TMoveManage& record, const QString& libraryPath, TLanguage language,
                              const std::function<void()>& step)
{
    TSplitResult result;
    TDVL library;
    library.FileName = libraryPath;
    if (library.Open(true) != lsOK)
        return result;
    result.opened = true;

    // Only a record from the standard start is titled by opening; any other keeps the header's
    // name on every line.
    const bool namedByOpening = record.header.board == InitialBoard;
    TXQDataHeader model = record.header;
    model.lastpos = -1;
    model.recordresult = 0;
    TMoveManage scratch;
    scratch.KeepsUndo = false;
    scratch.UndoStep = 0;
    scratch.language = language;

    // Children are pushed in reverse so that the first child is popped first, and lines come out
    // in the tree's order of variations.
    std::vector<const TMoveNode*> pending{&record.rootmovenode()};
    while (!pending.empty()) {
        const TMoveNode* node = pending.back();
        pending.pop_back();
        for (auto it = node->child.rbegin(); it != node->child.rend(); ++it)
            pending.push_back(it->get());
        // Only leaves become records; a root without children is skipped, so a record with no
        // moves writes nothing.
        if (!node->child.empty() || node == &record.rootmovenode())
            continue;
        // Every line starts from the record's own header: a line without a
        // known opening must not carry the title of the line before it.
        scratch.header = model;
        rebuildLine(scratch.rootmovenode(), *node);
        if (namedByOpening) {
            scratch.ClassifyECCO();
            // An ecco of 0 means no opening was found, and the line keeps the title copied from
            // `model`.
            if (scratch.header.ecco != 0) {
                QString opening = eccoClassifier()->EccoOpening(scratch.header.ecco);
                if (opening.isEmpty())
                    opening = EccoToText(scratch.header.ecco);
                scratch.header.name =
                    language == lgTraditional ? coreServices().toTraditional(opening) : opening;
            }
        }
        // Every line gets a distinct GUID, even though all lines share one header.
        newguid(scratch.header);
        // A refused line is counted and the walk goes on with the next one.
        if (library.AddRecord(scratch.header, scratch.rootmovenode()))
            ++result.added;
        else
            ++result.failed;
        if (step)
            step();
    }
    library.Close();
    return result;
}

} // namespace dv
