// Parsing a clip definition from assets/clips/*.json (see assets/clips/FORMAT.md), checking
// every member so that a typo or a wrong kind names its file and child instead of drawing wrong.
#include "platform/clip_def.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>

namespace vako::platform {

using nlohmann::json;

namespace {

// Root-level errors pass an empty `where` and get no prefix. Being noreturn, it lets the checks
// below carry on as if the condition held, with no return after each call.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where.empty() ? what : where + ": " + what);
}

// Lets authors leave notes in the JSON: "comment" or a name such as "_todo" is accepted at the
// root, in a child and in a key, and its value is never looked at.
bool ignoredMember(const std::string& key) {
    return key == "comment" || (!key.empty() && key[0] == '_');
}

// Serves the root and the keys, whose member lists are fixed; parseChild runs the same test itself
// because its list depends on the kind.
void checkMembers(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
    for (const auto& item : obj.items()) {
        // A named reference, not the structured binding: clang 14 (the browser build's) cannot
        // capture a binding in a lambda.
        const std::string& key = item.key();
        if (ignoredMember(key)) continue;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            fail(where, "unknown member '" + key + "'");
    }
}

// The fallback applies only when the member is absent. One that is present with the wrong kind,
// null included, is an error, and the readers below follow the same rule.
double number(const json& obj, const char* key, double fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) fail(where, std::string("'") + key + "' must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v)) fail(where, std::string("'") + key + "' must be finite");
    return v;
}

// Keeps "not set" apart from 0, which a key needs: an unset property leaves the earlier value
// alone, while 0 is a real value. The 0 passed on is never used, as the member is known to exist.
std::optional<double> optNumber(const json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) return std::nullopt;
    return number(obj, key, 0, where);
}

// A number written as 3.0 is refused, because the JSON library stores it as floating point.
int integer(const json& obj, const char* key, int fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number_integer()) fail(where, std::string("'") + key + "' must be a whole number");
    // Read as long long first, so that 3000000000 meets the range test instead of wrapping in the
    // narrowing to int.
    const auto v = it->get<long long>();
    if (v < -1000000 || v > 1000000) fail(where, std::string("'") + key + "' is out of range");
    return static_cast<int>(v);
}

bool boolean(const json& obj, const char* key, bool fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) fail(where, std::string("'") + key + "' must be true or false");
    return it->get<bool>();
}

std::string string(const json& obj, const char* key, const std::string& fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) fail(where, std::string("'") + key + "' must be a string");
    return it->get<std::string>();
}

// Accepts exactly '#' and six hex digits in either case, so "#fff" is refused. "#4a2c1a" gives
// 0x4A2C1A, with red in the high byte.
std::uint32_t colour(const json& obj, const char* key, std::uint32_t fallback, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const std::string s = string(obj, key, "", where);
    const bool ok = s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char ch) {
                        // isxdigit is undefined for negative values, which a plain char holding a
                        // non-ASCII byte can be; hence the cast.
                        return std::isxdigit(static_cast<unsigned char>(ch));
                    });
    if (!ok) fail(where, std::string("'") + key + "' must be a colour like #4a2c1a, not '" + s + "'");
    // The check above guarantees six hex digits, so stoul can neither throw nor exceed 0xFFFFFF.
    return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

// Matching is exact and case-sensitive; a new ease must be added here and to the message in
// parseKey.
bool validEase(const std::string& e) {
    return e == "hold" || e == "linear" || e == "in" || e == "out" || e == "inout";
}

// Needs child.kind to be set already, as it decides whether 'picture' is allowed. `frames` is the
// clip's frame count, not the child's own span, so a key may lie on a frame where the child is not
// shown.
ChildKey parseKey(const json& k, const ChildDef& child, int frames, const std::string& where) {
    if (!k.is_object()) fail(where, "a key must be an object");
    checkMembers(
        k, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "picture", "ease"}, where);
    ChildKey key;
    // Checked separately because integer() would otherwise quietly place the key on frame 1.
    if (!k.contains("frame")) fail(where, "a key needs 'frame'");
    key.frame = integer(k, "frame", 1, where);
    if (key.frame < 1 || key.frame > frames)
        fail(where, "key frame " + std::to_string(key.frame) + " is outside 1.." + std::to_string(frames));
    key.x = optNumber(k, "x", where);
    key.y = optNumber(k, "y", where);
    key.scaleX = optNumber(k, "scaleX", where);
    key.scaleY = optNumber(k, "scaleY", where);
    key.rotation = optNumber(k, "rotation", where);
    key.alpha = optNumber(k, "alpha", where);
    // Guarded by contains so that a key without 'visible' leaves the optional unset rather than
    // forcing the child to be shown.
    if (k.contains("visible")) key.visible = boolean(k, "visible", true, where);
    if (k.contains("picture")) {
        if (child.kind != ChildKind::Picture) fail(where, "only a picture's keys may set 'picture'");
        key.picture = string(k, "picture", "", where);
    }
    key.ease = string(k, "ease", "hold", where);
    if (!validEase(key.ease)) fail(where, "unknown ease '" + key.ease + "' (hold, linear, in, out, inout)");
    return key;
}

// Works in a fixed order: name and kind first, then the member check that depends on the kind,
// then the shared and kind-specific values, and the keys last because they are checked against the
// finished kind.
ChildDef parseChild(const json& c, int frames, std::size_t index) {
    // Errors quote the position in the list, counted from 0, until a name has been read; after
    // that they quote the name.
    std::string where = "child " + std::to_string(index);
    if (!c.is_object()) fail(where, "must be an object");
    ChildDef d;
    d.name = string(c, "name", "", where);
    if (!d.name.empty()) where = "child '" + d.name + "'";
    const std::string kind = string(c, "kind", "", where);
    if (kind == "picture")
        d.kind = ChildKind::Picture;
    else if (kind == "clip")
        d.kind = ChildKind::Clip;
    else if (kind == "text")
        d.kind = ChildKind::Text;
    else if (kind == "hit")
        d.kind = ChildKind::Hit;
    else if (kind == "shape")
        d.kind = ChildKind::Shape;
    else if (kind.empty())
        fail(where, "needs 'kind'");
    else
        fail(where, "unknown kind '" + kind + "' (picture, clip, text, hit, shape)");

    // Members shared by every kind; the switch adds those of this kind. A 'radius' on a text child
    // is therefore an error rather than silently ignored.
    std::vector<const char*> allowed = {"name",     "kind",  "x",       "y",      "scaleX", "scaleY",
                                        "rotation", "alpha", "visible", "frames", "keys"};
    switch (d.kind) {
    case ChildKind::Picture:
        allowed.insert(allowed.end(), {"picture"});
        break;
    case ChildKind::Clip:
        allowed.insert(allowed.end(), {"clip"});
        break;
    case ChildKind::Text:
        allowed.insert(allowed.end(), {"width", "height", "size", "color", "align", "text", "multiline",
                                       "wordWrap", "bold", "face", "leading", "outline", "outlineColor"});
        break;
    case ChildKind::Hit:
        allowed.insert(allowed.end(), {"width", "height"});
        break;
    case ChildKind::Shape:
        allowed.insert(allowed.end(), {"width", "height", "fill", "radius"});
        break;
    }
    // Runs before the values are read, so a misspelt member is reported ahead of any fault in a
    // value.
    for (const auto& item : c.items()) {
        const std::string& key = item.key();
        if (ignoredMember(key)) continue;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            fail(where, "unknown member '" + key + "' for kind " + kind);
    }

    d.x = number(c, "x", 0, where);
    d.y = number(c, "y", 0, where);
    d.scaleX = number(c, "scaleX", 1, where);
    d.scaleY = number(c, "scaleY", 1, where);
    d.rotation = number(c, "rotation", 0, where);
    d.alpha = number(c, "alpha", 1, where);
    d.visible = boolean(c, "visible", true, where);
    if (c.contains("frames")) {
        const auto& f = c["frames"];
        // The size test comes before f[0] and f[1], since indexing a const JSON array past its end
        // is undefined.
        if (!f.is_array() || f.size() != 2 || !f[0].is_number_integer() || !f[1].is_number_integer())
            fail(where, "'frames' must be [first, last]");
        d.firstFrame = f[0].get<int>();
        d.lastFrame = f[1].get<int>();
        // Both ends are inclusive and count from 1. In a clip of 10 frames [3, 10] passes, while
        // [0, 5], [5, 3] and [3, 11] fail.
        if (d.firstFrame < 1 || d.lastFrame < d.firstFrame || d.lastFrame > frames)
            fail(where, "'frames' [" + std::to_string(d.firstFrame) + ", " + std::to_string(d.lastFrame) +
                            "] must lie within 1.." + std::to_string(frames));
    } else {
        // Without 'frames' the child spans the whole clip. The real last frame is stored, so a
        // parsed child never carries the 0 that shownOn reads as "to the end".
        d.firstFrame = 1;
        d.lastFrame = frames;
    }

    switch (d.kind) {
    case ChildKind::Picture:
        d.picture = string(c, "picture", "", where);
        // An explicit "" is refused just like a missing member, because both arrive here as an
        // empty string.
        if (d.picture.empty()) fail(where, "a picture needs 'picture'");
        break;
    case ChildKind::Clip:
        d.clip = string(c, "clip", "", where);
        if (d.clip.empty()) fail(where, "a clip needs 'clip'");
        break;
    // The defaults that apply to parsed text are the ones given here; the width of 200 and height
    // of 40 replace the zeros in ChildDef.
    case ChildKind::Text: {
        d.width = number(c, "width", 200, where);
        d.height = number(c, "height", 40, where);
        d.size = number(c, "size", 24, where);
        d.color = colour(c, "color", 0x000000, where);
        const std::string align = string(c, "align", "left", where);
        if (align == "left")
            d.align = TextAlign::Left;
        else if (align == "center")
            d.align = TextAlign::Center;
        else if (align == "right")
            d.align = TextAlign::Right;
        else
            fail(where, "unknown align '" + align + "' (left, center, right)");
        d.text = string(c, "text", "", where);
        d.multiline = boolean(c, "multiline", false, where);
        d.wordWrap = boolean(c, "wordWrap", false, where);
        d.bold = boolean(c, "bold", false, where);
        const std::string face = string(c, "face", "body", where);
        if (face == "body")
            d.face = TextFace::Body;
        else if (face == "numerals")
            d.face = TextFace::Numerals;
        else
            fail(where, "unknown face '" + face + "' (body, numerals)");
        d.leading = number(c, "leading", 4, where);
        d.outline = number(c, "outline", 0, where);
        d.outlineColor = colour(c, "outlineColor", 0xFFFFFF, where);
        if (d.size <= 0) fail(where, "'size' must be positive");
        break;
    }
    // The fallback of 0 fails the test for a positive size, which makes both members compulsory
    // for these kinds.
    case ChildKind::Hit:
    case ChildKind::Shape:
        d.width = number(c, "width", 0, where);
        d.height = number(c, "height", 0, where);
        if (d.width <= 0 || d.height <= 0) fail(where, "needs a positive 'width' and 'height'");
        if (d.kind == ChildKind::Shape) {
            d.fill = colour(c, "fill", 0x000000, where);
            d.radius = number(c, "radius", 0, where);
        }
        break;
    }

    if (c.contains("keys")) {
        const auto& keys = c["keys"];
        if (!keys.is_array()) fail(where, "'keys' must be a list");
        // Keys may be listed in any order, as they are sorted by frame below; error messages use
        // the position in the file, counted from 0.
        for (std::size_t i = 0; i < keys.size(); ++i)
            d.keys.push_back(parseKey(keys[i], d, frames, where + ", key " + std::to_string(i)));
        // Keys sharing a frame stay in their listed order: a later one wins a property both set.
        std::stable_sort(d.keys.begin(), d.keys.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
    return d;
}

} // namespace

// Either returns a fully checked definition or throws; a partly filled one never gets out. The
// frame count is read before children and labels, which are checked against it, and the children
// before hitArea, which must name one of them.
std::shared_ptr<ClipDef> parseClipDef(const std::string& name, const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library's parse_error does not derive from std::runtime_error, so it is rethrown as
        // one to keep the promise made to callers.
        fail("", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) fail("", "the definition must be a JSON object");
    checkMembers(j, {"frames", "children", "hitArea", "labels"}, "");
    auto def = std::make_shared<ClipDef>();
    def->name = name;
    // A definition with neither 'frames' nor 'children' is valid: it is a clip of one empty frame.
    def->frames = integer(j, "frames", 1, "");
    if (def->frames < 1) fail("", "'frames' must be at least 1");
    if (j.contains("children")) {
        const auto& children = j["children"];
        if (!children.is_array()) fail("", "'children' must be a list");
        for (std::size_t i = 0; i < children.size(); ++i)
            def->children.push_back(parseChild(children[i], def->frames, i));
    }
    if (j.contains("hitArea")) {
        def->hitArea = string(j, "hitArea", "", "");
        // Any kind of child may serve as the hit area; only the name has to match.
        if (std::none_of(def->children.begin(), def->children.end(),
                         [&](const ChildDef& c) { return c.name == def->hitArea; }))
            fail("", "hitArea names no child: '" + def->hitArea + "'");
    }
    if (j.contains("labels")) {
        const auto& labels = j["labels"];
        if (!labels.is_object()) fail("", "'labels' must be an object of label: frame");
        // Labels use the same 1-based numbering as keys: in a clip of 10 frames a label may name 1
        // to 10.
        for (const auto& [label, frame] : labels.items()) {
            if (!frame.is_number_integer()) fail("", "label '" + label + "' must name a frame number");
            const int f = frame.get<int>();
            if (f < 1 || f > def->frames)
                fail("", "label '" + label + "' frame " + std::to_string(f) + " is outside 1.." +
                             std::to_string(def->frames));
            def->labels[label] = f;
        }
    }
    return def;
}

} // namespace vako::platform
