/*
 * Gathers settings in one JSON object by top-level key. The later write wins, so overrides must be
 * set after the file is loaded.
 */
#include "engine/core/Settings.hpp"

#include "engine/core/ContentError.hpp"
#include "engine/core/Files.hpp"

namespace eng {

void Settings::loadFile(const std::filesystem::path& file) {
    auto text = fs::readAll(file.string());
    if (!text) return;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(*text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number too large ("1e999")
        throw ContentError(file.string() + ": " + e.what());
    }
    if (!j.is_object()) throw ContentError(file.string() + ": expected an object of settings");
    // A nested object replaces the earlier one whole; nothing is merged inside it.
    for (auto& [k, v] : j.items()) values_[k] = v;
}

void Settings::set(const std::string& key, const std::string& value) {
    // With exceptions off, bad input gives a discarded value: 3 becomes a number, fast stays a
    // string.
    auto parsed = nlohmann::json::parse(value, nullptr, false);
    values_[key] = parsed.is_discarded() ? nlohmann::json(value) : parsed;
}

}  // namespace eng
