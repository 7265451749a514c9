/*
 * Queues scene loads and unloads and carries them out when the world's tick calls CompleteRequests
 * in a later frame. A request shares its AsyncOperation with the caller, who learns the outcome
 * through it. A load reads the file through SceneFiles, unloads the old scenes in Single mode,
 * then hands the new tree to the world, which wakes it. The list of loaded scenes and the active
 * scene id change along the way, while hooks, callbacks and listeners run game code in between.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/scene/SceneFiles.h"
#include "engine/scene/World.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done_)
        callback(*this);
    else
        callbacks_.push_back(std::move(callback));
}

// An empty error means success. done_ is set and the callbacks are moved out first, so a callback
// that registers another has it called at once instead of growing the vector being walked.
void AsyncOperation::Finish(std::string error) {
    done_ = true;
    failed_ = !error.empty();
    error_ = std::move(error);
    auto callbacks = std::move(callbacks_);
    for (auto& c : callbacks)
        c(*this);
}

// An entry's position in the array becomes its build index, so reordering build.json changes what
// the indices mean. Entries are gathered aside and moved in at the end, so a failure on the way
// leaves the former list in place.
bool SceneManager::LoadBuildList() {
    const std::string path = world_.contentRoot() + "/build.json";
    nlohmann::json doc;
    if (std::string error; !ReadJsonFile(path, doc, error)) {
        Log::Error(error + "; the build list is empty");
        return false;
    }
    std::vector<BuildEntry> entries;
    bool ok = doc.is_object() && doc.contains("scenes") && doc["scenes"].is_array();
    for (size_t i = 0; ok && i < doc["scenes"].size(); ++i) {
        const auto& e = doc["scenes"][i];
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("path") ||
            !e["path"].is_string()) {
            Log::Error(path + ": scene " + std::to_string(i) + " needs a \"name\" and a \"path\"");
            return false;
        }
        entries.push_back({e["name"].get<std::string>(), e["path"].get<std::string>()});
    }
    if (!ok) {
        Log::Error(path + ": expected {\"scenes\": [{\"name\": ..., \"path\": ...}, ...]}");
        return false;
    }
    buildList_ = std::move(entries);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    requests_.push_back({Request::Kind::Load, buildIndex, mode, world_.time().frameCount, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = IndexOfName(name);
    // An unknown name is still queued, with index -1, so it fails in CompleteLoad like an index
    // out of range: the operation finishes with an error and the failure listeners are told.
    if (index < 0) Log::Error("Scene '" + std::string(name) + "' is not in the build list");
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    requests_.push_back(
        {Request::Kind::Unload, buildIndex, LoadSceneMode::Additive, world_.time().frameCount, op});
    return op;
}

void SceneManager::CompleteRequests() {
    if (requests_.empty()) return;
    const int64_t frame = world_.time().frameCount;
    // Requests made while completing (by Awake of a loaded object) wait for the next frame.
    std::vector<Request> due;
    // A request made in frame 10 is kept while the count is 10 and moved out in frame 11. All due
    // requests leave requests_ before the first one completes, since completing runs game code
    // that may append to it.
    std::erase_if(requests_, [&](Request& r) {
        if (r.frame >= frame) return false;
        due.push_back(std::move(r));
        return true;
    });
    for (const Request& r : due) {
        if (r.kind == Request::Kind::Load)
            CompleteLoad(r);
        else
            CompleteUnload(r);
    }
}

void SceneManager::CompleteLoad(const Request& r) {
    if (r.buildIndex < 0 || r.buildIndex >= sceneCountInBuildSettings()) {
        FailLoad(r, "Scene with build index " + std::to_string(r.buildIndex) +
                        " cannot be loaded: the build list has " + std::to_string(buildList_.size()) +
                        " scenes");
        return;
    }
    const BuildEntry& entry = buildList_[static_cast<size_t>(r.buildIndex)];
    // The file is read whole before anything changes, so a bad scene leaves the world as it was.
    LoadResult result;
    if (const auto file = ResolveContentPath(world_.contentRoot(), entry.path, result.error))
        result = SceneFiles::Read(*file, world_.resources());
    else
        result.error = "Scene '" + entry.name + "' of the build list: " + result.error;
    if (!result.ok()) {
        FailLoad(r, std::move(result.error));
        return;
    }
    // Unload takes the front scene off loaded_, so the loop ends when none is left. Objects that
    // DontDestroyOnLoad moved carry the persistent scene's id and stay.
    if (r.mode == LoadSceneMode::Single) {
        while (!loaded_.empty())
            Unload(loaded_.front().id);
    }
    Scene scene{nextId_++, r.buildIndex, entry.name, entry.path, true};
    // The scene is listed, and made active where due, before Attach, because Awake and OnEnable
    // run inside Attach and may ask for it. The operation finishes after that, then the listeners
    // are told; Start comes later in the frame.
    loaded_.push_back(scene);
    if (active_ == kNoScene || r.mode == LoadSceneMode::Single) active_ = scene.id;
    world_.Attach(std::move(result.tree), scene.id);
    r.operation->Finish();
    auto listeners = loadedListeners_;
    for (auto& l : listeners)
        l(scene, r.mode);
}

void SceneManager::FailLoad(const Request& r, std::string error) {
    Log::Error(error);
    r.operation->Finish(error);
    auto listeners = loadFailedListeners_;
    for (auto& l : listeners)
        l(r.buildIndex, error);
}

void SceneManager::CompleteUnload(const Request& r) {
    // With the same build index loaded twice, this finds the one loaded first, so one unload
    // request removes one copy.
    const Scene scene = GetSceneByBuildIndex(r.buildIndex);
    if (!scene.IsValid()) {
        Log::Warning("Scene with build index " + std::to_string(r.buildIndex) +
                     " is not loaded; nothing to unload");
        r.operation->Finish("Scene with build index " + std::to_string(r.buildIndex) + " is not loaded");
        return;
    }
    Unload(scene.id);
    r.operation->Finish();
}

void SceneManager::Unload(SceneId id) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [id](const Scene& s) { return s.id == id; });
    if (it == loaded_.end()) return;
    // Copied because the listeners receive the scene after its entry is erased. The entry itself
    // stays in loaded_ while OnDisable and OnDestroy run; if the scene was active, the oldest one
    // still loaded then takes over.
    Scene scene = *it;
    world_.DestroySceneObjects(id);
    loaded_.erase(std::find_if(loaded_.begin(), loaded_.end(), [id](const Scene& s) { return s.id == id; }));
    if (active_ == id) active_ = loaded_.empty() ? kNoScene : loaded_.front().id;
    scene.isLoaded = false;
    auto listeners = unloadedListeners_;
    for (auto& l : listeners)
        l(scene);
}

Scene SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return {};
    return loaded_[static_cast<size_t>(index)];
}

Scene SceneManager::GetActiveScene() const {
    for (const Scene& s : loaded_)
        if (s.id == active_) return s;
    return {};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    for (const Scene& s : loaded_)
        if (s.id == scene.id) {
            active_ = s.id;
            return true;
        }
    return false;
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const Scene& s : loaded_)
        if (s.buildIndex == buildIndex) return s;
    return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) const {
    for (const Scene& s : loaded_)
        if (s.name == name) return s;
    return {};
}

// Scans all the world's objects, so the cost grows with the world, not the scene. Objects already
// marked for destruction are left out although they exist until the frame's end.
std::vector<GameObject*> SceneManager::GetRootGameObjects(const Scene& scene) const {
    std::vector<GameObject*> roots;
    for (const auto& o : world_.objects())
        if (o->scene() == scene.id && !o->transform()->parent() && !o->IsDestroyRequested())
            roots.push_back(o.get());
    return roots;
}

void SceneManager::OnSceneLoaded(std::function<void(const Scene&, LoadSceneMode)> listener) {
    loadedListeners_.push_back(std::move(listener));
}

void SceneManager::OnSceneUnloaded(std::function<void(const Scene&)> listener) {
    unloadedListeners_.push_back(std::move(listener));
}

void SceneManager::OnSceneLoadFailed(std::function<void(int, const std::string&)> listener) {
    loadFailedListeners_.push_back(std::move(listener));
}

int SceneManager::IndexOfName(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
