#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Application.h"
#include "engine/storage/JsonRecordReader.h"
#include "engine/storage/Record.h"
#include "zandortools/Core/DesignPatterns/SingletonAsset.h"
#include "zandortools/Core/DesignPatterns/SingletonAssetAttribute.h"

namespace ZandorTools::Core::Startup {

// Loads singleton assets from the resources folder: the file is
// ResourcesDirectory() / (Filename + ".json"), a JSON object read into the asset's record fields
// (members missing from the file keep the field defaults; see Engine::JsonRecordReader).
class SingletonAssetLoader {
public:
    // ResourcesDirectory() / (filename + ".json").
    static std::filesystem::path ResourcePath(std::string_view filename);

    // Loads T, adds it to the running Application's asset registry under its file name and
    // calls Initialize, which makes it T::Instance(). Returns the registered asset, or null
    // (logged) when the file is missing or is not a JSON object: T then stays unregistered. An
    // instance already registered is returned as it is.
    template <class T>
    static T* Load() {
        static_assert(std::is_base_of_v<DesignPatterns::SingletonAsset<T>, T>,
                      "T must derive from SingletonAsset<T>");
        static_assert(DesignPatterns::HasSingletonAssetAttribute<T>,
                      "T needs a SingletonAssetAttribute");
        static_assert(Engine::Record<T>, "T lists its fields with VisitFields");
        if (T* loaded = T::Instance(); loaded != nullptr) {
            return loaded;
        }
        Engine::Application* app = Engine::Application::CurrentOrNull();
        if (app == nullptr) {
            return nullptr;
        }
        const std::string_view filename = T::singletonAssetAttribute.Filename();
        const std::filesystem::path path = ResourcePath(filename);
        std::optional<std::string> text = ReadResource(path);
        if (!text) {
            return nullptr;
        }
        auto asset = std::make_unique<T>();
        const Engine::JsonRecordReader::Result result =
            Engine::JsonRecordReader::FromText(*text, *asset, path.string());
        if (!result.parsed) {
            ReportInvalid(path, result.error);
            return nullptr;
        }
        asset->Name(std::string(filename));
        T& registered = app->Assets().Add(std::move(asset));
        registered.Initialize();
        return &registered;
    }

private:
    // The file's text; nothing (with a warning naming the file) when it is missing, nothing
    // (with an error) when it cannot be read.
    static std::optional<std::string> ReadResource(const std::filesystem::path& path);
    static void ReportInvalid(const std::filesystem::path& path, const std::string& reason);
};

}  // namespace ZandorTools::Core::Startup
