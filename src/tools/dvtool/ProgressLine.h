#pragma once

#include <QElapsedTimer>
#include <QString>

namespace dv::tool {

// "label done/total" on one line of a terminal's standard error, redrawn a
// few times a second while a long command runs; nothing when standard error
// is not a terminal, so that scripts and logs get only the results.
class ProgressLine {
public:
    ProgressLine(QString label, qint64 total);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void step(qint64 done);

private:
    void draw(qint64 done);

    QString m_label;
    qint64 m_total;
    bool m_shown;
    bool m_drawn = false;
    QElapsedTimer m_sinceDrawn;
};

} // namespace dv::tool
