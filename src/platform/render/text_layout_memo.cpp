/*
 * Finds and stores finished layouts in a hash map, looked up by a borrowed view of the text and
 * stored under an owned copy. A caller asks Find first and hands a miss to Keep, which relies on
 * Find having set the font. Both mark the entry as asked, and Sweep drops the unmarked ones.
 */
#include "platform/render/text_layout_memo.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace engine {

namespace {

// A float's bits (the page's library has no std::bit_cast); -0 and +0 are equal, so they
// give the same.
std::uint32_t BitsOf(float f) {
    std::uint32_t bits = 0;
    if (f != 0) std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

void Mix(std::size_t& h, std::size_t v) {
    h ^= v + static_cast<std::size_t>(0x9e3779b97f4a7c15ull) + (h << 6) + (h >> 2);
}

std::size_t HashOf(std::string_view text, float size, Rect rect, TextAlignment alignment, bool wrap,
                   TextFit fit) {
    std::size_t h = std::hash<std::string_view>{}(text);
    for (const float f : {size, rect.x, rect.y, rect.width, rect.height})
        Mix(h, BitsOf(f));
    // Fit has three values, so a factor of 4 keeps it apart from the alignment: alignment 4, fit 1
    // and wrap give (16 + 1) * 2 + 1 = 35.
    Mix(h, (static_cast<std::size_t>(alignment) * 4 + static_cast<std::size_t>(fit)) * 2 +
               (wrap ? 1 : 0));
    return h;
}

}  // namespace

// Both overloads must hash alike, or an ask would miss its own stored key.
std::size_t TextLayoutMemo::Hash::operator()(const TextLayoutAsk& a) const {
    return HashOf(a.text, a.size, a.rect, a.alignment, a.wrap, a.fit);
}

std::size_t TextLayoutMemo::Hash::operator()(const Key& k) const {
    return HashOf(k.text, k.size, k.rect, k.alignment, k.wrap, k.fit);
}

// Floats compare as numbers: a NaN never matches, so such a label is laid out every frame.
bool TextLayoutMemo::Equal::operator()(const TextLayoutAsk& a, const Key& k) const {
    return a.size == k.size && a.rect == k.rect && a.alignment == k.alignment && a.wrap == k.wrap &&
           a.fit == k.fit && a.text == k.text;
}

bool TextLayoutMemo::Equal::operator()(const Key& a, const Key& b) const {
    return a.size == b.size && a.rect == b.rect && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.fit == b.fit && a.text == b.text;
}

const LaidOutText* TextLayoutMemo::Find(const std::shared_ptr<const Font>& font,
                                        const TextLayoutAsk& ask) {
    if (font != font_) {
        kept_.clear();
        font_ = font;
        return nullptr;
    }
    const auto it = kept_.find(ask);
    if (it == kept_.end()) return nullptr;
    it->second.asked = true;
    return &it->second.laid;
}

const LaidOutText& TextLayoutMemo::Keep(const TextLayoutAsk& ask, LaidOutText laid) {
    Key key{std::string(ask.text), ask.size, ask.rect, ask.alignment, ask.wrap, ask.fit};
    const auto [it, added] = kept_.insert_or_assign(std::move(key), Entry{std::move(laid), true});
    (void)added;
    // Map growth does not move entries, so this reference holds until a sweep or a font change
    // drops the entry.
    return it->second.laid;
}

void TextLayoutMemo::Sweep() {
    std::erase_if(kept_, [](const auto& kv) { return !kv.second.asked; });
    // Clearing the marks makes each survivor earn its place again before the next sweep.
    for (auto& [key, entry] : kept_)
        entry.asked = false;
}

}  // namespace engine
