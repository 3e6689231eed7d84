// A small deterministic synthesiser: enveloped tones (additive partials with optional FM), filtered
// noise bursts, a reverb, and level normalisation, all rendering into a float buffer.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// Samples at a rate; with `wrap` set, writes past the end continue at the start, which makes a
// buffer that loops without a seam.
struct Buffer {
    int rate = 44100;
    bool wrap = false;
    std::vector<float> samples;

    Buffer(int sampleRate, double seconds, bool wrapAround = false);
    void Add(long index, float value);
    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

// xorshift32: the same seed gives the same sequence everywhere.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next();
    double Uniform();  // [0, 1)
    double Signed();   // [-1, 1)

private:
    std::uint32_t state_;
};

double NoteHz(double midi);

struct Tone {
    double amp = 0.5;
    double attack = 0.005;                   // seconds to full level
    double decay = 0.3;                      // time constant of the exponential fall after the attack
    double sustain = 0.0;                    // level the fall settles at
    double release = 0.02;                   // cosine fade at the very end, so nothing clicks
    std::vector<double> partials = {1.0};    // amplitude of harmonics 1, 2, 3, ...
    double fmRatio = 0;                      // modulator frequency per carrier frequency; 0 for none
    double fmIndex = 0;                      // modulation depth at the start
    double fmDecay = 0.2;                    // time constant of the depth
    double glideTo = 0;                      // end frequency of an exponential glide; 0 for none
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
};

void AddTone(Buffer& b, double start, double hz, double seconds, const Tone& tone);

struct Noise {
    double amp = 0.5;
    double attack = 0.002;
    double decay = 0.05;
    double lowHz = 200;    // high-pass corner
    double highHz = 6000;  // low-pass corner
    double highHzEnd = 0;  // when set, the low-pass corner sweeps to it over the burst
    std::uint32_t seed = 1;
};

void AddNoise(Buffer& b, double start, double seconds, const Noise& noise);

// A Schroeder reverb (parallel combs, serial all-passes). On a wrapping buffer the tail of the end
// is carried into the start.
void Reverb(Buffer& b, double mix, double roomSeconds, double damping);

// Scales the buffer so its peak sits at `dbfs`.
void Normalize(Buffer& b, double dbfs);
double PeakDbfs(const Buffer& b);

}  // namespace soundgen
