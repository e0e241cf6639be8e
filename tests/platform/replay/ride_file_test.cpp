/*
 * Checks that a ride comes back unchanged after writing and reading, that quiet stretches stay
 * small, and that malformed files are refused with a reason. Sound files come from Encode;
 * ReadWholeRide reads them back and ExpectSameRide compares the frames. Files with a wrong count
 * or odd fields are put together from raw varints behind a sample header and handed to CheckRide,
 * whose error text is matched. Base64 is tried last, with an encoded ride among its inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/replay/base64.h"
#include "platform/replay/ride_bytes.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_sample.h"
#include "platform/replay/ride_writer.h"

namespace {

using namespace engine;
using testing_support::SampleFrames;
using testing_support::SampleHeader;

// Finish comes after all the Adds because the frame count in the file is the writer's own:
// SampleHeader leaves `frames` unset, yet the header read back states the number added.
std::string Encode(const RideHeader& header, const std::vector<RideFrame>& frames) {
    RideWriter writer;
    for (const RideFrame& f : frames)
        writer.Add(f);
    return writer.Finish(header);
}

void ExpectSameRide(const std::vector<RideFrame>& want, const RideRecording& got) {
    // A fatal assertion leaves only this helper, not the calling test; here it keeps the loop from
    // indexing past a shorter `got.frames`.
    ASSERT_EQ(got.frames.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(SameFrame(got.frames[i], want[i])) << "frame " << i;
}

TEST(RideFile, RoundTripsEveryKindOfFrame) {
    struct Case {
        const char* name;
        std::vector<RideFrame> frames;
    };
    std::vector<Case> cases{{"no frames", {}}, {"the sample", SampleFrames()}};
    // A frame of a kind alone, after quiet frames: each field is written against the last.
    std::vector<RideFrame> flips(3);
    flips[1].input.keyHeld.fill(true);
    // The keys are back at their default here, so this frame has to record their release as well
    // as the new position.
    flips[2].input.mousePosition = {-0.0f, 1e6f};
    cases.push_back({"keys all held, then a signed zero", flips});
    std::vector<RideFrame> odd(2);
    // 0.1 s and 1e-12 s make 100000.000001 microseconds, so rounding to whole microseconds would
    // lose the tail.
    odd[0].delta = 0.1 + 1e-12;  // not whole microseconds: its own bits
    odd[1].delta = 0;
    cases.push_back({"deltas kept by their bits", odd});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Encode(SampleHeader(), c.frames);
        std::string error;
        const std::optional<RideRecording> back = ReadWholeRide(file, error);
        ASSERT_TRUE(back) << error;
        RideHeader want = SampleHeader();
        // The one header field that differs from what was passed in, as the writer fills it.
        want.frames = c.frames.size();
        EXPECT_EQ(back->header, want);
        ExpectSameRide(c.frames, *back);
        EXPECT_TRUE(CheckRide(file).header);
    }
}

TEST(RideFile, QuietFramesAndFixedStepsCostAlmostNothing) {
    // Three minutes of a fixed step with a tap every two seconds, and the same at a window's
    // steady beat: a few bytes per tap, nothing per quiet frame.
    for (const double step : {1.0 / 60, 0.016667}) {
        std::vector<RideFrame> frames(180 * 60);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            frames[i].delta = step;
            frames[i].input.mousePresent = true;
            frames[i].input.mousePosition = {540, 960};
            // Each 120-frame tap changes the input at phases 0 (down, held), 1 (down ends), 6
            // (held ends, up) and 7 (up ends); the other 116 frames are quiet.
            const std::size_t phase = i % 120;
            frames[i].input.mouseDown = phase == 0;
            frames[i].input.mouseHeld = phase < 6;
            frames[i].input.mouseUp = phase == 6;
        }
        const std::string file = Encode(SampleHeader(), frames);
        // 10800 frames hold 90 taps, so the limit leaves under 17 bytes a tap, header included.
        EXPECT_LT(file.size(), 1500u) << "step " << step;
        std::string error;
        const auto back = ReadWholeRide(file, error);
        ASSERT_TRUE(back) << error;
        ExpectSameRide(frames, *back);
    }
}

// A header then hand-made frame bytes, to say what the reader must refuse.
std::string WithFrames(std::uint64_t frames, const std::string& body) {
    RideHeader h = SampleHeader();
    // Stated freely, so it can disagree with the frames that `body` really holds.
    h.frames = frames;
    ByteWriter out;
    WriteRideHeader(out, h);
    out.Raw(body);
    return out.bytes();
}

// In a frame body the low bit of the leading varint picks its meaning: clear, the rest is a run of
// quiet frames (11 << 1 is a run of 11); set, the rest is a mask of the fields that follow.
std::string Bytes(std::initializer_list<std::uint64_t> varints) {
    ByteWriter out;
    for (const std::uint64_t v : varints)
        out.Varint(v);
    return out.bytes();
}

TEST(RideFile, RefusesWhatNoRideCouldBe) {
    const std::string good = Encode(SampleHeader(), SampleFrames());
    std::string badMagic = good;
    badMagic[0] = 'X';
    ByteWriter later;
    later.Raw("BTLR");
    later.Varint(2);
    // Mask bits before the shift past the low marker bit: for touches, (4 << 1) | 1 gives 9, and
    // the next varint is their count.
    const std::uint64_t touches = 1 << 2, answers = 1 << 9;
    // A generator a replay would skip one draw at a time for minutes.
    RideHeader skipped = SampleHeader();
    skipped.randomDraws = RideLimits::MaxRandomDraws + 1;
    struct Case {
        const char* name;
        std::string file;
        const char* says;
    };
    // Several rows also fix the order of checks. The oversized file is all 'B' and lacks the
    // opening letters, yet must be refused for its size; the later format ends after its version,
    // so that is judged before any further field. In the two-hour row, one frame sets a delta of
    // 333333 microseconds and a quiet run repeats it up to the allowed frame count, so time runs
    // out though the count is legal.
    const std::vector<Case> cases{
        {"another kind of file", badMagic, "does not start"},
        {"a later format", later.bytes(), "format version 2"},
        {"empty", "", "does not start"},
        {"more than two hours of frames", WithFrames(RideLimits::MaxFrames + 1, ""),
         "two hours of frames"},
        {"a run past the counted frames", WithFrames(10, Bytes({11 << 1})), "more frames than"},
        {"an empty run", WithFrames(10, Bytes({0})), "empty run"},
        {"fewer frames than counted", WithFrames(10, Bytes({9 << 1})), "cut short"},
        {"bytes after the last frame", good + "x", "follow the last frame"},
        {"more than two hours of ride",
         WithFrames(RideLimits::MaxFrames,
                    Bytes({((1 << 0) << 1) | 1, 2 * 333333, (RideLimits::MaxFrames - 1) << 1})),
         "two hours of ride"},
        {"too many touches", WithFrames(1, Bytes({(touches << 1) | 1, 11})), "too many touches"},
        {"too many answers", WithFrames(1, Bytes({(answers << 1) | 1, 65})),
         "answers are too many"},
        {"unknown fields", WithFrames(1, Bytes({(1 << 11) | 1})), "unknown fields"},
        {"a generator drawn too far", Encode(skipped, SampleFrames()), "draws are too many"},
        {"a file too big", std::string(RideLimits::MaxFileBytes + 1, 'B'), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RideCheck check = CheckRide(c.file);
        EXPECT_FALSE(check.header);
        EXPECT_NE(check.error.find(c.says), std::string::npos) << check.error;
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(check.error.rfind("not a ride recording: ", 0), 0u) << check.error;
    }
}

TEST(RideFile, Base64CarriesAnyBytesAndRefusesOtherText) {
    // Strings with a zero byte are given their length, since building from a plain literal would
    // stop at the zero.
    for (const std::string& bytes :
         {std::string(), std::string("\0", 1), std::string("ab"), std::string("\xff\x00\x80", 3),
          Encode(SampleHeader(), SampleFrames())}) {
        const std::string text = ToBase64(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    EXPECT_EQ(ToBase64("Man"), "TWFu");
    EXPECT_EQ(ToBase64("Ma"), "TWE=");
    // In turn: a length not divisible by four, padding before a letter, a character outside the
    // alphabet, padding followed by more text, and padding alone.
    for (const char* bad : {"TWF", "TW=u", "T!Fu", "TWE=TWE=", "===="})
        EXPECT_FALSE(FromBase64(bad)) << bad;
}

}  // namespace
