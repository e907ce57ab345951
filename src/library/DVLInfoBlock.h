#pragma once

#include "DVLStatus.h"

#include <QByteArray>
#include <QByteArrayView>

namespace dv {

// The library information block: seven text fields of fixed length.

// Where DateModified sits inside the block, and its size in bytes: the touch
// step rewrites only this field.
inline constexpr int DVLDateModifiedAt = 960;
inline constexpr int DVLDateModifiedBytes = 64;

// The fields of a block of DVLInfoSize bytes (a shorter one gives empty texts).
TDVLInfo ReadDVLInfo(QByteArrayView block);

// A new block: every field empty except both dates.
QByteArray NewDVLInfoBlock(const QString& now);

// Writes the five fields a user edits (Name, DataFrom, Creator, CreatorEmail,
// Memo), truncated to their fields; the dates stay.
void WriteDVLInfoFields(QByteArray& block, const TDVLInfo& info);

// The DateModified field's bytes for the given text.
QByteArray DVLDateField(const QString& text);

} // namespace dv
