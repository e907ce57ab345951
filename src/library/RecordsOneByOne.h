#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace dv {

// Records 0 .. count - 1 read one at a time by `read(i, one)` (false for a
// record that cannot be read) into `bytes`, one after the other: record i is
// `dvr[i]`, a view of them, and `ok[i]` says whether it was read. The views
// are made once `bytes` no longer moves.
template <class Read>
void ReadRecordsOneByOne(size_t count, const Read& read, QByteArray& bytes, std::vector<QByteArrayView>& dvr,
                         std::vector<char>& ok)
{
    std::vector<qsizetype> at(count + 1, 0);
    bytes.resize(0);
    ok.assign(count, 0);
    QByteArray one;
    for (size_t i = 0; i < count; ++i) {
        ok[i] = read(i, one) ? 1 : 0;
        if (ok[i])
            bytes += one;
        at[i + 1] = bytes.size();
    }
    dvr.assign(count, QByteArrayView());
    for (size_t i = 0; i < count; ++i)
        if (ok[i])
            dvr[i] = QByteArrayView(bytes.constData() + at[i], at[i + 1] - at[i]);
}

} // namespace dv
