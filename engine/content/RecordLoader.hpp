#pragma once
#include <memory>
#include <string>

#include "engine/content/JsonContext.hpp"
#include "engine/core/AssetCache.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Fields.hpp"

namespace eng {

// Loads a data asset: a JSON object whose keys are the record's declared fields.
//   ENG_REGISTER_ASSET_LOADER(rg::Car_Data, eng::loadRecordFile<rg::Car_Data>);
template <class T>
std::shared_ptr<const T> loadRecordFile(AssetCache& cache, const std::string& path) {
    nlohmann::json j = parseContentJson(cache.readText(path), path);
    auto record = std::make_shared<T>();
    JsonContext ctx(cache, path);
    Fields f;
    record->fields(f);
    loadFields(f, j, ctx);
    ctx.resolveAll(nullptr, true);  // a record holds no object references; any left is an error
    return record;
}

// Loads a record from a JSON value already in hand (an entry of a larger file).
template <class T>
void loadRecord(T& record, const nlohmann::json& j, AssetCache& cache, const std::string& file) {
    JsonContext ctx(cache, file);
    Fields f;
    record.fields(f);
    loadFields(f, j, ctx);
    ctx.resolveAll(nullptr, true);
}

}  // namespace eng
