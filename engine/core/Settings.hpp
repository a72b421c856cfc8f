#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {

// The settings file (content/settings.json) with the command line's --set overrides on top.
class Settings {
  public:
    // Throws ContentError when the file is malformed; a missing file leaves the settings empty.
    void loadFile(const std::filesystem::path& file);
    // KEY=VALUE: VALUE is read as JSON when it parses, else as a plain string.
    void set(const std::string& key, const std::string& value);
    void setJson(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }
    bool has(const std::string& key) const { return values_.contains(key); }

    template <class T>
    T get(const std::string& key, T fallback) const {
        auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
    std::string getString(const std::string& key, const std::string& fallback = "") const {
        return get<std::string>(key, fallback);
    }
    const nlohmann::json& all() const { return values_; }

  private:
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace eng
