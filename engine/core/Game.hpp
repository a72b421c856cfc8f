#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/AssetCache.hpp"
#include "engine/core/ClonePool.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SequenceScheduler.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/System.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Trace.hpp"

namespace eng {

struct GameOptions {
    std::filesystem::path contentDir = "content";
    std::shared_ptr<AssetCache> assets;  // shared between worlds; made from contentDir when empty
    uint64_t seed = 1;
    bool headless = true;
    std::filesystem::path dataDir;  // per-user save directory
    // Destroyed clones of cached templates come back as their next clones (see ClonePool); off
    // here or by ROADGUN_POOL=0, every clone is new and every destroyed one freed.
    bool pooling = true;
};

// The build list (content/build.json): scene names in build-index order.
struct BuildList {
    std::vector<std::string> scenes;
};

// One world: everything that lives for one run of the game. No globals; tests and simulators make
// many side by side.
class Game {
  public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // One frame, in the order docs/ARCHITECTURE.md gives ("The frame").
    void tick(float realDeltaTime);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Trace& trace() { return trace_; }
    // One trace line stamped with this frame and the scaled time since the trace's origin. The fields
    // become JSON only when the trace is on; a caller that must build a value (format a string,
    // make a JSON list) guards that with `trace().enabled()`.
    void traceEvent(std::string_view event, std::initializer_list<Trace::Field> fields = {}) {
        if (trace_.enabled()) trace_.write(time_.frameCount, time_.time, event, fields);
    }
    AssetCache& assets() { return *assets_; }
    const std::shared_ptr<AssetCache>& sharedAssets() const { return assets_; }
    Settings& settings() { return settings_; }
    const GameOptions& options() const { return options_; }
    SequenceScheduler& sequences() { return sequences_; }
    // Scaled time not yet taken by a fixed step: with the clock, what a run carried on in another
    // process needs to step exactly as this one would.
    double fixedAccumulator() const { return fixedAccumulator_; }
    void setFixedAccumulator(double seconds) { fixedAccumulator_ = seconds; }

    // Objects.
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Clones a template at a world position and rotation, optionally under a parent. Every object and
    // component exists and references are remapped before awake/onEnable run.
    GameObject* instantiate(const Template& t, Vec3 position, float rotation = 0,
                            GameObject* parent = nullptr);
    // A clone of one object (live, or of a template) is a plain object, never pooled.
    GameObject* instantiate(const GameObject& original, Vec3 position, float rotation = 0,
                            GameObject* parent = nullptr);
    // Takes effect at once for lookups, updates, contacts and Refs; frees (or parks, see ClonePool)
    // at the frame's flush.
    void destroy(GameObject* object, float delay = 0);
    void destroy(Behaviour* component);
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // An object by its path from a top-level object ("Canvas/Page1/Grid/Level01"), active or not;
    // the first top-level object of that name is the one searched.
    GameObject* find(std::string_view path) const;
    size_t objectCount() const;  // live objects
    // Destroyed clones kept to come back as their templates' next clones, until the next scene load.
    size_t recycledObjectCount() const { return pool_.size(); }
    bool pooling() const { return pool_.on(); }
    // The live top-level objects in creation order. Kept between calls: valid until an object is
    // created, destroyed or re-parented (destroying while iterating is fine; it takes effect later).
    const std::vector<GameObject*>& rootObjects() const;
    void rootsChanged() { rootsDirty_ = true; }
    // Changes whenever an object gains or loses a component or a parent, or is destroyed: what
    // was found by walking the tree and asking for components is still so while it stays equal.
    uint64_t treeVersion() const { return treeVersion_; }
    void treeChanged() { ++treeVersion_; }
    // Frees everything destroyed so far (also run after each fixed step's contacts).
    void flushDestroyed();

    // Scenes.
    void loadScene(std::string_view name);  // happens at the end of the frame
    void loadScene(int buildIndex);
    void loadSceneNow(std::string_view name);  // outside a frame: start-up and tests
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneIndex() const { return sceneIndex_; }
    int buildIndexOf(std::string_view name);
    void dontDestroyOnLoad(GameObject* object);

    // Systems, created on first use and kept for the world's life.
    // Each system type has a slot number of its own, the same in every world, so a look-up is an
    // index and not a hash of its type.
    template <class S>
    S& system() {
        const size_t slot = systemSlot<S>();
        if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<S&>(*systemBySlot_[slot]);
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
        systemBySlot_[slot] = owned.get();
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class S>
    S* findSystem() const {
        const size_t slot = systemSlot<S>();
        return slot < systemBySlot_.size() ? static_cast<S*>(systemBySlot_[slot]) : nullptr;
    }

    // Calls onApplicationQuit on every behaviour.
    void quit();
    // Asks the app to end the run after this frame (the game's exit button, a finished autoplay).
    void requestQuit(int exitCode = 0) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    bool quitRequested() const { return quitRequested_; }
    int exitCode() const { return exitCode_; }

    // Called by GameObject and Behaviour.
    void onTagChanged(GameObject* object, const std::string& oldTag);
    void onBehaviourAdded(Behaviour* b);
    void activate(Behaviour* b);
    void deactivate(Behaviour* b);

  private:
    GameObject* newObject(std::string name, GameObject* parent);
    // Places an object made or recycled into the world, as newObject does for a new one.
    void enter(GameObject* o, std::unique_ptr<GameObject> owned, GameObject* parent);
    GameObject* clone(const GameObject& original, Vec3 position, float rotation, GameObject* parent,
                      bool pooled);
    // `pooled`: each object may be a parked clone of the same template object taken from the pool,
    // and goes back to it when destroyed (clones of cached templates; not a scene's objects).
    GameObject* cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                          std::vector<std::pair<const Behaviour*, Behaviour*>>& pairs,
                          std::vector<GameObject*>& created, bool pooled = false);
    GameObject* finishClone(GameObject* root, std::vector<std::pair<const Behaviour*, Behaviour*>>& pairs,
                            std::vector<GameObject*>& created, const CloneMap& map);
    void markDestroyed(GameObject* object);
    void freeTree(GameObject* object);
    void runStarts();
    void runFixedSteps();
    void runUpdates();
    void runTimedDestroys();
    void performSceneLoad();
    void tagInsert(GameObject* o);
    void tagErase(GameObject* o, const std::string& tag);

    GameOptions options_;
    std::shared_ptr<AssetCache> assets_;
    Time time_;
    Random random_;
    Log log_;
    Trace trace_;
    Settings settings_;
    SequenceScheduler sequences_;
    double fixedAccumulator_ = 0;

    uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t liveObjects_ = 0;
    mutable std::vector<GameObject*> roots_;
    uint64_t treeVersion_ = 0;
    mutable bool rootsDirty_ = true;  // rebuilt from every object when next asked
    // Cheaper changes, applied when next asked so a caller walking the list may create and
    // destroy: roots made since (newest last, so the list stays in id order) and dead roots.
    mutable std::vector<GameObject*> newRoots_;
    mutable bool deadRoots_ = false;
    std::vector<Behaviour*> behaviours_;                // creation order
    std::vector<Behaviour*> updaters_, fixedUpdaters_;  // the ones with those hooks, in the same order
    std::vector<Behaviour*> flushingComponents_;
    std::vector<GameObject*> flushingObjects_;
    void dropDeadBehaviours();
    bool flushing_ = false;
    std::vector<Behaviour*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Behaviour*> componentDestroyQueue_;
    // A plain pointer, not a Ref (whose flag would cost an allocation per pop-up): an object's
    // entries leave the list the moment it is destroyed, so every one listed is alive.
    struct TimedDestroy {
        GameObject* target;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<GameObject*> dueNow_;  // scratch of runTimedDestroys, kept for its capacity
    // What a clone builds, kept between clones for the capacity. One set per nesting level, since
    // an awake may clone again while its own clone is being finished.
    struct CloneScratch {
        CloneMap map;
        std::vector<std::pair<const Behaviour*, Behaviour*>> pairs;
        std::vector<GameObject*> created;
    };
    std::vector<std::unique_ptr<CloneScratch>> cloneScratch_;
    size_t cloneDepth_ = 0;
    // A flush drops dead behaviours from the frame's lists before it frees or parks their
    // objects, so a parked component is in no list when a hook clones its template again.
    ClonePool pool_;
    bool behavioursStale_ = false;
    // Looked up by string_view without building a string (tags are asked for every frame).
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tags_;
    // The few tags asked for every frame skip the hashing. Tag lists are never erased from the
    // table, so a remembered list stays valid for the world's life.
    struct TagSlot {
        std::string tag;
        const std::vector<GameObject*>* list = nullptr;
    };
    mutable std::array<TagSlot, 8> tagSlots_;
    mutable size_t nextTagSlot_ = 0;
    const std::vector<GameObject*>* tagList(std::string_view tag) const;

    std::string sceneName_;
    int sceneIndex_ = -1;
    std::string pendingScene_;
    bool scenePending_ = false;

    bool quitRequested_ = false;
    int exitCode_ = 0;
    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemBySlot_;  // by systemSlot<S>(); null where that system is not made yet
    static size_t nextSystemSlot();
    template <class S>
    static size_t systemSlot() {
        static const size_t slot = nextSystemSlot();
        return slot;
    }
};

}  // namespace eng
