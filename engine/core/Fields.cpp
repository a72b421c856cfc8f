/*
 * Fills declared fields from JSON and copies them from one object to another. loadFields() finds
 * each key's entry by name and lets the entry's type convert the value, while copyFields() pairs
 * entries by position. The loadScalar overloads and loadEnum check a value's kind and range before
 * storing or returning it. A mismatch goes to ctx.fail(), which the code counts on not to return:
 * loadFields() uses the entry right after that check.
 */
#include "engine/core/Fields.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.hpp"

namespace eng {

// A linear search in which the first entry wins if two share a name; null means unknown.
const Fields::Entry* Fields::find(std::string_view name) const {
    for (auto& e : entries_)
        if (name == e.name) return &e;
    return nullptr;
}

const Fields::Operation* Fields::findOperation(std::string_view name) const {
    for (auto& o : ops_)
        if (name == o.name) return &o;
    return nullptr;
}

void loadFields(Fields& fields, const nlohmann::json& j, LoadContext& ctx,
                std::span<const std::string_view> extraKeys) {
    if (!j.is_object()) ctx.fail("an object of fields");
    // Only keys present in the JSON are visited, so a field left out keeps the value it already
    // had.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Skipped before the lookup, so an extra key is not loaded even if a field has the same
        // name.
        if (std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end()) continue;
        // Pushed before the lookup so that an unknown key is already in the path when it is
        // reported, and popped after the load so the next key does not nest under it.
        ctx.fieldPath.push_back(key);
        const Fields::Entry* e = fields.find(key);
        if (!e) ctx.fail("a known field (there is no field \"" + key + "\")");
        e->type->load(e->ptr, it.value(), ctx);
        ctx.fieldPath.pop_back();
    }
}

void copyFields(const Fields& from, Fields& to, const CloneMap& map) {
    auto a = from.entries();
    auto b = to.entries();
    // Both sides must declare the same fields in the same order, because the source entry's type
    // copies into whatever sits at that index. The minimum only keeps the loop within the shorter
    // list.
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) a[i].type->copy(a[i].ptr, b[i].ptr, map);
}

namespace detail {

namespace {
// Numbers the fields can hold: a larger one would wrap (int) or turn infinite (float). Any JSON
// number is in a double's range, so the test is on the double.
bool fitsInt(double d) {
    // A double holds every int exactly, so the bounds are not rounded: 2147483647 passes and
    // 2147483648 does not. NaN fails both comparisons.
    return d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max());
}
bool fitsFloat(const nlohmann::json& j) {
    return j.is_number() && std::isfinite(j.get<double>()) &&
           std::abs(j.get<double>()) <= double(std::numeric_limits<float>::max());
}
}  // namespace

void loadScalar(int& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_number_integer() && fitsInt(j.get<double>())) {
        v = j.get<int>();
        return;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole numbers written as floats are accepted: 3.0 gives 3, while 3.5 truncates to 3 and
        // no longer compares equal. The range test must come first, since converting an
        // out-of-range double to int is undefined.
        if (fitsInt(d) && d == double(int(d))) {
            v = int(d);
            return;
        }
    }
    ctx.fail("an integer");
}

void loadScalar(float& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!fitsFloat(j)) ctx.fail("a number");
    v = j.get<float>();
}

void loadScalar(bool& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("true or false");
    v = j.get<bool>();
}

void loadScalar(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.fail("a string");
    v = j.get<std::string>();
}

namespace {
bool numbers(const nlohmann::json& j, size_t min, size_t max) {
    // Both bounds are inclusive, and callers index up to min without further checks.
    if (!j.is_array() || j.size() < min || j.size() > max) return false;
    return std::all_of(j.begin(), j.end(), [](auto& e) { return fitsFloat(e); });
}
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void loadScalar(Vec2& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!numbers(j, 2, 2)) ctx.fail("[x, y]");
    v = {j[0].get<float>(), j[1].get<float>()};
}

void loadScalar(Vec3& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!numbers(j, 2, 3)) ctx.fail("[x, y, z]");
    // [4, 5] gives z = 0.
    v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.f};
}

void loadScalar(Color& v, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each step reads one pair of digits after the '#'. "#ff8000" runs three times, giving
            // 1, 128/255 and 0, and alpha keeps its initial 1; a nine-character string sets alpha
            // in a fourth step.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    c[i] = float(hi * 16 + lo) / 255.f;
            }
            if (ok) {
                v = {c[0], c[1], c[2], c[3]};
                return;
            }
        }
    } else if (numbers(j, 3, 4)) {
        // Array components are not clamped or divided by 255, so [2, 0, 0] keeps its 2 and gets
        // alpha 1.
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.f};
        return;
    }
    ctx.fail("a colour [r, g, b, a] or \"#rrggbb[aa]\"");
}

// Accepts an index or a name and returns the index, so names must be in the order of the enum's
// values. With two names, the second name and the number 1 both give 1, and 2 is refused. Unlike
// the int loader, it refuses 1.0.
int loadEnum(const nlohmann::json& j, LoadContext& ctx, std::span<const char* const> names) {
    if (j.is_number_integer() && fitsInt(j.get<double>())) {
        int v = j.get<int>();
        // Without names there is no upper bound to check, so any int is returned, negatives
        // included.
        if (names.empty() || (v >= 0 && size_t(v) < names.size())) return v;
    } else if (j.is_string()) {
        std::string s = j.get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (s == names[i]) return int(i);
    }
    std::string expected = "one of";
    for (auto* n : names) expected += std::string(" \"") + n + "\"";
    ctx.fail(names.empty() ? "an integer" : expected);
    return 0;
}

GameObject* asGameObject(Object* o) {
    return dynamic_cast<GameObject*>(o);
}

// The first match in component order wins, decided by the predicate alone; children are not
// searched.
Behaviour* findComponentOfType(GameObject* o, const std::type_info&, bool (*is)(Behaviour*)) {
    if (!o) return nullptr;
    for (auto& c : o->components())
        if (is(c.get())) return c.get();
    return nullptr;
}

}  // namespace detail
}  // namespace eng
