#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Strict reading of clip and controller files: every error names the file and where in it
// ("states[2].clip"), and unknown keys are errors, so a typo is never silently ignored.
class AnimJson {
  public:
    AnimJson(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const;
    void requireObject(const nlohmann::json& j, const std::string& where) const;
    void allowKeys(const nlohmann::json& j, const std::string& where,
                   std::initializer_list<std::string_view> keys) const;
    float number(const nlohmann::json& j, const std::string& where) const;
    float number(const nlohmann::json& j, const char* key, const std::string& where, float fallback) const;
    bool boolean(const nlohmann::json& j, const char* key, const std::string& where, bool fallback) const;
    std::string string(const nlohmann::json& j, const std::string& where) const;
    std::string string(const nlohmann::json& j, const char* key, const std::string& where,
                       const std::string& fallback) const;
    static std::string at(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }
    static std::string at(const std::string& where, size_t index) {
        return where + "[" + std::to_string(index) + "]";
    }
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

}  // namespace eng
