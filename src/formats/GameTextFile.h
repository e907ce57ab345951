#pragma once

#include "GameTexts.h"
#include "XQFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace dv {

// The text of a record file that may hold several games, decoded and cut
// into games once and kept while the file stays as it was read (same path,
// size and times), so that reading a collection game by game costs one
// decoding, not one per game. Holds one file at a time. The games are cut
// as PGN texts are, unless another way is given.
class TGameTextFile {
public:
    using TDecode = std::function<QString(const QByteArray&)>;
    using TSplit = std::function<std::vector<TGameSpan>(QStringView text)>;

    explicit TGameTextFile(TSplit split = SplitGameTexts) : m_split(std::move(split)) {}

    // Reads and cuts the file unless it is the one held; a failure leaves
    // nothing held.
    TXQFileResult Read(const QString& fileName, const TDecode& decode);

    int Count() const { return int(m_games.size()); }
    // Game `index` of the file read last; 0 <= index < Count().
    QStringView Game(int index) const;

private:
    bool holds(const QString& fileName) const;

    TSplit m_split;
    QString m_path;
    qint64 m_size = -1;
    QDateTime m_modified;
    QDateTime m_changed;
    QString m_text;
    std::vector<TGameSpan> m_games;
};

} // namespace dv
