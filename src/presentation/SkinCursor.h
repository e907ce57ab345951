#pragma once

#include <QByteArray>
#include <QCursor>
#include <QString>

#include <optional>

namespace dv {

// A pointer from a Windows cursor file (.cur) with its hot spot, or from an
// animated cursor (.ani), of which the first frame is used. None when the
// file is missing or not such a file.
std::optional<QCursor> LoadSkinCursor(const QString& path);
std::optional<QCursor> SkinCursorFromBytes(const QByteArray& bytes);

} // namespace dv
