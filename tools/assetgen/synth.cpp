/*
 * Synthesizes sounds from JSON definitions and stores them as 16-bit mono WAV. synthesize lets
 * renderVoice add each voice to one shared buffer of doubles, then applies echo, cuts or loops the
 * result, and limits it to the sample range. That order matters: the echo has to exist before the
 * end is cut, and limiting has to see the final sum. saveWav turns the resulting clip into bytes.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

using nlohmann::json;

// Raised by the helpers below without the sound's name, which synthesize adds when it catches the
// exception.
struct Fail : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A missing key takes the fallback, but a present key of another type is an error rather than
// silently ignored.
double num(const json& j, const char* key, double fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) throw Fail(std::string(key) + " must be a number");
  return j[key].get<double>();
}

// The envelope of one note: attack to full, decay to sustain, hold while the gate is open,
// then release to silence.
double envelope(double t, double gate, double attack, double decay, double sustain, double release) {
  auto held = [&](double u) {
    if (u < attack) return attack > 0 ? u / attack : 1.0;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  double r = t - gate;
  if (release <= 0 || r >= release) return 0;
  // Release starts from the level reached, not from sustain. With attack 0.1 and gate 0.05 the
  // note fades from 0.5.
  return held(gate) * (1.0 - r / release);
}

// Start and length are in seconds, freq in hertz.
struct Note {
  double start = 0, length = 0, freq = 0;
};

// Tokens are a note, '-' or '_' (a rest), with an optional length after a colon. With step 0.125,
// "C4:2 - _ E4" gives C4 at 0 lasting 0.375 and E4 at 0.5.
std::vector<Note> parseNotes(const std::string& text, double step, double start) {
  std::vector<Note> notes;
  std::stringstream ss(text);
  std::string tok;
  double t = start;
  while (ss >> tok) {
    double units = 1;
    auto colon = tok.find(':');
    if (colon != std::string::npos) {
      units = std::stod(tok.substr(colon + 1));
      tok = tok.substr(0, colon);
    }
    double len = units * step;
    if (tok == "-") {  // holds the previous note longer
      if (notes.empty()) throw Fail("a note sequence cannot start with '-'");
      notes.back().length += len;
    } else if (tok != "_") {
      notes.push_back({t, len, noteFrequency(tok)});
    }
    t += len;
  }
  return notes;
}

// The console-style noise channel: a 15-bit shift register clocked at the voice's frequency;
// the short mode repeats after 93 steps and sounds metallic.
struct Lfsr {
  // Must not start at zero: the feedback bit would then stay zero and the register would never
  // change.
  uint16_t reg = 1;
  bool shortMode = false;
  double phase = 0;
  double value = 1;
  double next(double freq, double rate) {
    phase += freq / rate;
    // Runs several steps for one sample when freq exceeds the sample rate, and none while the
    // phase is below 1.
    while (phase >= 1) {
      phase -= 1;
      int tap = shortMode ? 6 : 1;
      // Bit 0 and the tap bit are xor-ed and fed in at bit 14. From reg = 1 in the long mode the
      // bit is 1, reg becomes 16384 and the output -1.
      uint16_t bit = uint16_t((reg ^ (reg >> tap)) & 1);
      reg = uint16_t((reg >> 1) | (bit << 14));
      value = (reg & 1) ? 1.0 : -1.0;
    }
    return value;
  }
};

// The whole part of the phase is dropped, so callers may let it grow. The triangle runs from -1 at
// 0 through 0 at 0.25 to 1 at 0.5 and back.
double oscillator(const std::string& wave, double phase, double duty) {
  double p = phase - std::floor(phase);
  if (wave == "square" || wave == "pulse") return p < duty ? 1.0 : -1.0;
  if (wave == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
  if (wave == "saw") return 2 * p - 1;
  if (wave == "sine") return std::sin(2 * std::numbers::pi * p);
  throw Fail("unknown wave " + wave);
}

// Adds to mix instead of replacing it, which is how voices and overlapping notes sound together.
void renderVoice(const json& v, std::vector<double>& mix, int rate) {
  std::string wave = v.value("wave", "square");
  double volume = num(v, "volume", 0.5);
  double duty = num(v, "duty", 0.5);
  double attack = num(v, "attack", 0.005), decay = num(v, "decay", 0.0), sustain = num(v, "sustain", 1.0);
  double release = num(v, "release", 0.02);
  double start = num(v, "start", 0.0);
  std::vector<Note> notes;
  if (v.contains("notes")) {
    notes = parseNotes(v["notes"].get<std::string>(), num(v, "step", 0.125), start);
  } else {
    double f = v.contains("note") ? noteFrequency(v["note"].get<std::string>()) : num(v, "freq", 440);
    notes.push_back({start, num(v, "length", 0.2), f});
  }
  double gateFraction = num(v, "gate", 1.0);
  double toRatio = 1.0;
  // The slide is kept as a ratio to the first note and applied to each note of a sequence: 440 to
  // 880 gives 2, so later notes also rise an octave. "toNote" wins over "to".
  if (v.contains("to")) toRatio = num(v, "to", 440) / std::max(1.0, notes.front().freq);
  if (v.contains("toNote")) toRatio = noteFrequency(v["toNote"].get<std::string>()) / notes.front().freq;
  bool linear = v.value("slide", "exp") == "linear";
  std::vector<double> arp;
  if (v.contains("arp"))
    for (const auto& a : v["arp"]) arp.push_back(a.get<double>());
  double arpRate = num(v, "arpRate", 30);
  double vibRate = 0, vibDepth = 0;
  if (v.contains("vibrato")) {
    vibRate = num(v["vibrato"], "rate", 6);
    vibDepth = num(v["vibrato"], "depth", 0.2);
  }
  double dutyTo = num(v, "dutyTo", duty);
  double lowpass = num(v, "lowpass", 0);
  // Coefficient of a one-pole low-pass filter. Without a cutoff it is 1, so the filter passes the
  // sample unchanged.
  double alpha = lowpass > 0 ? 1.0 - std::exp(-2 * std::numbers::pi * lowpass / rate) : 1.0;

  for (const Note& n : notes) {
    // The gate fraction shortens the sounding part without moving the next note; the release is
    // added after it.
    double gate = n.length * gateFraction;
    double total = gate + release;
    Lfsr noise;
    noise.shortMode = v.value("short", false);
    double phase = 0, lp = 0;
    size_t first = size_t(std::max(0.0, n.start * rate));
    size_t count = size_t(total * rate);
    // Grows only, since an earlier voice may already reach further.
    if (mix.size() < first + count) mix.resize(first + count, 0.0);
    for (size_t i = 0; i < count; ++i) {
      double t = double(i) / rate;
      // The lower bound avoids dividing by a zero gate, and the clamp holds the target pitch
      // during the release.
      double k = std::clamp(t / std::max(1e-6, gate), 0.0, 1.0);  // slide progress
      // Halfway to a ratio of 4, the exponential slide is at 2 and the linear one at 2.5.
      double ratio = linear ? 1.0 + (toRatio - 1.0) * k : std::pow(toRatio, k);
      double semis = 0;
      // Cycles through the semitone offsets. For offsets 0, 4, 7 at rate 30, t = 0.05 gives index
      // 1, so 4 semitones.
      if (!arp.empty()) semis += arp[size_t(t * arpRate) % arp.size()];
      if (vibRate > 0) semis += vibDepth * std::sin(2 * std::numbers::pi * vibRate * t);
      double f = n.freq * ratio * std::pow(2.0, semis / 12.0);
      double s;
      if (wave == "noise") {
        s = noise.next(f, rate);
      } else {
        // Adding up the phase keeps the wave continuous while slides and vibrato change f.
        phase += f / rate;
        s = oscillator(wave, phase, duty + (dutyTo - duty) * k);
      }
      lp += alpha * (s - lp);
      mix[first + i] += lp * volume * envelope(t, gate, attack, decay, sustain, release);
    }
  }
}

}  // namespace

double noteFrequency(const std::string& note) {
  static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.empty() || note[0] < 'A' || note[0] > 'G') throw Fail("bad note " + note);
  int semitone = offsets[note[0] - 'A'];
  size_t i = 1;
  if (i < note.size() && note[i] == '#') semitone++, i++;
  else if (i < note.size() && note[i] == 'b') semitone--, i++;
  if (i >= note.size()) throw Fail("note without octave: " + note);
  int octave = std::stoi(note.substr(i));
  // MIDI numbering, where A4 is (4 + 1) * 12 + 9 = 69 and so exactly 440 Hz; C4 is 60, about 261.6
  // Hz.
  int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Clip synthesize(const std::string& name, const json& def, int rate) {
  try {
    if (!def.is_object() || !def.contains("voices") || !def["voices"].is_array())
      throw Fail("needs a list of voices");
    std::vector<double> mix;
    for (const auto& v : def["voices"]) renderVoice(v, mix, rate);

    // An echo: delayed, quieter copies.
    if (def.contains("echo")) {
      double delay = num(def["echo"], "delay", 0.1), feedback = num(def["echo"], "feedback", 0.3);
      size_t d = size_t(delay * rate);
      size_t tail = size_t(d * 4);
      mix.resize(mix.size() + tail, 0.0);
      // Going upwards lets each copy feed the next: feedback 0.3 gives copies at 0.3, 0.09, 0.027
      // and 0.0081, for which the four delays of tail make room.
      for (size_t i = d; i < mix.size(); ++i) mix[i] += mix[i - d] * feedback;
    }

    double length = num(def, "length", 0);
    bool loop = def.value("loop", false);
    if (loop && length <= 0) throw Fail("a loop needs its length");
    size_t n = length > 0 ? size_t(length * rate) : mix.size();
    if (loop) {
      // Seamless: what sounds past the end is faded into the beginning.
      size_t fade = std::min(n / 2, size_t(num(def, "crossfade", 0.05) * rate));
      // The blend below reads up to n + fade, so the buffer must reach that far even if the voices
      // end earlier.
      mix.resize(std::max(mix.size(), n + fade), 0.0);
      for (size_t i = 0; i < fade; ++i) {
        double a = double(i) / fade;
        // At i = 0 the result is mix[n], the sample that would have followed mix[n - 1], so the
        // jump back to the start is smooth.
        mix[i] = mix[i] * a + mix[n + i] * (1 - a);
      }
    } else {
      mix.resize(std::max(n, size_t(1)), 0.0);
      // A few milliseconds of fade keep a cut end from clicking.
      size_t fade = std::min(mix.size(), size_t(0.004 * rate));
      // Counts back from the end, so the last sample is multiplied by 0.
      for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= double(i) / fade;
    }
    // For a loop this drops the part past the end that has just been blended in.
    mix.resize(n ? n : 1);

    double gain = num(def, "gain", 1.0);
    Clip clip;
    clip.sampleRate = rate;
    clip.samples.reserve(mix.size());
    // tanh keeps the sum of many voices within -1 to 1 and bends loud peaks instead of cutting
    // them flat.
    for (double s : mix) clip.samples.push_back(float(std::tanh(s * gain)));  // soft limit
    return clip;
  } catch (const std::exception& e) {
    throw std::runtime_error("sound " + name + ": " + e.what());
  }
}

bool saveWav(const Clip& clip, const std::filesystem::path& file, std::string* error) {
  std::ofstream out(file, std::ios::binary);
  if (!out) {
    if (error) *error = file.string() + ": cannot open for writing";
    return false;
  }
  // WAV numbers are little-endian; writing byte by byte gives that on machines of either byte
  // order.
  auto u32 = [&](uint32_t v) { out.put(char(v & 255)).put(char(v >> 8 & 255)).put(char(v >> 16 & 255)).put(char(v >> 24)); };
  auto u16 = [&](uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); };
  uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // header, then the samples.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(uint32_t(clip.sampleRate));
  // Bytes per second, then bytes per sample frame and bits per sample; the three must agree.
  u32(uint32_t(clip.sampleRate * 2));
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  // The clamp keeps the product inside 16 bits, so full scale is 32767 and -32767.
  for (float s : clip.samples) u16(uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
  // A failed write leaves the stream in a failed state, so one check here covers the calls above.
  if (!out) {
    if (error) *error = file.string() + ": write failed";
    return false;
  }
  return true;
}

}  // namespace assetgen
