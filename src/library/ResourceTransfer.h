#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dv {

enum class TOverwriteAnswer;

// Resource files into and out of a library.

// Whether a file may become a resource: pictures, sounds, videos, texts,
// scripts and PDF documents, by extension in any letter case.
bool IsAllowedResourceFile(const QString& file);

struct TResourceTransferResult {
    bool opened = false;
    QStringList done;  // resource names imported, or files exported
    int skipped = 0;   // not allowed, declined, unreadable or not written
    bool cancelled = false;
};

// Adds every allowed file under its bare file name; `askReplace` (name) is
// asked when the library holds a resource of that name (no answer given:
// the file is skipped).
TResourceTransferResult ImportResourceFiles(const QString& library, const QStringList& files,
                                            const std::function<TOverwriteAnswer(const QString& name)>& askReplace = {});

// Writes the named resources into `folder`. A resource name's folder parts
// ("pics\board.gif") become subfolders; every part is made a file name
// (ValidFileName), so that no name writes outside the folder. An existing
// file is replaced only after `askOverwrite` (name) answers Yes.
TResourceTransferResult ExportResources(const QString& library, const QStringList& names, const QString& folder,
                                        const std::function<TOverwriteAnswer(const QString& name)>& askOverwrite = {});

} // namespace dv
