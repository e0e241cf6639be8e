// Textures as drawing takes them: pixels made on demand and never kept, a version that moves on
// when the owner says so, and a sprite's texture, which is its picture painted when a device
// asks rather than when the sprite is made.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace {

using engine::Pixmap;
using engine::Sprite;
using engine::Texture;

// Every call allocates a new pixmap with equal contents, so the tests can tell a second making
// (another address) from the same picture handed back.
std::shared_ptr<const Pixmap> Red() {
    return std::make_shared<const Pixmap>(2, 2, engine::Rgba{255, 0, 0, 255});
}

TEST(Texture, PixelsAreMadeOnEveryAskAndVersionsMoveOnWhenTheOwnerSaysSo) {
    int made = 0;
    // The maker captures the counter by reference, so `made` has to outlive the texture.
    auto texture = std::make_shared<Texture>(
        [&made] {
            ++made;
            return Red();
        },
        "red@2x2");
    EXPECT_EQ(made, 0) << "nothing is made before a device asks";
    EXPECT_EQ(texture->key(), "red@2x2");
    const auto a = texture->MakePixels();
    const auto b = texture->MakePixels();
    EXPECT_EQ(made, 2) << "the texture keeps nothing: a device holds the pixels, on the GPU";
    // Both results are still held here, so differing addresses prove two separate pixmaps; the
    // next check compares their contents.
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->pixels(), b->pixels());

    const auto before = texture->version();
    texture->Changed();
    EXPECT_NE(texture->version(), before);

    // An empty maker is allowed: asking for pixels yields null instead of calling it.
    EXPECT_FALSE(Texture(nullptr).MakePixels()) << "nothing to make: a plain colour";
    EXPECT_TRUE(Texture(nullptr).key().empty());
}

TEST(Texture, OfAPictureInMemoryGivesThatPicture) {
    const auto red = Red();
    const auto texture = Texture::Of(red);
    EXPECT_EQ(texture->MakePixels().get(), red.get());
    EXPECT_TRUE(texture->key().empty()) << "its own: shared with no other";
}

TEST(SpriteTexture, IsPaintedWhenADeviceAsksAndIsTheSameTextureOnEveryCall) {
    int painted = 0;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "red";
    sprite->size = {2, 2};
    sprite->textureKey = "red@2x2";
    sprite->paint = [&painted](float) {
        ++painted;
        return Red();
    };
    const auto& texture = sprite->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(painted, 0) << "a texture for drawing paints nothing yet";
    // The pointer has to stay the same between calls: ShownFrame counts another texture as a
    // change even when the vertices match.
    EXPECT_EQ(sprite->texture().get(), texture.get());
    EXPECT_EQ(texture->key(), "red@2x2");
    const auto pixels = texture->MakePixels();
    ASSERT_TRUE(pixels);
    // (1, 1) is the far corner of the 2x2 picture. The extra parentheses keep the commas in the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(pixels->At(1, 1), (engine::Rgba{255, 0, 0, 255}));
    // Two texture() calls left the count at 0; the single MakePixels() brought it to 1.
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(sprite->pixels) << "the sprite keeps no copy of what it painted for a device";
}

TEST(SpriteTexture, UsesPixelsTheSpriteAlreadyHasAndIsEmptyWithoutAPicture) {
    auto painted = std::make_shared<Sprite>();
    painted->pixels = Red();
    EXPECT_EQ(painted->texture()->MakePixels().get(), painted->pixels.get());

    // Only name and size are set, so there are neither pixels nor a painter. The texture itself
    // still exists, and only its pixels are null.
    const auto none = std::make_shared<Sprite>(Sprite{"nothing", {4, 4}});
    ASSERT_TRUE(none->texture());
    EXPECT_FALSE(none->texture()->MakePixels()) << "no picture: drawn as its plain colour";
}

}  // namespace
