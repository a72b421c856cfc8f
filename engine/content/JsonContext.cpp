/*
 * Parses content JSON within fixed bounds and turns what goes wrong during a load into
 * ContentErrors that say where. parseContentJson() runs over the text twice, once only to count
 * and once to build the tree. While a loader reads that tree it keeps objectPath and fieldPath
 * current, and fail(), loadAsset() and resolveLater() take their location from them. References to
 * objects wait in pending_ until the loader calls resolveAll().
 */
#include "engine/content/JsonContext.hpp"

#include "engine/core/ContentError.hpp"
#include "engine/core/ContentLimits.hpp"
#include "engine/core/GameObject.hpp"

namespace eng {

namespace {

// Counts values and depth; a syntax error stops it quietly, for the real parse to report.
struct Bounds final : nlohmann::json_sax<nlohmann::json> {
    const std::string& file;
    size_t values = 0;
    int depth = 0;

    explicit Bounds(const std::string& f) : file(f) {}
    // Arrays and objects count as values too, keys don't: {"a": [1, 2]} makes four values at a
    // depth of two.
    bool value() {
        if (++values > limits::kJsonValues)
            throw ContentError(file + ": more than " + std::to_string(limits::kJsonValues) +
                               " values (numbers, strings, arrays, objects) in one file");
        return true;
    }
    bool open() {
        if (++depth > limits::kJsonDepth)
            throw ContentError(file + ": arrays and objects nested more than " +
                               std::to_string(limits::kJsonDepth) + " deep");
        return value();
    }
    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --depth, true; }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return --depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

}  // namespace

nlohmann::json parseContentJson(const std::string& text, const std::string& file) {
    if (text.size() > limits::kJsonBytes)
        throw ContentError(file + ": the file is " + limits::describeBytes(text.size()) + ", more than the " +
                           limits::describeBytes(limits::kJsonBytes) + " a JSON file may be");
    // Counted in a first pass that builds nothing, so the tree is never built for a file past the
    // limits and whatever walks it later need not fear its depth. (A parser callback would do it in
    // one pass, but nlohmann's rescans each finished container's parent: quadratic in a long list.)
    Bounds bounds{file};
    // The result is ignored, as the parse below reports syntax errors. The last two arguments,
    // strict and with comments ignored, have to agree with that parse, or the two would judge the
    // text differently.
    nlohmann::json::sax_parse(text, &bounds, nlohmann::json::input_format_t::json, true, true);
    try {
        return nlohmann::json::parse(text, nullptr, true, true);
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
        // The message quotes the number, so for '1e999' the text between the first and last quote
        // is searched for in the file; its first occurrence sets the line.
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

// An empty object or field is left out of the message.
void JsonContext::failAt(const std::string& object, const std::string& field, const std::string& what) const {
    std::string msg = file_;
    if (!object.empty()) msg += ": object \"" + object + "\"";
    if (!field.empty()) msg += ": field \"" + field + "\"";
    throw ContentError(msg + ": " + what);
}

void JsonContext::fail(const std::string& expected) {
    failAt(objectPath, fieldName(), "expected " + expected);
}

// The object and field names are copied now, since both will have moved on by the time
// resolveAll() reports a bad reference. path must hold a JSON string.
void JsonContext::resolveLater(const nlohmann::json& path, std::function<bool(GameObject*)> set) {
    pending_.push_back({path.get<std::string>(), objectPath, fieldName(), std::move(set)});
}

std::shared_ptr<const void> JsonContext::loadAsset(std::type_index type, const std::string& path) {
    try {
        return cache_.load(type, path);
    } catch (const ContentError& e) {
        // Puts this file's place in front of the inner message, so an error deep in a chain of
        // files shows the way there.
        failAt(objectPath, fieldName(), std::string("asset could not be loaded: ") + e.what());
    }
}

void JsonContext::resolveAll(GameObject* root, bool isScene) {
    for (auto& p : pending_) {
        // Records pass a null root: with nothing pending that is fine, but a pending reference is
        // an error.
        if (!root) failAt(p.object, p.field, "a data record cannot reference objects");
        GameObject* target = nullptr;
        // "." stands for the template's own root. A scene may have several root objects, so there
        // it ends as a dangling reference, as does an empty path.
        if (p.path == ".")
            target = isScene ? nullptr : root;
        else if (!p.path.empty())
            target = root->findChild(p.path);
        if (!target)
            failAt(p.object, p.field,
                   "no object at path \"" + p.path + "\" in this file (dangling reference)");
        if (!p.set(target))
            failAt(p.object, p.field,
                   "the object at \"" + p.path + "\" has no component of the referenced type");
    }
    pending_.clear();
}

}  // namespace eng
