// Effect recipes. Card sounds are filtered noise (the paper) over a low thump (the felt); interface
// sounds are soft sine and bell tones; rewards are arpeggios in C major so they agree with each
// other and with the foundation run.
#include "Effects.h"

#include <cmath>
#include <functional>
#include <map>

namespace soundgen {
namespace {

// A bell: inharmonic FM with a quick fall of brightness.
Tone Bell(double amp, double decay) {
    Tone t;
    t.amp = amp;
    t.attack = 0.002;
    t.decay = decay;
    t.release = 0.05;
    t.partials = {1.0, 0.0, 0.12};
    // A ratio that is not a whole number puts the sidebands off the harmonic series, which gives
    // the metallic colour.
    t.fmRatio = 3.5;
    t.fmIndex = 1.6;
    // The modulation dies in about a third of the note's own decay, 0.07 s for a decay of 0.2, so
    // the strike is bright and the tail nearly pure.
    t.fmDecay = decay * 0.35;
    return t;
}

// A soft mallet: mostly sine with a little second harmonic.
Tone Mallet(double amp, double decay) {
    Tone t;
    t.amp = amp;
    t.attack = 0.003;
    t.decay = decay;
    t.release = 0.03;
    t.partials = {1.0, 0.25, 0.06};
    return t;
}

// A card landing: a paper snap and a soft felt thump.
void CardSnap(Buffer& b, double at, double amp, std::uint32_t seed, double brightness = 1.0) {
    Noise snap;
    snap.amp = amp;
    snap.attack = 0.0008;
    snap.decay = 0.012;
    snap.lowHz = 900;
    // brightness moves only the upper edge of the band: 0.7 gives 3640 Hz and 1.3 gives 6760.
    // Below about 0.17 it would drop under lowHz.
    snap.highHz = 5200 * brightness;
    snap.seed = seed;
    AddNoise(b, at, 0.06, snap);
    Tone thump;
    thump.amp = amp * 0.55;
    thump.attack = 0.001;
    thump.decay = 0.025;
    // The thump falls from 150 to 70 Hz. It starts together with the snap and lasts 0.02 s longer.
    thump.glideTo = 70;
    AddTone(b, at, 150, 0.08, thump);
}

// A card sliding across the cloth.
void Slide(Buffer& b, double at, double seconds, double amp, std::uint32_t seed, double fromHz, double toHz) {
    Noise n;
    n.amp = amp;
    // Attack and decay scale with the length, so slides of different lengths keep one shape: 0.2 s
    // gives 0.07 and 0.06.
    n.attack = seconds * 0.35;
    n.decay = seconds * 0.3;
    n.lowHz = 500;
    n.highHz = fromHz;
    // The upper edge travels from fromHz to toHz. Rising sweeps open up, as in "Draw"; falling
    // ones close, as in "undo".
    n.highHzEnd = toHz;
    n.seed = seed;
    AddNoise(b, at, seconds, n);
}

// C major from C5 upwards, by scale step.
double Step(int step) {
    const int offsets[7] = {0, 2, 4, 5, 7, 9, 11};
    // Step 9 is octave 1, degree 2: 72 + 12 + 4 = 88, an E. Steps must be 0 or more, since a
    // negative one would index before the table.
    const int octave = step / 7, degree = step % 7;
    return NoteHz(72 + 12 * octave + offsets[degree]);
}

// Takes scale steps, as Step does. Notes start gap apart but last four decays each, so they
// overlap and their levels add up: steps 0, 2, 4, 7 at gap 0.1 and decay 0.25 start within 0.3 s
// and ring until 1.3 s.
void Arpeggio(Buffer& b, double at, const std::vector<int>& steps, double gap, double amp, double decay) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        AddTone(b, at + gap * static_cast<double>(i), Step(steps[i]), decay * 4, Bell(amp, decay));
    }
}

// Takes MIDI note numbers, not the scale steps of Arpeggio: 60, 64, 67 is a C major triad. amp
// applies to each note, so callers keep it near 0.1.
void Chord(Buffer& b, double at, const std::vector<double>& midis, double seconds, double amp) {
    for (double m : midis) {
        Tone pad;
        pad.amp = amp;
        pad.attack = 0.08;
        pad.decay = seconds * 0.6;
        pad.release = seconds * 0.3;
        pad.partials = {1.0, 0.35, 0.15, 0.08};
        pad.vibratoHz = 5;
        pad.vibratoDepth = 0.05;
        AddTone(b, at, NoteHz(m), seconds, pad);
    }
}

using Recipe = std::function<void(Buffer&)>;

// seconds is the length of the buffer that the recipe draws into, so it has to cover the latest
// note and any room left for the reverb.
struct Entry {
    double seconds;
    Recipe recipe;
};

// Built once, on the first call. The keys must match the names in Effects(), because RenderEffect
// looks them up with at().
const std::map<std::string, Entry>& Recipes() {
    static const std::map<std::string, Entry> recipes = [] {
        std::map<std::string, Entry> r;
        r["Draw"] = {0.2, [](Buffer& b) {
                         Slide(b, 0, 0.12, 0.6, 11, 2500, 6000);
                         CardSnap(b, 0.1, 0.5, 12);
                     }};
        r["Error"] = {0.36, [](Buffer& b) {
                          Tone t = Mallet(0.5, 0.09);
                          t.partials = {1.0, 0.5, 0.3, 0.15};
                          // Falls a major third, from note 52 to 48. The second note enters 0.03 s
                          // before the first ends.
                          AddTone(b, 0, NoteHz(52), 0.16, t);
                          AddTone(b, 0.13, NoteHz(48), 0.22, t);
                      }};
        r["Press"] = {0.09, [](Buffer& b) {
                          Tone t = Mallet(0.6, 0.025);
                          t.glideTo = 900;
                          AddTone(b, 0, 1300, 0.07, t);
                          Noise n;
                          n.amp = 0.15;
                          n.decay = 0.006;
                          n.lowHz = 2000;
                          n.highHz = 8000;
                          n.seed = 31;
                          AddNoise(b, 0, 0.03, n);
                      }};
        r["Deal"] = {0.95, [](Buffer& b) {
                         // A riffle: snaps that come quicker, then settle.
                         Rng rng(41);
                         double t = 0;
                         for (int i = 0; i < 18; ++i) {
                             // Half a sine over the 18 snaps: 0.35 at both ends and nearly 0.6 in
                             // the middle.
                             const double amp = 0.35 + 0.25 * std::sin(M_PI * i / 17.0);
                             CardSnap(b, t, amp, 100 + static_cast<std::uint32_t>(i),
                                      0.8 + 0.4 * rng.Uniform());
                             // The gap is 0.028 s plus a random part, with 0.03 more after the
                             // snaps from i = 14 on. Each turn draws from rng twice, brightness
                             // then gap, so an extra draw would change the rest of the riffle.
                             t += 0.028 + 0.035 * rng.Uniform() + (i > 13 ? 0.03 : 0);
                         }
                     }};
        r["Exp_Number"] = {0.12, [](Buffer& b) { AddTone(b, 0, Step(11), 0.11, Mallet(0.5, 0.03)); }};
        r["Exp_Scale"] = {0.7, [](Buffer& b) {
                              Tone t = Bell(0.35, 0.3);
                              t.glideTo = Step(14);
                              // Replaces Bell's 2 ms strike, so the glide from step 3 up to step
                              // 14 swells in.
                              t.attack = 0.05;
                              AddTone(b, 0, Step(3), 0.65, t);
                              Slide(b, 0, 0.6, 0.15, 61, 3000, 9000);
                          }};
        r["Exp_Update"] = {0.45, [](Buffer& b) {
                               AddTone(b, 0, Step(13), 0.2, Bell(0.45, 0.06));
                               AddTone(b, 0.07, Step(16), 0.38, Bell(0.5, 0.12));
                           }};
        r["Trophy"] = {1.5, [](Buffer& b) {
                           Arpeggio(b, 0, {0, 2, 4, 7}, 0.1, 0.35, 0.25);
                           // Enters 0.1 s after the last arpeggio note starts and ends exactly
                           // with the buffer, 0.4 + 1.1 = 1.5.
                           Chord(b, 0.4, {60, 64, 67, 72}, 1.1, 0.12);
                           Arpeggio(b, 0.45, {9, 11, 14}, 0.07, 0.18, 0.15);
                       }};
        // Mirrors "pop_up_close": this one glides up an octave with a rising sweep, the other down
        // an octave with a falling one.
        r["pop_up_open"] = {0.22, [](Buffer& b) {
                                Tone t = Mallet(0.5, 0.08);
                                t.glideTo = 880;
                                AddTone(b, 0, 440, 0.18, t);
                                Slide(b, 0, 0.14, 0.12, 71, 1500, 5000);
                            }};
        r["pop_up_close"] = {0.2, [](Buffer& b) {
                                 Tone t = Mallet(0.5, 0.07);
                                 t.glideTo = 380;
                                 AddTone(b, 0, 760, 0.16, t);
                                 Slide(b, 0, 0.12, 0.1, 72, 5000, 1500);
                             }};
        r["into_talon"] = {0.14, [](Buffer& b) {
                               Slide(b, 0, 0.06, 0.35, 81, 3000, 7000);
                               // The snap lands while the slide is still sounding, 0.02 s before
                               // its end, so the two read as one movement.
                               CardSnap(b, 0.04, 0.6, 82, 1.2);
                           }};
        r["hint"] = {0.7, [](Buffer& b) {
                         // Steps 4 and 8 are G and the D above it, a rising fifth.
                         AddTone(b, 0, Step(4), 0.6, Bell(0.4, 0.18));
                         AddTone(b, 0.12, Step(8), 0.55, Bell(0.4, 0.2));
                     }};
        r["undo"] = {0.25, [](Buffer& b) {
                         Slide(b, 0, 0.2, 0.5, 91, 6000, 1800);
                         Tone t = Mallet(0.25, 0.06);
                         t.glideTo = 330;
                         AddTone(b, 0.02, 520, 0.16, t);
                     }};
        r["card_place"] = {0.1, [](Buffer& b) { CardSnap(b, 0, 0.7, 101, 0.7); }};
        r["card_unstack"] = {0.2, [](Buffer& b) {
                                 Slide(b, 0, 0.16, 0.5, 111, 2000, 4500);
                                 // Here the snap comes at the start, under the slide: the card
                                 // lifts off first and then moves. In "Draw" it comes near the
                                 // end.
                                 CardSnap(b, 0, 0.3, 112, 1.3);
                             }};
        r["card_surf"] = {0.35, [](Buffer& b) { Slide(b, 0, 0.32, 0.6, 121, 1500, 7000); }};
        r["you_won"] = {1.8, [](Buffer& b) {
                            Arpeggio(b, 0, {0, 2, 4, 7, 9, 11, 14}, 0.07, 0.3, 0.22);
                            Chord(b, 0.5, {60, 67, 72, 76}, 1.3, 0.12);
                        }};
        r["star_receive"] = {0.8, [](Buffer& b) {
                                 Arpeggio(b, 0, {7, 9, 11, 14, 16}, 0.045, 0.28, 0.12);
                                 Slide(b, 0, 0.5, 0.1, 131, 6000, 11000);
                             }};
        r["star_day_update"] = {0.6, [](Buffer& b) { Arpeggio(b, 0, {4, 7}, 0.1, 0.4, 0.14); }};
        // The two notes of "star_day_update" with step 11 added on top, so the month sounds like a
        // longer form of the day.
        r["star_month_update"] = {0.9, [](Buffer& b) { Arpeggio(b, 0, {4, 7, 11}, 0.11, 0.4, 0.16); }};
        r["into_tableou"] = {0.11, [](Buffer& b) { CardSnap(b, 0, 0.7, 141); }};
        r["level_up"] = {1.5, [](Buffer& b) {
                             Arpeggio(b, 0, {0, 4, 7, 11, 14}, 0.09, 0.3, 0.2);
                             Tone sweep = Bell(0.15, 0.4);
                             // Steps 7 to 21 are two octaves, C to C, swept under the arpeggio.
                             sweep.glideTo = Step(21);
                             AddTone(b, 0, Step(7), 0.6, sweep);
                             Chord(b, 0.45, {67, 72, 76, 79}, 1.0, 0.1);
                         }};
        r["win_screen"] = {2.2, [](Buffer& b) {
                               Chord(b, 0, {48, 55, 64, 67, 72}, 2.1, 0.1);
                               Arpeggio(b, 0.15, {7, 11, 14, 18, 21}, 0.12, 0.22, 0.3);
                           }};
        // Foundation landings climb C major one step per card of a quick run.
        for (int step = 0; step <= 11; ++step) {
            // Step 0 has no number in its name. These names must agree with the ones Effects()
            // builds.
            const std::string name = step == 0 ? "into_foundation" : "into_foundation" + std::to_string(step);
            // step is captured by value because the recipe runs long after this loop has ended.
            r[name] = {0.5, [step](Buffer& b) {
                           CardSnap(b, 0, 0.5, 200 + static_cast<std::uint32_t>(step));
                           AddTone(b, 0.005, Step(step), 0.45, Bell(0.45, 0.12));
                       }};
        }
        return r;
    }();
    return recipes;
}

}  // namespace

const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects = [] {
        std::vector<Effect> e = {
            {1, "Draw"},
            {2, "Error"},
            {3, "Press"},
            {4, "Deal"},
            {5, "Exp_Number"},
            {6, "Exp_Scale"},
            {7, "Exp_Update"},
            {11, "Trophy"},
            {12, "pop_up_open"},
            {13, "pop_up_close"},
            {14, "into_talon"},
            {15, "hint"},
            {16, "undo"},
            {17, "card_place"},
            {18, "card_unstack"},
            {19, "card_surf"},
            {20, "you_won"},
            {21, "star_receive"},
            {22, "star_day_update"},
            {23, "star_month_update"},
            {24, "into_tableou"},
            {25, "into_foundation"},
            {26, "level_up"},
            {27, "win_screen"},
        };
        // Continues the numbering after 27: "into_foundation1" is 28 and "into_foundation11" is
        // 38.
        for (int i = 1; i <= 11; ++i) e.push_back({27 + i, "into_foundation" + std::to_string(i)});
        return e;
    }();
    return effects;
}

// An unknown name throws std::out_of_range from at(). The order matters: reverb adds level and a
// tail, so the fade has to follow it, and normalising comes last so the finished sound meets the
// peak.
Buffer RenderEffect(const std::string& name) {
    const Entry& entry = Recipes().at(name);
    Buffer b(kEffectRate, entry.seconds);
    entry.recipe(b);
    // A touch of room makes the synthetic tones sit together; card sounds stay dry.
    if (name.rfind("card_", 0) != 0 && name != "into_tableou" && name != "Deal" && name != "into_talon") {
        Reverb(b, 0.18, 0.5, 0.4);
    }
    // The last few milliseconds fade to silence so a tail cut by the buffer end never clicks.
    const std::size_t n = b.samples.size(), fade = std::min<std::size_t>(n / 4, kEffectRate / 100);
    // Runs backwards from the end: the last sample is multiplied by 0, and the factor nears 1 at
    // the start of the fade.
    for (std::size_t i = 0; i < fade; ++i) b.samples[n - 1 - i] *= static_cast<float>(i) / fade;
    Normalize(b, kEffectPeakDbfs);
    return b;
}

}  // namespace soundgen
