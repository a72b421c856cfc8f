#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Fields.hpp"

namespace rg {

// Checks shared by the catalogue's loaders; every failure is a ContentError naming the file and
// the field or entry.
class CatalogueFile {
  public:
    // Every declared field of the record must be present in the JSON object (the catalogue has no
    // defaults: a forgotten price or step is a content error, not a zero).
    template <class R>
    static void requireFields(R& record, const nlohmann::json& j, const std::string& file,
                              const std::string& prefix = "") {
        eng::Fields f;
        record.fields(f);
        requireFieldList(f, j, file, prefix);
    }
    static void requireFieldList(const eng::Fields& fields, const nlohmann::json& j, const std::string& file,
                                 const std::string& prefix);
    [[noreturn]] static void fail(const std::string& file, const std::string& field,
                                  const std::string& expected);
};

}  // namespace rg
