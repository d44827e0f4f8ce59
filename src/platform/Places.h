// The registry of places (data/places.json) and place loading.
//
// Places are known by name and build index: 0 the splash, 1 "1.MainMenu", 2 "2.Selection",
// play places from 3. A load happens at the end of the frame it was asked in; a background
// load reports progress from 0 to 0.9 while activation is held back, and finishes once
// activation is allowed. A place that cannot be found is logged and the current place stays.
// Every picture a place's objects name is rasterised while it loads (a background load does
// a share of them each frame, as its progress says), so its first frame draws at full speed.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace town {

class World;
struct SpriteData;

// A place in the registry. A position whose place is not built yet has no file: it keeps
// the build indices of the later places fixed, and loading it is refused.
struct PlaceInfo {
    std::string name;
    int buildIndex = -1;
    std::filesystem::path file;
    bool built() const { return !file.empty(); }
};

// A background load in progress, polled by game code.
class PlaceLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

  private:
    friend class Places;
    PlaceInfo place;
    float progress_ = 0;
    bool done_ = false;
    int framesLeft = 0;
    // The pictures its design data names, rasterised a share a frame while it loads.
    std::vector<const SpriteData*> pictures;
    size_t picturesDone = 0;
};

class Places {
  public:
    explicit Places(World& world) : world_(world) {}

    // Reads the registry file; an error names the file and entry.
    Status LoadRegistry(const std::filesystem::path& dataRoot);
    void AddPlace(PlaceInfo info);  // tests
    const std::vector<PlaceInfo>& all() const { return places_; }
    const PlaceInfo* Find(std::string_view name) const;
    const PlaceInfo* Find(int buildIndex) const;
    std::filesystem::path dataRoot() const { return dataRoot_; }

    // Loads at the end of this frame.
    void Load(std::string_view name);
    void Load(int buildIndex);
    // Loads over a few frames; activation waits for allowSceneActivation.
    std::shared_ptr<PlaceLoad> LoadAsync(std::string_view name);
    std::shared_ptr<PlaceLoad> LoadAsync(int buildIndex);
    // Asks to unload a place by name or index. Only one place is loaded at a time, so a
    // request for the active place or for one still waiting to activate changes nothing;
    // the returned operation is done a frame later either way.
    std::shared_ptr<PlaceLoad> UnloadAsync(std::string_view name);
    std::shared_ptr<PlaceLoad> UnloadAsync(int buildIndex);
    // Releases assets no place uses; the returned operation is done a frame later.
    std::shared_ptr<PlaceLoad> UnloadUnusedAssets();

    // The active place.
    const std::string& activeName() const;
    int activeIndex() const;

    // Loads a place now, outside the frame (start-up, tests). Errors name the file and field.
    Status LoadNow(const PlaceInfo& place);

    // Frame hooks: advance background loads (before Update) and do a pending change (end).
    void Tick();
    void ApplyPending();

    // Called when a place became active, after its objects woke (the runner traces it).
    std::function<void(const PlaceInfo&)> onPlaceLoaded;
    // The loader that builds a place's objects; set by the design-data module.
    std::function<Status(World&, const PlaceInfo&)> builder;

  private:
    World& world_;
    std::filesystem::path dataRoot_;
    std::vector<PlaceInfo> places_;
    std::optional<PlaceInfo> pending_;
    std::vector<std::shared_ptr<PlaceLoad>> loads_;
    std::vector<std::shared_ptr<PlaceLoad>> unloads_;
};

// Game-side shorthand, in the voice of the rest of the engine.
struct SceneManager {
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<PlaceLoad> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<PlaceLoad> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<PlaceLoad> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<PlaceLoad> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<PlaceLoad> UnloadUnusedAssets();
    static std::string GetActiveSceneName();
    static int GetActiveSceneBuildIndex();
};

}  // namespace town
