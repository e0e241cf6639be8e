// Hostile files for the ride reader: every truncation of a sound file, bit flips, bytes
// changed at random, random bytes after a sound header and pure noise. None may crash, hang
// or read out of bounds (the asan build runs this); each is refused with a reason or is a
// ride that writes back to the same frames.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/replay/ride_bytes.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_sample.h"
#include "platform/replay/ride_writer.h"

namespace {

using namespace engine;

std::string SampleFile() {
    RideWriter writer;
    for (const RideFrame& f : testing_support::SampleFrames())
        writer.Add(f);
    return writer.Finish(testing_support::SampleHeader());
}

// Refused with a reason, or a ride whose frames, written again, read back the same.
void ExpectRefusedOrSound(const std::string& file) {
    std::string error;
    const std::optional<RideRecording> ride = ReadWholeRide(file, error);
    const RideCheck check = CheckRide(file);
    ASSERT_EQ(ride.has_value(), check.header.has_value());
    if (!ride) {
        ASSERT_FALSE(error.empty());
        ASSERT_EQ(error, check.error);
        return;
    }
    ASSERT_LE(ride->frames.size(), RideLimits::MaxFrames);
    RideWriter again;
    for (const RideFrame& f : ride->frames)
        again.Add(f);
    std::string error2;
    const auto back = ReadWholeRide(again.Finish(ride->header), error2);
    ASSERT_TRUE(back) << error2;
    ASSERT_EQ(back->frames.size(), ride->frames.size());
    for (std::size_t i = 0; i < ride->frames.size(); ++i)
        ASSERT_TRUE(SameFrame(back->frames[i], ride->frames[i])) << "frame " << i;
}

TEST(RideFuzz, EveryTruncationIsRefused) {
    const std::string file = SampleFile();
    for (std::size_t n = 0; n < file.size(); ++n) {
        const RideCheck check = CheckRide(std::string_view(file).substr(0, n));
        ASSERT_FALSE(check.header) << "cut at " << n;
        ASSERT_FALSE(check.error.empty());
    }
    EXPECT_TRUE(CheckRide(file).header);
}

TEST(RideFuzz, FlippedAndChangedBytesAreRefusedOrSound) {
    const std::string file = SampleFile();
    std::mt19937 random(20261225);
    for (std::size_t bit = 0; bit < file.size() * 8; ++bit) {
        std::string flipped = file;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
        ExpectRefusedOrSound(flipped);
    }
    for (int i = 0; i < 3000; ++i) {
        std::string changed = file;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int c = 0; c < changes; ++c)
            changed[random() % changed.size()] = static_cast<char>(random());
        ExpectRefusedOrSound(changed);
    }
}

TEST(RideFuzz, NoiseAfterASoundHeaderAndAloneIsRefusedOrSound) {
    std::mt19937 random(17);
    for (int i = 0; i < 3000; ++i) {
        RideHeader header = testing_support::SampleHeader();
        header.frames = random() % 50;
        ByteWriter out;
        if (i % 3 != 0) WriteRideHeader(out, header);
        const std::size_t noise = random() % 200;
        for (std::size_t b = 0; b < noise; ++b)
            out.Byte(static_cast<std::uint8_t>(random()));
        ExpectRefusedOrSound(out.bytes());
    }
}

}  // namespace
