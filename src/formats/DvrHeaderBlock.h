#pragma once

#include "XQFile.h"

#include "core/XQDataHeader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace dv {

// The fixed-size front of a DVR stream: a 20-byte preamble (magic and
// version) and the header block of that version. Its size never depends on
// the content, so libraries can read and rewrite headers in place.

inline constexpr std::int32_t DvrVersion1 = 0x01000000;
inline constexpr std::int32_t DvrVersion2 = 0x02000000;
inline constexpr int DvrPreambleSize = 20;

// 1938 for version 1, 2194 for version 2, 0 for any other version.
int DvrHeaderBlockSize(std::int32_t version);

// The preamble this program writes: always version 2.
QByteArray DvrPreamble();

// Checks the magic and the version of a preamble (at least 20 bytes, else a
// format error) and gives the version. Versions newer than 2 are too new;
// other unknown versions are not in the format.
TXQFileResult CheckDvrPreamble(QByteArrayView preamble, std::int32_t& version);

// The header block of a known version. Texts longer than their field are
// cut; a `guid` that is not a GUID text is replaced in the block (not in the
// header) by a new random one.
QByteArray EncodeDvrHeaderBlock(const TXQDataHeader& header, std::int32_t version);

// Fills the header from a block of a known version, over InitHeader values.
// False when a board square holds no valid piece code (damaged data that the
// rules cannot work on). Without `guidText` the GUID is not made into text
// (for readers that take its bytes from the block, DvrGuidBytes).
bool DecodeDvrHeaderBlock(QByteArrayView block, std::int32_t version, TXQDataHeader& header, bool guidText = true);

// The stored GUID's 16 bytes in a DVR stream whose preamble and header block
// have been read.
inline const char* DvrGuidBytes(QByteArrayView dvr) { return dvr.data() + DvrPreambleSize; }

} // namespace dv
