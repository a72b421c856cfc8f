/*
 * Keeps the process-wide lookup tables that map class names to behaviour types and C++ types to
 * asset loaders. Registration fills them and content loading can then look entries up; nothing
 * here locks, so registration must not overlap with lookups.
 */
#include "engine/core/TypeRegistry.hpp"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace eng {

namespace {
struct Tables {
    std::map<std::string, const BehaviourType*, std::less<>> behaviours;
    std::unordered_map<std::type_index, std::pair<std::string, AssetLoader>> loaders;
};
// Built on first use, because registrars in other source files may run before this file's own
// statics are initialised.
Tables& tables() {
    static Tables t;
    return t;
}
}  // namespace

namespace {
// Turns eng::Door into Door. The demangled buffer is malloc'ed, hence the free; if demangling
// fails, the mangled name is used.
std::string unqualified(const char* mangled) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}
}  // namespace

std::string unqualifiedTypeName(const std::type_info& type) {
    return unqualified(type.name());
}

void TypeRegistry::addBehaviour(const BehaviourType& type) {
    // Only the address is stored, so the type must outlive the table. Adding the same object twice
    // is harmless.
    auto [it, inserted] = tables().behaviours.emplace(type.name, &type);
    if (!inserted && it->second != &type) {
        std::fprintf(stderr, "[error] two behaviour classes are named %s\n", type.name.c_str());
        std::abort();
    }
}

const BehaviourType* TypeRegistry::findBehaviour(std::string_view name) {
    auto& b = tables().behaviours;
    auto it = b.find(name);
    return it == b.end() ? nullptr : it->second;
}

void TypeRegistry::addAssetLoader(std::type_index type, std::string name, AssetLoader loader) {
    tables().loaders[type] = {std::move(name), std::move(loader)};
}

const AssetLoader* TypeRegistry::findAssetLoader(std::type_index type) {
    auto& l = tables().loaders;
    auto it = l.find(type);
    return it == l.end() ? nullptr : &it->second.second;
}

std::string TypeRegistry::assetTypeName(std::type_index type) {
    auto& l = tables().loaders;
    auto it = l.find(type);
    return it == l.end() ? unqualified(type.name()) : it->second.first;
}

}  // namespace eng
