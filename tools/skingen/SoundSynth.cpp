/*
 * Builds four short sounds in sample buffers of doubles at 22050 Hz. Each public function starts
 * from a fixed length of silence, mixes knocks or tones into it at given start times, and Wav
 * packs the result as a mono 16-bit PCM file. Both adders sum into the buffer and stop at its end,
 * so a sound running past the end is cut off. Overlapping sounds add, and their sum is clamped
 * only when written.
 */
#include "SoundSynth.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace dv::skingen {

namespace {

constexpr int SampleRate = 22050;

using TSamples = std::vector<double>;

TSamples Silence(double seconds)
{
    return TSamples(std::size_t(seconds * SampleRate), 0.0);
}

// A knock: two damped partials and a click of noise, as a hard piece
// striking wood. The noise comes from a fixed linear congruential sequence
// so the files are the same on every run.
void AddKnock(TSamples& out, double at, double pitch, double loudness)
{
    // The seed depends on the pitch, so the two knocks of a capture get different noise.
    std::uint32_t seed = 12345u + std::uint32_t(pitch);
    const std::size_t start = std::size_t(at * SampleRate);
    for (std::size_t i = start; i < out.size(); ++i) {
        const double t = double(i - start) / SampleRate;
        seed = seed * 1664525u + 1013904223u;
        // Scales the top 24 bits of the seed to a value from -1 up to just under 1.
        const double noise = (double(seed >> 8) / double(1u << 24)) * 2.0 - 1.0;
        const double v = 0.55 * std::sin(2 * std::numbers::pi * pitch * t) * std::exp(-t / 0.018)
            + 0.25 * std::sin(2 * std::numbers::pi * pitch * 2.7 * t) * std::exp(-t / 0.008)
            + 0.35 * noise * std::exp(-t / 0.003);
        out[i] += loudness * v;
    }
}

// A tone with a soft start and end; `buzz` adds odd harmonics.
void AddTone(TSamples& out, double at, double length, double pitch, double loudness, double buzz)
{
    const std::size_t start = std::size_t(at * SampleRate);
    const std::size_t count = std::size_t(length * SampleRate);
    for (std::size_t n = 0; n < count && start + n < out.size(); ++n) {
        const double t = double(n) / SampleRate;
        // Rises over the first 6 ms and falls over the last 30 ms; in the 0.07 s tone, t = 0.003
        // gives 0.5.
        const double envelope = std::min({1.0, t / 0.006, (length - t) / 0.03});
        const double phase = 2 * std::numbers::pi * pitch * t;
        const double v = std::sin(phase) + buzz * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        out[start + n] += loudness * envelope * v;
    }
}

QByteArray Wav(const TSamples& samples)
{
    // Two bytes per sample.
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray wav;
    auto put16 = [&wav](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    auto put32 = [&wav](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    wav.append("RIFF");
    // The RIFF size counts the 36 header bytes after this field plus the data.
    put32(36 + dataBytes);
    wav.append("WAVEfmt ");
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(SampleRate);
    // The byte rate is the sample rate times the 2-byte block align below.
    put32(SampleRate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(dataBytes);
    for (double s : samples)
        put16(quint16(qint16(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
    return wav;
}

} // namespace

QByteArray MoveSoundWav()
{
    TSamples s = Silence(0.09);
    AddKnock(s, 0.0, 1150, 0.8);
    return Wav(s);
}

QByteArray CaptureSoundWav()
{
    TSamples s = Silence(0.17);
    AddKnock(s, 0.0, 820, 0.6);
    // The second knock starts 65 ms in and decays within the 0.17 s buffer.
    AddKnock(s, 0.065, 1250, 0.85);
    return Wav(s);
}

QByteArray OkSoundWav()
{
    TSamples s = Silence(0.18);
    AddTone(s, 0.0, 0.07, 880, 0.45, 0.0);
    AddTone(s, 0.08, 0.10, 1320, 0.45, 0.0);
    return Wav(s);
}

QByteArray NoSoundWav()
{
    TSamples s = Silence(0.25);
    AddTone(s, 0.0, 0.09, 330, 0.4, 0.6);
    AddTone(s, 0.10, 0.15, 220, 0.4, 0.6);
    return Wav(s);
}

} // namespace dv::skingen
