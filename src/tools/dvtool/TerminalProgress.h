#pragma once

#include "ProgressLine.h"

#include "library/TransferProgress.h"

#include <optional>

namespace dv::tool {

// A long library command's progress as a line on a terminal: the caption
// (or the label given here) and position/maximum. A tool run is stopped
// with the terminal's interrupt, so it is never cancelled from here.
class TerminalProgress : public TTransferProgress {
public:
    explicit TerminalProgress(QString label = {}) : m_label(std::move(label)) {}

    void SetCaption(const QString& caption) override;
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;

private:
    QString m_label;
    std::optional<ProgressLine> m_line;
};

} // namespace dv::tool
