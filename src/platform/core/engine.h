// The engine: owns the scenes, the clocks and every subsystem, and runs the frame in one
// place (Frame). One engine is current at a time on each thread; the facades (Time, Log, Prefs,
// ...) reach it.
// It draws nothing and opens no window: backends do that around Frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/authoring_check.h"
#include "platform/core/device.h"
#include "platform/core/dispatcher.h"
#include "platform/core/event.h"
#include "platform/core/frame_hooks.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/routine/routine.h"
#include "platform/sdk/sdk_setup.h"
#include "platform/store/pref_store.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_system.h"

namespace engine {

namespace sdk {
class SdkHub;
}

struct EngineSetup {
    std::unique_ptr<PrefStore> store;    // a MemoryStore when left empty
    std::unique_ptr<AudioOut> audioOut;  // a RecordingMixer when left empty
    std::uint64_t seed = 1;
    DeviceInfo device;
    float backgroundLoadSeconds = 0.3f;  // how long a background load takes to reach 0.9
    sdk::SdkSetup sdk;                   // the SDK stand-ins' data folder and behaviour
    AuthoringFaults authoringFaults = DefaultAuthoringFaults;  // a built scene's problems
};

class Engine {
  public:
    explicit Engine(EngineSetup setup = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool HasCurrent();
    void MakeCurrent();

    // One frame, in the fixed order written out in Frame's body.
    void Frame(double realDelta);

    // The app's focus, as the run loop tells it: lost when the window loses focus or is
    // minimised, or the page hides. Losing it lets go of everything held and saves the
    // preferences at once (a phone may close a backgrounded app without another word); input
    // that arrives while it is lost is dropped, not delivered after the return. The game hears
    // each change at the start of the next frame, before its clocks, through `focusChanged`.
    void SetFocused(bool focused);
    bool focused() const { return focused_; }
    // The focus changes the next frame will deliver, in order (a ride's recorder keeps them).
    const std::vector<bool>& pendingFocusChanges() const { return focusChanges_; }
    Event<bool>& focusChanged() { return focusChanged_; }

    // The preferences, as the game asks for them to reach lasting storage (`Prefs::Save`):
    // an ask is carried out at the save point of the frame it came in (the frame's last step,
    // before the frame is shown), so however many ask in one frame, the store saves once, with
    // the values as the frame left them; a frame that asked nothing saves nothing. An ask
    // between frames waits for the next frame's save point, or for the engine's end.
    void RequestPrefsSave() { prefsSaveAsked_ = true; }
    bool prefsSaveAsked() const { return prefsSaveAsked_; }

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder build);
    bool HasScene(std::string_view name) const;
    // The registered scenes' names, in name order.
    std::vector<std::string> SceneNames() const;
    // Replaces the active scene at the start of the next frame.
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    const std::string& ActiveSceneName() const { return active_->name(); }
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    // Objects.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject& go);
    void Destroy(Component& c);
    void DontDestroyOnLoad(GameObject& go);
    template <typename T>
    T* FindObjectOfType() const;
    template <typename T>
    std::vector<T*> FindObjectsOfType() const;
    // The same for objects of exactly this type (not of types derived from it), without a
    // search: the engine keeps every live component in a list per type.
    template <typename T>
    std::vector<T*> FindObjectsOfExactType() const;

    // Subsystems and state.
    TimeState& time() { return time_; }
    LogBook& log() { return log_; }
    RandomSource& random() { return random_; }
    DeviceInfo& device() { return device_; }
    const std::shared_ptr<Dispatcher>& dispatcher() { return dispatcher_; }
    PrefStore& prefs() { return *store_; }
    InputCollector& inputCollector() { return collector_; }
    const InputState& input() const { return input_; }
    RoutineScheduler& routines() { return routines_; }
    TweenSystem& tweens() { return tweens_; }
    PhysicsWorld& physics() { return physics_; }
    UiSystem& ui() { return ui_; }
    AudioSystem& audio() { return audio_; }
    sdk::SdkHub& sdk() { return *sdk_; }
    // What outside the core takes part in every frame at its fixed points (the SDK hub).
    FrameHooks& frameHooks() { return hooks_; }

    // The game's per-engine state of type T (a class's shared instance, its class-wide events
    // and fields), made on first use and kept until the engine goes, across scene changes.
    template <typename T>
    T& Context();

    // While a scene is built, Awake waits until the whole scene exists (fields set first).
    void BeginBuild();
    void EndBuild();

    // Every problem of the scene's authoring, as the components name them (templates too).
    // Run when a registered scene's build ends, over the scene and what its build sent on to
    // the lasting objects; a problem stops the program or is a warning line, as the setup says.
    std::vector<AuthoringProblem> CheckAuthoring(const Scene& scene) const;

    // Components in frame order (execution order, then creation): those that take part.
    std::vector<Component*> orderedComponents() const;

  private:
    friend class GameObject;
    friend class Scene;

    void OnAttached(Component& c);
    void AwakeIfReady(Component& c);
    void AwakeTree(GameObject& go);
    void DeliverFocusChanges();
    void SaveAskedPrefs();
    void ActivatePendingScene(float unscaledDelta);
    // The frame's steps that move the game: UI pointer events to LateUpdate.
    void SwitchTo(const std::string& name);
    void CheckAuthoring(const GameObject& go, std::vector<AuthoringProblem>& problems) const;
    void ReportAuthoring(const Scene& scene, const std::vector<AuthoringProblem>& problems);
    void RunStarts();
    // A registered component where the frame order placed it (execution order, then creation),
    // the order kept beside it: a component that goes is found by a search and its slot
    // emptied (null), and the emptied slots go in one pass once the destroying is done, so a
    // scene's teardown takes time in proportion to its components, not to their square.
    struct Placed {
        int order;
        std::uint64_t seq;
        Component* c;  // null once unregistered, until the slots are squeezed
    };
    using PlacedList = std::vector<Placed>;
    template <typename Fn>
    void ForEachLive(const PlacedList& list, Fn fn);
    void SqueezeEmptied();
    void FlushDestroyed();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void Unregister(Component& c);
    void MarkDestroyed(GameObject& go);

    TimeState time_;
    LogBook log_;
    RandomSource random_;
    DeviceInfo device_;
    std::shared_ptr<Dispatcher> dispatcher_ = std::make_shared<Dispatcher>();
    std::unique_ptr<PrefStore> store_;
    InputCollector collector_;
    InputState input_;
    RoutineScheduler routines_;
    TweenSystem tweens_;
    PhysicsWorld physics_;
    UiSystem ui_;
    AudioSystem audio_;
    FrameHooks hooks_;
    std::unique_ptr<sdk::SdkHub> sdk_;  // made once the engine is current, gone before the rest

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingScene_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    float backgroundLoadSeconds_;
    AuthoringFaults authoringFaults_;

    PlacedList ordered_;
    // Parts of ordered_, in its order: those yet to start, and those with an Update or a
    // LateUpdate of their own.
    PlacedList unstarted_, updating_, lateUpdating_;
    // Keyed by the type's name as the compiler stores it: one address per type in a program.
    std::unordered_map<const char*, PlacedList> byExactType_;
    bool emptied_ = false;  // some slot of the lists above is null
    // The keys of byExactType_ in the order they came, which never leave.
    std::vector<const char*> exactTypes_;
    // For a type T looked up by FindObjectsOfType: the lists of the exact types that are a T,
    // worked out once per exact type, since the lookups run every frame (scripted runs).
    struct KindsOf {
        std::size_t seen = 0;                  // exactTypes_ examined so far
        std::vector<const char*> unknown;      // examined with no component to ask
        std::vector<const PlacedList*> lists;  // byExactType_'s, which stay put
    };
    mutable std::unordered_map<const char*, KindsOf> kindsOf_;
    template <typename T>
    const KindsOf& Kinds() const;
    // The active and enabled components of those lists in frame order: not a template, so
    // the page holds one sort for every type looked up.
    std::vector<Component*> ActiveInFrameOrder(const KindsOf& kinds) const;
    std::vector<Object*> pendingDestroy_;  // GameObjects and Components marked this frame
    std::vector<std::shared_ptr<Handle>> pendingDestroyHandles_;
    std::vector<std::shared_ptr<Handle>> awaitingAwake_;
    int buildDepth_ = 0;
    std::uint64_t nextSeq_ = 1;
    bool inFrame_ = false;
    bool focused_ = true;
    std::vector<bool> focusChanges_;  // since the last frame, in order
    bool prefsSaveAsked_ = false;     // since the last save point
    // Keyed like byExactType_; cleared after the objects, whose OnDestroy may still reach it.
    std::unordered_map<const char*, std::shared_ptr<void>> context_;
    Event<bool> focusChanged_;
};

template <typename T>
T& Engine::Context() {
    auto& slot = context_[typeid(T).name()];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
}

template <typename T>
const Engine::KindsOf& Engine::Kinds() const {
    KindsOf& kinds = kindsOf_[typeid(T).name()];
    const auto ask = [&](const char* type) {  // false: no component of the type to ask now
        const PlacedList& list = byExactType_.find(type)->second;
        const auto first =
            std::find_if(list.begin(), list.end(), [](const Placed& p) { return p.c; });
        if (first == list.end()) return false;
        if (detail::IsA<T>(*first->c)) kinds.lists.push_back(&list);
        return true;
    };
    std::erase_if(kinds.unknown, ask);
    for (; kinds.seen < exactTypes_.size(); ++kinds.seen)
        if (!ask(exactTypes_[kinds.seen])) kinds.unknown.push_back(exactTypes_[kinds.seen]);
    return kinds;
}

template <typename T>
T* Engine::FindObjectOfType() const {
    Component* first = nullptr;  // the earliest in frame order of each list's first
    for (const PlacedList* list : Kinds<T>().lists)
        for (const Placed& p : *list) {
            Component* c = p.c;
            if (!c || !c->isActiveAndEnabled()) continue;
            if (!first || c->order_ < first->order_ ||
                (c->order_ == first->order_ && c->seq_ < first->seq_))
                first = c;
            break;
        }
    return first ? detail::As<T>(first) : nullptr;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType() const {
    const std::vector<Component*> found = ActiveInFrameOrder(Kinds<T>());
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found)
        out.push_back(detail::As<T>(c));
    return out;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfExactType() const {
    std::vector<T*> out;
    const auto it = byExactType_.find(typeid(T).name());
    if (it == byExactType_.end()) return out;
    for (const Placed& p : it->second)
        if (p.c && p.c->isActiveAndEnabled()) out.push_back(static_cast<T*>(p.c));
    return out;
}

// Facades for game code.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent = nullptr);
void Destroy(GameObject& go);
void Destroy(Component& c);
void DontDestroyOnLoad(GameObject& go);
template <typename T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}

struct SceneManager {
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
    static const std::string& GetActiveSceneName();
};

struct Input {
    static const InputState& state();
    static int touchCount();
    static const Touch& GetTouch(int index);
    static bool GetMouseButtonDown();
    static bool GetMouseButton();
    static bool GetMouseButtonUp();
    static Vec2 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
};

}  // namespace engine
