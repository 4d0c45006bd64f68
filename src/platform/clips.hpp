// The library that reads clip definitions from assets/clips/*.json (clip_def.hpp) and builds
// display objects from them with their timelines (timeline.hpp). Game classes register
// themselves under their definition's name so that a child declared as that clip is built as
// that class.
#pragma once

#include "platform/clip_def.hpp"
#include "platform/display.hpp"
#include "platform/timeline.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vako::platform {

class ClipLibrary {
  public:
    using Factory = std::function<std::shared_ptr<MovieClip>(ClipLibrary&)>;

    /// `assetsDir` holds clips/, pictures/, sounds/, music/. Definitions are read lazily.
    explicit ClipLibrary(std::filesystem::path assetsDir);

    [[nodiscard]] const std::filesystem::path& assetsDir() const { return m_assetsDir; }

    /// Builds `def` as class T wherever a child names that definition.
    template <class T> void registerClass(const std::string& def) {
        m_factories[def] = [](ClipLibrary& lib) { return std::make_shared<T>(lib); };
    }
    void registerFactory(const std::string& def, Factory factory) { m_factories[def] = std::move(factory); }

    /// A new clip built from definition `def`, as its registered class when there is one.
    std::shared_ptr<MovieClip> create(const std::string& def);
    /// Fills an existing clip (usually `*this` in a game class's constructor) with the
    /// children, frame count and timeline of `def`, then shows frame 1 (running no script).
    void build(MovieClip& target, const std::string& def);
    /// A new picture object for a path under assets/pictures.
    std::shared_ptr<Picture> picture(const std::string& path);

    [[nodiscard]] bool has(const std::string& def) const;
    /// The parsed definition; throws std::runtime_error when missing or malformed.
    std::shared_ptr<const ClipDef> definition(const std::string& def) const;
    /// Every definition name under clips/.
    [[nodiscard]] std::vector<std::string> definitionNames() const;
    /// The picture's viewBox (origin and size) read from the SVG root without rasterising
    /// (width and height from the origin without a viewBox). Throws std::runtime_error
    /// naming the file when it is missing or has neither.
    Rect pictureBounds(const std::string& path) const;
    /// Path of a picture file; throws std::invalid_argument for a path that leaves
    /// assets/pictures (absolute, or with a ".." part).
    [[nodiscard]] std::filesystem::path picturePath(const std::string& path) const;

  private:
    std::shared_ptr<DisplayObject> makeChild(const ChildDef& c);
    std::shared_ptr<const Timeline> timelineFor(const std::string& def) const;
    std::filesystem::path m_assetsDir;
    std::vector<std::string> m_building; // definitions being built, to refuse a clip inside itself
    std::map<std::string, Factory> m_factories;
    mutable std::map<std::string, std::shared_ptr<const ClipDef>> m_defs;
    mutable std::map<std::string, std::shared_ptr<const Timeline>> m_timelines;
    mutable std::map<std::string, Rect> m_pictureBounds;
};

} // namespace vako::platform
