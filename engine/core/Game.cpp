/*
 * Keeps the objects of a running world and drives them frame by frame. Objects enter through one
 * path that gives them an id and a slot. Clones are built in two stages: cloneTree makes the whole
 * tree without running awake or onEnable, then finishClone copies the fields and wakes it.
 * Destruction is split as well: destroy marks things dead and queues them, and flushDestroyed
 * later runs their last hooks and frees them. tick fixes the order of starts, fixed steps,
 * updates, sequences, systems, destruction and a requested scene load.
 */
#include "engine/core/Game.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/ContentError.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Fields.hpp"

namespace eng {

// The later initialisers read options_, because options has been moved from by then. Pooling needs
// both the option and the environment's permission.
Game::Game(GameOptions options)
    : options_(std::move(options)),
      assets_(options_.assets ? options_.assets : std::make_shared<AssetCache>(options_.contentDir)),
      random_(options_.seed),
      sequences_(*this),
      pool_(*assets_, options_.pooling && ClonePool::allowedByEnvironment()) {}

Game::~Game() {
    // Objects first, so their onDestroy still finds the systems.
    pool_.close();
    // destroy only marks and queues, so objects_ does not change under this loop. Roots are
    // enough, as markDestroyed reaches their children.
    for (auto& o : objects_)
        if (o && o->alive() && !o->parent_) destroy(o.get());
    flushDestroyed();
    pool_.drop();
    // Newest first, each leaving the index before it goes, so a system that looks for another while it
    // shuts down finds it alive or not at all.
    while (!systems_.empty()) {
        std::unique_ptr<System> last = std::move(systems_.back());
        systems_.pop_back();
        std::replace(systemBySlot_.begin(), systemBySlot_.end(), static_cast<System*>(last.get()),
                     static_cast<System*>(nullptr));
        last.reset();
    }
}

// One counter for the whole process, so two calls get different numbers even from different
// threads or worlds.
size_t Game::nextSystemSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1);
}

// ---- objects -------------------------------------------------------------------------------

GameObject* Game::newObject(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* o = owned.get();
    o->name_ = std::move(name);
    enter(o, std::move(owned), parent);
    return o;
}

// Ids only grow, and the root and tag lists are sorted by them. slot_ is the object's present
// index in objects_, which changes when freeTree moves the object into a gap.
void Game::enter(GameObject* o, std::unique_ptr<GameObject> owned, GameObject* parent) {
    o->game_ = this;
    o->id_ = nextId_++;
    o->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    // The newest object has the highest id, so a new root goes at the end of the sorted list.
    if (!parent && !rootsDirty_) newRoots_.push_back(o);
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    }
}

GameObject* Game::createObject(std::string name, GameObject* parent) {
    return newObject(std::move(name), parent);
}

// Copies depth first, a parent before its children, and skips dead components and children. Field
// values wait for finishClone: a reference may point to an object further on in the tree, which
// has no entry in the map yet.
GameObject* Game::cloneTree(const GameObject& src, GameObject* parent, CloneMap& map,
                            std::vector<std::pair<const Behaviour*, Behaviour*>>& pairs,
                            std::vector<GameObject*>& created, bool pooled) {
    std::unique_ptr<GameObject> owned = pooled ? pool_.take(src) : nullptr;
    // A parked clone is made anew already, with the source's components (see ClonePool).
    const bool recycled = owned != nullptr;
    if (!owned) owned.reset(new GameObject());
    GameObject* o = owned.get();
    o->name_ = src.name_;
    enter(o, std::move(owned), parent);
    if (pooled) o->source_ = &src;
    o->tag_ = src.tag_;
    o->activeSelf_ = src.activeSelf_;
    o->activeInHierarchy_ = (parent ? parent->activeInHierarchy_ : true) && src.activeSelf_;
    o->localPosition_ = src.localPosition_;
    o->localRotation_ = src.localRotation_;
    o->localScale_ = src.localScale_;
    map.add(&src, o);
    created.push_back(o);
    if (recycled) {
        // k counts live source components only, so the parked clone must hold its components in
        // the same order without gaps. With source components A, a dead B, and C, A pairs with
        // index 0 and C with index 1.
        size_t k = 0;
        for (auto& c : src.components_) {
            if (!c->alive()) continue;
            Behaviour* copy = o->components_[k++].get();
            copy->enabled_ = c->enabled_;
            map.add(c.get(), copy);
            pairs.emplace_back(c.get(), copy);
        }
    } else {
        o->components_.reserve(src.components_.size());
        for (auto& c : src.components_) {
            if (!c->alive()) continue;
            auto copy = c->type_->create();
            copy->object_ = o;
            copy->type_ = c->type_;
            copy->enabled_ = c->enabled_;
            map.add(c.get(), copy.get());
            pairs.emplace_back(c.get(), copy.get());
            o->components_.push_back(std::move(copy));
        }
    }
    o->children_.reserve(src.children_.size());
    for (auto* child : src.children_)
        if (child->alive()) cloneTree(*child, o, map, pairs, created, pooled);
    return o;
}

// Works in whole passes over the tree: copy all fields, enter the tag and behaviour lists, then
// wake. root is merely handed back, so a scene load, which has many roots, may pass null.
GameObject* Game::finishClone(GameObject* root, std::vector<std::pair<const Behaviour*, Behaviour*>>& pairs,
                              std::vector<GameObject*>& created, const CloneMap& map) {
    for (auto& [from, to] : pairs) {
        Fields a, b;
        const_cast<Behaviour*>(from)->fields(a);
        to->fields(b);
        copyFields(a, b, map);
    }
    for (GameObject* o : created) {
        tagInsert(o);
        for (auto& c : o->components_) onBehaviourAdded(c.get());
    }
    // Only now, with every reference in place, do awake and onEnable run.
    for (GameObject* o : created) {
        // An awake earlier in this loop may have destroyed or switched off a later object. One
        // that is inactive gets no awake here.
        if (!o->alive() || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) activate(o->components_[i].get());
    }
    return root;
}

GameObject* Game::instantiate(const Template& t, Vec3 position, float rotation, GameObject* parent) {
    const GameObject* src = t.root();
    if (!src || t.isScene()) return nullptr;
    return clone(*src, position, rotation, parent, pool_.pools(t));
}

// A clone of an object rather than of a template never uses the pool.
GameObject* Game::instantiate(const GameObject& original, Vec3 position, float rotation, GameObject* parent) {
    return clone(original, position, rotation, parent, false);
}

// An awake or onEnable may instantiate again while finishClone still walks its lists, so each
// nesting depth has its own scratch: the outer clone uses entry 0, one made inside its awake uses
// entry 1. The entries are held by pointer, so s stays valid when the vector grows.
GameObject* Game::clone(const GameObject& original, Vec3 position, float rotation, GameObject* parent,
                        bool pooled) {
    if (cloneScratch_.size() <= cloneDepth_) cloneScratch_.push_back(std::make_unique<CloneScratch>());
    CloneScratch& s = *cloneScratch_[cloneDepth_];
    s.map.clear();
    s.pairs.clear();
    s.created.clear();
    // Lowers the depth on every way out, including an exception from a hook.
    struct Nested {
        size_t& depth;
        ~Nested() { --depth; }
    } nested{++cloneDepth_};
    GameObject* root = cloneTree(original, parent, s.map, s.pairs, s.created, pooled);
    // Placed before finishClone, so awake and onEnable already see the final position and rotation
    // instead of the source's.
    root->setPosition(position);
    root->setRotation(rotation);
    return finishClone(root, s.pairs, s.created, s.map);
}

void Game::onBehaviourAdded(Behaviour* b) {
    behaviours_.push_back(b);
    if (b->type().updates) updaters_.push_back(b);
    if (b->type().fixedUpdates) fixedUpdaters_.push_back(b);
}

// The lists hold raw pointers and the test reads the behaviour itself, so this must run while the
// dead ones are still allocated. flushDestroyed therefore calls it before it starts to free.
void Game::dropDeadBehaviours() {
    auto dead = [](Behaviour* b) { return !b->alive(); };
    std::erase_if(behaviours_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(pendingStart_, dead);
    behavioursStale_ = false;
}

// awake runs once, even for a disabled component; onEnable also needs enabled_ and an active
// object. Each flag is set before its hook, so a nested call cannot run the hook twice, and
// alive() is asked again because awake may destroy its own component.
void Game::activate(Behaviour* b) {
    if (!b->alive()) return;
    if (!b->awoken_) {
        b->awoken_ = true;
        pendingStart_.push_back(b);
        b->awake();
    }
    if (b->alive() && b->enabled_ && !b->enabledCalled_ && b->object_->activeInHierarchy_) {
        b->enabledCalled_ = true;
        b->onEnable();
    }
}

// Does nothing unless onEnable has run, which keeps the two hooks paired.
void Game::deactivate(Behaviour* b) {
    if (!b->enabledCalled_) return;
    b->enabledCalled_ = false;
    b->onDisable();
}

// The delay runs on scaled time, so it stands still while timeScale is 0: at time 10 a delay of
// 1.5 is due at 11.5. Several delays may be pending for one object; the first to fall due wins.
// Without a delay the object is dead at once but stays allocated until the flush.
void Game::destroy(GameObject* object, float delay) {
    if (!object || !object->alive() || object->game_ != this) return;
    if (delay > 0) {
        timedDestroys_.push_back({object, time_.time + double(delay)});
        object->timedDestroyPending_ = true;
        return;
    }
    markDestroyed(object);
    destroyQueue_.push_back(object);
}

void Game::destroy(Behaviour* component) {
    if (!component || !component->alive() || !component->inWorld() || &component->game() != this) return;
    component->markDead();
    component->gameObject().forgetLookups();
    for (EventListBase* list : component->subscriptions_) list->dropOwner(component);
    component->subscriptions_.clear();
    sequences_.stopAll(component);
    componentDestroyQueue_.push_back(component);
    behavioursStale_ = true;
}

// Marks the whole subtree, so nothing below a destroyed object counts as alive. Tags and the live
// count are settled here rather than at the flush, so look-ups and objectCount leave the object
// out immediately.
void Game::markDestroyed(GameObject* o) {
    o->markDead();
    // A timed entry left behind would point to freed memory once the object is gone.
    if (o->timedDestroyPending_) {
        std::erase_if(timedDestroys_, [o](const TimedDestroy& d) { return d.target == o; });
        o->timedDestroyPending_ = false;
    }
    o->forgetLookups();
    if (!o->parent_) {
        deadRoots_ = true;
        std::erase(newRoots_, o);  // freed before the list is next asked for
    }
    tagErase(o, o->tag_);
    --liveObjects_;
    for (auto& c : o->components_) {
        if (!c->alive()) continue;
        c->markDead();
        // A running raise still calls its handlers; no new raise will.
        for (EventListBase* list : c->subscriptions_) list->dropOwner(c.get());
        c->subscriptions_.clear();
        sequences_.stopAll(c.get());
    }
    behavioursStale_ = true;
    for (auto* child : o->children_)
        if (child->alive()) markDestroyed(child);
}

void Game::freeTree(GameObject* o) {
    // With rootsDirty_ set, rootObjects clears the list without reading it, so a stale pointer
    // there does no harm.
    if (!o->parent_ && !rootsDirty_) {
        // The list must not keep a pointer past this.
        auto at = std::lower_bound(roots_.begin(), roots_.end(), o,
                                   [](auto* a, auto* b) { return a->id_ < b->id_; });
        if (at != roots_.end() && *at == o) roots_.erase(at);
    }
    // Each child leaves the list as it goes, so the first is always the next; walking it so needs no
    // copy of the list, and children the hooks may add meanwhile are not among those freed here.
    const size_t children = o->children_.size();
    for (size_t i = 0; i < children && !o->children_.empty(); ++i) freeTree(o->children_.front());
    for (auto& c : o->components_) {
        Behaviour* b = c.get();
        // onDisable answers an onEnable that ran and onDestroy an awake that ran, so an object
        // that was never active gets neither.
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->onDisable();
        }
        if (b->awoken_) b->onDestroy();
    }
    if (o->parent_) {
        auto& siblings = o->parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), o));
        o->parent_ = nullptr;
        o->moved();
    }
    // Free the slot: move the last object into it.
    size_t slot = o->slot_;
    // The slot is read only now because freeing the children may have moved this object. With five
    // objects, freeing slot 1 moves the one in slot 4 there, sets its slot_ to 1 and leaves four.
    // objects_ is thus not in id order.
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    if (!pool_.park(owned)) owned.reset();
}

void Game::flushDestroyed() {
    // A flush started by an onDestroy inside this one is this one's: its loop takes the new entries.
    if (flushing_) return;
    flushing_ = true;
    // Hooks may destroy more, and those land in the queues while the swapped lists are walked, so
    // this repeats until both are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        if (behavioursStale_) dropDeadBehaviours();
        // Swapped with scratch lists that keep their capacity, so a frame's flush allocates nothing.
        flushingComponents_.clear();
        flushingComponents_.swap(componentDestroyQueue_);
        // Components go before objects: an object freed first would take its queued components
        // along and leave these pointers dangling.
        for (Behaviour* b : flushingComponents_) {
            if (b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->onDisable();
            }
            if (b->awoken_) b->onDestroy();
            GameObject* owner = b->object_;  // erasing frees b
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [b](auto& p) { return p.get() == b; });
            if (it != list.end()) list.erase(it);
            owner->forgetLookups();
        }
        flushingObjects_.clear();
        flushingObjects_.swap(destroyQueue_);
        const auto& roots = flushingObjects_;
        for (GameObject* o : roots) {
            // A queued child of a queued parent was freed with the parent.
            bool underQueued = false;
            // Both are queued when the child was destroyed first and its parent after it. For the
            // queue [child, parent] the child is skipped here and freeTree(parent) takes it.
            for (GameObject* p = o->parent_; p; p = p->parent_)
                if (std::find(roots.begin(), roots.end(), p) != roots.end()) underQueued = true;
            if (!underQueued) freeTree(o);
        }
    }
    if (behavioursStale_) dropDeadBehaviours();
    flushing_ = false;
}

// Remembers the latest look-ups in a few slots, replaced in turn. tagErase may empty a list but
// leaves its entry in tags_, which the stored pointers rely on. An unknown tag is not remembered,
// so it is found once an object gets it. The list may hold inactive objects, which the callers
// filter out.
const std::vector<GameObject*>* Game::tagList(std::string_view tag) const {
    for (const TagSlot& s : tagSlots_)
        if (s.list && s.tag == tag) return s.list;
    auto it = tags_.find(tag);
    if (it == tags_.end()) return nullptr;
    TagSlot& slot = tagSlots_[nextTagSlot_++ % tagSlots_.size()];
    slot.tag.assign(tag);
    slot.list = &it->second;
    return slot.list;
}

// Lists are sorted by id, so this gives the oldest active object with the tag.
GameObject* Game::findWithTag(std::string_view tag) const {
    const std::vector<GameObject*>* list = tagList(tag);
    if (!list) return nullptr;
    for (GameObject* o : *list)
        if (o->activeInHierarchy_) return o;
    return nullptr;
}

// For "Player/Gun/Muzzle" the root name is "Player" and findChild gets "Gun/Muzzle". The first
// root of that name decides the result; later roots with the same name are not tried.
GameObject* Game::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    for (GameObject* o : rootObjects())
        if (o->name() == root)
            return slash == std::string_view::npos ? o : o->findChild(path.substr(slash + 1));
    return nullptr;
}

std::vector<GameObject*> Game::findAllWithTag(std::string_view tag) const {
    // A copy, so the caller may destroy or retag objects while walking it.
    std::vector<GameObject*> out;
    const std::vector<GameObject*>* list = tagList(tag);
    if (!list) return out;
    for (GameObject* o : *list)
        if (o->activeInHierarchy_) out.push_back(o);
    return out;
}

size_t Game::objectCount() const {
    return liveObjects_;
}

const std::vector<GameObject*>& Game::rootObjects() const {
    // The cheap path: drop the dead, then append the new in id order. A new root may have been
    // given a parent since it was noted, hence the second look at parent_.
    if (!rootsDirty_) {
        if (deadRoots_) std::erase_if(roots_, [](GameObject* o) { return !o->alive(); });
        for (GameObject* o : newRoots_)
            if (!o->parent_) roots_.push_back(o);
        newRoots_.clear();
        deadRoots_ = false;
        return roots_;
    }
    newRoots_.clear();
    deadRoots_ = false;
    roots_.clear();
    for (auto& o : objects_)
        if (o->alive() && !o->parent_) roots_.push_back(o.get());
    // freeTree reorders objects_, so its order cannot stand in for id order.
    std::sort(roots_.begin(), roots_.end(), [](auto* a, auto* b) { return a->id_ < b->id_; });
    rootsDirty_ = false;
    return roots_;
}

// The object already carries its new tag, so the old one has to be passed in to find the list it
// must leave.
void Game::onTagChanged(GameObject* object, const std::string& oldTag) {
    tagErase(object, oldTag);
    tagInsert(object);
}

void Game::tagInsert(GameObject* o) {
    if (o->tag_ == "Untagged") return;
    auto& list = tags_[o->tag_];
    // A retagged object can be older than those listed: id 5 joining 3 and 9 goes between them.
    auto at = std::lower_bound(list.begin(), list.end(), o, [](auto* a, auto* b) { return a->id_ < b->id_; });
    list.insert(at, o);
}

void Game::tagErase(GameObject* o, const std::string& tag) {
    auto it = tags_.find(tag);
    if (it == tags_.end()) return;
    auto& list = it->second;
    auto at = std::lower_bound(list.begin(), list.end(), o, [](auto* a, auto* b) { return a->id_ < b->id_; });
    if (at != list.end() && *at == o) list.erase(at);
}

// ---- the frame -----------------------------------------------------------------------------

void Game::tick(float realDeltaTime) {
    ++time_.frameCount;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();

    // A long hitch is cut to the maximum and a negative step becomes 0. A real step of 0.02 at
    // timeScale 0.5 gives a deltaTime of 0.01.
    time_.unscaledDeltaTime = std::clamp(realDeltaTime, 0.f, Time::kMaximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * std::max(time_.timeScale, 0.f);
    time_.time += time_.deltaTime;
    time_.unscaledTime += time_.unscaledDeltaTime;

    runStarts();
    runFixedSteps();
    // A second pass, so objects made during the fixed steps start before this frame's updates.
    runStarts();
    runUpdates();
    sequences_.resumeDue();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate();
    runTimedDestroys();
    flushDestroyed();
    // Comes after the updates and the flush, so a scene asked for with loadScene is not swapped
    // while tick is running behaviours.
    if (scenePending_) performSceneLoad();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
}

void Game::runStarts() {
    // Index loop: objects cloned inside start are appended and start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        if (!b->alive() || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->start();
    }
    // Behaviours that are alive but not yet active and enabled stay in the list and start in a
    // later pass.
    std::erase_if(pendingStart_, [](Behaviour* b) { return b->started_ || !b->alive(); });
}

void Game::runFixedSteps() {
    if (time_.deltaTime <= 0) return;
    fixedAccumulator_ += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over; another
    // such frame then has 0.06 and runs three. The small allowance keeps rounding from losing a
    // step that is due.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Code in a fixed step reads the fixed length as deltaTime. The frame's own value is put
        // back before the flush.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
            Behaviour* b = fixedUpdaters_[i];
            if (b->started_ && b->alive() && b->isActiveAndEnabled()) b->fixedUpdate();
        }
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
        flushDestroyed();
    }
}

void Game::runUpdates() {
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Behaviour* b = updaters_[i];
        // A behaviour cloned during this loop is reached too, but has not started, so its first
        // update comes next frame.
        if (b->started_ && b->alive() && b->isActiveAndEnabled()) b->update();
    }
}

void Game::runTimedDestroys() {
    if (timedDestroys_.empty()) return;
    auto due = [this](const TimedDestroy& d) { return time_.time >= d.due; };
    dueNow_.clear();
    for (auto& d : timedDestroys_)
        if (due(d)) dueNow_.push_back(d.target);
    // The due entries leave the list first, because destroy goes on to erase from it too. An
    // object due twice is refused the second time, being dead by then.
    std::erase_if(timedDestroys_, due);
    // By index: a destroy's hooks run later, at the flush, but keep this safe if that changes.
    for (size_t i = 0; i < dueNow_.size(); ++i) destroy(dueNow_[i]);
}

// Disabled and inactive behaviours are told as well; only dead ones are left out.
void Game::quit() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (behaviours_[i]->alive()) behaviours_[i]->onApplicationQuit();
}

// ---- scenes --------------------------------------------------------------------------------

void Game::loadScene(std::string_view name) {
    // Only notes the name, so the last request before tick reaches the load wins.
    pendingScene_ = std::string(name);
    scenePending_ = true;
}

void Game::loadScene(int buildIndex) {
    auto build = assets_->load<BuildList>("build.json");
    if (buildIndex < 0 || size_t(buildIndex) >= build->scenes.size()) {
        log_.error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    loadScene(build->scenes[size_t(buildIndex)]);
}

int Game::buildIndexOf(std::string_view name) {
    auto build = assets_->load<BuildList>("build.json");
    for (size_t i = 0; i < build->scenes.size(); ++i)
        if (build->scenes[i] == name) return int(i);
    return -1;
}

// Loads at once and also cancels a request still pending, since performSceneLoad clears the flag.
void Game::loadSceneNow(std::string_view name) {
    pendingScene_ = std::string(name);
    performSceneLoad();
}

// The name is checked and the template loaded before anything is destroyed, so an error leaves the
// old scene standing. The pending flag is cleared first: a failed load is not repeated, and a
// request made by a hook during this load is kept for tick.
void Game::performSceneLoad() {
    scenePending_ = false;
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    if (buildIndexOf(name) < 0) throw ContentError("build.json: no scene named \"" + name + "\"");
    auto scene = assets_->load<Template>("scenes/" + name + ".json");
    // destroy leaves roots_ itself unchanged until the flush, so the list can be walked directly.
    for (GameObject* root : rootObjects())
        if (!root->surviveSceneLoad_) destroy(root);
    flushDestroyed();
    // Parked clones serve one scene: the next may clone other templates, and a whole campaign's
    // worth kept would only grow.
    pool_.drop();
    // Set before finishClone, so the awake hooks of the new scene already see its name and index.
    sceneName_ = name;
    sceneIndex_ = buildIndexOf(name);
    // One clone map for the whole scene, so references between its root objects hold.
    CloneMap map;
    std::vector<std::pair<const Behaviour*, Behaviour*>> pairs;
    std::vector<GameObject*> created;
    // The template's own root is only a holder: its children become the roots of the world.
    for (auto* root : scene->root()->children_) cloneTree(*root, nullptr, map, pairs, created);
    finishClone(nullptr, pairs, created, map);
}

// The mark goes on the topmost parent because a scene load tests roots only, so the whole tree
// around the object survives.
void Game::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    object->surviveSceneLoad_ = true;
}

}  // namespace eng
