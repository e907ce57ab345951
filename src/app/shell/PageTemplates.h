#pragma once

#include "core/Piece.h"

#include <QString>

namespace dv {

class TProgramFolders;

// The page templates (comment, information and library pages) and the two
// information texts the record's information is shown with.
class TPageTemplates {
public:
    // The three templates: UTF-16LE, the first two bytes (the byte-order
    // mark) skipped. False when any of them cannot be read.
    bool LoadTemplates(const TProgramFolders& folders);
    // The two information texts; one that cannot be read is replaced by a
    // message naming it, so the information pane says what is missing.
    void LoadInfoTexts(const TProgramFolders& folders, TLanguage language);

    const QString& CommentTemplate() const { return m_comment; }
    const QString& InfoTemplate() const { return m_info; }
    const QString& LibraryTemplate() const { return m_library; }

    // The information text for a record type: composed records (types 2 and
    // 4) have their own.
    const QString& InfoText(int recordtype) const;

private:
    QString m_comment;
    QString m_info;
    QString m_library;
    QString m_infoActual;
    QString m_infoComposed;
};

// The message shown when the templates cannot be read.
QString TemplatesLoadError(TLanguage language);

} // namespace dv
