#pragma once

#include "formats/GameTexts.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace dv {

class TMoveManage;

// An importer of records that other programs and web pages publish as text
// (normally the clipboard's, or the files of a folder). Importers keep no
// state between calls beyond the message of the last failure.
class TXQImport {
public:
    TXQImport() = default;
    virtual ~TXQImport();
    TXQImport(const TXQImport&) = delete;
    TXQImport& operator=(const TXQImport&) = delete;

    // The menu caption and the hint ("short|long") in the importer's
    // interface language.
    virtual QString GetName() const = 0;
    virtual QString GetHint() const = 0;
    // True for an importer that does not work on text: it is left out of
    // the folder import and does nothing from the import menu.
    virtual bool IsTextless() const { return false; }
    virtual QString GetExtraInfo() const { return QString(); }
    // Reads one game of the text into the record at its current position.
    // False on failure, with LastError saying why; what the record holds
    // then is the importer's to say.
    virtual bool Import(const QString& text, TMoveManage& record) = 0;

    // Whether Import replaces the whole record (true), or edits the record
    // it is given, continuing it at its current position (false).
    virtual bool ReplacesRecord() const { return true; }
    // The games of a text that may hold several, in order; a text that holds
    // one (or none) is one game.
    virtual std::vector<TGameSpan> SplitGames(QStringView text) const;

    // Why the last Import failed, for the user; empty after a success.
    const QString& LastError() const { return m_lastError; }

protected:
    bool Fail(const QString& message)
    {
        m_lastError = message;
        return false;
    }
    void ClearError() { m_lastError.clear(); }

private:
    QString m_lastError;
};

} // namespace dv
