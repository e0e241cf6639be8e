// Layer names and masks per engine, and the symmetric collision matrix.
#include "platform/physics/layers.h"
#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace {

using engine::LayerMask;
using engine::Layers;
using engine::Physics;
using testing_support::EngineTest;

// Gives these tests a suite name of their own; everything they use comes from the engine fixture.
class LayersTest : public EngineTest {};

TEST_F(LayersTest, NamesAreLookedUpBothWaysAndBelongToTheirEngine) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    Layers::Set(8, "Car");
    Layers::Set(31, "Coin");
    EXPECT_EQ(Layers::NameToLayer("Car"), 8);
    EXPECT_EQ(Layers::NameToLayer("Coin"), 31);
    EXPECT_EQ(Layers::LayerToName(8), "Car");
    // Names match by exact case.
    EXPECT_EQ(Layers::NameToLayer("car"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    // Layer 7 was never named, and 32 and -1 lie outside the 0 to 31 range; all three give an
    // empty name instead of failing.
    EXPECT_EQ(Layers::LayerToName(7), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    // Setting a layer again replaces its name, so the old one no longer finds it.
    Layers::Set(8, "");
    EXPECT_EQ(Layers::NameToLayer("Car"), -1);

    // Names set on one engine must not survive into the next, while Default is there from the
    // start.
    Layers::Set(9, "Obstacle");
    Recreate({});
    EXPECT_EQ(Layers::NameToLayer("Obstacle"), -1);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
}

TEST_F(LayersTest, MasksHaveOneBitPerNamedLayer) {
    Layers::Set(8, "Car");
    Layers::Set(31, "Coin");
    // A name that no layer has adds no bit and does not spoil the others.
    const int mask = LayerMask::GetMask({"Default", "Car", "Coin", "Nowhere"});
    // Layer 31 uses the sign bit, which makes the int negative, so the comparison is made
    // unsigned.
    EXPECT_EQ(static_cast<unsigned>(mask), 1u | (1u << 8) | (1u << 31));
    EXPECT_EQ(LayerMask::GetMask({}), 0);
    for (int layer : {0, 8, 31})
        EXPECT_TRUE(LayerMask::Contains(mask, layer)) << layer;
    // A shift by -1 or 32 is undefined for a 32-bit int, yet the answer for such layers must be a
    // plain no.
    for (int layer : {1, 9, 30, -1, 32})
        EXPECT_FALSE(LayerMask::Contains(mask, layer)) << layer;
}

// Ignoring 3 with 5 says nothing about either layer with itself or with a third one.
TEST_F(LayersTest, IgnoringIsSymmetricAndPerPair) {
    Physics::IgnoreLayerCollision(3, 5);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 5));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(5, 5));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    // A layer can also ignore itself, here at the last index.
    Physics::IgnoreLayerCollision(31, 31);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 31));
    // Undone with the pair the other way round, since both orders name the same entry.
    Physics::IgnoreLayerCollision(5, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 5));
    // The collision matrix belongs to the engine too, so a new one starts with this pair colliding
    // again.
    Recreate({});
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(31, 31));
}

}  // namespace
