/*
 * Reads values from parsed JSON with type checks, sending each mismatch to fail(), which throws
 * ContentError with the file, the place and the reason. Since fail() does not return, the code
 * after a check can rely on it. The keyed readers return the fallback for a missing key but still
 * reject a value of the wrong type.
 */
#include "engine/anim/AnimJson.hpp"

#include <cmath>

#include "engine/core/ContentError.hpp"

namespace eng {

void AnimJson::fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + (where.empty() ? "" : ": " + where) + ": " + what);
}

void AnimJson::requireObject(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "expected an object {...}");
}

void AnimJson::allowKeys(const nlohmann::json& j, const std::string& where,
                         std::initializer_list<std::string_view> keys) const {
    // Expects an object, as it.key() throws on a non-empty array, so requireObject() belongs
    // before it. An empty object passes.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        if (!known) {
            std::string list;
            for (auto k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
            fail(where, "unknown key \"" + it.key() + "\" (expected one of: " + list + ")");
        }
    }
}

float AnimJson::number(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_number()) fail(where, "expected a number");
    double v = j.get<double>();
    if (!std::isfinite(v)) fail(where, "expected a finite number");
    return float(v);
}

float AnimJson::number(const nlohmann::json& j, const char* key, const std::string& where,
                       float fallback) const {
    // null counts as missing here, unlike in boolean() and string(), which reject it. contains()
    // must come first because [] on a const object requires the key to exist.
    if (!j.contains(key) || j[key].is_null()) return fallback;
    return number(j[key], at(where, key));
}

bool AnimJson::boolean(const nlohmann::json& j, const char* key, const std::string& where,
                       bool fallback) const {
    if (!j.contains(key)) return fallback;
    // No conversion: 0, 1 and "true" are all refused.
    if (!j[key].is_boolean()) fail(at(where, key), "expected true or false");
    return j[key].get<bool>();
}

std::string AnimJson::string(const nlohmann::json& j, const std::string& where) const {
    if (!j.is_string()) fail(where, "expected a string");
    return j.get<std::string>();
}

std::string AnimJson::string(const nlohmann::json& j, const char* key, const std::string& where,
                             const std::string& fallback) const {
    // Only a missing key gives the fallback; an empty string that is present is returned as it is.
    if (!j.contains(key)) return fallback;
    return string(j[key], at(where, key));
}

}  // namespace eng
