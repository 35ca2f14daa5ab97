// The synthesiser: a tone's length, pitch and envelope (no step at either
// end that would click), rests, and the listener's view of idle time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "sound/synth.h"

namespace {

std::vector<int16_t> render(uint32_t count) {
    std::vector<int16_t> out(count);
    read_samples(out.data(), count);
    return out;
}

int zero_crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; i++) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

uint64_t idle_seen = 0, sound_seen = 0;
void count_samples(const int16_t* samples, uint32_t count) { (samples ? sound_seen : idle_seen) += count; }

TEST(Synth, ToneHasItsLengthPitchAndASmoothEnvelope) {
    drop_all_notes();
    uint64_t finished = notes_finished();
    // 441 Hz is 100 samples a cycle: 4400 samples are 44 cycles, whose 88
    // sign changes are 87 after the first sample. 441 silent samples follow.
    ASSERT_TRUE(push_note({phase_step_for(441), 4400, 441}));
    std::vector<int16_t> s = render(4400 + 441 + 100);
    EXPECT_EQ(notes_finished(), finished + 1);
    EXPECT_EQ(zero_crossings(s, 0, 4400), 87);
    int largest_step = 0, peak = 0;
    for (size_t i = 1; i < 4400; i++) {
        int step = std::abs(s[i] - s[i - 1]);
        // Edges of the square are steep by nature; the ends must not be.
        if (i < 20 || i > 4380) largest_step = std::max(largest_step, step);
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    EXPECT_EQ(s[0], 0);
    EXPECT_LT(largest_step, peak / 4);
    EXPECT_GT(peak, 7000);
    for (size_t i = 4400; i < s.size(); i++) ASSERT_EQ(s[i], 0) << i;
}

TEST(Synth, RestsAreSilentAndIdleTimeReachesTheListenerAsSilence) {
    drop_all_notes();
    idle_seen = sound_seen = 0;
    set_sample_listener(count_samples);
    ASSERT_TRUE(push_note({0, 300, 0}));
    std::vector<int16_t> s = render(500);
    skip_idle_samples(1000);
    set_sample_listener(nullptr);
    for (int16_t v : s) ASSERT_EQ(v, 0);
    EXPECT_EQ(sound_seen, 300u);  // the rest is part of the music
    EXPECT_EQ(idle_seen, 1200u);
    EXPECT_TRUE(synth_idle());
}

TEST(Synth, TheQueueHoldsSixtyFourNotesAndDropsThemAllAtOnce) {
    drop_all_notes();
    for (uint32_t i = 0; i < NOTE_QUEUE_SIZE; i++) ASSERT_TRUE(push_note({phase_step_for(1000), 10, 0}));
    EXPECT_FALSE(push_note({phase_step_for(1000), 10, 0}));
    drop_all_notes();
    EXPECT_TRUE(synth_idle());
    EXPECT_EQ(phase_step_for(20001), 0u);
}

}  // namespace
