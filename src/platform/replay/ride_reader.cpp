/*
 * Decodes a ride file in one forward pass and refuses it at the first value that breaks a limit.
 * The constructor reads the header; each Next then reads a tagged frame or takes one from a run of
 * quiet frames, which repeat the last delta and input. The reader keeps those last values because
 * a frame states only what changed, so frames cannot be skipped or taken out of order. The first
 * error is kept and ends all further reading. CheckRide and ReadWholeRide call Next until it
 * returns false, then ask whether that was the end or a refusal.
 */
#include "platform/replay/ride_reader.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/replay/ride_format.h"

namespace engine {

namespace rf = ride_format;
using L = RideLimits;

namespace {

bool Coordinate(float v) {
    return std::isfinite(v) && std::fabs(v) <= L::MaxCoordinate;
}

// Bit i stands for key i, and the whole array is overwritten: a mask of 5 sets keys 0 and 2 and
// clears the rest.
void KeysFrom(std::uint64_t mask, std::array<bool, static_cast<std::size_t>(Key::Count)>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = (mask >> i) & 1;
}

}  // namespace

// A refusal here or in ReadHeader leaves the header unfilled or partly filled, so ok() has to be
// asked before header() is used.
RideReader::RideReader(std::string_view bytes) : in_(bytes) {
    if (bytes.size() > L::MaxFileBytes) {
        Fail("the file is larger than a ride can be (" + std::to_string(bytes.size()) + " bytes)");
        return;
    }
    ReadHeader();
}

// Keeps only the first failure, with the offset reading had reached by then. It returns false in
// every case so that callers can return its result directly.
bool RideReader::Fail(const std::string& what) {
    if (error_.empty())
        error_ =
            "not a ride recording: " + what + " (at byte " + std::to_string(in_.offset()) + ")";
    return false;
}

// The count of frames already handed out is also the zero-based number of the one being read, so
// the first frame fails as frame 0.
bool RideReader::FailFrame(const char* what) {
    return Fail("frame " + std::to_string(read_) + ": " + what);
}

// Serves both the header and a frame's screen change. Values go into the screen before they are
// checked, so after a false return it may hold refused ones.
bool RideReader::ReadScreen(RideScreen& s) {
    std::uint64_t w, h;
    if (!in_.Varint(w) || !in_.Varint(h) || !in_.Float(s.dpi) || !in_.Float(s.safeArea.x) ||
        !in_.Float(s.safeArea.y) || !in_.Float(s.safeArea.width) || !in_.Float(s.safeArea.height))
        return Fail("the screen is cut short");
    // The sides are compared at their full 64 bits, before the casts below could cut a huge number
    // down to a plausible one.
    if (w < 1 || h < 1 || w > L::MaxScreenSide || h > L::MaxScreenSide)
        return Fail("the screen's size is out of bounds");
    s.width = static_cast<int>(w);
    s.height = static_cast<int>(h);
    // A NaN compares false with both bounds and would slip through them, so finiteness is asked
    // separately; the same goes for the clocks, the time scale and the carried time in the header.
    if (!std::isfinite(s.dpi) || s.dpi < 0 || s.dpi > 100000)
        return Fail("the screen's density is out of bounds");
    if (!Coordinate(s.safeArea.x) || !Coordinate(s.safeArea.y) || !Coordinate(s.safeArea.width) ||
        !Coordinate(s.safeArea.height))
        return Fail("the safe area is out of bounds");
    return true;
}

bool RideReader::ReadHeader() {
    RideHeader& h = header_;
    if (!in_.Raw(rf::Magic)) return Fail("it does not start as one");
    std::uint64_t version, rules;
    if (!in_.Varint(version)) return Fail("the header is cut short");
    // Settled before anything further is read, since the fields below are laid out as this one
    // version has them.
    if (version != L::FormatVersion)
        return Fail("format version " + std::to_string(version) + ", this game reads " +
                    std::to_string(L::FormatVersion));
    h.formatVersion = L::FormatVersion;
    if (!in_.Varint(rules) || rules > 0xffffffffu) return Fail("the rules' version is unreadable");
    h.rulesVersion = static_cast<std::uint32_t>(rules);
    if (!in_.Varint(h.seed) || !in_.Varint(h.randomDraws) || !in_.Varint(h.frameCount) ||
        !in_.Double(h.time) || !in_.Double(h.unscaledTime) || !in_.Double(h.realtimeSinceStartup) ||
        !in_.Float(h.timeScale) || !in_.Double(h.physicsCarried))
        return Fail("the header is cut short");
    // A replay skips the draws one by one: a file with billions would hold it for minutes.
    if (h.randomDraws > L::MaxRandomDraws) return Fail("the generator's draws are too many");
    for (const double clock : {h.time, h.unscaledTime, h.realtimeSinceStartup})
        if (!std::isfinite(clock) || clock < 0 || clock > 1e12)
            return Fail("a clock is out of bounds");
    if (!std::isfinite(h.timeScale) || h.timeScale < 0 || h.timeScale > 100)
        return Fail("the time scale is out of bounds");
    if (!std::isfinite(h.physicsCarried) || h.physicsCarried < 0 || h.physicsCarried > 60)
        return Fail("the physics' carried time is out of bounds");
    if (!ReadScreen(h.screen)) return false;
    if (!in_.Text(h.language, L::MaxKeyBytes))
        return Fail("the language is unreadable or too long");
    std::uint8_t reach;
    if (!in_.Byte(reach) ||
        reach > static_cast<std::uint8_t>(NetworkReachability::ViaLocalAreaNetwork))
        return Fail("the network's reachability is unknown");
    h.reachability = static_cast<NetworkReachability>(reach);
    std::uint64_t prefs;
    // The count is limited before the resize, so a few bytes cannot demand a huge allocation.
    if (!in_.Varint(prefs) || prefs > L::MaxPrefs) return Fail("too many preferences");
    h.prefs.resize(static_cast<std::size_t>(prefs));
    for (RidePref& p : h.prefs) {
        std::uint8_t kind;
        if (!in_.Text(p.key, L::MaxKeyBytes) || p.key.empty())
            return Fail("a preference's name is unreadable, empty or too long");
        if (!in_.Byte(kind) || kind > static_cast<std::uint8_t>(RidePref::Kind::String))
            return Fail("a preference's kind is unknown");
        p.kind = static_cast<RidePref::Kind>(kind);
        switch (p.kind) {
            case RidePref::Kind::Int:
                // The value is held wider than an int; keeping it to 32 bits here lets
                // PrepareForRide cast it without changing it.
                if (!in_.Signed(p.intValue) || p.intValue < INT32_MIN || p.intValue > INT32_MAX)
                    return Fail("a whole-number preference is unreadable or out of bounds");
                break;
            case RidePref::Kind::Float:
                if (!in_.Float(p.floatValue) || !std::isfinite(p.floatValue))
                    return Fail("a number preference is unreadable or not finite");
                break;
            case RidePref::Kind::String:
                if (!in_.Text(p.text, L::MaxTextBytes))
                    return Fail("a text preference is unreadable or too long");
                break;
        }
    }
    if (!in_.Signed(h.finalScore) || h.finalScore < -L::MaxScore || h.finalScore > L::MaxScore)
        return Fail("the final score is unreadable or out of bounds");
    // Only the count's size is judged here. Whether the file really holds that many frames shows
    // as Next reads them.
    if (!in_.Varint(h.frames)) return Fail("the frame count is unreadable");
    if (h.frames > L::MaxFrames)
        return Fail("more than two hours of frames (" + std::to_string(h.frames) + ")");
    // Every frame takes at least a bit of a byte: a run of them at least one byte.
    return true;
}

// A frame handed out has every part set or cleared, so a reused one carries nothing over from the
// frame before. After a false return its contents may be half updated and should not be used.
bool RideReader::Next(RideFrame& f) {
    if (!ok() || read_ >= header_.frames) {
        // Bytes left over are noticed only on the call after the last frame, so a caller must go
        // on until Next returns false to learn of them.
        if (ok() && read_ == header_.frames && !in_.atEnd())
            return Fail("bytes follow the last frame");
        return false;
    }
    if (quiet_ == 0) {
        std::uint64_t tag;
        if (!in_.Varint(tag)) return Fail("frame " + std::to_string(read_) + " is cut short");
        // Tag 6 is even, a run of 3 quiet frames; tag 9 is odd, and 9 >> 1 is 4, a single frame
        // carrying touches.
        if (!(tag & 1)) {
            const std::uint64_t n = tag >> 1;
            // A run of 0 would otherwise fall through to the counting below and hand out a frame
            // that was never filled.
            if (n == 0) return Fail("an empty run of frames");
            // Compared with the frames left, which cannot wrap because read_ is below the count
            // here, while adding n to read_ could. With 10 frames and 8 read, a run may be 2 at
            // most.
            if (n > header_.frames - read_)
                return Fail("more frames than the header counts (" +
                            std::to_string(header_.frames) + ")");
            quiet_ = n;
        } else {
            const std::uint64_t fields = tag >> 1;
            if (fields == 0 || fields > rf::AllFields)
                return Fail("frame " + std::to_string(read_) + " has unknown fields");
            // Both fields set the delta, and in ReadFields the second would silently override the
            // first.
            if ((fields & rf::DeltaMicros) && (fields & rf::DeltaBits))
                return Fail("frame " + std::to_string(read_) + " has two deltas");
            if (!ReadFields(f, static_cast<std::uint32_t>(fields))) return false;
        }
    }
    // Also reached in the call that read a run's tag, so the run's first frame comes out at once:
    // a run of 3 leaves 2 for later calls. A frame with fields skips this, its quiet_ being 0.
    if (quiet_ > 0) {
        --quiet_;
        f.delta = lastDelta_;
        f.input = lastInput_;
        f.reachability.reset();
        f.screen.reset();
        f.focusChanges.clear();
        f.answers.clear();
    }
    // Each frame counts for MaxDeltaTime at most, as the recorder counts it, so one long pause
    // does not use up the ride's allowance.
    gameSeconds_ += std::min(f.delta, MaxDeltaTime);
    if (gameSeconds_ > L::MaxRideSeconds) return Fail("more than two hours of ride");
    ++read_;
    return true;
}

// The fields follow in the order of their bits, lowest first, with nothing but the tag to say
// which are there, so the blocks below cannot be reordered. Delta and input carry over from the
// last frame when not stated; reachability, screen, focus changes and answers belong to this frame
// alone and are cleared.
bool RideReader::ReadFields(RideFrame& f, std::uint32_t fields) {
    f.delta = lastDelta_;
    if (fields & rf::DeltaMicros) {
        std::int64_t change;
        if (!in_.Signed(change)) return FailFrame("the delta is cut short");
        const std::int64_t micros = static_cast<std::int64_t>(lastMicros_) + change;
        if (micros < 0 || micros > static_cast<std::int64_t>(L::MaxDeltaSeconds * 1e6) ||
            micros > 0xffffffffll)
            return FailFrame("the delta is out of bounds");
        // Only this field moves the base for the next change; a delta given as bits leaves it
        // alone. After 16667, a frame with bits and then a change of -3, the delta is 16664
        // microseconds. The base starts at 0, so the first change is the delta itself.
        lastMicros_ = static_cast<std::uint32_t>(micros);
        f.delta = rf::FromMicros(lastMicros_);
    }
    if (fields & rf::DeltaBits) {
        if (!in_.Double(f.delta)) return FailFrame("the delta is cut short");
        if (!std::isfinite(f.delta) || f.delta < 0 || f.delta > L::MaxDeltaSeconds)
            return FailFrame("the delta is out of bounds");
    }
    // Whichever way the delta came, it is what quiet frames and frames without a delta repeat.
    lastDelta_ = f.delta;
    // The kept input is changed in place, so parts not stated stay as they were. A failure midway
    // leaves it half changed, but Next hands out nothing after an error.
    InputState& in = lastInput_;
    if (fields & rf::Touches) {
        std::uint64_t n;
        // A stated list replaces the old one whole. Zero is allowed, unlike for focus changes and
        // answers, because touches carry over and an empty list is how they are said to be gone.
        if (!in_.Varint(n) || n > L::MaxTouches) return FailFrame("too many touches");
        in.touches.resize(static_cast<std::size_t>(n));
        for (Touch& t : in.touches) {
            std::int64_t finger;
            std::uint8_t phase;
            if (!in_.Signed(finger) || !in_.Byte(phase) || !in_.Float(t.position.x) ||
                !in_.Float(t.position.y) || !in_.Float(t.deltaPosition.x) ||
                !in_.Float(t.deltaPosition.y))
                return FailFrame("a touch is cut short");
            if (finger < 0 || finger > 1000) return FailFrame("a finger's number is out of bounds");
            if (phase > static_cast<std::uint8_t>(TouchPhase::Canceled))
                return FailFrame("a touch's phase is unknown");
            if (!Coordinate(t.position.x) || !Coordinate(t.position.y) ||
                !Coordinate(t.deltaPosition.x) || !Coordinate(t.deltaPosition.y))
                return FailFrame("a touch is out of the screen's bounds");
            t.fingerId = static_cast<int>(finger);
            t.phase = static_cast<TouchPhase>(phase);
        }
    }
    if (fields & rf::MousePosition) {
        if (!in_.Float(in.mousePosition.x) || !in_.Float(in.mousePosition.y))
            return FailFrame("the mouse is cut short");
        if (!Coordinate(in.mousePosition.x) || !Coordinate(in.mousePosition.y))
            return FailFrame("the mouse is out of the screen's bounds");
    }
    if (fields & rf::MouseFlags) {
        std::uint8_t flags;
        // Four bits are known, 15 being all of them: 7 means present, down and held, but not up.
        if (!in_.Byte(flags) || flags > 15) return FailFrame("the mouse's buttons are unknown");
        in.mousePresent = flags & 1;
        in.mouseDown = flags & 2;
        in.mouseHeld = flags & 4;
        in.mouseUp = flags & 8;
    }
    if (fields & rf::Keys) {
        // One bit per key, so a count of 4 would give 15. Key::Count has to stay below 64 for this
        // shift and for the masks to hold every key.
        constexpr std::uint64_t all = (std::uint64_t{1} << static_cast<int>(Key::Count)) - 1;
        std::uint64_t held, down, up;
        if (!in_.Varint(held) || !in_.Varint(down) || !in_.Varint(up))
            return FailFrame("the keys are cut short");
        // KeysFrom looks only at bits of known keys and would drop others unnoticed, so they are
        // refused first.
        if ((held | down | up) & ~all) return FailFrame("an unknown key");
        KeysFrom(held, in.keyHeld);
        KeysFrom(down, in.keyDown);
        KeysFrom(up, in.keyUp);
    }
    f.input = in;
    f.reachability.reset();
    if (fields & rf::Reachability) {
        std::uint8_t reach;
        if (!in_.Byte(reach) ||
            reach > static_cast<std::uint8_t>(NetworkReachability::ViaLocalAreaNetwork))
            return FailFrame("the network's reachability is unknown");
        f.reachability = static_cast<NetworkReachability>(reach);
    }
    f.screen.reset();
    if (fields & rf::Screen) {
        RideScreen s;
        if (!ReadScreen(s)) return false;
        f.screen = s;
    }
    f.focusChanges.clear();
    if (fields & rf::Focus) {
        std::uint64_t n;
        // A frame without focus changes leaves the field out of its tag, so a count of 0 is
        // refused.
        if (!in_.Varint(n) || n == 0 || n > L::MaxFocusChanges)
            return FailFrame("the focus changes are too many");
        // The order is kept, since the player applies the changes one after another and the last
        // decides the state the frame runs in.
        for (std::uint64_t i = 0; i < n; ++i) {
            std::uint8_t b;
            if (!in_.Byte(b) || b > 1) return FailFrame("a focus change is unreadable");
            f.focusChanges.push_back(b == 1);
        }
    }
    f.answers.clear();
    if (fields & rf::Answers) {
        std::uint64_t n;
        if (!in_.Varint(n) || n == 0 || n > L::MaxAnswers)
            return FailFrame("the answers are too many");
        for (std::uint64_t i = 0; i < n; ++i) {
            std::int64_t a;
            // Numbers count from the answers already scheduled when the ride began, so an answer
            // asked for before that may be negative and the limit holds on both sides.
            if (!in_.Signed(a) || a < -L::MaxAnswerNumber || a > L::MaxAnswerNumber)
                return FailFrame("an answer's number is unreadable or out of bounds");
            f.answers.push_back(a);
        }
    }
    return true;
}

// Reading is itself the check, so the loop has no body, and a single frame is reused throughout.
RideCheck CheckRide(std::string_view bytes) {
    RideReader reader(bytes);
    RideFrame frame;
    while (reader.Next(frame)) {
    }
    if (!reader.ok()) return {std::nullopt, reader.error()};
    if (!reader.done())
        return {std::nullopt, "not a ride recording: " + std::to_string(reader.framesRead()) +
                                  " of its " + std::to_string(reader.header().frames) +
                                  " frames are there"};
    return {reader.header(), ""};
}

// The error is written on every path, whatever it held before, and is empty exactly when a ride is
// returned.
std::optional<RideRecording> ReadWholeRide(std::string_view bytes, std::string& error) {
    RideReader reader(bytes);
    // Judged from the header, before any frame is stored, as this limit is about memory and not
    // about whether the file is sound.
    if (reader.ok() && reader.header().frames > L::MaxHeldFrames) {
        error = "not a ride recording to hold whole: " + std::to_string(reader.header().frames) +
                " frames";
        return std::nullopt;
    }
    RideRecording ride;
    RideFrame frame;
    // Each frame is copied into the list, because the next call overwrites the one being read
    // into.
    while (reader.Next(frame))
        ride.frames.push_back(frame);
    if (reader.ok() && !reader.done())
        error = "not a ride recording: it ends before its last frame";
    else
        error = reader.error();
    if (!error.empty()) return std::nullopt;
    ride.header = reader.header();
    return ride;
}

}  // namespace engine
