#pragma once
#include <algorithm>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/InlineVector.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class AssetCache;
class Behaviour;
class GameObject;

// Old-to-new map of a clone: a reference into the original points to its copy. Every pair is added
// before the first look-up, so a sorted list serves, and the world keeps one to reuse its storage.
class CloneMap {
  public:
    void add(const Object* from, Object* to) {
        pairs_.push_back({from, to});
        sorted_ = false;
    }
    Object* find(const Object* from) const {
        if (!sorted_) {
            std::sort(pairs_.begin(), pairs_.end(), [](auto& a, auto& b) { return a.first < b.first; });
            sorted_ = true;
        }
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), from,
                                   [](auto& p, const Object* key) { return p.first < key; });
        return it != pairs_.end() && it->first == from ? it->second : nullptr;
    }
    void clear() {
        pairs_.clear();
        sorted_ = true;
    }

  private:
    mutable std::vector<std::pair<const Object*, Object*>> pairs_;
    mutable bool sorted_ = true;
};

// What loading a field may ask of the file being loaded; implemented by the content loader.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // Throws a ContentError naming the file, object path and field, and what was expected.
    [[noreturn]] virtual void fail(const std::string& expected) = 0;
    // Resolves an object path of this file once every object exists; the setter returns false
    // when the target is of the wrong kind (it then becomes a content error).
    virtual void resolveLater(const nlohmann::json& path, std::function<bool(GameObject*)> set) = 0;
    virtual std::shared_ptr<const void> loadAsset(std::type_index type, const std::string& path) = 0;
    // The cache the file loads its assets from, for a field that loads its asset only when first
    // used; null where there is none (such fields then load at once).
    virtual AssetCache* assetCache() { return nullptr; }
    // Field name stack, for error messages ("weapons[2].damage").
    std::vector<std::string> fieldPath;
};

// How one kind of field loads from JSON and copies into a clone.
struct FieldType {
    const char* expected;  // for error messages: "an integer", "a list", ...
    void (*load)(void* dst, const nlohmann::json& j, LoadContext& ctx);
    void (*copy)(const void* src, void* dst, const CloneMap& map);
};

template <class T>
const FieldType& fieldTypeOf();

// The one declaration of a behaviour's (or record's) designer-set fields and of its operations that
// animation events call by name. It drives JSON loading, reference remapping on clone, and the
// names in error messages.
class Fields {
  public:
    struct Entry {
        const char* name;
        void* ptr;
        const FieldType* type;
    };
    struct Operation {
        const char* name;
        bool takesBool;
        void (*call)(Behaviour*, const unsigned char* fn, bool arg);
        alignas(void*) unsigned char fn[16];
    };

    template <class T>
    Fields& field(const char* name, T& value) {
        entries_.push_back({name, &value, &fieldTypeOf<T>()});
        return *this;
    }

    template <class B>
    Fields& op(const char* name, void (B::*fn)()) {
        Operation o{name, false, &callOp<B>, {}};
        std::memcpy(o.fn, &fn, sizeof fn);
        ops_.push_back(o);
        return *this;
    }
    template <class B>
    Fields& op(const char* name, void (B::*fn)(bool)) {
        Operation o{name, true, &callOpBool<B>, {}};
        std::memcpy(o.fn, &fn, sizeof fn);
        ops_.push_back(o);
        return *this;
    }

    std::span<const Entry> entries() const { return {entries_.data(), entries_.size()}; }
    std::span<const Operation> operations() const { return {ops_.data(), ops_.size()}; }
    const Entry* find(std::string_view name) const;
    const Operation* findOperation(std::string_view name) const;

    static void invoke(Behaviour* target, const Operation& op, bool arg) { op.call(target, op.fn, arg); }

  private:
    template <class B>
    static void callOp(Behaviour* b, const unsigned char* bytes, bool) {
        void (B::*fn)();
        std::memcpy(&fn, bytes, sizeof fn);
        (static_cast<B*>(b)->*fn)();
    }
    template <class B>
    static void callOpBool(Behaviour* b, const unsigned char* bytes, bool arg) {
        void (B::*fn)(bool);
        std::memcpy(&fn, bytes, sizeof fn);
        (static_cast<B*>(b)->*fn)(arg);
    }

    // Declared on the stack wherever a behaviour's fields are read (every clone, every animation
    // event): most lists fit in place.
    InlineVector<Entry, 32> entries_;
    InlineVector<Operation, 8> ops_;
};

// A record: a plain struct with its own fields() list (catalogue entries, embedded settings).
template <class T>
concept FieldRecord = !std::is_base_of_v<Behaviour, T> && requires(T & t, Fields& f) {
    t.fields(f);
};

// Loads every field of a record or behaviour from a JSON object; unknown keys are errors.
void loadFields(Fields& fields, const nlohmann::json& j, LoadContext& ctx,
                std::span<const std::string_view> extraKeys = {});
// Copies field by field from a source's list to a clone's list (same type, same order).
void copyFields(const Fields& from, Fields& to, const CloneMap& map);

namespace detail {

template <class T>
T& as(void* p) {
    return *static_cast<T*>(p);
}
template <class T>
const T& as(const void* p) {
    return *static_cast<const T*>(p);
}

void loadScalar(int& v, const nlohmann::json& j, LoadContext& ctx);
void loadScalar(float& v, const nlohmann::json& j, LoadContext& ctx);
void loadScalar(bool& v, const nlohmann::json& j, LoadContext& ctx);
void loadScalar(std::string& v, const nlohmann::json& j, LoadContext& ctx);
void loadScalar(Vec2& v, const nlohmann::json& j, LoadContext& ctx);
void loadScalar(Vec3& v, const nlohmann::json& j, LoadContext& ctx);
void loadScalar(Color& v, const nlohmann::json& j, LoadContext& ctx);
// Enumerations load from their integer, or from a name when the enum has enumNames().
int loadEnum(const nlohmann::json& j, LoadContext& ctx, std::span<const char* const> names);
GameObject* asGameObject(Object* o);
Behaviour* findComponentOfType(GameObject* o, const std::type_info& type, bool (*is)(Behaviour*));

template <class T>
concept Scalar = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, bool> ||
    std::same_as<T, std::string> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T t) {
    { enumNames(t) } -> std::convertible_to<std::span<const char* const>>;
};

template <class T>
struct FieldTraits;

template <Scalar T>
struct FieldTraits<T> {
    static constexpr const char* expected() {
        if constexpr (std::same_as<T, int>)
            return "an integer";
        else if constexpr (std::same_as<T, float>)
            return "a number";
        else if constexpr (std::same_as<T, bool>)
            return "true or false";
        else if constexpr (std::same_as<T, std::string>)
            return "a string";
        else if constexpr (std::same_as<T, Vec2>)
            return "[x, y]";
        else if constexpr (std::same_as<T, Vec3>)
            return "[x, y, z]";
        else
            return "a colour [r, g, b, a] or \"#rrggbb[aa]\"";
    }
    static void load(void* d, const nlohmann::json& j, LoadContext& ctx) { loadScalar(as<T>(d), j, ctx); }
    static void copy(const void* s, void* d, const CloneMap&) { as<T>(d) = as<T>(s); }
};

template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    static constexpr const char* expected() { return "an enumeration value"; }
    static void load(void* d, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (NamedEnum<T>)
            as<T>(d) = T(loadEnum(j, ctx, enumNames(T{})));
        else
            as<T>(d) = T(loadEnum(j, ctx, {}));
    }
    static void copy(const void* s, void* d, const CloneMap&) { as<T>(d) = as<T>(s); }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr const char* expected() { return "an object path or null"; }
    static void load(void* d, const nlohmann::json& j, LoadContext& ctx) {
        auto* slot = static_cast<Ref<T>*>(d);
        *slot = nullptr;
        if (j.is_null()) return;
        if (!j.is_string()) ctx.fail(expected());
        ctx.resolveLater(j, [slot](GameObject* target) -> bool {
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = target;
                return true;
            } else {
                Behaviour* c = findComponentOfType(
                    target, typeid(T), [](Behaviour* b) { return dynamic_cast<T*>(b) != nullptr; });
                if (!c) return false;
                *slot = static_cast<T*>(c);
                return true;
            }
        });
    }
    static void copy(const void* s, void* d, const CloneMap& map) {
        const Ref<T>& from = as<Ref<T>>(s);
        T* target = from.raw();
        if (!target) {
            as<Ref<T>>(d) = nullptr;
            return;
        }
        if (Object* mapped = map.find(target))
            as<Ref<T>>(d) = static_cast<T*>(mapped);
        else
            as<Ref<T>>(d) = from;
    }
};

template <class T>
struct FieldTraits<Asset<T>> {
    static constexpr const char* expected() { return "an asset path or null"; }
    static void load(void* d, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            as<Asset<T>>(d) = {};
            return;
        }
        if (!j.is_string()) ctx.fail(expected());
        std::string path = j.get<std::string>();
        auto ptr = std::static_pointer_cast<const T>(ctx.loadAsset(typeid(T), path));
        as<Asset<T>>(d) = Asset<T>(std::move(ptr), path);
    }
    static void copy(const void* s, void* d, const CloneMap&) { as<Asset<T>>(d) = as<Asset<T>>(s); }
};

template <FieldRecord T>
struct FieldTraits<T> {
    static constexpr const char* expected() { return "an object of fields"; }
    static void load(void* d, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_object()) ctx.fail(expected());
        Fields f;
        as<T>(d).fields(f);
        loadFields(f, j, ctx);
    }
    static void copy(const void* s, void* d, const CloneMap& map) {
        Fields from, to;
        const_cast<T&>(as<T>(s)).fields(from);
        as<T>(d).fields(to);
        copyFields(from, to, map);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static constexpr const char* expected() { return "a list"; }
    static void load(void* d, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail(expected());
        auto& v = as<std::vector<T>>(d);
        v.clear();
        v.resize(j.size());
        const FieldType& elem = fieldTypeOf<T>();
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.fieldPath.back() += "[" + std::to_string(i) + "]";
            elem.load(&v[i], j[i], ctx);
            ctx.fieldPath.back().erase(ctx.fieldPath.back().rfind('['));
        }
    }
    static void copy(const void* s, void* d, const CloneMap& map) {
        const auto& from = as<std::vector<T>>(s);
        auto& to = as<std::vector<T>>(d);
        to.clear();
        to.resize(from.size());
        const FieldType& elem = fieldTypeOf<T>();
        for (size_t i = 0; i < from.size(); ++i) elem.copy(&from[i], &to[i], map);
    }
};

}  // namespace detail

template <class T>
const FieldType& fieldTypeOf() {
    using Traits = detail::FieldTraits<T>;
    static const FieldType type{Traits::expected(), &Traits::load, &Traits::copy};
    return type;
}

}  // namespace eng
