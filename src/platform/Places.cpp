/*
 * Keeps the list of known places and switches the world from one to another in two stages. Load
 * and LoadAsync only record a request: Load sets pending_ at once, while LoadAsync queues an
 * operation that Tick advances frame by frame, preparing pictures, until it sets pending_ itself.
 * ApplyPending then carries out the one pending request through LoadNow and completes the
 * operations that waited for it. Callers share ownership of the operations, so they can still read
 * the result after the queues drop them. SceneManager forwards to the current world's Places.
 */
#include "platform/Places.h"

#include <fstream>
#include <set>

#include "platform/Assets.h"
#include "platform/DataFile.h"
#include "platform/DesignData.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace town {

// Stops at the first bad entry, with the entries before it already in places_. A file that cannot
// be read or lacks the "places" array leaves the former list as it was, though dataRoot_ has
// changed by then.
Status Places::LoadRegistry(const std::filesystem::path& dataRoot) {
    dataRoot_ = dataRoot;
    auto file = dataRoot / "places.json";
    Result<Json> read = ReadJsonFile(file);
    if (!read) return read.error();
    const Json& doc = *read;
    if (!doc.is_object() || !doc.contains("places") || !doc["places"].is_array())
        return Error{file.string() + ": expected {\"places\": [...]}"};
    places_.clear();
    int index = 0;
    for (const Json& e : doc["places"]) {
        std::string where = file.string() + ": places[" + std::to_string(index) + "]";
        // "file": null keeps the position of a place that is not built yet
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !e.contains("file") || !(e["file"].is_string() || e["file"].is_null()))
            return Error{where +
                         ": needs a \"name\" and a \"file\" (null for a place not built yet)"};
        PlaceInfo info{e["name"].get<std::string>(), index, {}};
        if (e["file"].is_string()) info.file = dataRoot / e["file"].get<std::string>();
        if (Find(info.name)) return Error{where + ": the name \"" + info.name + "\" is used twice"};
        // symlink_status does not follow links, so a link counts as present even when its target
        // is absent. The error code overload reports a failed lookup as a status instead of
        // throwing, and that too refuses the entry.
        std::error_code ec;
        if (info.built() &&
            !std::filesystem::exists(std::filesystem::symlink_status(info.file, ec)))
            return Error{where + ": the file " + info.file.string() + " does not exist"};
        places_.push_back(std::move(info));
        ++index;
    }
    return {};
}

// A negative buildIndex takes the next position: with three places listed, the new one gets 3.
// Repeats are not checked here, and Find returns the earliest match.
void Places::AddPlace(PlaceInfo info) {
    if (info.buildIndex < 0) info.buildIndex = static_cast<int>(places_.size());
    places_.push_back(std::move(info));
}

const PlaceInfo* Places::Find(std::string_view name) const {
    for (const auto& p : places_)
        if (p.name == name) return &p;
    return nullptr;
}

const PlaceInfo* Places::Find(int buildIndex) const {
    for (const auto& p : places_)
        if (p.buildIndex == buildIndex) return &p;
    return nullptr;
}

namespace {

// Logs why a place cannot be loaded; true when it can.
bool Loadable(const PlaceInfo& p) {
    if (p.built()) return true;
    Log::Error("Place \"" + p.name + "\" (build index " + std::to_string(p.buildIndex) +
               ") cannot be loaded: it is not built yet");
    return false;
}

// A name that is no sprite is ignored, which lets SpriteNamesIn pass in every text it meets.
// Sprites sharing the same data are listed once, in order of first appearance.
void AddSprite(const std::string& name, std::vector<const SpriteData*>& out) {
    if (Sprite s = Assets::FindSprite(name))
        if (std::find(out.begin(), out.end(), s.data()) == out.end()) out.push_back(s.data());
}

// Every sprite that a Sprite field of a component under these roots holds.
std::vector<const SpriteData*> SpritesOf(const std::vector<GameObject*>& roots) {
    std::vector<const SpriteData*> out;
    for (GameObject* root : roots)
        root->VisitSubtree(true, [&](const GameObject* o) {
            for (auto& c : o->components())
                for (const FieldInfo* f : c->GetType().AllFields()) {
                    if (f->typeName != "Sprite" && f->typeName != "list of Sprite") continue;
                    // The field is read through its saved form: a text for a single sprite, an
                    // array of texts for a list. Empty slots that save as something other than
                    // text are passed over.
                    Json j = f->save(c.get());
                    if (j.is_string()) AddSprite(j.get<std::string>(), out);
                    if (j.is_array())
                        for (const Json& e : j)
                            if (e.is_string()) AddSprite(e.get<std::string>(), out);
                }
            return true;
        });
    return out;
}

// Every text in a design-data file (and in the templates it names) that names a sprite:
// what a place will show, known before its objects are built.
void SpriteNamesIn(const std::filesystem::path& file, const std::filesystem::path& templates,
                   std::set<std::string>& seenFiles, std::vector<const SpriteData*>& out) {
    // Each path is read once per search, which also ends the recursion when templates name each
    // other in a circle.
    if (!seenFiles.insert(file.string()).second) return;
    Result<Json> doc = ReadJsonFile(file);
    if (!doc) return;  // the load itself reports what is wrong with it
    auto walk = [&](auto& self, const Json& j) -> void {
        if (j.is_string()) {
            AddSprite(j.get<std::string>(), out);
        } else if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                // "template": "lamp" leads to lamp.json in the templates folder. The value is
                // still walked as ordinary text afterwards.
                if (it.key() == "template" && it.value().is_string() && !templates.empty())
                    SpriteNamesIn(templates / (it.value().get<std::string>() + ".json"), templates,
                                  seenFiles, out);
                self(self, it.value());
            }
        } else if (j.is_array()) {
            for (const Json& e : j) self(self, e);
        }
    };
    walk(walk, *doc);
}

}  // namespace

void Places::Load(std::string_view name) {
    const PlaceInfo* p = Find(name);
    if (!p) {
        Log::Error("Place \"" + std::string(name) +
                   "\" cannot be loaded: it is not in places.json");
        return;
    }
    if (!Loadable(*p)) return;
    // A copy, so the request does not depend on the list entry. A later Load before ApplyPending
    // replaces it: the last request wins.
    pending_ = *p;
}

void Places::Load(int buildIndex) {
    const PlaceInfo* p = Find(buildIndex);
    if (!p) {
        Log::Error("Place with build index " + std::to_string(buildIndex) +
                   " cannot be loaded: it is not in places.json");
        return;
    }
    if (!Loadable(*p)) return;
    pending_ = *p;
}

std::shared_ptr<PlaceLoad> Places::LoadAsync(std::string_view name) {
    auto op = std::make_shared<PlaceLoad>();
    const PlaceInfo* p = Find(name);
    if (!p) {
        Log::Error("Place \"" + std::string(name) +
                   "\" cannot be loaded: it is not in places.json");
        op->done_ = true;  // nothing will happen; callers waiting on it are let go
        return op;
    }
    if (!Loadable(*p)) {
        op->done_ = true;
        return op;
    }
    op->place = *p;
    // Tick recognises an operation's first frame by this 6 and divides by it for picture shares
    // and progress, so the three must change together.
    op->framesLeft = 6;  // a fixed number of frames keeps runs repeatable
    loads_.push_back(op);
    return op;
}

std::shared_ptr<PlaceLoad> Places::LoadAsync(int buildIndex) {
    const PlaceInfo* p = Find(buildIndex);
    if (!p) {
        Log::Error("Place with build index " + std::to_string(buildIndex) +
                   " cannot be loaded: it is not in places.json");
        auto op = std::make_shared<PlaceLoad>();
        op->done_ = true;
        return op;
    }
    return LoadAsync(p->name);
}

// Removes no place itself: an unknown name only draws a warning, and either way the caller gets an
// operation that the next Tick completes.
std::shared_ptr<PlaceLoad> Places::UnloadAsync(std::string_view name) {
    if (!Find(name))
        Log::Warning("Unload of place \"" + std::string(name) + "\": it is not in places.json");
    return UnloadUnusedAssets();
}

std::shared_ptr<PlaceLoad> Places::UnloadAsync(int buildIndex) {
    if (!Find(buildIndex))
        Log::Warning("Unload of place " + std::to_string(buildIndex) +
                     ": it is not in places.json");
    return UnloadUnusedAssets();
}

std::shared_ptr<PlaceLoad> Places::UnloadUnusedAssets() {
    auto op = std::make_shared<PlaceLoad>();
    op->framesLeft = 1;
    unloads_.push_back(op);
    return op;
}

const std::string& Places::activeName() const {
    return world_.place().name;
}
int Places::activeIndex() const {
    return world_.place().buildIndex;
}

void Places::Tick() {
    for (auto& u : unloads_)
        if (--u->framesLeft <= 0) {
            u->progress_ = 1;
            u->done_ = true;
        }
    std::erase_if(unloads_, [](auto& u) { return u->done_; });
    for (auto& l : loads_) {
        if (l->framesLeft > 0) {
            if (l->framesLeft == 6) {
                std::set<std::string> seen;
                // Without a data root the templates path stays empty, which tells SpriteNamesIn
                // not to follow templates.
                auto templates = dataRoot_.empty() ? dataRoot_ : dataRoot_ / "templates";
                SpriteNamesIn(l->place.file, templates, seen, l->pictures);
            }
            --l->framesLeft;
            // This frame's share of the pictures, so that progress counts them.
            size_t upTo = l->pictures.size() - l->pictures.size() * l->framesLeft / 6;
            // upTo is a running total, so rounding loses no picture. With 10 pictures it goes 2,
            // 4, 5, 7, 9, 10 over the six frames, reaching the full count when framesLeft is 0.
            for (; l->picturesDone < upTo; ++l->picturesDone)
                Assets::PreparePicture(l->pictures[l->picturesDone]);
            // Rises from 0.15 after the first frame to 0.9 after the sixth and stays there until
            // ApplyPending sets 1.
            l->progress_ = 0.9f * (1.0f - static_cast<float>(l->framesLeft) / 6.0f);
        }
        // Loaded as far as it goes without activation; activation waits for the caller.
        if (l->framesLeft == 0 && l->allowSceneActivation && !pending_) pending_ = l->place;
    }
}

Status Places::LoadNow(const PlaceInfo& place) {
    if (!place.built())
        return Error{"place \"" + place.name + "\" (build index " +
                     std::to_string(place.buildIndex) + ") is not built yet"};
    // The new place is built beside the old one, without waking it; only when the whole
    // file has loaded does the old place go and the new one start.
    std::vector<GameObject*> old = world_.place().roots;
    // The old roots were copied before this call, so the list holds only objects of the place
    // being left. If the build fails, the return below comes before UnloadPlace and the current
    // place carries on.
    Result<std::vector<GameObject*>> built = DesignData::BuildPlaceObjects(world_, place.file);
    if (!built) return built.error();
    // Its pictures are made ready before it shows (most already are after a background load).
    std::vector<const SpriteData*> pictures = SpritesOf(*built);
    for (const SpriteData* s : pictures) Assets::PreparePicture(s);
    Assets::KeepPictures(pictures);
    // The old place must go before EndBatch starts the new objects, so the two never run side by
    // side. onPlaceLoaded comes last, when the switch is complete.
    world_.UnloadPlace(old, place.name, place.buildIndex);
    world_.EndBatch(*built);
    Trace::Emit("place", {{"name", place.name}, {"index", place.buildIndex}});
    if (onPlaceLoaded) onPlaceLoaded(place);
    return {};
}

void Places::ApplyPending() {
    if (!pending_) return;
    PlaceInfo place = *pending_;
    // Cleared before LoadNow, so that a Load requested while the new place starts survives for the
    // next ApplyPending instead of being wiped afterwards.
    pending_.reset();
    Status s = LoadNow(place);
    if (!s) Log::Error("Place \"" + place.name + "\" failed to load: " + s.error().message);
    // Finishes every ready operation for this place, even when LoadNow failed, so callers waiting
    // on it are released. An operation for another place whose request was replaced by a direct
    // Load stays queued, and Tick asks for it again.
    for (auto& l : loads_)
        if (l->place.name == place.name && l->framesLeft == 0 && l->allowSceneActivation) {
            l->progress_ = 1;
            l->done_ = true;
        }
    std::erase_if(loads_, [](auto& l) { return l->done_; });
}

void SceneManager::LoadScene(std::string_view name) {
    World::Current().places().Load(name);
}
void SceneManager::LoadScene(int buildIndex) {
    World::Current().places().Load(buildIndex);
}
std::shared_ptr<PlaceLoad> SceneManager::LoadSceneAsync(std::string_view name) {
    return World::Current().places().LoadAsync(name);
}
std::shared_ptr<PlaceLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    return World::Current().places().LoadAsync(buildIndex);
}
std::shared_ptr<PlaceLoad> SceneManager::UnloadSceneAsync(std::string_view name) {
    return World::Current().places().UnloadAsync(name);
}
std::shared_ptr<PlaceLoad> SceneManager::UnloadSceneAsync(int buildIndex) {
    return World::Current().places().UnloadAsync(buildIndex);
}
std::shared_ptr<PlaceLoad> SceneManager::UnloadUnusedAssets() {
    return World::Current().places().UnloadUnusedAssets();
}
// Returned by value, unlike activeName, so a text the caller keeps does not change with the next
// place.
std::string SceneManager::GetActiveSceneName() {
    return World::Current().places().activeName();
}
int SceneManager::GetActiveSceneBuildIndex() {
    return World::Current().places().activeIndex();
}

}  // namespace town
