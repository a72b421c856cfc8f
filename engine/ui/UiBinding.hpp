#pragma once
#include <string>

#include "engine/core/Ref.hpp"

namespace eng {

class Behaviour;
class Fields;
class GameObject;

// A handler bound by name in content: an operation a behaviour declares with f.op(...), on the
// component of the given type on the target object.
//   {"target": "GameController", "component": "LevelManager", "operation": "nextPanel"}
struct UiBinding {
    Ref<GameObject> target;
    std::string component;
    std::string operation;

    void fields(Fields& f);
    // Empty when the binding can be called; else what is wrong with it.
    std::string problem() const;
    // Calls the operation (with arg when it takes a bool); returns problem() when it cannot.
    std::string invoke(bool arg = false) const;
};

}  // namespace eng
