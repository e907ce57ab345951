#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace dv {

// Sequential reading of a byte range that can never go past its end: every
// read says whether the bytes were there and consumes nothing when they were
// not. The range must outlive the reader.
class TByteReader {
public:
    explicit TByteReader(QByteArrayView data) : m_data(data) {}

    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_data.size() - m_pos; }
    bool atEnd() const { return m_pos >= m_data.size(); }

    bool readU8(std::uint8_t& value);
    bool readI32(std::int32_t& value);
    // A view into the range; a negative count is refused.
    bool readBytes(qsizetype count, QByteArrayView& bytes);

private:
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace dv
