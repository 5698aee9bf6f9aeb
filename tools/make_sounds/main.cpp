// make_sounds: synthesises the game's sound effects and its looping background track from fixed
// recipes and writes them as mono 16-bit WAV files (<name>.wav) into the directory given as the
// only argument. scripts/make_sounds encodes them to the MP3 files under assets/sfx/.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

using make_sounds::midi;
using make_sounds::Note;
using make_sounds::Track;
using make_sounds::Wave;

namespace {

Note tone(int key, double start, double length, double amp, double decay, Wave wave = Wave::kSoft) {
    Note n;
    n.freq = midi(key);
    n.start = start;
    n.length = length;
    n.amp = amp;
    n.decay = decay;
    n.wave = wave;
    return n;
}

// Notes played one after another, `step` seconds apart, each ringing `ring` seconds.
void arpeggio(Track& t, const std::vector<int>& keys, double start, double step, double ring, double amp,
              double decay, Wave wave = Wave::kSoft) {
    for (size_t i = 0; i < keys.size(); ++i) t.add(tone(keys[i], start + step * i, ring, amp, decay, wave));
}

// High, quickly fading sine pips: the glitter on rewards.
void sparkle(Track& t, double start, const std::vector<int>& keys, double amp) {
    for (size_t i = 0; i < keys.size(); ++i) t.add(tone(keys[i], start + 0.045 * i, 0.35, amp, 9.0, Wave::kSine));
}

Track click() {
    Track t(0.08);
    t.addNoise(0.0, 0.012, 0.35, 0.9, 11);
    t.add(tone(91, 0.0, 0.06, 0.25, 70.0, Wave::kSine));
    return t;
}

Track wrong() {
    Track t(0.4);
    for (int i = 0; i < 2; ++i) {
        Note n = tone(i == 0 ? 63 : 58, 0.13 * i, 0.25, 0.35, 9.0, Wave::kTriangle);
        n.glide = -1.0;
        t.add(n);
    }
    return t;
}

Track fail() {
    Track t(1.3);
    arpeggio(t, {67, 64, 60, 55}, 0.0, 0.17, 0.7, 0.3, 4.5);
    return t;
}

Track win() {
    Track t(1.4);
    arpeggio(t, {72, 76, 79, 84}, 0.0, 0.1, 0.5, 0.28, 6.0);
    t.add(tone(84, 0.3, 1.05, 0.22, 2.5));
    t.add(tone(88, 0.3, 1.05, 0.12, 2.5));
    sparkle(t, 0.35, {96, 100, 103}, 0.08);
    return t;
}

Track diamond() {
    Track t(0.9);
    sparkle(t, 0.0, {88, 91, 96, 100, 103}, 0.18);
    t.add(tone(100, 0.22, 0.65, 0.1, 4.0, Wave::kSine));
    return t;
}

Track hint() {
    Track t(0.7);
    t.add(tone(76, 0.0, 0.45, 0.25, 5.0, Wave::kSine));
    t.add(tone(83, 0.12, 0.55, 0.25, 5.0, Wave::kSine));
    return t;
}

Track erase() {
    Track t(0.2);
    t.addNoise(0.0, 0.18, 0.5, 0.12, 23);
    t.addNoise(0.0, 0.1, 0.12, 0.6, 29);
    return t;
}

Track fillNote() {
    Track t(0.1);
    t.add(tone(93, 0.0, 0.08, 0.2, 45.0, Wave::kSine));
    return t;
}

Track fill() {
    Track t(0.16);
    Note n = tone(79, 0.0, 0.15, 0.32, 22.0, Wave::kSine);
    n.glide = 3.0;
    t.add(n);
    t.addNoise(0.0, 0.008, 0.15, 0.8, 31);
    return t;
}

Track fillRow() {
    Track t(0.7);
    arpeggio(t, {79, 83, 86, 91}, 0.0, 0.06, 0.45, 0.22, 7.0);
    return t;
}

Track dailyCoin() {
    Track t(0.8);
    t.add(tone(83, 0.0, 0.09, 0.22, 4.0, Wave::kTriangle));
    t.add(tone(88, 0.08, 0.6, 0.22, 5.0, Wave::kTriangle));
    sparkle(t, 0.12, {100, 103, 107}, 0.07);
    return t;
}

Track noteOn() {
    Track t(0.16);
    t.add(tone(79, 0.0, 0.05, 0.2, 40.0, Wave::kTriangle));
    t.add(tone(84, 0.05, 0.1, 0.2, 30.0, Wave::kTriangle));
    return t;
}

// 24 s at 80 beats a minute: four chords of eight beats, a held pad, a soft bass and a slow
// arpeggio. The track wraps, so the pad of the last chord fades across the loop point.
Track background() {
    constexpr double kBeat = 0.75;
    constexpr int kBeatsPerChord = 8;
    struct Chord { int root; std::vector<int> tones; };
    const std::vector<Chord> chords = {
        {48, {60, 64, 67, 71}},  // C major seventh
        {45, {57, 60, 64, 67}},  // A minor seventh
        {41, {57, 60, 64, 65}},  // F major seventh
        {43, {55, 59, 62, 64}},  // G sixth
    };
    const std::vector<int> pattern = {0, 2, 1, 3, 2, 1, 3, 2};
    Track t(kBeat * kBeatsPerChord * chords.size(), true);
    for (size_t c = 0; c < chords.size(); ++c) {
        const double start = kBeat * kBeatsPerChord * c;
        const double span = kBeat * kBeatsPerChord;
        for (int key : chords[c].tones) {
            Note pad = tone(key, start, span + 1.5, 0.045, 0.12, Wave::kSine);
            pad.attack = 1.2;
            pad.release = 1.5;
            t.add(pad);
        }
        Note bass = tone(chords[c].root, start, span, 0.14, 0.35, Wave::kSine);
        bass.attack = 0.04;
        bass.release = 0.5;
        t.add(bass);
        for (int b = 0; b < kBeatsPerChord; ++b) {
            Note n = tone(chords[c].tones[pattern[b]] + 12, start + kBeat * b, 1.4, 0.07, 2.8);
            n.attack = 0.01;
            n.release = 0.3;
            t.add(n);
        }
    }
    return t;
}

struct Recipe {
    const char* name;
    std::function<Track()> make;
    bool oneShot;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string arg = argc == 2 ? argv[1] : "";
    if (arg == "--help" || arg == "-h") {
        std::printf("usage: make_sounds OUT_DIR\n"
                    "  writes every sound effect and the looping music as mono 16-bit WAV files into\n"
                    "  OUT_DIR (made when missing); scripts/make_sounds encodes them to assets/sfx/\n");
        return 0;
    }
    if (argc != 2 || arg.empty() || arg[0] == '-') {
        std::fprintf(stderr, "usage: make_sounds OUT_DIR (see --help)\n");
        return 2;
    }
    const std::string dir = arg;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "make_sounds: cannot make the folder %s\n", dir.c_str());
        return 1;
    }
    const std::vector<Recipe> recipes = {
        {"click", click, true},          {"Soduku_wrong", wrong, true}, {"fail", fail, true},
        {"win", win, true},              {"diamond", diamond, true},    {"hint", hint, true},
        {"erase", erase, true},          {"fill_note", fillNote, true}, {"fill", fill, true},
        {"fill_row", fillRow, true},     {"daily_coin", dailyCoin, true}, {"note_on", noteOn, true},
        {"bg", background, false},
    };
    int failures = 0;
    for (const Recipe& r : recipes) {
        Track t = r.make();
        // The music's end runs straight into its start, but the MP3 encoder pads both ends with a
        // few milliseconds of silence that decoders here keep; a short dip at the seam turns that
        // gap into a breath instead of a thump.
        t.fadeEnds(r.oneShot ? 0.002 : 0.05);
        // The effects share one level; the music stays at its own, quieter mix.
        if (r.oneShot) t.normalize(0.6);
        const std::string path = dir + "/" + r.name + ".wav";
        if (!t.writeWav(path)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%s: %zu samples\n", path.c_str(), t.size());
    }
    return failures ? 1 : 0;
}
