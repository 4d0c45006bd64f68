// Clip definitions from assets/clips/*.json (format: assets/clips/FORMAT.md) and the library
// that builds display objects from them. Game classes register themselves under their
// definition's name so that a child declared as that clip is built as that class.
#pragma once

#include "platform/display.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vako::platform {

class ClipLibrary;

/// Keyframed properties of one child; unset members keep their previous value.
struct ChildKey {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<bool> visible;
    std::optional<std::string> picture; ///< for picture children: switch the picture
    /// "hold" keeps the values until the next key; "linear", "in", "out", "inout" tween
    /// each numeric property this key sets towards the next key that sets it.
    std::string ease = "hold";
};

enum class ChildKind { Picture, Text, Clip, Hit, Shape };

struct ChildDef {
    std::string name;
    ChildKind kind = ChildKind::Picture;
    std::string picture; ///< Picture: path under assets/pictures
    std::string clip;    ///< Clip: definition name
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    int firstFrame = 1; ///< the child exists on frames firstFrame..lastFrame only
    int lastFrame = 0;  ///< 0: to the last frame
    // Text
    std::string text;
    double width = 0, height = 0, size = 24, leading = 4;
    std::uint32_t color = 0x000000;
    TextAlign align = TextAlign::Left;
    bool multiline = false, wordWrap = false, bold = false;
    double outline = 0;
    std::uint32_t outlineColor = 0xFFFFFF;
    // Shape
    std::uint32_t fill = 0x000000;
    double radius = 0;
    std::vector<ChildKey> keys;
};

struct ClipDef {
    std::string name;
    int frames = 1;
    std::vector<ChildDef> children;
    /// Name of the child used as hitArea (kind Hit children are the usual choice).
    std::string hitArea;
    std::map<std::string, int> labels;
};

/// The compiled per-frame layout of a ClipDef, shared by every clip built from it.
class Timeline {
  public:
    /// `pictureBounds` gives the bounds of every picture a key switches to (missing: empty).
    explicit Timeline(std::shared_ptr<const ClipDef> def, std::map<std::string, Rect> pictureBounds = {})
        : m_def(std::move(def)), m_pictureBounds(std::move(pictureBounds)) {}
    [[nodiscard]] const ClipDef& def() const { return *m_def; }
    /// Puts the children of `clip` into their state for `frame`: adds those whose span
    /// begins on it (or all on the first application; a child code removed stays removed
    /// until its span is entered again), removes those that do not exist on it (they keep
    /// their state), applies keyframed properties. A child that code moved into another
    /// container is left alone. Children of the definition are matched by position in
    /// clip.timelineChildren().
    void apply(MovieClip& clip, int frame) const;

    /// The keyed state of child `def` at `frame`, starting from its defined values.
    struct State {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool visible = true;
        std::string picture;
    };
    [[nodiscard]] static State stateAt(const ChildDef& def, int frame);

  private:
    std::shared_ptr<const ClipDef> m_def;
    std::map<std::string, Rect> m_pictureBounds;
};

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
    std::shared_ptr<const Timeline> timelineFor(const std::string& def) const;
    std::filesystem::path m_assetsDir;
    std::vector<std::string> m_building; // definitions being built, to refuse a clip inside itself
    std::map<std::string, Factory> m_factories;
    mutable std::map<std::string, std::shared_ptr<const ClipDef>> m_defs;
    mutable std::map<std::string, std::shared_ptr<const Timeline>> m_timelines;
    mutable std::map<std::string, Rect> m_pictureBounds;
};

/// Parses one definition from JSON text; throws std::runtime_error with the reason (the
/// caller adds the file name). Checks kinds, frame spans, keys, colours and the hit area.
std::shared_ptr<ClipDef> parseClipDef(const std::string& name, const std::string& json);

} // namespace vako::platform
