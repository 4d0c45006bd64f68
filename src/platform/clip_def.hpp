// A clip definition as read from assets/clips/*.json (format: assets/clips/FORMAT.md): its
// frames, its named children and their keyframes. Plain data, checked when parsed.
#pragma once

#include "platform/display.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vako::platform {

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
    [[nodiscard]] bool shownOn(int frame) const {
        return frame >= firstFrame && (lastFrame == 0 || frame <= lastFrame);
    }
    // Text
    std::string text;
    double width = 0, height = 0, size = 24, leading = 4;
    std::uint32_t color = 0x000000;
    TextAlign align = TextAlign::Left;
    bool multiline = false, wordWrap = false, bold = false;
    TextFace face = TextFace::Body;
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

/// Parses one definition from JSON text; throws std::runtime_error with the reason (the
/// caller adds the file name). Checks kinds, frame spans, keys, colours and the hit area.
std::shared_ptr<ClipDef> parseClipDef(const std::string& name, const std::string& json);

} // namespace vako::platform
