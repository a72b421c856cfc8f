#include "engine/content/JsonContext.hpp"

#include "engine/core/ContentError.hpp"
#include "engine/core/ContentLimits.hpp"
#include "engine/core/GameObject.hpp"

namespace eng {

nlohmann::json parseContentJson(const std::string& text, const std::string& file) {
    if (text.size() > limits::kJsonBytes)
        throw ContentError(file + ": the file is " + limits::describeBytes(text.size()) + ", more than the " +
                           limits::describeBytes(limits::kJsonBytes) + " a JSON file may be");
    // Refused while parsing, before the tree is built: whatever walks it later need not fear its depth.
    size_t values = 0;
    auto bound = [&](int level, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using E = nlohmann::json::parse_event_t;
        if (event == E::key || event == E::object_end || event == E::array_end) return true;
        if (++values > limits::kJsonValues)
            throw ContentError(file + ": more than " + std::to_string(limits::kJsonValues) +
                               " values (numbers, strings, arrays, objects) in one file");
        if (level >= limits::kJsonDepth && event != E::value)
            throw ContentError(file + ": arrays and objects nested more than " +
                               std::to_string(limits::kJsonDepth) + " deep");
        return true;
    };
    try {
        return nlohmann::json::parse(text, bound, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        size_t line = 1;
        for (size_t i = 0; i < e.byte && i < text.size(); ++i) line += text[i] == '\n';
        std::string what = e.what();
        if (auto at = what.find("syntax error"); at != std::string::npos) what = what.substr(at);
        throw ContentError(file + ": line " + std::to_string(line) + ": malformed JSON (" + what + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e999"): the parser says which, not where; its text
        // is in the file, so the line is found from it.
        std::string what = e.what();
        if (auto at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        size_t line = 1;
        if (auto q = what.find('\''), r = what.rfind('\''); q != std::string::npos && r > q)
            if (auto pos = text.find(what.substr(q + 1, r - q - 1)); pos != std::string::npos)
                for (size_t i = 0; i < pos; ++i) line += text[i] == '\n';
        throw ContentError(file + ": line " + std::to_string(line) + ": malformed JSON (" + what + ")");
    }
}

std::string JsonContext::fieldName() const {
    std::string out;
    for (auto& f : fieldPath) out += (out.empty() ? "" : ".") + f;
    return out;
}

void JsonContext::failAt(const std::string& object, const std::string& field, const std::string& what) const {
    std::string msg = file_;
    if (!object.empty()) msg += ": object \"" + object + "\"";
    if (!field.empty()) msg += ": field \"" + field + "\"";
    throw ContentError(msg + ": " + what);
}

void JsonContext::fail(const std::string& expected) { failAt(objectPath, fieldName(), "expected " + expected); }

void JsonContext::resolveLater(const nlohmann::json& path, std::function<bool(GameObject*)> set) {
    pending_.push_back({path.get<std::string>(), objectPath, fieldName(), std::move(set)});
}

std::shared_ptr<const void> JsonContext::loadAsset(std::type_index type, const std::string& path) {
    try {
        return cache_.load(type, path);
    } catch (const ContentError& e) {
        failAt(objectPath, fieldName(), std::string("asset could not be loaded: ") + e.what());
    }
}

void JsonContext::resolveAll(GameObject* root, bool isScene) {
    for (auto& p : pending_) {
        if (!root) failAt(p.object, p.field, "a data record cannot reference objects");
        GameObject* target = nullptr;
        if (p.path == ".") target = isScene ? nullptr : root;
        else if (!p.path.empty()) target = root->findChild(p.path);
        if (!target) failAt(p.object, p.field, "no object at path \"" + p.path + "\" in this file (dangling reference)");
        if (!p.set(target)) failAt(p.object, p.field, "the object at \"" + p.path + "\" has no component of the referenced type");
    }
    pending_.clear();
}

}  // namespace eng
