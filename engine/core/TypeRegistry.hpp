#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/ClonePool.hpp"

namespace eng {

class Behaviour;
class AssetCache;

struct BehaviourType {
    std::string name;  // class name without namespace, as content names it
    std::unique_ptr<Behaviour> (*create)();
    // Makes a used one anew in place, as create() would, keeping its memory (ClonePool).
    void (*renew)(Behaviour*);
    size_t size;  // of the class, for what the pool poisons
    // Whether the class (or a base below Behaviour) has its own update / fixedUpdate: the frame
    // calls only those, not the many components whose hooks are empty.
    bool updates = true;
    bool fixedUpdates = true;
};

std::string unqualifiedTypeName(const std::type_info& type);

template <class T>
const BehaviourType& behaviourType() {
    // A hook T does not override names Behaviour's own, whose member pointer type says so.
    static const BehaviourType type{unqualifiedTypeName(typeid(T)),
                                    []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); },
                                    &ClonePool::renew<T>,
                                    sizeof(T),
                                    !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>,
                                    !std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>};
    return type;
}

using AssetLoader = std::function<std::shared_ptr<const void>(AssetCache&, const std::string& path)>;

// The one process-wide mutable table: behaviour classes by name and asset loaders by type,
// filled at static initialisation (ENG_REGISTER_BEHAVIOUR, ENG_REGISTER_ASSET_LOADER) and only
// read afterwards.
class TypeRegistry {
  public:
    static void addBehaviour(const BehaviourType& type);
    static const BehaviourType* findBehaviour(std::string_view name);
    static void addAssetLoader(std::type_index type, std::string name, AssetLoader loader);
    static const AssetLoader* findAssetLoader(std::type_index type);
    static std::string assetTypeName(std::type_index type);
};

namespace detail {
struct Registrar {
    explicit Registrar(const BehaviourType& type) { TypeRegistry::addBehaviour(type); }
    Registrar(std::type_index type, const char* name, AssetLoader loader) {
        TypeRegistry::addAssetLoader(type, name, std::move(loader));
    }
};
}  // namespace detail

}  // namespace eng

#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)

// In the class's .cpp: makes the behaviour loadable from content by its class name.
#define ENG_REGISTER_BEHAVIOUR(Type)                                            \
    static const ::eng::detail::Registrar ENG_CONCAT(engRegistrar_, __LINE__) { \
        ::eng::behaviourType<Type>()                                            \
    }

// Registers the loader of an asset type: a callable (AssetCache&, const std::string& path)
// returning std::shared_ptr<const Type>, throwing ContentError on faults.
#define ENG_REGISTER_ASSET_LOADER(Type, ...)                                         \
    static const ::eng::detail::Registrar ENG_CONCAT(engLoader_, __LINE__) {         \
        typeid(Type), #Type, [](::eng::AssetCache& cache, const std::string& path) { \
            return std::shared_ptr<const void>((__VA_ARGS__)(cache, path));          \
        }                                                                            \
    }
