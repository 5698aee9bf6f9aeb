// Synth: note and noise rendering into a mono buffer, and the WAV writer.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace make_sounds {

namespace {

// Renders notes and noise bursts sample by sample, sums them into one buffer of doubles and writes
// that buffer as 16-bit PCM. Both generators shape their samples with an envelope and hand them to
// mix, which alone decides what happens past the end of the track. Sums may exceed full scale
// while mixing; normalize rescales the whole buffer, and writeWav clamps whatever is still out of
// range.
constexpr double kTwoPi = 6.283185307179586;

// Phase counts cycles, not radians: 1.0 is one full period.
double waveAt(Wave wave, double phase) {
    switch (wave) {
    case Wave::kSine: return std::sin(kTwoPi * phase);
    case Wave::kTriangle: {
        const double p = phase - std::floor(phase);
        // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back; p = 0.75 gives 0.
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    case Wave::kSoft:
        // 1.33 is the sum of the three weights, which keeps the result within [-1, 1].
        return (std::sin(kTwoPi * phase) + 0.25 * std::sin(2 * kTwoPi * phase) +
                0.08 * std::sin(3 * kTwoPi * phase)) / 1.33;
    }
    return 0.0;
}

// Low byte first, as WAV requires, whatever the byte order of the host.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

double midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

Track::Track(double seconds, bool wrap)
    : samples_(static_cast<size_t>(seconds * kSampleRate + 0.5), 0.0), wrap_(wrap) {}

// A wrapping track of 529200 samples puts index 529210 at 10; without wrapping, such a sample is
// dropped.
void Track::mix(size_t index, double value) {
    if (wrap_) index %= samples_.size();
    if (index < samples_.size()) samples_[index] += value;
}

void Track::add(const Note& n) {
    const size_t first = static_cast<size_t>(n.start * kSampleRate);
    const size_t count = static_cast<size_t>(n.length * kSampleRate);
    // Caps the fade at a third of the note: a 0.06 s note with a 0.03 s release fades over 0.02 s.
    const double release = std::min(n.release, n.length / 3);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = t < n.attack ? t / n.attack : std::exp(-n.decay * (t - n.attack));
        const double left = n.length - t;
        if (left < release) env *= left / release;
        const double freq = n.freq * std::pow(2.0, n.glide * (t / n.length) / 12.0);
        // Phase is accumulated from the current frequency, so a glide bends the pitch without
        // jumps in the waveform.
        phase += freq / kSampleRate;
        mix(first + i, n.amp * env * waveAt(n.wave, phase));
    }
}

void Track::addNoise(double start, double length, double amp, double brightness, uint32_t seed) {
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    // Xorshift never leaves state 0, so a zero seed is replaced.
    uint32_t state = seed ? seed : 1;
    double low = 0.0;
    for (size_t i = 0; i < count; ++i) {
        // xorshift: a fixed noise sequence per seed.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const double white = static_cast<double>(state) / 4294967295.0 * 2.0 - 1.0;
        low += brightness * (white - low);  // one-pole low-pass: lower brightness, duller noise
        // Here t is the fraction of the burst played, not seconds. The level falls as (1 - t)
        // squared, after a 2 ms rise of about 44 samples that softens the onset.
        const double t = static_cast<double>(i) / count;
        const double env = (1.0 - t) * (1.0 - t) * std::min(1.0, i / (0.002 * kSampleRate));
        mix(first + i, amp * env * low);
    }
}

void Track::fadeEnds(double seconds) {
    // Limited to half the buffer so the two fades never overlap.
    const size_t n = std::min(samples_.size() / 2, static_cast<size_t>(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const double g = static_cast<double>(i) / n;
        samples_[i] *= g;
        samples_[samples_.size() - 1 - i] *= g;
    }
}

void Track::normalize(double peak) {
    double loudest = 0.0;
    for (double s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent or empty buffer has no peak to divide by.
    if (loudest <= 0.0) return;
    for (double& s : samples_) s *= peak / loudest;
}

bool Track::writeWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The 36 counts the header bytes after this field: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kSampleRate);
    put32(out, kSampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : samples_) {
        const double clamped = std::clamp(s, -1.0, 1.0);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0))));
    }
    return static_cast<bool>(out);
}

}  // namespace make_sounds
