#include "platform/core/engine.h"

#include <algorithm>
#include <utility>

#include "platform/core/fatal.h"
#include "platform/sdk/sdk_hub.h"

namespace engine {

namespace {
// Per thread, so that engines on two threads never see each other.
thread_local Engine* g_current = nullptr;
// The engines alive on this thread, oldest first: when the current one goes, the latest one
// left becomes current, whatever order they go in.
thread_local std::vector<Engine*> g_live;
}  // namespace

Engine::Engine(EngineSetup setup)
    : random_(setup.seed),
      device_(std::move(setup.device)),
      store_(setup.store ? std::move(setup.store) : std::make_unique<MemoryStore>()),
      audio_(std::move(setup.audioOut)),
      active_(std::make_unique<Scene>(*this, "Untitled")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      backgroundLoadSeconds_(setup.backgroundLoadSeconds),
      authoringFaults_(setup.authoringFaults) {
    g_live.push_back(this);
    MakeCurrent();
    // The store loaded before there was a log to tell of a damaged file.
    for (auto& w : store_->TakeWarnings())
        log_.Write(LogLevel::Warning, w);
    sdk_ = std::make_unique<sdk::SdkHub>(std::move(setup.sdk), dispatcher_, time_);
    sdk_->JoinFrame(hooks_);
}

Engine::~Engine() {
    Engine* const before = g_current;
    MakeCurrent();
    // Everything still alive gets its OnDestroy, as when the application quits.
    for (GameObject* root : active_->RootObjects())
        MarkDestroyed(*root);
    for (GameObject* root : persistent_->RootObjects())
        MarkDestroyed(*root);
    FlushDestroyed();
    active_.reset();
    persistent_.reset();
    context_.clear();
    // After the objects, whose OnDestroy may still call an SDK.
    hooks_.Clear();
    sdk_.reset();
    // An ask no frame came round to (the last OnDestroy's, one between frames) is not lost.
    SaveAskedPrefs();
    std::erase(g_live, this);
    Engine* const next = before != this ? before : (g_live.empty() ? nullptr : g_live.back());
    if (next) {
        next->MakeCurrent();
    } else {
        g_current = nullptr;
    }
}

Engine& Engine::Current() {
    ENGINE_CHECK(g_current, "no engine exists yet; create one before using the facades");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::MakeCurrent() {
    g_current = this;
    RoutineScheduler::CurrentClock() = {time_.frameCount, time_.time, time_.unscaledTime};
}

void Engine::Frame(double realDelta) {
    ENGINE_CHECK(!inFrame_, "Frame called from inside a frame");
    MakeCurrent();
    inFrame_ = true;
    hooks_.RunFrameBegin(realDelta);

    // 0. The app's focus changes since the last frame reach the game before the clocks, so a
    // pause they open holds from this frame on.
    DeliverFocusChanges();
    // 1. Clocks.
    // While something is in front of the game (the ad network's full-screen ad, the review
    // store's rating card), the game stands still, as a phone's game does behind another app's
    // screen: only real time and the frame count go on (what covers it counts down on them),
    // the player's hands work that screen, and the answers it sends (the ad's reward and
    // close) still reach the game. Scenes, physics, components, routines and tweens wait, and
    // go on where they stood.
    const bool covered = hooks_.GameCovered();
    if (covered)
        time_.AdvanceRealTimeOnly(realDelta);
    else
        time_.Advance(realDelta);
    RoutineScheduler::CurrentClock() = {time_.frameCount, time_.time, time_.unscaledTime};
    // 2. Scene changes asked for since the last frame.
    if (!covered) ActivatePendingScene(time_.unscaledDeltaTime);
    // 3. Input, and UI pointer events. What covers the game takes the player's hands, as
    // another app's screen would.
    collector_.Poll(input_);
    hooks_.RunInputPolled(input_);
    hooks_.RunAfterInput(input_, device_);
    if (!covered) {
        ui_.DispatchPointer(input_);
        // 4. Physics in fixed steps, with trigger reports.
        physics_.Simulate(time_.deltaTime);
        // 5. Start, for everything that has not started.
        RunStarts();
        // 6. Update.
        ForEachLive(updating_, [](Component& c) { c.Update(); });
        // 7. Routines whose wait is over.
        routines_.Resume(time_.frameCount, time_.time, time_.unscaledTime);
        // 8. Tweens and their completion actions.
        tweens_.Advance(time_.deltaTime, time_.unscaledDeltaTime);
        // 9. LateUpdate.
        ForEachLive(lateUpdating_, [](Component& c) { c.LateUpdate(); });
    }
    // 10. Outside services: what hooks in after LateUpdate (the SDK stand-ins, on real time:
    // loads, countdowns, pictures, answers that are due) runs, then the dispatcher runs every
    // answer posted.
    hooks_.RunAfterLateUpdate();
    dispatcher_->Drain();
    // 11. What was destroyed this frame goes now.
    FlushDestroyed();
    // 12. Sound plays in the game's unscaled time: clips that ran out end, voices of gone sources
    // stop, and this frame's setting changes reach the mixer. It holds, every voice where it
    // is, while something covers the game at the frame's end.
    audio_.Update(time_.unscaledDeltaTime);
    audio_.SetPaused(hooks_.GameCovered());
    // 13. The save point: the preferences reach lasting storage once if anything asked this
    // frame (a ride's end asks twice), after all of the frame's game work and before the frame
    // is shown, so a kill after a screen was seen finds what it showed on disk.
    SaveAskedPrefs();

    inFrame_ = false;
}

void Engine::SaveAskedPrefs() {
    if (!std::exchange(prefsSaveAsked_, false)) return;
    // A failed save has warned; the next ask, or the end of the run, tries again.
    store_->Save();
}

void Engine::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    focusChanges_.push_back(focused);
    collector_.SetAccepting(focused);
    if (!focused) {
        // At once: no frame may come after this one. It covers an ask still waiting.
        prefsSaveAsked_ = false;
        store_->Save();
    }
}

void Engine::DeliverFocusChanges() {
    const std::vector<bool> changes = std::move(focusChanges_);
    focusChanges_.clear();
    for (const bool focused : changes)
        focusChanged_.Invoke(focused);
}

void Engine::RegisterScene(std::string name, SceneBuilder build) {
    builders_[std::move(name)] = std::move(build);
}

bool Engine::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, build] : builders_)
        names.push_back(name);
    return names;
}

void Engine::LoadScene(std::string_view name) {
    ENGINE_CHECK(HasScene(name), "LoadScene: no scene is registered under this name");
    pendingScene_ = std::string(name);
    pendingAsync_.reset();
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
    ENGINE_CHECK(HasScene(name), "LoadSceneAsync: no scene is registered under this name");
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = std::string(name);
    pendingAsync_ = load;
    pendingScene_.clear();
    return load;
}

void Engine::ActivatePendingScene(float unscaledDelta) {
    if (!pendingScene_.empty()) {
        const std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        SwitchTo(name);
        return;
    }
    if (!pendingAsync_) return;
    auto load = pendingAsync_;
    if (load->progress < 0.9f) {
        const float step =
            backgroundLoadSeconds_ > 0 ? 0.9f * unscaledDelta / backgroundLoadSeconds_ : 0.9f;
        load->progress = std::min(0.9f, load->progress + step);
    }
    if (load->progress >= 0.9f && load->allowSceneActivation) {
        pendingAsync_.reset();
        SwitchTo(load->sceneName);
        load->progress = 1;
        load->isDone = true;
    }
}

void Engine::SwitchTo(const std::string& name) {
    for (GameObject* root : active_->RootObjects())
        MarkDestroyed(*root);
    FlushDestroyed();
    active_ = std::make_unique<Scene>(*this, name);
    // What the build sends on to the lasting objects (a service kept across scenes) is
    // authored by this scene too.
    const std::size_t lastingBefore = persistent_->objects().size();
    BeginBuild();
    builders_.at(name)(*active_);
    EndBuild();
    auto problems = CheckAuthoring(*active_);
    const auto& lasting = persistent_->objects();
    for (std::size_t i = lastingBefore; i < lasting.size(); ++i)
        if (lasting[i]) CheckAuthoring(*lasting[i], problems);
    ReportAuthoring(*active_, problems);
}

std::vector<AuthoringProblem> Engine::CheckAuthoring(const Scene& scene) const {
    std::vector<AuthoringProblem> problems;
    for (const auto& go : scene.objects())
        if (go) CheckAuthoring(*go, problems);
    return problems;
}

void Engine::CheckAuthoring(const GameObject& go, std::vector<AuthoringProblem>& problems) const {
    if (go.isDestroyed()) return;
    for (const auto& c : go.components_) {
        if (c->destroyed_) continue;
        AuthoringCheck check(*c);
        c->Validate(check);
        problems.insert(problems.end(), check.problems().begin(), check.problems().end());
    }
}

void Engine::ReportAuthoring(const Scene& scene, const std::vector<AuthoringProblem>& problems) {
    if (problems.empty()) return;
    std::string all;
    for (const auto& p : problems) {
        const std::string line = "authoring fault in scene " + scene.name() + ": " + p.Describe();
        log_.Write(LogLevel::Warning, line);
        all += (all.empty() ? "" : "; ") + p.Describe();
    }
    if (authoringFaults_ == AuthoringFaults::Stop)
        Fatal(("the scene " + scene.name() + " is not fully authored").c_str(), all.c_str());
}

void Engine::BeginBuild() {
    ++buildDepth_;
}

void Engine::EndBuild() {
    ENGINE_CHECK(buildDepth_ > 0, "EndBuild without BeginBuild");
    if (--buildDepth_ > 0) return;
    // Awake in creation order; what an Awake creates wakes inside its own build.
    const auto waiting = std::move(awaitingAwake_);
    awaitingAwake_.clear();
    for (const auto& h : waiting)
        if (auto* c = dynamic_cast<Component*>(h->target)) AwakeIfReady(*c);
}

void Engine::OnAttached(Component& c) {
    c.seq_ = nextSeq_++;
    if (c.gameObject().isTemplate()) return;
    // Keep frame order: by execution order, then creation (the new one is the latest).
    const Placed placed{c.order_, c.seq_, &c};
    const auto place = [&placed](PlacedList& list) {
        const auto pos =
            std::upper_bound(list.begin(), list.end(), placed.order,
                             [](int order, const Placed& o) { return order < o.order; });
        list.insert(pos, placed);
    };
    place(ordered_);
    place(unstarted_);
    if (c.frameCalls_ & Component::CallsUpdate) place(updating_);
    if (c.frameCalls_ & Component::CallsLateUpdate) place(lateUpdating_);
    const auto [list, fresh] = byExactType_.try_emplace(c.typeName_);
    if (fresh) exactTypes_.push_back(c.typeName_);
    list->second.push_back(placed);
    AwakeIfReady(c);
}

void Engine::AwakeIfReady(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    const GameObject& go = c.gameObject();
    if (go.isTemplate() || go.isDestroyed() || !go.activeInHierarchy()) return;
    if (buildDepth_ > 0) {
        awaitingAwake_.push_back(c.handle());
        return;
    }
    c.awoken_ = true;
    c.Awake();
}

void Engine::AwakeTree(GameObject& go) {
    for (const auto& c : go.components_)
        AwakeIfReady(*c);
    for (Transform* child : go.transform().children())
        AwakeTree(child->gameObject());
}

void Engine::RunStarts() {
    std::vector<Component*> snapshot;
    snapshot.reserve(unstarted_.size());
    for (const Placed& p : unstarted_)
        if (p.c) snapshot.push_back(p.c);
    bool any = false;
    for (Component* c : snapshot) {
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        any = true;
        c->Start();
    }
    if (any) std::erase_if(unstarted_, [](const Placed& p) { return p.c && p.c->started_; });
}

template <typename Fn>
void Engine::ForEachLive(const PlacedList& list, Fn fn) {
    // Over a copy: components created now wait for their Start next frame.
    std::vector<Component*> snapshot;
    snapshot.reserve(list.size());
    for (const Placed& p : list)
        if (p.c) snapshot.push_back(p.c);
    for (Component* c : snapshot)
        if (c->started_ && c->isActiveAndEnabled()) fn(*c);
}

namespace {
void Collect(const GameObject& go, std::vector<const GameObject*>& out) {
    out.push_back(&go);
    for (const Transform* child : go.transform().children())
        Collect(child->gameObject(), out);
}
}  // namespace

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent,
                                bool worldPositionStays) {
    std::vector<const GameObject*> nodes;
    Collect(original, nodes);
    Scene& target = parent ? parent->gameObject().scene() : *active_;
    GameObject* root = nullptr;
    BeginBuild();
    {
        CloneContext ctx;
        for (const GameObject* n : nodes) {
            ctx.Reserve(*n);
            ctx.Reserve(n->transform());
            for (const auto& c : n->components_)
                ctx.Reserve(*c);
        }
        std::vector<std::pair<const GameObject*, GameObject*>> made;
        for (const GameObject* n : nodes) {
            auto go = std::make_unique<GameObject>(target, n->name, ctx.Lookup(n->handle().get()),
                                                   ctx.Lookup(n->transform().handle().get()));
            go->tag = n->tag;
            go->layer = n->layer;
            go->active_ = n->active_;
            Transform& t = go->transform();
            if (n == &original) {
                if (parent && !worldPositionStays) {
                    t.localPosition = n->transform().localPosition;
                    t.localRotation = n->transform().localRotation;
                    t.localScale = n->transform().localScale;
                    t.SetParent(parent, false);
                } else {
                    t.localPosition = n->transform().position();
                    t.localRotation = n->transform().rotation();
                    t.localScale = n->transform().localScale;
                    if (parent) t.SetParent(parent, true);
                }
            } else {
                t.localPosition = n->transform().localPosition;
                t.localRotation = n->transform().localRotation;
                t.localScale = n->transform().localScale;
                const GameObject* p = &n->transform().parent()->gameObject();
                for (auto& [from, to] : made)
                    if (from == p) t.SetParent(&to->transform(), false);
            }
            GameObject& placed = target.Adopt(std::move(go));
            made.emplace_back(n, &placed);
            if (!root) root = &placed;
            for (const auto& c : n->components_) {
                if (c->destroyed_) continue;
                if (!c->cloner_)
                    Fatal("this component cannot be cloned (not copyable)", c->typeName_);
                placed.Attach(c->cloner_(*c), c->order_, c->cloner_, c->typeName_, c->frameCalls_);
            }
        }
    }
    EndBuild();
    return *root;
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                Transform* parent) {
    // Placed before Awake runs, as the clone is created where it is asked to be.
    BeginBuild();
    GameObject& go = Instantiate(original, parent, true);
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    EndBuild();
    return go;
}

void Engine::MarkDestroyed(GameObject& go) {
    if (go.destroyed_) return;
    std::vector<const GameObject*> tree;
    Collect(go, tree);
    for (const GameObject* n : tree)
        const_cast<GameObject*>(n)->destroyed_ = true;
    pendingDestroyHandles_.push_back(go.handle());
}

void Engine::Destroy(GameObject& go) {
    MarkDestroyed(go);
}

void Engine::Destroy(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    pendingDestroyHandles_.push_back(c.handle());
}

void Engine::DontDestroyOnLoad(GameObject& go) {
    GameObject& root = go.transform().root().gameObject();
    if (&root.scene() == persistent_.get()) return;
    std::vector<const GameObject*> tree;
    Collect(root, tree);
    Scene& from = root.scene();
    for (const GameObject* n : tree) {
        auto* m = const_cast<GameObject*>(n);
        auto owned = m->scene_->Release(*m);
        if (owned) persistent_->Adopt(std::move(owned));
    }
    from.Squeeze();
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!pendingDestroyHandles_.empty()) {
        auto batch = std::move(pendingDestroyHandles_);
        pendingDestroyHandles_.clear();
        for (const auto& h : batch) {
            if (!h->target) continue;
            if (auto* go = dynamic_cast<GameObject*>(h->target)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(h->target)) {
                DestroyComponentNow(*c);
            }
        }
    }
    SqueezeEmptied();
    active_->Squeeze();
    persistent_->Squeeze();
}

void Engine::DestroyNow(GameObject& go) {
    // Children first.
    const std::vector<Transform*> children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        DestroyNow((*it)->gameObject());
    while (!go.components_.empty())
        DestroyComponentNow(*go.components_.back());
    go.transform().Detach();
    auto owned = go.scene_->Release(go);
    owned.reset();  // the handles of the object and its transform read null from here on
}

void Engine::DestroyComponentNow(Component& c) {
    c.destroyed_ = true;
    routines_.StopAll(c);
    if (c.awoken_) c.OnDestroy();
    Unregister(c);
    GameObject& go = c.gameObject();
    auto& list = go.components_;
    const auto it =
        std::find_if(list.begin(), list.end(),
                     [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != list.end()) {
        auto owned = std::move(*it);
        list.erase(it);
    }
}

void Engine::Unregister(Component& c) {
    // Each list is sorted by (order, seq), a template's component is in none.
    const auto empty = [&c](PlacedList& list) {
        const auto it =
            std::lower_bound(list.begin(), list.end(), c, [](const Placed& p, const Component& k) {
                return p.order != k.order_ ? p.order < k.order_ : p.seq < k.seq_;
            });
        if (it == list.end() || it->c != &c) return false;
        it->c = nullptr;
        return true;
    };
    if (!empty(ordered_)) return;
    emptied_ = true;
    for (PlacedList* list : {&unstarted_, &updating_, &lateUpdating_})
        empty(*list);
    // Placed by creation alone: one execution order within the type's list.
    empty(byExactType_.find(c.typeName_)->second);
}

void Engine::SqueezeEmptied() {
    if (!emptied_) return;
    emptied_ = false;
    const auto gone = [](const Placed& p) { return !p.c; };
    for (PlacedList* list : {&ordered_, &unstarted_, &updating_, &lateUpdating_})
        std::erase_if(*list, gone);
    for (const char* type : exactTypes_)
        std::erase_if(byExactType_.find(type)->second, gone);
}

std::vector<Component*> Engine::ActiveInFrameOrder(const KindsOf& kinds) const {
    // Each exact type's list is in frame order already (one execution order, then creation);
    // lists of several types are merged into it.
    std::vector<Component*> found;
    for (const PlacedList* list : kinds.lists)
        for (const Placed& p : *list)
            if (p.c && p.c->isActiveAndEnabled()) found.push_back(p.c);
    if (kinds.lists.size() > 1)
        std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) {
            return a->order_ != b->order_ ? a->order_ < b->order_ : a->seq_ < b->seq_;
        });
    return found;
}

std::vector<Component*> Engine::orderedComponents() const {
    std::vector<Component*> out;
    out.reserve(ordered_.size());
    for (const Placed& p : ordered_)
        if (p.c) out.push_back(p.c);
    return out;
}

// Facades.
GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Engine::Current().Instantiate(original, parent);
}
GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                        Transform* parent) {
    return Engine::Current().Instantiate(original, position, rotation, parent);
}
void Destroy(GameObject& go) {
    Engine::Current().Destroy(go);
}
void Destroy(Component& c) {
    Engine::Current().Destroy(c);
}
void DontDestroyOnLoad(GameObject& go) {
    Engine::Current().DontDestroyOnLoad(go);
}

void SceneManager::LoadScene(std::string_view name) {
    Engine::Current().LoadScene(name);
}
std::shared_ptr<AsyncLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    return Engine::Current().LoadSceneAsync(name);
}
const std::string& SceneManager::GetActiveSceneName() {
    return Engine::Current().ActiveSceneName();
}

const InputState& Input::state() {
    return Engine::Current().input();
}
int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}
const Touch& Input::GetTouch(int index) {
    const auto& t = state().touches;
    ENGINE_CHECK(index >= 0 && static_cast<std::size_t>(index) < t.size(),
                 "touch index out of range");
    return t[static_cast<std::size_t>(index)];
}
bool Input::GetMouseButtonDown() {
    return state().mouseDown;
}
bool Input::GetMouseButton() {
    return state().mouseHeld;
}
bool Input::GetMouseButtonUp() {
    return state().mouseUp;
}
Vec2 Input::mousePosition() {
    return state().mousePosition;
}
bool Input::GetKeyDown(Key key) {
    return state().GetKeyDown(key);
}
bool Input::GetKey(Key key) {
    return state().GetKey(key);
}

}  // namespace engine
