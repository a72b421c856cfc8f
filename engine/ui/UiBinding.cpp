/*
 * Resolves a binding by name at each use: find() goes from target to component to operation, and
 * problem() and invoke() both rest on it, so a check and a call report the same text.
 */
#include "engine/ui/UiBinding.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/Fields.hpp"
#include "engine/core/GameObject.hpp"

namespace eng {

namespace {

struct Found {
    Behaviour* component = nullptr;
    const Fields::Operation* op = nullptr;
    std::string problem;
};

// The caller owns storage so that it outlives the returned Found, whose op was looked up in it.
Found find(const UiBinding& b, Fields& storage) {
    Found out;
    GameObject* target = b.target.get();
    if (!target) {
        out.problem = "its target object is missing";
        return out;
    }
    for (auto& c : target->components()) {
        // The first live component of the type wins, even if a later one also matches.
        if (!c->alive() || c->typeName() != b.component) continue;
        out.component = c.get();
        break;
    }
    if (!out.component) {
        out.problem = "\"" + target->path() + "\" has no " + b.component;
        return out;
    }
    out.component->fields(storage);
    out.op = storage.findOperation(b.operation);
    if (!out.op) out.problem = b.component + " has no operation \"" + b.operation + "\"";
    return out;
}

}  // namespace

void UiBinding::fields(Fields& f) {
    f.field("target", target).field("component", component).field("operation", operation);
}

std::string UiBinding::problem() const {
    Fields storage;
    return find(*this, storage).problem;
}

std::string UiBinding::invoke(bool arg) const {
    Fields storage;
    Found found = find(*this, storage);
    // op is null whenever problem is set, so a failed lookup calls nothing.
    if (found.op) Fields::invoke(found.component, *found.op, arg);
    return found.problem;
}

}  // namespace eng
