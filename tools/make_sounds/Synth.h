// A tiny additive synthesiser for the game's sound effects: notes with a short attack and a decay,
// soft noise bursts, and mono 16-bit WAV output. Everything is deterministic, so the same recipe
// always gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace make_sounds {

constexpr int kSampleRate = 22050;

enum class Wave { kSine, kTriangle, kSoft };  // kSoft: a sine with a little second and third harmonic

struct Note {
    double freq = 440.0;    // Hz
    double start = 0.0;     // seconds
    double length = 0.2;    // seconds until the release ends
    double amp = 0.3;       // peak level, 1.0 is full scale
    double attack = 0.005;  // seconds to reach the peak
    double decay = 8.0;     // exponential fall-off per second after the peak (0: held flat)
    Wave wave = Wave::kSoft;
    double glide = 0.0;     // pitch change over the note, in semitones
    double release = 0.03;  // seconds of fade to silence at the end, so notes end without a click
};

// A mono buffer of samples in [-1, 1].
class Track {
public:
    explicit Track(double seconds, bool wrap = false);

    // Mixes a note in; on a wrapping track the part past the end continues at the start, so the
    // track loops without a seam.
    void add(const Note& note);
    // Mixes in a burst of filtered noise (a tick or a brush) of the given brightness in (0, 1].
    void addNoise(double start, double length, double amp, double brightness, uint32_t seed);
    // A short fade at both ends so a one-shot effect never starts or stops with a click.
    void fadeEnds(double seconds);
    // Scales the buffer so its loudest sample reaches `peak`, giving every effect the same headroom.
    void normalize(double peak);

    // Writes the buffer as a mono 16-bit PCM WAV file; false when the file cannot be written.
    bool writeWav(const std::string& path) const;

    size_t size() const { return samples_.size(); }

private:
    void mix(size_t index, double value);

    std::vector<double> samples_;
    bool wrap_;
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double midi(int note);

}  // namespace make_sounds
