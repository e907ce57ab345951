#pragma once

#include "MainFormDialogs.h"

#include "core/Piece.h"
#include "library/TransferProgress.h"

#include <memory>

namespace dv {

// The progress of a library procedure shown in the window's cancellable
// progress: the window opens when the procedure names its total (or first
// asks for the cancel flag) and opens anew when the total changes; every
// question for the cancel flag lets the window repaint and take the click
// on its cancel button. The procedures' texts are shown in the interface's
// script.
class TDialogTransferProgress final : public TTransferProgress {
public:
    TDialogTransferProgress(TMainFormDialogs& dialogs, TLanguage language, const QString& caption, const QString& info);

    void SetCaption(const QString& caption) override;
    void SetInfo(const QString& info) override;
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;
    bool Cancelled() override;

    bool WasCancelled() const { return m_cancelled; }

private:
    void step();

    TMainFormDialogs& m_dialogs;
    TLanguage m_language;
    QString m_caption;
    QString m_info;
    int m_maximum = -1;
    int m_position = 0;
    bool m_cancelled = false;
    std::unique_ptr<TMainFormDialogs::TProgress> m_window;
};

} // namespace dv
