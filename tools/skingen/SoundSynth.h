#pragma once

#include <QByteArray>

namespace dv::skingen {

// Short mono 16-bit PCM sounds, returned as complete WAV files.
QByteArray MoveSoundWav();    // a piece set down on wood
QByteArray CaptureSoundWav(); // a piece knocked off, then set down
QByteArray OkSoundWav();      // two rising tones
QByteArray NoSoundWav();      // two falling, buzzy tones

} // namespace dv::skingen
