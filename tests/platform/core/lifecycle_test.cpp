// The life of objects and components: Awake, Start before the first Update (also for clones
// made mid-frame), destruction at the end of the frame, refs and shared instances after it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/shared_instance.h"
#include "support/engine_fixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using testing_support::EngineTest;

// The components have no way to the fixture that made them, so they find its journal through this
// pointer.
std::vector<std::string>* g_journal = nullptr;

// The check matters at the end of a test: the fixture clears the pointer, its journal goes, and
// only then is the EngineTest part torn down. A note made that late is dropped instead of written
// to a dead vector.
void Note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

// Notes each call under its tag, so one list shows the order across objects. The tag is read at
// the time of the call: set after Awake, it leaves a bare ".Awake" in the journal.
struct Journaled : Component {
    std::string tagName;
    void Awake() override { Note(tagName + ".Awake"); }
    void Start() override { Note(tagName + ".Start"); }
    void Update() override { Note(tagName + ".Update"); }
    void LateUpdate() override { Note(tagName + ".LateUpdate"); }
    void OnDestroy() override { Note(tagName + ".OnDestroy"); }
};

class LifecycleTest : public EngineTest {
  protected:
    LifecycleTest() { g_journal = &journal; }
    ~LifecycleTest() override { g_journal = nullptr; }
    // Awake is held until EndBuild and has run by the time this returns, unless the object is
    // inactive or a template. Adding the component without the build would note an Awake with no
    // name.
    Journaled& Add(GameObject& go, std::string name) {
        engine().BeginBuild();  // set the field before Awake, as scene authoring does
        auto& j = go.AddComponent<Journaled>();
        j.tagName = std::move(name);
        engine().EndBuild();
        return j;
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, AwakeAtCreationStartOnceBeforeFirstUpdate) {
    Add(Make("a"), "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake"}));
    // The first frame adds Start, Update and LateUpdate, the second only the last two: with Awake,
    // six entries.
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.Start", "a.Update", "a.LateUpdate",
                                                 "a.Update", "a.LateUpdate"}));
}

// The count keeps it to one clone; cloning in each frame would mix new Awakes into the second
// frame's journal.
struct Spawner : Component {
    Ref<GameObject> prototype;
    Ref<GameObject> spawned;
    int updates = 0;
    void Update() override {
        if (++updates == 1) spawned = &engine::Instantiate(*prototype);
    }
};

TEST_F(LifecycleTest, CloneMadeDuringUpdateStartsBeforeItsFirstUpdate) {
    GameObject& proto = scene().CreateTemplate("proto");
    // The clone takes its tag from the template. The template itself notes nothing, so each
    // "clone" line is the copy's.
    Add(proto, "clone");
    auto& spawner = Make("spawner").AddComponent<Spawner>();
    spawner.prototype = &proto;
    Step(1);
    // The clone woke when made, but neither starts nor updates within the frame that made it.
    EXPECT_EQ(journal, (std::vector<std::string>{"clone.Awake"}));
    Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"clone.Awake", "clone.Start", "clone.Update",
                                                 "clone.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplatesTakeNoPartInTheFrame) {
    Add(scene().CreateTemplate("proto"), "proto");
    Step(3);
    EXPECT_TRUE(journal.empty());
}

// Once the victim is gone its ref reads null, and the early return keeps later frames from
// dereferencing it.
struct Killer : Component {
    Ref<GameObject> victim;
    bool victimSeenAlive = false;
    void Update() override {
        if (!victim) return;
        engine::Destroy(*victim);
        victimSeenAlive = victim.get() != nullptr;  // still there until the frame ends
    }
};

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameChildrenFirst) {
    GameObject& parent = Make("parent");
    Add(parent, "parent");
    Add(Make("child", &parent.transform()), "child");
    auto& killer = Make("killer").AddComponent<Killer>();
    killer.victim = &parent;
    Ref<GameObject> parentRef = &parent;
    // Taken while the child can still be reached through its parent. Only the parent is destroyed
    // by name, so this ref going null shows that the children go with it.
    Ref<engine::Transform> childTransform = &parent.transform().GetChild(0);
    Step(1);  // starts everything; the killer destroys in this frame's Update
    EXPECT_TRUE(killer.victimSeenAlive);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childTransform);
    // Only the end is compared, as the frame's Start, Update and LateUpdate lines come before it.
    // Both Awakes are in the journal by now, so there are at least two entries to step back over.
    const std::vector<std::string> tail(journal.end() - 2, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"child.OnDestroy", "parent.OnDestroy"}));
}

// A shared instance as the game's controllers keep one: the engine's slot, claimed at creation.
struct Shared : Component {
    // Hands out the slot itself, not a copy, so that Awake can claim it through the same call the
    // readers use.
    static Ref<Shared>& Instance() { return engine::SharedInstance<Shared>(); }
    void Awake() override { engine::ClaimInstance(Instance(), *this); }
};

TEST_F(LifecycleTest, SharedInstanceReadsNullOnceItsObjectIsGone) {
    GameObject& first = Make("first");
    first.AddComponent<Shared>();
    GameObject& second = Make("second");
    // Its Awake runs here and finds the slot held by the first. The object it then destroys lasts
    // until the end of the frame, hence the step before the ref is checked.
    second.AddComponent<Shared>();
    Ref<GameObject> secondRef = &second;
    Step(1);
    EXPECT_FALSE(secondRef) << "a second instance destroys its own object";
    ASSERT_TRUE(Shared::Instance());
    EXPECT_EQ(Shared::Instance().get(), first.GetComponent<Shared>());
    engine::Destroy(first);
    Step(1);
    EXPECT_FALSE(Shared::Instance());
    // A new engine starts with no instance, and its first one is claimed afresh.
    Recreate({});
    EXPECT_FALSE(Shared::Instance());
    Shared& fresh = Make("fresh").AddComponent<Shared>();
    EXPECT_EQ(Shared::Instance().get(), &fresh);
}

// One reference of each sort a clone has to deal with: an object inside the template, a component
// inside it and an object outside, with a plain value beside them.
struct Linked : Component {
    Ref<GameObject> inside;
    Ref<Linked> sibling;
    Ref<GameObject> outside;
    int value = 0;
};

TEST_F(LifecycleTest, CloneRemapsReferencesInsideTheTemplateOnly) {
    GameObject& world = Make("world");
    GameObject& proto = scene().CreateTemplate("car");
    GameObject& body = scene().CreateObject("body", &proto.transform());
    auto& a = proto.AddComponent<Linked>();
    auto& b = body.AddComponent<Linked>();
    a.inside = &body;
    a.sibling = &b;
    a.outside = &world;
    a.value = 7;
    proto.transform().localPosition = {1, 2, 3};

    GameObject& clone = engine::Instantiate(proto);
    auto* ca = clone.GetComponent<Linked>();
    ASSERT_NE(ca, nullptr);
    EXPECT_FALSE(clone.isTemplate());
    EXPECT_EQ(ca->value, 7);
    // Copied as they were, these two would still point into the template, and the clone would act
    // on the template's body. The one to the world has no counterpart in the clone and must stay.
    EXPECT_EQ(ca->inside.get(), &clone.transform().GetChild(0).gameObject());
    EXPECT_EQ(ca->sibling.get(), clone.transform().GetChild(0).gameObject().GetComponent<Linked>());
    EXPECT_EQ(ca->outside.get(), &world);
    EXPECT_EQ(clone.transform().position(), (engine::Vec3{1, 2, 3}));
    EXPECT_NE(clone.GetInstanceID(), proto.GetInstanceID());
    // The template is untouched.
    EXPECT_EQ(a.inside.get(), &body);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivated) {
    GameObject& go = Make("late");
    // Before the component is added, since an active object would wake it at the end of the build.
    go.SetActive(false);
    Add(go, "late");
    Step(1);
    EXPECT_TRUE(journal.empty());
    go.SetActive(true);
    // Checked before the next step: activation itself wakes the component, without waiting for a
    // frame. Start and the updates then come with the step.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake"}));
    Step(1);
    EXPECT_EQ(journal.back(), "late.LateUpdate");
}

// The engine reads the order from the type, and a lower number goes earlier; Journaled, which
// names none, comes after this one.
struct Ordered : Component {
    static constexpr int ExecutionOrder = -10;
    void Start() override { Note("early.Start"); }
};

TEST_F(LifecycleTest, ExecutionOrderBeatsCreationOrder) {
    Add(Make("plain"), "plain");
    Make("early").AddComponent<Ordered>();
    // Drops plain's Awake, so that index 0 is the first Start. The early one was made second, so
    // creation order alone would put it behind.
    journal.clear();
    Step(1);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0], "early.Start");
    EXPECT_EQ(journal[1], "plain.Start");
}

TEST_F(LifecycleTest, FindByTypeSeesLiveObjectsOnly) {
    struct Derived : Journaled {};
    Add(Make("a"), "a");
    Make("b").AddComponent<Derived>();
    GameObject& gone = Make("c");
    Add(gone, "c");
    scene().CreateTemplate("t").AddComponent<Journaled>();
    // The three are a, c and the derived b; the exact lookup leaves out b. The template's
    // component counts in neither, and once c is gone only a is left of the exact type.
    EXPECT_EQ(engine().FindObjectsOfType<Journaled>().size(), 3u) << "derived ones count";
    EXPECT_EQ(engine().FindObjectsOfExactType<Journaled>().size(), 2u) << "only exactly this type";
    engine::Destroy(gone);
    Step(1);
    EXPECT_EQ(engine().FindObjectsOfExactType<Journaled>().size(), 1u);
}

// Lookups read the lists of the types that are a Journaled, so the order across types, types
// first met after a lookup and types whose every component went before it must all hold.
struct Derived : Journaled {};
struct Early : Journaled {
    static constexpr int ExecutionOrder = -5;
};
struct Late : Journaled {};
struct Returning : Journaled {};

TEST_F(LifecycleTest, FindByTypeGivesFrameOrderAcrossTypesAndSeesTypesMetLater) {
    // Makes the type known and then empties it before any lookup of Journaled is made; a component
    // of it comes back further down.
    GameObject& first = Make("returning");
    first.AddComponent<Returning>();
    engine::Destroy(first);
    Step(1);
    Add(Make("j1"), "j1");
    // The tag is set after Awake here, which does no harm: this test reads the tags from the
    // components and not from the journal.
    Make("d1").AddComponent<Derived>().tagName = "d1";
    Add(Make("j2"), "j2");
    Make("e").AddComponent<Early>().tagName = "e";
    Make("d2").AddComponent<Derived>().tagName = "d2";
    const auto names = [&] {
        std::vector<std::string> out;
        for (const Journaled* j : engine().FindObjectsOfType<Journaled>())
            out.push_back(j->tagName);
        return out;
    };
    // Early's order of -5 puts e first though it was made fourth. The others share one order, so
    // they stand as they were made, not grouped by type: d1 sits between j1 and j2.
    EXPECT_EQ(names(), (std::vector<std::string>{"e", "j1", "d1", "j2", "d2"}));
    EXPECT_EQ(engine().FindObjectOfType<Journaled>()->tagName, "e");
    EXPECT_EQ(engine().FindObjectOfType<Derived>()->tagName, "d1");
    // Asked before one exists. The answer must not stick, as one is made next and has to be found
    // both by its own type and as a Journaled.
    EXPECT_EQ(engine().FindObjectOfType<Late>(), nullptr);

    Make("l").AddComponent<Late>().tagName = "l";
    Make("r").AddComponent<Returning>().tagName = "r";
    EXPECT_EQ(names(), (std::vector<std::string>{"e", "j1", "d1", "j2", "d2", "l", "r"}));
    EXPECT_EQ(engine().FindObjectOfType<Late>()->tagName, "l");
    EXPECT_EQ(engine().FindObjectOfType<Returning>()->tagName, "r");
}

// Components that go from the middle of the frame's lists, some while others go: the rest keep
// their frame order, a lookup from an OnDestroy meanwhile sees only what is left, and one
// made there takes its place after them.
struct Leaving : Component {
    // Runs in the middle of the removal at the frame's end, so both the lookup and the new object
    // meet the lists while they are being changed.
    void OnDestroy() override {
        std::string seen = "seen";
        for (const Journaled* j : engine::Engine::Current().FindObjectsOfType<Journaled>())
            seen += " " + j->tagName;
        Note(seen);
        GameObject& born = engine::Engine::Current().activeScene().CreateObject("born");
        born.AddComponent<Journaled>().tagName = "born";
    }
};

TEST_F(LifecycleTest, WhatGoesFromTheMiddleLeavesTheRestInFrameOrder) {
    std::vector<GameObject*> objects;
    // The first letter picks the type. With Early ahead, the frame order is e1 e2 j1 j2 j3 j4 j5
    // j6, so those destroyed below come from the front, the middle and near the end.
    for (const char* name : {"j1", "e1", "j2", "j3", "e2", "j4", "j5", "j6"}) {
        GameObject& go = Make(name);
        if (name[0] == 'e')
            go.AddComponent<Early>().tagName = name;
        else
            go.AddComponent<Journaled>().tagName = name;
        objects.push_back(&go);
    }
    GameObject& leaving = Make("leaving");
    leaving.AddComponent<Leaving>();
    Step(1);
    // The order of these four calls matters. When the watcher's OnDestroy runs, j2 and e1 are gone
    // and j5 still waits its turn, yet the lookup must leave out all three: "seen e2 j1 j3 j4 j6".
    engine::Destroy(*objects[2]);  // j2
    engine::Destroy(*objects[1]);  // e1
    engine::Destroy(leaving);
    engine::Destroy(*objects[6]);  // j5: marked, not yet gone, as the watcher looks
    journal.clear();
    Step(1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "seen e2 j1 j3 j4 j6"), journal.end())
        << testing::PrintToString(journal);
    journal.clear();
    Step(1);
    std::vector<std::string> updates;
    // The dot keeps LateUpdate out: "j1.LateUpdate" ends in "eUpdate". From "j1.Update", nine
    // characters long, the first two are kept, "j1".
    for (const std::string& line : journal)
        if (line.size() > 7 && line.compare(line.size() - 7, 7, ".Update") == 0)
            updates.push_back(line.substr(0, line.size() - 7));
    EXPECT_EQ(updates, (std::vector<std::string>{"e2", "j1", "j3", "j4", "j6", "born"}));
    std::vector<std::string> found;
    for (const Journaled* j : engine().FindObjectsOfType<Journaled>())
        found.push_back(j->tagName);
    // Lookup and frame must agree on the order, with born, made during the removal, at the end of
    // both.
    EXPECT_EQ(found, updates);
    EXPECT_EQ(engine().FindObjectOfType<Early>()->tagName, "e2");
    // The five that stayed and born; a leftover entry for one of the destroyed, the watcher
    // included, would raise the count.
    EXPECT_EQ(engine().orderedComponents().size(), 6u);
}

// The frame calls Update and LateUpdate only on types that have their own; one inherited from
// a type between the component and Component is its own too.
TEST_F(LifecycleTest, AnUpdateFromABaseBetweenRunsAndAClonedOneToo) {
    struct Leaf : Journaled {};
    struct OnlyLate : Component {
        void LateUpdate() override { Note("late"); }
    };
    GameObject& leaf = Make("leaf");
    leaf.AddComponent<Leaf>().tagName = "leaf";
    Make("only").AddComponent<OnlyLate>();
    GameObject& prototype = scene().CreateTemplate("proto");
    prototype.AddComponent<Leaf>().tagName = "clone";
    engine::Instantiate(prototype);
    Step(2);
    // Two frames have passed, so the Awakes and Starts are behind and the next frame holds updates
    // only.
    journal.clear();
    Step(1);
    // Every Update comes before the first LateUpdate. "late" stands between the other two because
    // its object was made between them, and it has no entry among the Updates.
    EXPECT_EQ(journal, (std::vector<std::string>{"leaf.Update", "clone.Update", "leaf.LateUpdate",
                                                 "late", "clone.LateUpdate"}));
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSceneChange) {
    engine().RegisterScene("Next", [](engine::Scene& s) { s.CreateObject("native"); });
    GameObject& keeper = Make("keeper");
    Add(keeper, "keeper");
    GameObject& local = Make("local");
    Add(local, "local");
    engine::DontDestroyOnLoad(keeper);
    // Refs, because the plain reference to the local object is no longer valid after the change of
    // scene and could not be asked whether it is gone.
    Ref<GameObject> keeperRef = &keeper, localRef = &local;
    engine::SceneManager::LoadScene("Next");
    Step(1);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Next");
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(localRef);
    EXPECT_NE(scene().Find("native"), nullptr);
}

TEST_F(LifecycleTest, AwakeDuringSceneBuildSeesAuthoredFields) {
    struct Reader : Component {
        int authored = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = authored; }
    };
    Reader* reader = nullptr;
    // The builder runs when the scene is loaded, not here, and reports its component through the
    // captured pointer; that stays null if it never ran, which the assertion below catches.
    engine().RegisterScene("Authored", [&](engine::Scene& s) {
        reader = &s.CreateObject("r").AddComponent<Reader>();
        // Set after AddComponent, so Awake has to wait until the build is over: run at once it
        // would see 0, and not run at all it would leave -1.
        reader->authored = 42;
    });
    engine().LoadScene("Authored");
    Step(1);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seenInAwake, 42);
}

}  // namespace
