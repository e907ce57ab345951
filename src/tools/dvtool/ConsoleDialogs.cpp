/*
 * Answers each dialog request of a record session without a user. Messages go to standard error,
 * questions get No and file or folder dialogs give an empty name. Sounds are silent, and progress
 * never asks to stop.
 */
#include "ConsoleDialogs.h"

#include "Command.h"

namespace dv::tool {

namespace {

class TUnwatchedProgress : public TMainFormDialogs::TProgress {
public:
    // Returning true on each step lets the work run to its end.
    bool Step(int) override { return true; }
};

} // namespace

void TConsoleDialogs::Message(const QString& caption, const QString& text, TIcon)
{
    // Without a caption only the text is written; otherwise the line reads "caption: text".
    err(caption.isEmpty() ? text : caption + QStringLiteral(": ") + text);
}

TMainFormDialogs::TAnswer TConsoleDialogs::Ask(const QString&, const QString&, bool) { return TAnswer::No; }

QString TConsoleDialogs::OpenFileName(const QString&, const QString&, const QStringList&) { return {}; }

QString TConsoleDialogs::SaveFileName(const QString&, const QString&, const QStringList&, int&) { return {}; }

QString TConsoleDialogs::FolderName(const QString&, const QString&) { return {}; }

void TConsoleDialogs::Beep() {}

void TConsoleDialogs::PlaySound(const QString&) {}

std::unique_ptr<TMainFormDialogs::TProgress> TConsoleDialogs::StartProgress(const QString&, const QString&, int)
{
    return std::make_unique<TUnwatchedProgress>();
}

} // namespace dv::tool
