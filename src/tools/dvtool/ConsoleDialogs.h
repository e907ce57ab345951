#pragma once

#include "app/shell/MainFormDialogs.h"

namespace dv::tool {

// The user of a record session run from the command line, who cannot be
// asked: messages go to standard error, every question is answered "no" (so
// nothing is saved or imported unasked), file dialogs are cancelled and long
// work runs to its end.
class TConsoleDialogs : public TMainFormDialogs {
public:
    void Message(const QString& caption, const QString& text, TIcon icon) override;
    TAnswer Ask(const QString& caption, const QString& text, bool withCancel) override;
    QString OpenFileName(const QString& caption, const QString& start, const QStringList& filters) override;
    QString SaveFileName(const QString& caption, const QString& proposed, const QStringList& filters,
                         int& filter) override;
    QString FolderName(const QString& caption, const QString& start) override;
    void Beep() override;
    void PlaySound(const QString& path) override;
    std::unique_ptr<TProgress> StartProgress(const QString& caption, const QString& text, int total) override;
};

} // namespace dv::tool
