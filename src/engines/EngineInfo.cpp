/*
 * Reads one engine "info" line into a fresh TEngineInfo by walking its words key by key. Each
 * numeric key takes its value word only when that word reads as a number, so an unreadable value
 * is tested as the next key instead. A "score" key accepts the UCI "cp"/"mate" qualifier or no
 * qualifier. The variation is read last through ReadEngineMoveText and ends the walk. The line
 * counts only when it yields a score or at least one move.
 */
#include "EngineInfo.h"

#include "EngineProtocol.h"

#include <QStringList>

namespace dv {

namespace {

// On failure `value` keeps what it held. words.value() yields an empty string past the end, so
// reading beyond the last word simply fails.
bool readNumber(const QStringList& words, qsizetype at, int& value)
{
    bool ok = false;
    const int n = words.value(at).toInt(&ok);
    if (ok)
        value = n;
    return ok;
}

// Counts are never negative.
bool readNumber(const QStringList& words, qsizetype at, qint64& value)
{
    bool ok = false;
    const qint64 n = words.value(at).toLongLong(&ok);
    // A negative count is refused like an unreadable one, and `value` stays unchanged.
    if (!ok || n < 0)
        return false;
    value = n;
    return true;
}

} // namespace

bool ReadEngineInfo(TEngineProtocol protocol, const QString& line, TEngineInfo& info)
{
    // The reset comes first, so nothing from an earlier line survives, even when false is
    // returned.
    info = TEngineInfo{};
    // simplified() collapses runs of whitespace, so irregular spacing splits the same as single
    // spaces.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty() || words[0] != QLatin1String("info"))
        return false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& key = words[i];
        if (key == QLatin1String("string"))
            return false; // free text to the end of the line
        if (key == QLatin1String("depth")) {
            // The value word is skipped only when it reads. In "depth x nodes 10", depth stays 0,
            // "x" is tried as a key and ignored, and nodes becomes 10.
            i += readNumber(words, i + 1, info.depth) ? 1 : 0;
        } else if (key == QLatin1String("multipv")) {
            // A multipv below 1 or unreadable falls back to 1, the best line.
            if (readNumber(words, i + 1, info.multiPV) && info.multiPV >= 1)
                ++i;
            else
                info.multiPV = 1;
        } else if (key == QLatin1String("nodes")) {
            i += readNumber(words, i + 1, info.nodes) ? 1 : 0;
        } else if (key == QLatin1String("nps")) {
            i += readNumber(words, i + 1, info.nps) ? 1 : 0;
        } else if (key == QLatin1String("score")) {
            // "score mate -2" gives mate true and score -2, with i left on the number; "score 35"
            // takes the number right after the key.
            qsizetype at = i + 1;
            if (at < words.size() && (words[at] == QLatin1String("cp") || words[at] == QLatin1String("mate"))) {
                info.mate = words[at] == QLatin1String("mate");
                ++at;
            }
            if (readNumber(words, at, info.score)) {
                info.hasScore = true;
                i = at;
            } else {
                // No number: a "mate" qualifier just seen is undone, and i stays on "score", so
                // the qualifier word is tried next as a key and ignored.
                info.mate = false;
            }
        } else if (key == QLatin1String("pv")) {
            // At most MaxPVMoves moves are kept; any further moves are dropped.
            for (++i; i < words.size() && int(info.pv.size()) < MaxPVMoves; ++i) {
                int fx, fy, tx, ty;
                // A word counts as a move only when the whole word is used; a longer word such as
                // "h2e2x" ends the variation.
                if (ReadEngineMoveText(protocol, words[i], fx, fy, tx, ty) != words[i].size())
                    break;
                info.pv.push_back(TMove{std::uint8_t(fx), std::uint8_t(fy), std::uint8_t(tx), std::uint8_t(ty)});
            }
            break; // the variation ends the line
        }
    }
    return info.hasScore || !info.pv.empty();
}

} // namespace dv
