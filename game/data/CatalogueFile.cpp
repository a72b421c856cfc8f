/*
 * Compares a parsed JSON object with the field list a record declares and turns the first gap into
 * a ContentError.
 */
#include "game/data/CatalogueFile.hpp"

#include "engine/core/ContentError.hpp"

namespace rg {

void CatalogueFile::requireFieldList(const eng::Fields& fields, const nlohmann::json& j,
                                     const std::string& file, const std::string& prefix) {
    if (!j.is_object()) {
        if (prefix.empty()) throw eng::ContentError(file + ": expected an object of fields");
        // Drops the prefix's trailing dot, so "level3." is reported as field "level3".
        fail(file, prefix.substr(0, prefix.size() - 1), "an object of fields");
    }
    // Tests presence only: a field set to null passes.
    for (auto& e : fields.entries())
        if (!j.contains(e.name)) fail(file, prefix + e.name, "a value (the field is missing)");
}

void CatalogueFile::fail(const std::string& file, const std::string& field, const std::string& expected) {
    throw eng::ContentError(file + ": field \"" + field + "\": expected " + expected);
}

}  // namespace rg
