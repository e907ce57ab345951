#pragma once

#include "catalog/RecordPreview.h"

#include <QWidget>

class QComboBox;
class QSlider;
class QToolButton;
class QTreeView;

namespace dv {

class TBoardBox;

// The record preview beside a record list: a small board with the buttons
// to the start, back, forward and to the end, a slider over the moves, the
// continuations to choose from, and the record's header values.
class TRecordPreviewFrame : public QWidget {
    Q_OBJECT

public:
    explicit TRecordPreviewFrame(TLanguage language, QWidget* parent = nullptr);

    TRecordPreview& Preview() { return m_preview; }
    TBoardBox& Board() const { return *m_board; }
    // Empties the preview or shows a record (RecordPreview.h).
    void ShowRecord(const QString& path, int index, const QString& guid = {});
    // The header values beside the board instead of below it, where the
    // frame has more width than height to spare.
    void SetSideBySide(bool on);
    bool UpdateEnabled() const { return m_preview.UpdateEnabled(); }
    void SetUpdateEnabled(bool on) { m_preview.SetUpdateEnabled(on); }

    QToolButton& FirstButton() const { return *m_first; }
    QToolButton& PrevButton() const { return *m_prev; }
    QToolButton& NextButton() const { return *m_next; }
    QToolButton& LastButton() const { return *m_last; }
    QSlider& Slider() const { return *m_slider; }
    QComboBox& Branches() const { return *m_branches; }
    QTreeView& PropertyList() const { return *m_properties; }

private:
    void arrange(bool sideBySide);
    void refresh();
    void stepForward();

    TRecordPreview m_preview;
    TBoardBox* m_board;
    QToolButton* m_first;
    QToolButton* m_prev;
    QToolButton* m_next;
    QToolButton* m_last;
    QSlider* m_slider;
    QComboBox* m_branches;
    QTreeView* m_properties;
    bool m_refreshing = false;
};

} // namespace dv
