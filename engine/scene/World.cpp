#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World(std::string contentRoot)
    : contentRoot_(std::move(contentRoot)),
      scenes_(std::make_unique<SceneManager>(*this)),
      resources_(std::make_unique<Resources>(*this)) {
    previous_ = g_current;
    g_current = this;
    Time::SetCurrent(&time_);
}

World::~World() {
    // Everything goes as in a last frame's end: disable and destroy hooks, then the memory.
    for (const auto& o : objects_)
        if (!o->transform()->parent()) Destroy(o.get());
    FlushDestroyed();
    sequences_.Clear();
    resources_.reset();
    g_current = previous_;
    Time::SetCurrent(previous_ ? &previous_->time_ : nullptr);
}

World& World::Current() {
    assert(g_current && "no world exists");
    return *g_current;
}

bool World::HasCurrent() {
    return g_current != nullptr;
}

// One frame. The order is the engine's contract with every component; change it only with its tests.
void World::Tick(double dt) {
    if (dt < 0) dt = 0;
    // 1. Clocks. A long frame counts as at most kMaximumDeltaTime of game time. The device's clock goes
    //    on in every frame; a frame that a system holds paused goes its own way from here.
    const float clamped = static_cast<float>(std::min(dt, double{TimeState::kMaximumDeltaTime}));
    ++time_.frameCount;
    time_.deviceTime += clamped;
    time_.deviceDeltaTime = clamped;
    std::vector<WorldSystem*> holders;
    std::copy_if(systems_.begin(), systems_.end(), std::back_inserter(holders),
                 [](const WorldSystem* s) { return s->PausesWorld(); });
    if (paused_ != !holders.empty()) {
        paused_ = !holders.empty();
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->OnWorldHeld(paused_);
    }
    if (paused_) return TickPaused(holders);
    time_.realtime += dt;
    time_.unscaledDeltaTime = clamped;
    time_.unscaledTime += clamped;
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;

    // 2. Scene loads and unloads asked for in earlier frames complete; loaded objects wake at once.
    scenes_->CompleteRequests();

    // 3. Fixed steps up to the new game time: FixedUpdate, then the physics step.
    RunFixedSteps();

    // 4. Input for this frame. Systems go by index: one first used during a step (by a click handler,
    //    say) is made then and joins the list being walked.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->SampleInput();

    // 5. Start of every enabled component that has not had it (objects created during this frame's
    //    passes wait for the next frame's Start, then Update).
    RunStarts();

    // 6. Update, in creation order.
    RunPass(updaters_, &Component::Update, "Update");

    // 7. Timed sequences whose wait is over.
    sequences_.ResumeWaiting();

    // 8. Tweens and main-thread timers.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Advance(time_);

    // 9. LateUpdate.
    RunPass(lateUpdaters_, &Component::LateUpdate, "LateUpdate");

    // 10. Render (desktop only).
    if (render_) render_();

    // 11. End-of-frame waits.
    sequences_.ResumeEndOfFrame();

    // 12. Destruction last, so that nothing in this frame saw an object vanish under it.
    FlushDelayedDestroys();
    FlushDestroyed();
}

// A paused frame: the app is behind a full-screen ad. Only the systems that hold the world at the
// frame's start take their input and advance (the ad's own clock and its events, whose handlers may be
// game code), the frame is drawn, and what those handlers destroyed goes. Game time, unscaled and real
// time stand still, so no game timer, countdown or sequence moves, and nothing of the game runs.
void World::TickPaused(const std::vector<WorldSystem*>& holders) {
    time_.deltaTime = 0;
    time_.unscaledDeltaTime = 0;
    for (WorldSystem* system : holders)
        system->SampleInput();
    for (WorldSystem* system : holders)
        system->Advance(time_);
    if (render_) render_();
    FlushDestroyed();
}

void World::RunFixedSteps() {
    if (time_.timeScale <= 0) return;
    // Steps are counted, not accumulated, so that float error never adds or loses a step.
    const auto due = static_cast<int64_t>(time_.time / TimeState::kFixedDeltaTime + 1e-6);
    const float frameDelta = time_.deltaTime;
    while (time_.fixedStepCount < due) {
        ++time_.fixedStepCount;
        time_.fixedTime = static_cast<double>(time_.fixedStepCount) * TimeState::kFixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = TimeState::kFixedDeltaTime;
        RunPass(fixedUpdaters_, &Component::FixedUpdate, "FixedUpdate");
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(TimeState::kFixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::CallHook(Component& c, void (Component::*hook)(), const char* hookName) {
    // Exceptions from game code are logged and the frame goes on.
    try {
        (c.*hook)();
    } catch (...) {
        ReportException(c, hookName);
    }
}

void World::RunPass(std::vector<Component*>& list, void (Component::*hook)(), const char* hookName) {
    // Components added during the pass are appended and first run in the next frame. The hot loop of
    // the engine: the try block costs nothing until something throws, and fetching a few components
    // ahead hides most of the cache misses of components spread over the heap.
    constexpr size_t kAhead = 8;
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
        Component* c = list[i];
        if (!c->started_ || !c->activeAndEnabled_ || c->asleep_) continue;
        try {
            (c->*hook)();
        } catch (...) {
            ReportException(*c, hookName);
        }
    }
}

void World::SendTriggerEnter(Component& c, Collider& other) {
    try {
        c.OnTriggerEnter(other);
    } catch (...) {
        ReportException(c, "OnTriggerEnter");
    }
}

void World::ReportException(Component& c, const char* hookName) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hookName + " of '" + c.name() + "' (" + c.type()->name() +
                   "): " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hookName + " of '" + c.name() + "'");
    }
}

std::string World::SequenceOwnerName(const Object& owner) {
    const auto* component = dynamic_cast<const Component*>(&owner);
    return component ? component->name() : std::string("?");
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    for (size_t i = 0, n = pendingStart_.size(); i < n; ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        pendingStart_[i] = nullptr;
        c->startQueued_ = false;
        // Disabled again before its first frame: it waits for its next enable.
        if (!c->activeAndEnabled_ || c->started_) continue;
        c->started_ = true;
        CallHook(*c, &Component::Start, "Start");
    }
    std::erase(pendingStart_, nullptr);
}

void World::OnComponentActivated(Component& c) {
    if (c.dying_) return;
    // What Awake and OnEnable make belongs with the object that wakes, whichever scene is active: a
    // level's objects wake before anyone could make the level the active scene.
    const SceneId outer = wakingScene_;
    wakingScene_ = c.gameObject_->scene_;
    struct Restore {
        SceneId& scene;
        SceneId value;
        ~Restore() { scene = value; }
    } restore{wakingScene_, outer};
    if (!c.awoken_) {
        c.awoken_ = true;
        CallHook(c, &Component::Awake, "Awake");
        if (!c.gameObject_->activeInHierarchy()) return;  // Awake deactivated its own object
    }
    if (!c.enabled_ || c.activeAndEnabled_) return;
    c.activeAndEnabled_ = true;
    CallHook(c, &Component::OnEnable, "OnEnable");
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void World::OnComponentDeactivated(Component& c) {
    // Deactivating the object (not disabling the component) ends the component's sequences.
    if (!c.gameObject_->activeInHierarchy()) sequences_.StopAll(c);
    if (!c.activeAndEnabled_) return;
    c.activeAndEnabled_ = false;
    CallHook(c, &Component::OnDisable, "OnDisable");
}

void World::RegisterPasses(Component& c) {
    if (c.hooks_ & kHookUpdate) updaters_.push_back(&c);
    if (c.hooks_ & kHookLateUpdate) lateUpdaters_.push_back(&c);
    if (c.hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(&c);
}

SceneId World::NewObjectScene() const {
    return wakingScene_ != kNoScene ? wakingScene_ : scenes_->activeSceneId();
}

GameObject* World::CreateGameObject(std::string name) {
    ObjectTree tree;
    tree.Add(std::move(name));
    return Attach(std::move(tree), NewObjectScene());
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    ObjectTree copy = ObjectTree::CopyOf(original);
    GameObject* root = copy.roots().front();
    // The copy is placed before it wakes, so Awake sees its final place.
    if (parent) root->transform_.SetParent(parent, false);
    const SceneId scene = parent ? parent->gameObject()->scene() : NewObjectScene();
    return Attach(std::move(copy), scene);
}

GameObject* World::Attach(ObjectTree tree, SceneId scene) {
    std::vector<GameObject*> roots = tree.roots();
    const size_t first = objects_.size();
    for (auto& node : tree.Release()) {
        node->world_ = this;
        node->scene_ = scene;
        objects_.push_back(std::move(node));
    }
    for (size_t i = first; i < objects_.size(); ++i)
        for (const auto& c : objects_[i]->components_)
            RegisterPasses(*c);
    for (GameObject* root : roots) {
        const Transform* parent = root->transform_.parent();
        // A copy placed under a sleeping parent sleeps before it wakes up.
        root->UpdateAsleep(parent && parent->gameObject()->asleep());
        root->UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
    }
    return roots.empty() ? nullptr : roots.front();
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyRequested_ || object->world_ != this) return;
    if (delay > 0) {
        delayedDestroys_.push_back({object, time_.time + delay});
        return;
    }
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    assert(component != component->gameObject()->transform() && "destroy the object, not its transform");
    component->destroyRequested_ = true;
    componentDestroyQueue_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object->transform_.root()->gameObject();
    root->SetSceneRecursive(kPersistentScene);
}

void World::FlushDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    for (auto& d : delayedDestroys_)
        if (time_.time >= d.at) {
            if (GameObject* o = d.object.get()) Destroy(o);
            d.object = nullptr;
        }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
}

void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform_.children())
        CollectTree(*child->gameObject(), out);
}

void World::FlushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    FlushLists lists = std::move(flushLists_);
    auto& [components, roots, deadComponents, deadObjects, tree] = lists;
    // Destroy hooks may destroy more; go on until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        components.clear();
        components.swap(componentDestroyQueue_);
        roots.clear();
        roots.swap(destroyQueue_);

        deadComponents.clear();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (!c || c->gameObject_->destroyRequested_ || c->dying_) continue;  // goes with its object
            if (c->activeAndEnabled_) {
                c->activeAndEnabled_ = false;
                CallHook(*c, &Component::OnDisable, "OnDisable");
            }
            c->dying_ = true;
            if (c->awoken_) CallHook(*c, &Component::OnDestroy, "OnDestroy");
            sequences_.StopAll(*c);
            deadComponents.push_back(c);
        }

        deadObjects.clear();
        for (const Ref<GameObject>& ref : roots) {
            GameObject* root = ref.get();
            if (!root || root->dying_) continue;
            tree.clear();
            CollectTree(*root, tree);
            for (GameObject* o : tree)
                o->destroyRequested_ = true;
            // Disable hooks first (the whole tree goes inactive), then destroy hooks.
            root->dying_ = true;
            root->UpdateActiveInHierarchy(false);
            for (GameObject* o : tree) {
                o->dying_ = true;
                o->activeInHierarchy_ = false;
                for (const auto& c : o->components_) {
                    c->dying_ = true;
                    if (c->awoken_) CallHook(*c, &Component::OnDestroy, "OnDestroy");
                    sequences_.StopAll(*c);
                }
            }
            if (Transform* parent = root->transform_.parent_)
                std::erase(parent->children_, &root->transform_);
            root->transform_.parent_ = nullptr;
            deadObjects.insert(deadObjects.end(), tree.begin(), tree.end());
        }

        // Unlink from every list before any memory goes.
        auto dead = [](Component* c) { return c && (c->dying_ || c->gameObject_->dying_); };
        std::erase_if(updaters_, dead);
        std::erase_if(lateUpdaters_, dead);
        std::erase_if(fixedUpdaters_, dead);
        std::erase_if(pendingStart_, dead);
        for (Component* c : deadComponents) {
            auto& owned = c->gameObject_->components_;
            std::erase_if(owned, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        if (!deadObjects.empty())
            std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dying_; });
    }
    // Emptied before they are kept, so that no pointer to a freed object stays behind.
    components.clear();
    roots.clear();
    deadComponents.clear();
    deadObjects.clear();
    tree.clear();
    flushLists_ = std::move(lists);
}

void World::DestroySceneObjects(SceneId scene) {
    // Only this scene's objects go now; destructions asked for this frame still wait for its end.
    std::vector<Ref<GameObject>> waitingObjects;
    std::vector<Ref<Component>> waitingComponents;
    waitingObjects.swap(destroyQueue_);
    waitingComponents.swap(componentDestroyQueue_);
    for (const auto& o : objects_)
        if (o->scene_ == scene && !o->transform_.parent() && !o->dying_) {
            o->destroyRequested_ = true;
            destroyQueue_.emplace_back(o.get());
        }
    FlushDestroyed();
    destroyQueue_.swap(waitingObjects);
    componentDestroyQueue_.swap(waitingComponents);
}

}  // namespace engine
