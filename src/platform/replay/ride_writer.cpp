/*
 * Encodes a ride as a header followed by a stream of records, each either a count of unchanged
 * frames or a mask of changed fields with their values. Add compares a frame with the state left
 * by the one before and holds back unchanged frames in a counter, which FlushQuiet turns into a
 * record. Finish must come after the last Add, since it writes out the pending run and puts the
 * header in front.
 */
#include "platform/replay/ride_writer.h"

#include <cstring>

#include "platform/replay/ride_format.h"

namespace engine {

namespace rf = ride_format;

namespace {

// Packs the key array into one number, key i at bit i: keys 0 and 3 give 1 + 8 = 9. This needs
// Key::Count to be at most 64, the width of the mask.
std::uint64_t KeyMask(const std::array<bool, static_cast<std::size_t>(Key::Count)>& keys) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i]) mask |= std::uint64_t{1} << i;
    return mask;
}

// Present and held, without down or up, gives 1 + 4 = 5. Add also compares these bytes to detect a
// change.
std::uint8_t MouseFlagsOf(const InputState& in) {
    return static_cast<std::uint8_t>((in.mousePresent ? 1 : 0) | (in.mouseDown ? 2 : 0) |
                                     (in.mouseHeld ? 4 : 0) | (in.mouseUp ? 8 : 0));
}

bool SameBits(Vec2 a, Vec2 b) {
    return std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0;
}

// Used for the header's screen and for screen changes within frames, so both share one layout. The
// sides must not be negative: the cast would turn them into huge counts.
void WriteScreen(ByteWriter& out, const RideScreen& s) {
    out.Varint(static_cast<std::uint64_t>(s.width));
    out.Varint(static_cast<std::uint64_t>(s.height));
    out.Float(s.dpi);
    out.Float(s.safeArea.x);
    out.Float(s.safeArea.y);
    out.Float(s.safeArea.width);
    out.Float(s.safeArea.height);
}

}  // namespace

// The fields carry no tags, so their order here is the format itself; moving one makes existing
// files unreadable.
void WriteRideHeader(ByteWriter& out, const RideHeader& h) {
    out.Raw(rf::Magic);
    out.Varint(h.formatVersion);
    out.Varint(h.rulesVersion);
    out.Varint(h.seed);
    out.Varint(h.randomDraws);
    out.Varint(h.frameCount);
    out.Double(h.time);
    out.Double(h.unscaledTime);
    out.Double(h.realtimeSinceStartup);
    out.Float(h.timeScale);
    out.Double(h.physicsCarried);
    WriteScreen(out, h.screen);
    out.Text(h.language);
    out.Byte(static_cast<std::uint8_t>(h.reachability));
    out.Varint(h.prefs.size());
    for (const RidePref& p : h.prefs) {
        out.Text(p.key);
        // The kind precedes the value because it decides how the value is encoded.
        out.Byte(static_cast<std::uint8_t>(p.kind));
        switch (p.kind) {
            case RidePref::Kind::Int:
                out.Signed(p.intValue);
                break;
            case RidePref::Kind::Float:
                out.Float(p.floatValue);
                break;
            case RidePref::Kind::String:
                out.Text(p.text);
                break;
        }
    }
    out.Signed(h.finalScore);
    out.Varint(h.frames);
}

void RideWriter::Add(const RideFrame& f) {
    std::uint32_t fields = 0;
    // A changed delta goes out as microseconds when WholeMicros yields a number, otherwise as the
    // full double. The change itself is judged on bits, so an unchanged delta sets neither flag.
    const std::optional<std::uint32_t> micros = rf::WholeMicros(f.delta);
    if (std::memcmp(&f.delta, &lastDelta_, sizeof f.delta) != 0)
        fields |= micros ? rf::DeltaMicros : rf::DeltaBits;
    const InputState& in = f.input;
    const InputState& was = lastInput_;
    bool sameTouches = in.touches.size() == was.touches.size();
    for (std::size_t i = 0; sameTouches && i < in.touches.size(); ++i) {
        const Touch& a = in.touches[i];
        const Touch& b = was.touches[i];
        sameTouches = a.fingerId == b.fingerId && a.phase == b.phase &&
                      SameBits(a.position, b.position) &&
                      SameBits(a.deltaPosition, b.deltaPosition);
    }
    if (!sameTouches) fields |= rf::Touches;
    if (!SameBits(in.mousePosition, was.mousePosition)) fields |= rf::MousePosition;
    if (MouseFlagsOf(in) != MouseFlagsOf(was)) fields |= rf::MouseFlags;
    if (in.keyHeld != was.keyHeld || in.keyDown != was.keyDown || in.keyUp != was.keyUp)
        fields |= rf::Keys;
    // These four are events of this frame, not states compared with the last one: their mere
    // presence sets a flag, so a frame carrying one never joins a quiet run.
    if (f.reachability) fields |= rf::Reachability;
    if (f.screen) fields |= rf::Screen;
    if (!f.focusChanges.empty()) fields |= rf::Focus;
    if (!f.answers.empty()) fields |= rf::Answers;

    ++frames_;
    if (fields == 0) {
        ++quiet_;
        return;
    }
    // The waiting run covers earlier frames and has to precede this one in the stream.
    FlushQuiet();
    // The low bit tells the two records apart: 1 here, 0 for a quiet run. A mask of 4 is written
    // as 9, and the values follow in the fixed order below.
    out_.Varint((std::uint64_t{fields} << 1) | 1);
    if (fields & rf::DeltaMicros) {
        // Only the difference is stored: 16667 followed by 16670 writes 3. The base is the last
        // delta written as microseconds, so a full double in between leaves it alone.
        out_.Signed(static_cast<std::int64_t>(*micros) - static_cast<std::int64_t>(lastMicros_));
        lastMicros_ = *micros;
    }
    if (fields & rf::DeltaBits) out_.Double(f.delta);
    lastDelta_ = f.delta;
    if (fields & rf::Touches) {
        out_.Varint(in.touches.size());
        for (const Touch& t : in.touches) {
            out_.Signed(t.fingerId);
            out_.Byte(static_cast<std::uint8_t>(t.phase));
            out_.Float(t.position.x);
            out_.Float(t.position.y);
            out_.Float(t.deltaPosition.x);
            out_.Float(t.deltaPosition.y);
        }
    }
    if (fields & rf::MousePosition) {
        out_.Float(in.mousePosition.x);
        out_.Float(in.mousePosition.y);
    }
    if (fields & rf::MouseFlags) out_.Byte(MouseFlagsOf(in));
    if (fields & rf::Keys) {
        out_.Varint(KeyMask(in.keyHeld));
        out_.Varint(KeyMask(in.keyDown));
        out_.Varint(KeyMask(in.keyUp));
    }
    if (fields & rf::Reachability) out_.Byte(static_cast<std::uint8_t>(*f.reachability));
    if (fields & rf::Screen) WriteScreen(out_, *f.screen);
    if (fields & rf::Focus) {
        out_.Varint(f.focusChanges.size());
        for (const bool focused : f.focusChanges)
            out_.Byte(focused ? 1 : 0);
    }
    if (fields & rf::Answers) {
        out_.Varint(f.answers.size());
        for (const std::int64_t a : f.answers)
            out_.Signed(a);
    }
    lastInput_ = in;
}

void RideWriter::FlushQuiet() {
    if (quiet_ == 0) return;
    // Five unchanged frames become the single number 10, whose low bit is 0.
    out_.Varint(quiet_ << 1);
    quiet_ = 0;
}

// The header is encoded last because the frame count is known only now; whatever count the caller
// passed is overwritten.
std::string RideWriter::Finish(RideHeader header) {
    FlushQuiet();
    header.frames = frames_;
    ByteWriter file;
    WriteRideHeader(file, header);
    file.Raw(out_.bytes());
    return std::move(file.bytes());
}

}  // namespace engine
