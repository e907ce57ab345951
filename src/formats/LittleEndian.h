#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace dv {

// Fixed-size numbers of the binary formats: little-endian whatever the
// machine, read from and written to raw byte positions.

inline std::int32_t GetI32(const char* at) { return qFromLittleEndian<std::int32_t>(at); }
inline std::int64_t GetI64(const char* at) { return qFromLittleEndian<std::int64_t>(at); }
inline void PutI32(char* at, std::int32_t value) { qToLittleEndian<std::int32_t>(value, at); }
inline void PutI64(char* at, std::int64_t value) { qToLittleEndian<std::int64_t>(value, at); }

inline void AppendI32(QByteArray& out, std::int32_t value)
{
    char bytes[4];
    PutI32(bytes, value);
    out.append(bytes, 4);
}

} // namespace dv
