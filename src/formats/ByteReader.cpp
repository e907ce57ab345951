/*
 * Implements the bounded reads: each checks remaining() first and advances the position only after
 * the bytes are known to be there.
 */
#include "ByteReader.h"

#include "LittleEndian.h"

namespace dv {

bool TByteReader::readU8(std::uint8_t& value)
{
    if (remaining() < 1)
        return false;
    value = static_cast<std::uint8_t>(m_data[m_pos++]);
    return true;
}

bool TByteReader::readI32(std::int32_t& value)
{
    if (remaining() < 4)
        return false;
    value = GetI32(m_data.data() + m_pos);
    m_pos += 4;
    return true;
}

bool TByteReader::readBytes(qsizetype count, QByteArrayView& bytes)
{
    // Testing remaining() < count alone would let a negative count through and move the position
    // backwards.
    if (count < 0 || remaining() < count)
        return false;
    bytes = m_data.sliced(m_pos, count);
    m_pos += count;
    return true;
}

} // namespace dv
