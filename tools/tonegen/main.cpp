// Writes the placeholder sound clips: short 8-bit mono tones at 8 kHz.
//   tonegen OUT_FOLDER
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 8000;

// Both the note count and the samples per note are used as divisors, so a tone needs at least one
// note and no fewer samples than notes.
struct Tone {
    const char* file;
    float seconds;
    std::vector<float> notes;  // Hz, played one after another in equal parts
    bool loop;                 // no fade at the ends, so the clip loops without a click
};

const Tone kTones[] = {
    {"bgm/bgm_0.wav", 0.5f, {262, 330, 392, 330}, true}, {"bgm/bgm_1.wav", 0.5f, {220, 277, 330, 277}, true},
    {"bgm/bgm_2.wav", 0.5f, {196, 247, 294, 247}, true}, {"sfx/button.wav", 0.06f, {880}, false},
    {"sfx/effect_sample.wav", 0.2f, {523, 784}, false},
};

// Writes the low byte first, as WAV requires, whatever the byte order of the host: 8000 (0x1F40)
// becomes 40 1F.
void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Builds all samples in memory first, because the header in front of them holds their size.
bool Write(const std::filesystem::path& path, const Tone& tone) {
    int samples = static_cast<int>(tone.seconds * kRate);
    // At 0.5 seconds there are 4000 samples, so four notes get 1000 each.
    int perNote = samples / static_cast<int>(tone.notes.size());
    std::vector<uint8_t> data(static_cast<size_t>(samples));
    double phase = 0;
    for (int i = 0; i < samples; ++i) {
        // The cap gives samples left over by the division to the last note.
        size_t note = std::min(tone.notes.size() - 1, static_cast<size_t>(i / perNote));
        // Adding up the phase keeps the wave continuous when the pitch changes.
        phase += 2 * M_PI * tone.notes[note] / kRate;
        double envelope = 1.0;
        // Fades in over 40 samples (5 ms) and out over the last 30 percent, which is 480 of 1600
        // samples.
        if (!tone.loop) envelope = std::min(1.0, (samples - i) / (0.3 * samples)) * std::min(1.0, i / 40.0);
        double v = 0.35 * envelope * std::sin(phase);
        // 8-bit WAV samples are unsigned with silence at 128; at 0.35 volume they stay within 84
        // to 172.
        data[static_cast<size_t>(i)] = static_cast<uint8_t>(std::lround(128 + 127 * v));
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    Put32(out, 36 + static_cast<uint32_t>(data.size()));
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    // Bytes per second equal the sample rate, since a mono 8-bit frame is one byte.
    Put32(out, kRate);
    Put16(out, 1);
    Put16(out, 8);
    out.write("data", 4);
    Put32(out, static_cast<uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Also false if the file could not be opened.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tonegen OUT_FOLDER\n");
        return 2;
    }
    for (const Tone& tone : kTones) {
        std::filesystem::path path = std::filesystem::path(argv[1]) / tone.file;
        if (!Write(path, tone)) {
            std::fprintf(stderr, "tonegen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
