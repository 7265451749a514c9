// Designer data assets: plain records (with their own BindFields) kept as named assets, so scene data
// can refer to them by name like any other asset. A kind is registered once; at start every file
// <content>/data/N.json is read into the asset N of the kind the file names:
//
//   {"type": "DataRewardEndGame", "fields": {"Datas": [{"Type": "HAT", "Id": 1, "NumberWin": 2}]}}
//
// "fields" uses the same forms as component fields in scenes (engine/data/FieldTable.h); members left out
// keep the record's own defaults. A data asset refers to no objects or templates.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
// Register reads a kind through FieldCodec<T>, a template of the field table; only the .cpp files that
// register kinds include this header.
#include "engine/data/FieldTable.h"

namespace engine {

class DataAssets {
public:
    // Makes T a kind of data asset that files name by `kind`; registering a kind again replaces it.
    template <class T>
    static void Register(std::string kind) {
        Kinds()[std::move(kind)] = [](const Json& fields, std::string name, FieldContext& context) {
            auto asset = std::make_shared<T>();
            FieldCodec<T>::Read(*asset, fields, context);
            Assets::Add<T>(std::move(name), std::shared_ptr<const T>(std::move(asset)));
        };
    }

    // Reads one file into the asset named by the file's name without ".json". A missing file, bad JSON,
    // an unknown kind or a bad field is logged as an error naming the file (and the field); the asset is
    // then not added. True when added.
    static bool LoadFile(const std::string& path);
    // The same from a text; `fileName` names it in messages.
    static bool LoadText(std::string_view text, std::string name, std::string_view fileName);
    // Every *.json file of a folder, in name order; a missing folder is logged. Returns the assets added.
    static int LoadFolder(const std::string& folder);

private:
    using Reader = std::function<void(const Json& fields, std::string name, FieldContext& context)>;
    static std::map<std::string, Reader, std::less<>>& Kinds();
};

}  // namespace engine
