#pragma once
#include <string>
#include <vector>

#include "engine/core/InlineVector.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Sequence.hpp"

namespace eng {

class Collider2D;
class EventListBase;
class Fields;
class Game;
class GameObject;
class Template;
struct BehaviourType;

// Problems a component finds when its content is checked against its object (an animator's
// events without a receiver, say). Reported as content errors at load.
class Validation {
  public:
    void fail(std::string field, std::string what) {
        problems_.push_back({std::move(field), std::move(what)});
    }
    struct Problem {
        std::string field, what;
    };
    const std::vector<Problem>& problems() const { return problems_; }

  private:
    std::vector<Problem> problems_;
};

// Everything attached to a scene object: the game's behaviours and the engine's components
// (colliders, animators, sprites, widgets). The world calls the hooks in the frame's order.
class Behaviour : public Object {
  public:
    Behaviour() = default;
    ~Behaviour() override;

    GameObject& gameObject() const { return *object_; }
    // The world of the object; only valid on objects in a world (not on template prototypes).
    Game& game() const;
    bool inWorld() const;
    const BehaviourType& type() const { return *type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Designer-set fields and animation-event operations, declared once.
    virtual void fields(Fields&) {}
    // Checks content against the object after loading (all references resolved).
    virtual void validate(Validation&) const {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}

    // Timed sequences owned by this behaviour.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    // Conveniences over the object and the world.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    GameObject* instantiate(const Template& t, Vec3 position, float rotation = 0,
                            GameObject* parent = nullptr) const;
    void destroy(GameObject* object, float delay = 0) const;

  private:
    friend class GameObject;
    friend class Game;
    friend class EventListBase;
    friend class Template;
    friend class ClonePool;

    GameObject* object_ = nullptr;
    const BehaviourType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    InlineVector<EventListBase*, 4> subscriptions_;
};

}  // namespace eng
