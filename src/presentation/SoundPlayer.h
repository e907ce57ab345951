#pragma once

#include <QString>

namespace dv {

// Starts a short sound file and returns at once. A missing or unplayable
// file, or a machine without an audio output, plays nothing and reports
// nothing: move sounds are decoration.
void PlaySoundFile(const QString& path);

} // namespace dv
