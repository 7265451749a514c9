// Scenes: the build list (content/build.json), loading and unloading by build index or name, and the
// list of loaded scenes. Requests complete at step 2 of a later frame, never in the frame that asked.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

struct Scene {
    SceneId id = kNoScene;
    int buildIndex = -1;
    std::string name;
    std::string path;
    bool isLoaded = false;
    bool IsValid() const { return id != kNoScene; }
    bool operator==(const Scene& o) const { return id == o.id; }
};

struct BuildEntry {
    std::string name;
    std::string path;  // relative to the content folder
};

// The progress of a load or unload; done once it completed or failed.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    // Why it failed, as logged; empty otherwise.
    const std::string& error() const { return error_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Called when the operation is done (at once if it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    void Finish(std::string error = {});

    bool done_ = false;
    bool failed_ = false;
    std::string error_;
    std::vector<std::function<void(AsyncOperation&)>> callbacks_;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    // Reads <content>/build.json ({"scenes": [{"name": ..., "path": ...}, ...]}); false (logged) when bad.
    bool LoadBuildList();
    void SetBuildList(std::vector<BuildEntry> entries) { buildList_ = std::move(entries); }
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    // In place of every loaded scene (objects kept by DontDestroyOnLoad stay); done in the next frame.
    void LoadScene(std::string_view name) { LoadSceneAsync(name, LoadSceneMode::Single); }
    void LoadScene(int buildIndex) { LoadSceneAsync(buildIndex, LoadSceneMode::Single); }

    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene GetSceneAt(int index) const;
    Scene GetActiveScene() const;
    bool SetActiveScene(const Scene& scene);
    Scene GetSceneByBuildIndex(int buildIndex) const;
    Scene GetSceneByName(std::string_view name) const;
    SceneId activeSceneId() const { return active_; }
    std::vector<GameObject*> GetRootGameObjects(const Scene& scene) const;

    // Told after a scene's objects woke / after a scene's objects were destroyed.
    void OnSceneLoaded(std::function<void(const Scene&, LoadSceneMode)> listener);
    void OnSceneUnloaded(std::function<void(const Scene&)> listener);
    // Told when a load fails (a bad or missing file, an index outside the build list), with the error.
    void OnSceneLoadFailed(std::function<void(int buildIndex, const std::string& error)> listener);

    // Frame step 2: completes the requests made in earlier frames, in the order they were made.
    void CompleteRequests();

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        int buildIndex;
        LoadSceneMode mode;
        int64_t frame;
        std::shared_ptr<AsyncOperation> operation;
    };

    void CompleteLoad(const Request& r);
    void CompleteUnload(const Request& r);
    void FailLoad(const Request& r, std::string error);
    void Unload(SceneId id);
    int IndexOfName(std::string_view name) const;

    World& world_;
    std::vector<BuildEntry> buildList_;
    std::vector<Scene> loaded_;
    std::vector<Request> requests_;
    SceneId active_ = kNoScene;
    SceneId nextId_ = 1;
    std::vector<std::function<void(const Scene&, LoadSceneMode)>> loadedListeners_;
    std::vector<std::function<void(const Scene&)>> unloadedListeners_;
    std::vector<std::function<void(int, const std::string&)>> loadFailedListeners_;
};

}  // namespace engine
