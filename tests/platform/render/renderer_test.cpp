// Materials shared and instanced, renderer bounds, and the flip-book.
#include <string>
#include <vector>

#include "platform/core/authoring_check.h"
#include "platform/render/sprite_animation.h"
#include "platform/render/sprite_renderer.h"
#include "support/engine_fixture.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::SpriteRenderer;
using testing_support::EngineTest;

TEST_F(EngineTest, SharedMaterialTintsEverySharerWhileAnInstanceStaysApart) {
    auto tinted = std::make_shared<Material>("Tinted");
    auto& a = Make("a").AddComponent<SpriteRenderer>();
    auto& b = Make("b").AddComponent<SpriteRenderer>();
    a.SetSharedMaterial(tinted);
    b.SetSharedMaterial(tinted);
    tinted->color = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(b.sharedMaterial()->color, tinted->color);

    // The copy is taken inside this call, before the alpha is written, so the write lands on the
    // copy and the shared one keeps its alpha of 1.
    a.material().color.a = 0.2f;  // a's own copy from here on
    EXPECT_FLOAT_EQ(tinted->color.a, 1.0f);
    EXPECT_NE(a.sharedMaterial(), tinted);
    // Compares addresses: a second call that copied again would hand back a different object.
    EXPECT_EQ(&a.material(), a.sharedMaterial().get()) << "the instance is made once";
}

TEST_F(EngineTest, RendererBoundsFollowTheTransform) {
    auto& road = Make("road").AddComponent<MeshRenderer>();
    road.size = {10, 0, 1};
    // Only z is stretched: a size of 1 times 400 gives 400, centred on z 150, so the box runs from
    // -50 to 350.
    road.transform().localScale = {1, 1, 400};
    road.transform().localPosition = {0, -3, 150};
    const auto b = road.bounds();
    EXPECT_FLOAT_EQ(b.size().z, 400);
    EXPECT_FLOAT_EQ(b.min.z, -50);

    auto& sprite = Make("s").AddComponent<SpriteRenderer>();
    // The 200x100 picture measures 2x1 units before scaling, so 4x2 at scale 2. With pivot y 0 the
    // box spans y 0 to 2, its centre at 1.
    sprite.sprite = std::make_shared<engine::Sprite>(engine::Sprite{"car", {200, 100}, {0.5f, 0}});
    sprite.transform().localScale = {2, 2, 2};
    const auto sb = sprite.bounds();
    EXPECT_FLOAT_EQ(sb.size().x, 4);
    EXPECT_FLOAT_EQ(sb.center().y, 1) << "a bottom pivot puts the box above the position";
}

TEST_F(EngineTest, FlipBookShowsEachFrameThenCallsItsEndOnTheClone) {
    using engine::GameObject;
    GameObject& proto = scene().CreateTemplate("effect");
    proto.AddComponent<SpriteRenderer>();
    auto& anim = proto.AddComponent<engine::SpriteAnimation>();
    for (const char* n : {"a", "b", "c"})
        anim.frames.push_back(std::make_shared<engine::Sprite>(engine::Sprite{n, {10, 10}}));
    // Each frame lasts 0.1 s, so the three are over after 0.3 s.
    anim.framesPerSecond = 10;
    int finishedOn = 0;
    anim.onFinished = [&finishedOn](GameObject& go) {
        // The weights tell the cases apart: 1 means one call on the clone, 2 a repeated call, and
        // 100 or more a call on the template.
        finishedOn += go.isTemplate() ? 100 : 1;
        engine::Destroy(go);
    };
    GameObject& clone = engine::Instantiate(proto);
    // The callback destroys the clone, so the plain reference must not be used after the last
    // step; this one can still be tested then.
    engine::Ref<GameObject> ref = &clone;
    Step(1);
    EXPECT_EQ(clone.GetComponent<SpriteRenderer>()->sprite->name, "a");
    // Lands inside the second frame's span, 0.1 to 0.2 s.
    StepSeconds(0.15);
    EXPECT_EQ(clone.GetComponent<SpriteRenderer>()->sprite->name, "b");
    // Brings the total to at least 0.4 s, past the end of the third frame.
    StepSeconds(0.25);
    EXPECT_EQ(finishedOn, 1);
    EXPECT_FALSE(ref);
}

// A flip-book needs its frames and a sprite renderer to show them on; the scene's check names
// each, on the template as on any object.
TEST_F(EngineTest, FlipBookWithoutFramesOrRendererIsNamedByTheSceneCheck) {
    engine::GameObject& proto = scene().CreateTemplate("effect");
    auto& anim = proto.AddComponent<engine::SpriteAnimation>();
    // A null entry rather than an empty list, so the problem is reported with its index.
    anim.frames.push_back(nullptr);
    std::vector<std::string> named;
    for (const auto& p : engine().CheckAuthoring(scene()))
        named.push_back(p.path + " " + p.field + " " + p.problem);
    EXPECT_EQ(named, (std::vector<std::string>{"effect frames[0] is not set",
                                               "effect SpriteRenderer is not on the object"}));

    anim.frames = {std::make_shared<engine::Sprite>(engine::Sprite{"a", {10, 10}})};
    // The renderer goes on a child; the template itself still has none.
    Make("picture", &proto.transform()).AddComponent<SpriteRenderer>();
    EXPECT_TRUE(engine().CheckAuthoring(scene()).empty()) << "a renderer below will do";
}

}  // namespace
