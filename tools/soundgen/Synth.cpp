// Rendering is sample by sample in double precision; no randomness beyond the seeded Rng.
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Tones and noise bursts are mixed additively into a float buffer, then the finished mix can be
// given a reverb and scaled to a peak level. AddTone and AddNoise compute each sample in double
// precision, shape it with the shared Envelope and hand it to Buffer::Add, which decides what
// happens past the ends. Reverb and Normalize rewrite the whole buffer, so sounds added after them
// miss the effect or shift the peak.
Buffer::Buffer(int sampleRate, double seconds, bool wrapAround)
    : rate(sampleRate),
      wrap(wrapAround),
      samples(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

void Buffer::Add(long index, float value) {
    const long n = static_cast<long>(samples.size());
    if (n == 0) return;
    if (wrap) {
        // The remainder keeps the sign of a negative index, hence the second step: with n = 100,
        // 250 lands on 50 and -1 on 99.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples[static_cast<std::size_t>(index)] += value;
}

std::uint32_t Rng::Next() {
    // Zero would map to itself forever, which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Rng::Uniform() {
    // Keeps the top 24 bits and divides by 2^24, so the largest result is 16777215/16777216, just
    // under 1.
    return (Next() >> 8) / 16777216.0;
}
double Rng::Signed() {
    return Uniform() * 2 - 1;
}

double NoteHz(double midi) {
    // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880. Fractional notes work too.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

double Envelope(double t, double length, double attack, double decay, double sustain, double release) {
    // A linear rise to 1, then an exponential fall towards sustain. Both branches meet at 1 when t
    // equals attack, so the level does not jump.
    double e = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
    const double left = length - t;
    // The fade multiplies whatever level the note has reached: halfway through the release the
    // factor is 0.5.
    if (left < release) e *= 0.5 - 0.5 * std::cos(M_PI * std::max(0.0, left) / release);
    return e;
}

}  // namespace

void AddTone(Buffer& b, double start, double hz, double seconds, const Tone& tone) {
    const long first = std::lround(start * b.rate);
    const long count = std::lround(seconds * b.rate);
    const double dt = 1.0 / b.rate;
    double phase = 0, modPhase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = i * dt;
        double f = hz;
        // Interpolates by ratio, so pitch moves evenly in semitones: 400 to 800 Hz passes about
        // 566 Hz at half time.
        if (tone.glideTo > 0) f = hz * std::pow(tone.glideTo / hz, t / seconds);
        if (tone.vibratoDepth > 0)
            f *= std::pow(2.0, tone.vibratoDepth / 12 * std::sin(2 * M_PI * tone.vibratoHz * t));
        // Phase is accumulated because f can change on each sample; computing it as f times t
        // would make the wave jump during glides and vibrato.
        phase += 2 * M_PI * f * dt;
        double mod = 0;
        if (tone.fmRatio > 0) {
            modPhase += 2 * M_PI * f * tone.fmRatio * dt;
            mod = tone.fmIndex * std::exp(-t / tone.fmDecay) * std::sin(modPhase);
        }
        double v = 0;
        for (std::size_t h = 0; h < tone.partials.size(); ++h) {
            if (tone.partials[h] == 0) continue;
            // Partials above the Nyquist limit would fold back as noise.
            if (f * static_cast<double>(h + 1) > b.rate * 0.45) break;
            v += tone.partials[h] * std::sin(static_cast<double>(h + 1) * phase + mod);
        }
        const double e = Envelope(t, seconds, tone.attack, tone.decay, tone.sustain, tone.release);
        b.Add(first + i, static_cast<float>(v * e * tone.amp));
    }
}

void AddNoise(Buffer& b, double start, double seconds, const Noise& noise) {
    Rng rng(noise.seed);
    const long first = std::lround(start * b.rate);
    const long count = std::lround(seconds * b.rate);
    const double dt = 1.0 / b.rate;
    const double hpA = std::exp(-2 * M_PI * noise.lowHz * dt);
    double hpPrevIn = 0, hpOut = 0, lp1 = 0, lp2 = 0;
    for (long i = 0; i < count; ++i) {
        const double t = i * dt;
        const double white = rng.Signed();
        // One-pole high-pass: it passes changes in the input and lets a constant level die away.
        hpOut = hpA * (hpOut + white - hpPrevIn);
        hpPrevIn = white;
        double cut = noise.highHz;
        if (noise.highHzEnd > 0) cut = noise.highHz * std::pow(noise.highHzEnd / noise.highHz, t / seconds);
        const double lpA = 1 - std::exp(-2 * M_PI * cut * dt);
        // Two equal one-pole low-passes in series give a steeper cut than one.
        lp1 += lpA * (hpOut - lp1);
        lp2 += lpA * (lp1 - lp2);
        // The fade takes 30% of a short burst, capped at 10 ms: a 20 ms burst fades over 6 ms.
        const double e = Envelope(t, seconds, noise.attack, noise.decay, 0, std::min(0.01, seconds * 0.3));
        b.Add(first + i, static_cast<float>(lp2 * e * noise.amp));
    }
}

void Reverb(Buffer& b, double mix, double roomSeconds, double damping) {
    const std::size_t n = b.samples.size();
    if (n == 0) return;
    const double combTimes[4] = {0.0297, 0.0371, 0.0411, 0.0437};
    const double allTimes[2] = {0.005, 0.0017};
    struct Comb {
        std::vector<double> line;
        std::size_t pos = 0;
        double feedback = 0, store = 0;
    };
    std::vector<Comb> combs(4);
    for (int i = 0; i < 4; ++i) {
        combs[i].line.assign(static_cast<std::size_t>(combTimes[i] * b.rate), 0.0);
        // Feedback for a 60 dB fall over roomSeconds.
        combs[i].feedback = std::pow(10.0, -3 * combTimes[i] / roomSeconds);
    }
    std::vector<std::vector<double>> alls(2);
    std::vector<std::size_t> allPos(2, 0);
    for (int i = 0; i < 2; ++i) alls[i].assign(static_cast<std::size_t>(allTimes[i] * b.rate), 0.0);
    // A wrapping buffer is run twice; the second pass starts with the tail of the first.
    const int passes = b.wrap ? 2 : 1;
    std::vector<float> wet(n, 0.0f);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            // A quarter of the input goes in because four comb outputs are summed.
            const double in = b.samples[i] * 0.25;
            double sum = 0;
            for (Comb& c : combs) {
                const double out = c.line[c.pos];
                // Low-passes the recirculating signal, so highs die sooner than lows. A damping of
                // 0 leaves the echoes unfiltered.
                c.store = out * (1 - damping) + c.store * damping;
                c.line[c.pos] = in + c.store * c.feedback;
                c.pos = (c.pos + 1) % c.line.size();
                sum += out;
            }
            for (int k = 0; k < 2; ++k) {
                const double buf = alls[k][allPos[k]];
                const double out = -sum + buf;
                alls[k][allPos[k]] = sum + buf * 0.5;
                allPos[k] = (allPos[k] + 1) % alls[k].size();
                sum = out;
            }
            // The second pass overwrites the first, whose only lasting result is the state left in
            // the delay lines.
            wet[i] = static_cast<float>(sum);
        }
    }
    // The dry signal is mixed in only now, since both passes must read the unmodified samples.
    for (std::size_t i = 0; i < n; ++i)
        b.samples[i] = static_cast<float>(b.samples[i] * (1 - mix) + wet[i] * mix);
}

double PeakDbfs(const Buffer& b) {
    double peak = 0;
    for (float s : b.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    // Silence has no finite level, so -200 stands in for it; a peak of 0.5 gives about -6.
    return peak > 0 ? 20 * std::log10(peak) : -200;
}

void Normalize(Buffer& b, double dbfs) {
    double peak = 0;
    for (float s : b.samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    if (peak <= 0) return;
    // For -14 dBFS the target peak is about 0.2, so a buffer peaking at 0.4 is scaled by about
    // 0.5.
    const double gain = std::pow(10.0, dbfs / 20) / peak;
    for (float& s : b.samples) s = static_cast<float>(s * gain);
}

}  // namespace soundgen
