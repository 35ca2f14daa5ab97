// Lists the notes of a 16-bit mono WAV file, one line each: the first
// sample, the number of samples and the frequency in Hz (from the zero
// crossings). Notes are separated by a few quiet samples in a row: the
// silence of a rest or articulation, or the dip of two notes' envelopes.
// The first line gives the sample rate and the number of samples. With
// --raw the file is bare 16-bit samples at 44.1 kHz (as SDL's disk audio
// driver writes them).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int QUIET = 400;        // below this a sample counts as quiet
constexpr size_t SPLIT_RUN = 4;   // quiet samples in a row that end a note

uint32_t u32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

bool read_wav(const char* path, bool raw, std::vector<int16_t>* samples, uint32_t* rate) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    if (raw) {
        *rate = 44100;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            samples->push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
        return true;
    }
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4)) return false;
    if (bytes[22] != 1 || bytes[34] != 16) return false;  // mono, 16-bit
    *rate = u32(&bytes[24]);
    uint32_t data = u32(&bytes[40]);
    if (std::memcmp(&bytes[36], "data", 4) || 44 + static_cast<size_t>(data) != bytes.size()) return false;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples->push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
    return true;
}

// The frequency of samples [start, end) from its sign changes, placed
// between samples by interpolation.
double frequency(const std::vector<int16_t>& s, size_t start, size_t end, uint32_t rate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (size_t i = start + 1; i < end; i++) {
        if ((s[i - 1] < 0) == (s[i] < 0)) continue;
        double at = static_cast<double>(i - 1) + static_cast<double>(s[i - 1]) / (s[i - 1] - s[i]);
        if (first < 0) first = at;
        last = at;
        crossings++;
    }
    if (crossings < 3 || last <= first) return 0;
    return (crossings - 1) / 2.0 / ((last - first) / rate);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int16_t> s;
    uint32_t rate;
    bool raw = argc == 3 && std::strcmp(argv[1], "--raw") == 0;
    if (argc != 2 + raw || !read_wav(argv[argc - 1], raw, &s, &rate)) {
        std::fprintf(stderr, "usage: wav_notes [--raw] FILE (16-bit mono)\n");
        return 2;
    }
    std::printf("%u %zu\n", rate, s.size());
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::abs(s[i]) < QUIET) i++;
        if (i == s.size()) break;
        size_t start = i, quiet = 0;
        while (i < s.size() && quiet < SPLIT_RUN) {
            quiet = std::abs(s[i]) < QUIET ? quiet + 1 : 0;
            i++;
        }
        size_t end = quiet >= SPLIT_RUN ? i - quiet : i;
        std::printf("%zu %zu %.1f\n", start, end - start, frequency(s, start, end, rate));
    }
    return 0;
}
