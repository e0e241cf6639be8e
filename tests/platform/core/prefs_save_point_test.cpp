// The preferences' save point: every ask of a frame (Update, an answer drained, LateUpdate, an
// OnDestroy) comes to one save at the frame's end with the values the frame left, and none
// before it; a frame that asks nothing saves nothing; an ask between frames waits for the next
// frame's save point, or reaches the disk when the engine goes; losing focus saves at once.
#include <memory>
#include <utility>
#include <vector>

#include "platform/store/file_store.h"
#include "platform/store/prefs_json.h"
#include "platform/store/temp_folder.h"
#include "support/engine_fixture.h"

namespace {

using engine::PrefValue;
using testing_support::EngineTest;
using testing_support::TempFolder;

constexpr const char* Key = "asked";

// Asks for a save at the frame's steps it is given a value for (0: no ask there), each time
// with its value under Key; the store's save count at each ask is kept.
struct Asker : engine::Component {
    std::vector<int> inUpdate;
    int inAnswer = 0;
    int inLateUpdate = 0;
    int inOnDestroy = 0;
    bool destroyInLateUpdate = false;
    std::vector<int>* savesSeen = nullptr;

    void Update() override {
        for (const int value : std::exchange(inUpdate, {}))
            Ask(value);
        if (const int value = std::exchange(inAnswer, 0))
            engine::MainThread::Post([this, value] { Ask(value); });
    }
    void LateUpdate() override {
        if (const int value = std::exchange(inLateUpdate, 0)) Ask(value);
        if (std::exchange(destroyInLateUpdate, false)) engine::Destroy(gameObject());
    }
    void OnDestroy() override {
        if (inOnDestroy) Ask(inOnDestroy);
    }
    void Ask(int value) {
        if (savesSeen)
            savesSeen->push_back(
                static_cast<engine::MemoryStore&>(engine::Engine::Current().prefs()).saves);
        engine::Prefs::SetInt(Key, value);
        engine::Prefs::Save();
    }
};

class PrefsSavePoint : public EngineTest {
  protected:
    // The engine goes before the folder its store may still save to.
    ~PrefsSavePoint() override { engine_.reset(); }

    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(engine().prefs()); }
    Asker& MakeAsker() { return Make("Asker").AddComponent<Asker>(); }
    // The engine on a file store in the folder.
    void OnDisk() {
        engine::EngineSetup setup;
        setup.store = std::make_unique<engine::FileStore>(folder.path());
        Recreate(std::move(setup));
    }
    int OnDiskValue(const char* name) const {
        return engine::FileStore(folder.path()).GetInt(name);
    }
    int InBackup() const {
        const engine::DecodedPrefs backup = engine::DecodePrefs(folder.Read("prefs.json.bak"));
        EXPECT_TRUE(backup.ok);
        const auto it = backup.values.find(Key);
        return it == backup.values.end() ? -1 : std::get<int>(it->second);
    }

    TempFolder folder;
};

TEST_F(PrefsSavePoint, EveryAskOfAFrameIsOneSaveAtItsEndWithTheLastValues) {
    Asker& asker = MakeAsker();
    std::vector<int> savesSeen;
    asker.savesSeen = &savesSeen;
    Step(1);
    const int before = memory().saves;
    asker.inUpdate = {1, 2};
    asker.inAnswer = 3;
    asker.inLateUpdate = 4;
    asker.inOnDestroy = 5;
    asker.destroyInLateUpdate = true;
    Step(1);
    EXPECT_EQ(savesSeen, std::vector<int>(5, before)) << "no save before the frame's end";
    EXPECT_EQ(memory().saves, before + 1);
    EXPECT_EQ(memory().saved.at(Key), PrefValue(5)) << "what the frame's last ask left";
    EXPECT_FALSE(engine().prefsSaveAsked());

    Step(3);
    EXPECT_EQ(memory().saves, before + 1) << "frames that ask nothing save nothing";
}

TEST_F(PrefsSavePoint, AnAskBetweenFramesWaitsForTheNextFramesSavePoint) {
    Step(1);
    const int before = memory().saves;
    engine::Prefs::SetInt(Key, 1);
    engine::Prefs::Save();
    engine::Prefs::Save();
    EXPECT_EQ(memory().saves, before);
    EXPECT_TRUE(engine().prefsSaveAsked());
    Step(1);
    EXPECT_EQ(memory().saves, before + 1);
    EXPECT_EQ(memory().saved.at(Key), PrefValue(1));
}

TEST_F(PrefsSavePoint, LosingFocusSavesAtOnceAndCoversAnAskStillWaiting) {
    Step(1);
    const int before = memory().saves;
    engine::Prefs::SetInt(Key, 1);
    engine::Prefs::Save();
    engine().SetFocused(false);
    EXPECT_EQ(memory().saves, before + 1);
    EXPECT_EQ(memory().saved.at(Key), PrefValue(1));
    Step(1);
    EXPECT_EQ(memory().saves, before + 1) << "nothing was asked since";
}

TEST_F(PrefsSavePoint, TwoAsksInOneFrameWriteTheFileOnce) {
    OnDisk();
    engine::Prefs::SetInt(Key, 0);
    ASSERT_TRUE(engine().prefs().Save());
    Asker& asker = MakeAsker();
    asker.inUpdate = {1, 2};
    Step(1);
    EXPECT_EQ(OnDiskValue(Key), 2);
    // Each write keeps the file it replaces as the backup: a write of the first ask would
    // have left 1 there.
    EXPECT_EQ(InBackup(), 0);
}

TEST_F(PrefsSavePoint, AnAskNoFrameCameRoundToReachesTheDiskWhenTheEngineGoes) {
    struct Case {
        const char* what;
        bool betweenFrames;  // else only an OnDestroy as the engine goes asks
    };
    for (const Case c : {Case{"asked between frames", true}, Case{"asked as objects go", false}}) {
        SCOPED_TRACE(c.what);
        folder.Remove("prefs.json");
        OnDisk();
        Asker& asker = MakeAsker();
        asker.inOnDestroy = c.betweenFrames ? 0 : 7;
        Step(1);
        if (c.betweenFrames) {
            engine::Prefs::SetInt(Key, 7);
            engine::Prefs::Save();
        }
        EXPECT_FALSE(folder.Exists("prefs.json"));
        engine_.reset();
        EXPECT_EQ(OnDiskValue(Key), 7);
    }
}

}  // namespace
