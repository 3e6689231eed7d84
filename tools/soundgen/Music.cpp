// Looping tracks are rendered into a wrapping buffer: every note that rings past the last bar
// continues at the first, and the reverb runs twice round, so the end flows into the start.
#include "Music.h"

#include <algorithm>
#include <cmath>

namespace soundgen {
namespace {

struct Chord {
    int root;                  // MIDI note of the bass
    std::vector<int> voicing;  // MIDI notes of the pad and arpeggio
};

struct Song {
    double bpm;
    std::vector<Chord> bars;
    std::vector<int> melodyScale;  // MIDI notes the melody may use
    std::uint32_t seed;
    double brightness;  // FM depth of the arpeggio
};

Tone Pad(double seconds) {
    Tone t;
    t.amp = 0.07;
    t.attack = 1.2;
    t.decay = seconds;
    t.sustain = 0.6;
    t.release = 1.4;
    t.partials = {1.0, 0.22, 0.1, 0.04};
    t.vibratoHz = 4.2;
    t.vibratoDepth = 0.04;
    return t;
}

Tone Keys(double amp, double brightness) {
    Tone t;
    t.amp = amp;
    t.attack = 0.004;
    t.decay = 0.55;
    t.release = 0.3;
    t.partials = {1.0, 0.1};
    t.fmRatio = 1.0;
    t.fmIndex = brightness;
    t.fmDecay = 0.25;
    return t;
}

Tone Bass() {
    Tone t;
    t.amp = 0.16;
    t.attack = 0.02;
    t.decay = 0.9;
    t.sustain = 0.3;
    t.release = 0.3;
    t.partials = {1.0, 0.3, 0.08};
    return t;
}

Tone Bell() {
    Tone t;
    t.amp = 0.08;
    t.attack = 0.003;
    t.decay = 0.9;
    t.release = 0.4;
    t.partials = {1.0, 0.0, 0.08};
    t.fmRatio = 3.5;
    t.fmIndex = 0.9;
    t.fmDecay = 0.3;
    return t;
}

Buffer RenderSong(const Song& song) {
    const double beat = 60.0 / song.bpm, bar = beat * 4;
    const double length = bar * static_cast<double>(song.bars.size());
    Buffer b(kMusicRate, length, true);
    Rng rng(song.seed);
    // Arpeggio order through the voicing, two notes per beat.
    const int pattern[8] = {0, 2, 1, 3, 2, 1, 3, 2};
    std::size_t last = song.melodyScale.size() / 2;
    for (std::size_t i = 0; i < song.bars.size(); ++i) {
        const Chord& chord = song.bars[i];
        const double t0 = bar * static_cast<double>(i);
        for (int note : chord.voicing) AddTone(b, t0, NoteHz(note), bar + 1.6, Pad(bar));
        AddTone(b, t0, NoteHz(chord.root), beat * 2.2, Bass());
        AddTone(b, t0 + beat * 2, NoteHz(chord.root + 7), beat * 2.2, Bass());
        for (int k = 0; k < 8; ++k) {
            const int note = chord.voicing[static_cast<std::size_t>(pattern[k]) % chord.voicing.size()] + 12;
            const double amp = 0.05 + 0.02 * rng.Uniform() + (k % 2 == 0 ? 0.015 : 0);
            // A slight swing keeps the eighths from sounding mechanical.
            const double swing = (k % 2 == 1) ? beat * 0.06 : 0;
            AddTone(b, t0 + k * beat / 2 + swing, NoteHz(note), 1.4, Keys(amp, song.brightness));
        }
        // A sparse melody: two or three bell notes a bar, chosen near the previous one.
        const int count = 2 + static_cast<int>(rng.Uniform() * 2);
        for (int m = 0; m < count; ++m) {
            const int move = static_cast<int>(rng.Uniform() * 5) - 2;
            const long next = static_cast<long>(last) + move;
            last = static_cast<std::size_t>(
                std::clamp<long>(next, 0, static_cast<long>(song.melodyScale.size()) - 1));
            const double at = t0 + beat * (m * 4.0 / count + (rng.Uniform() < 0.5 ? 0 : 0.5));
            AddTone(b, at, NoteHz(song.melodyScale[last]), 2.4, Bell());
        }
    }
    Reverb(b, 0.32, 2.4, 0.45);
    return b;
}

// A short stinger: an arpeggio over a held chord, not looping.
Buffer RenderStinger(const std::vector<int>& arpeggio, const std::vector<int>& chord, double gap,
                     double seconds) {
    Buffer b(kMusicRate, seconds);
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        AddTone(b, gap * static_cast<double>(i), NoteHz(arpeggio[i]), 1.8, Keys(0.2, 1.2));
    }
    const double start = gap * static_cast<double>(arpeggio.size()) * 0.6;
    for (int note : chord) {
        Tone p = Pad(seconds);
        p.attack = 0.3;
        p.amp = 0.12;
        p.release = seconds * 0.4;
        AddTone(b, start, NoteHz(note), seconds - start, p);
    }
    Reverb(b, 0.3, 2.0, 0.4);
    return b;
}

Song BackgroundOne() {
    // C major, 60 bpm, sixteen bars of four seconds.
    Song s;
    s.bpm = 60;
    s.seed = 7;
    s.brightness = 1.1;
    const Chord C{48, {60, 64, 67, 71}}, Am{45, {57, 60, 64, 67}}, F{41, {57, 60, 64, 65}},
        G{43, {59, 62, 67, 69}}, Em{40, {55, 59, 62, 64}}, Dm{38, {57, 60, 62, 65}}, Gs{43, {60, 62, 67, 69}};
    s.bars = {C, Am, F, G, Em, Am, Dm, Gs, F, Em, Dm, C, F, G, Am, Gs};
    s.melodyScale = {72, 74, 76, 79, 81, 84, 86, 88};
    return s;
}

Song BackgroundTwo() {
    // A minor, a little brighter, twelve bars.
    Song s;
    s.bpm = 70;
    s.seed = 19;
    s.brightness = 1.4;
    const Chord Am{45, {57, 60, 64, 67}}, F{41, {57, 60, 64, 65}}, C{48, {60, 64, 67, 71}},
        G{43, {59, 62, 67, 69}}, Dm{38, {57, 60, 62, 65}}, E{40, {56, 59, 62, 64}};
    s.bars = {Am, F, C, G, Am, Dm, E, E, F, G, C, E};
    s.melodyScale = {69, 72, 74, 76, 79, 81, 84};
    return s;
}

Song BackgroundThree() {
    // F major, slow, twelve bars.
    Song s;
    s.bpm = 56;
    s.seed = 29;
    s.brightness = 0.8;
    const Chord F{41, {57, 60, 64, 65}}, Bb{46, {58, 62, 65, 69}}, Dm{38, {57, 60, 62, 65}},
        C{48, {60, 64, 67, 70}}, Gm{43, {58, 62, 65, 67}}, Am{45, {57, 60, 64, 67}};
    s.bars = {F, Bb, Dm, C, F, Am, Bb, C, Gm, Am, Bb, C};
    s.melodyScale = {65, 67, 69, 72, 74, 77, 79, 81};
    return s;
}

}  // namespace

const std::vector<Track>& Tracks() {
    static const std::vector<Track> tracks = {
        {1, "Background_I", true}, {2, "Background_II", true}, {3, "Background_III", true},
        {4, "WinMusic", false},    {5, "LoseMusic", false},    {6, "StartMusic", false},
    };
    return tracks;
}

Buffer RenderTrack(const std::string& name) {
    Buffer b(kMusicRate, 0);
    if (name == "Background_I") {
        b = RenderSong(BackgroundOne());
    } else if (name == "Background_II") {
        b = RenderSong(BackgroundTwo());
    } else if (name == "Background_III") {
        b = RenderSong(BackgroundThree());
    } else if (name == "WinMusic") {
        b = RenderStinger({60, 64, 67, 72, 76, 79, 84}, {48, 60, 64, 67, 72}, 0.11, 5.0);
    } else if (name == "LoseMusic") {
        b = RenderStinger({69, 67, 64, 62, 60, 57}, {45, 57, 60, 64}, 0.22, 5.0);
    } else if (name == "StartMusic") {
        b = RenderStinger({60, 67, 72, 74, 76}, {41, 57, 60, 64, 65}, 0.18, 5.5);
    }
    if (!b.wrap && !b.samples.empty()) {
        // Stingers end in silence rather than being cut.
        const std::size_t n = b.samples.size(), fade = n / 5;
        for (std::size_t i = 0; i < fade; ++i) b.samples[n - 1 - i] *= static_cast<float>(i) / fade;
    }
    Normalize(b, kMusicPeakDbfs);
    return b;
}

}  // namespace soundgen
