// The labels a screen laid out in its last frames, kept so that a label that did not change is
// not laid out again: a still menu's frames measure and lay out no text. A layout is found by
// all it depends on (the font, the string, the size asked, the rect, alignment, wrapping,
// shrinking to fit); one that the frame before a sweep did not ask for is dropped. It lays out
// nothing itself (the caller does, on a miss) and draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/render/text_layout.h"
#include "platform/ui/text.h"

namespace engine {

// How the caller sizes a text to its rect before laying it out: layouts made under different
// rules never match.
enum class TextFit : std::uint8_t {
    AsAsked,      // the size asked
    ShrinkToFit,  // a label's shrinkToFit: the largest size up to the one asked that fits
    OneLine,      // the SDK screens' lines: scaled down once to fit most of the width
};

// What a label's layout depends on, besides its font.
struct TextLayoutAsk {
    std::string_view text;
    float size = 0;  // before shrinking to fit
    Rect rect;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = false;
    TextFit fit = TextFit::AsAsked;
};

class TextLayoutMemo {
  public:
    // The layout kept for `ask` in `font`, or null. A font other than the last one asked
    // with drops every layout kept.
    const LaidOutText* Find(const std::shared_ptr<const Font>& font, const TextLayoutAsk& ask);
    // Keeps `laid` for `ask` in the font of the last Find, and returns it as kept.
    const LaidOutText& Keep(const TextLayoutAsk& ask, LaidOutText laid);
    // After a frame: drops the layouts it did not ask for.
    void Sweep();

    std::size_t size() const { return kept_.size(); }

  private:
    struct Key {
        std::string text;
        float size;
        Rect rect;
        TextAlignment alignment;
        bool wrap;
        TextFit fit;
    };
    struct Entry {
        LaidOutText laid;
        bool asked = true;  // since the last sweep
    };
    // Looked up by a TextLayoutAsk, which holds the string as a view: no copy on a hit.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const TextLayoutAsk& a) const;
        std::size_t operator()(const Key& k) const;
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const TextLayoutAsk& a, const Key& k) const;
        bool operator()(const Key& k, const TextLayoutAsk& a) const { return (*this)(a, k); }
        bool operator()(const Key& a, const Key& b) const;
    };

    std::shared_ptr<const Font> font_;  // kept alive, so no other font takes its address
    std::unordered_map<Key, Entry, Hash, Equal> kept_;
};

// The layout for `ask`: as kept in `memo`, or made by `make` (and kept); with no memo, made
// into `scratch`.
template <typename Make>
const LaidOutText& LaidOutWith(TextLayoutMemo* memo, const std::shared_ptr<const Font>& font,
                               const TextLayoutAsk& ask, LaidOutText& scratch, Make make) {
    if (!memo) return scratch = make();
    if (const LaidOutText* kept = memo->Find(font, ask)) return *kept;
    return memo->Keep(ask, make());
}

}  // namespace engine
