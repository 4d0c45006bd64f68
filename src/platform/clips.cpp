// Clip definitions: parsing assets/clips/*.json (see assets/clips/FORMAT.md), applying a
// definition's timeline to a clip, and building clips from definitions.
#include "platform/clips.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>

namespace vako::platform {

using nlohmann::json;

namespace {

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where.empty() ? what : where + ": " + what);
}

bool ignoredMember(const std::string& key) {
    return key == "comment" || (!key.empty() && key[0] == '_');
}

void checkMembers(const json& obj, std::initializer_list<const char*> allowed, const std::string& where) {
    for (const auto& [key, value] : obj.items()) {
        if (ignoredMember(key)) continue;
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
            fail(where, "unknown member '" + key + "'");
    }
}

double number(const json& obj, const char* key, double fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) fail(where, std::string("'") + key + "' must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v)) fail(where, std::string("'") + key + "' must be finite");
    return v;
}

std::optional<double> optNumber(const json& obj, const char* key, const std::string& where) {
    if (!obj.contains(key)) return std::nullopt;
    return number(obj, key, 0, where);
}

int integer(const json& obj, const char* key, int fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number_integer()) fail(where, std::string("'") + key + "' must be a whole number");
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

std::uint32_t colour(const json& obj, const char* key, std::uint32_t fallback, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const std::string s = string(obj, key, "", where);
    const bool ok = s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char ch) {
                        return std::isxdigit(static_cast<unsigned char>(ch));
                    });
    if (!ok) fail(where, std::string("'") + key + "' must be a colour like #4a2c1a, not '" + s + "'");
    return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

bool validEase(const std::string& e) {
    return e == "hold" || e == "linear" || e == "in" || e == "out" || e == "inout";
}

ChildKey parseKey(const json& k, const ChildDef& child, int frames, const std::string& where) {
    if (!k.is_object()) fail(where, "a key must be an object");
    checkMembers(
        k, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "picture", "ease"}, where);
    ChildKey key;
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
    if (k.contains("visible")) key.visible = boolean(k, "visible", true, where);
    if (k.contains("picture")) {
        if (child.kind != ChildKind::Picture) fail(where, "only a picture's keys may set 'picture'");
        key.picture = string(k, "picture", "", where);
    }
    key.ease = string(k, "ease", "hold", where);
    if (!validEase(key.ease)) fail(where, "unknown ease '" + key.ease + "' (hold, linear, in, out, inout)");
    return key;
}

ChildDef parseChild(const json& c, int frames, std::size_t index) {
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
                                       "wordWrap", "bold", "leading", "outline", "outlineColor"});
        break;
    case ChildKind::Hit:
        allowed.insert(allowed.end(), {"width", "height"});
        break;
    case ChildKind::Shape:
        allowed.insert(allowed.end(), {"width", "height", "fill", "radius"});
        break;
    }
    for (const auto& [key, value] : c.items()) {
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
        if (!f.is_array() || f.size() != 2 || !f[0].is_number_integer() || !f[1].is_number_integer())
            fail(where, "'frames' must be [first, last]");
        d.firstFrame = f[0].get<int>();
        d.lastFrame = f[1].get<int>();
        if (d.firstFrame < 1 || d.lastFrame < d.firstFrame || d.lastFrame > frames)
            fail(where, "'frames' [" + std::to_string(d.firstFrame) + ", " + std::to_string(d.lastFrame) +
                            "] must lie within 1.." + std::to_string(frames));
    } else {
        d.firstFrame = 1;
        d.lastFrame = frames;
    }

    switch (d.kind) {
    case ChildKind::Picture:
        d.picture = string(c, "picture", "", where);
        if (d.picture.empty()) fail(where, "a picture needs 'picture'");
        break;
    case ChildKind::Clip:
        d.clip = string(c, "clip", "", where);
        if (d.clip.empty()) fail(where, "a clip needs 'clip'");
        break;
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
        d.leading = number(c, "leading", 4, where);
        d.outline = number(c, "outline", 0, where);
        d.outlineColor = colour(c, "outlineColor", 0xFFFFFF, where);
        if (d.size <= 0) fail(where, "'size' must be positive");
        break;
    }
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
        for (std::size_t i = 0; i < keys.size(); ++i)
            d.keys.push_back(parseKey(keys[i], d, frames, where + ", key " + std::to_string(i)));
        // Keys sharing a frame stay in their listed order: a later one wins a property both set.
        std::stable_sort(d.keys.begin(), d.keys.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
    return d;
}

double ease(const std::string& kind, double t) {
    if (kind == "in") return t * t;
    if (kind == "out") return 1 - (1 - t) * (1 - t);
    if (kind == "inout") return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    return t; // linear
}

} // namespace

std::shared_ptr<ClipDef> parseClipDef(const std::string& name, const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        fail("", std::string("not valid JSON: ") + e.what());
    }
    if (!j.is_object()) fail("", "the definition must be a JSON object");
    checkMembers(j, {"frames", "children", "hitArea", "labels"}, "");
    auto def = std::make_shared<ClipDef>();
    def->name = name;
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
        if (std::none_of(def->children.begin(), def->children.end(),
                         [&](const ChildDef& c) { return c.name == def->hitArea; }))
            fail("", "hitArea names no child: '" + def->hitArea + "'");
    }
    if (j.contains("labels")) {
        const auto& labels = j["labels"];
        if (!labels.is_object()) fail("", "'labels' must be an object of label: frame");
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

// ---- Timeline ------------------------------------------------------------------------------

Timeline::State Timeline::stateAt(const ChildDef& def, int frame) {
    State s{def.x, def.y, def.scaleX, def.scaleY, def.rotation, def.alpha, def.visible, def.picture};
    const auto& keys = def.keys;
    // Each property follows the keys that set it: it holds the value of the last such key at
    // or before `frame` and, when that key eases, tweens towards the next key that sets it.
    auto track = [&](double& value, std::optional<double> ChildKey::*member) {
        const ChildKey* from = nullptr;
        const ChildKey* to = nullptr;
        for (const auto& k : keys) {
            if (!(k.*member)) continue;
            if (k.frame <= frame) {
                from = &k;
            } else {
                to = &k;
                break;
            }
        }
        if (!from) return;
        value = *(from->*member);
        if (!to || from->ease == "hold") return;
        const double t = ease(from->ease, double(frame - from->frame) / double(to->frame - from->frame));
        value += (*(to->*member) - value) * t;
    };
    track(s.x, &ChildKey::x);
    track(s.y, &ChildKey::y);
    track(s.scaleX, &ChildKey::scaleX);
    track(s.scaleY, &ChildKey::scaleY);
    track(s.rotation, &ChildKey::rotation);
    track(s.alpha, &ChildKey::alpha);
    for (const auto& k : keys) {
        if (k.frame > frame) break;
        if (k.visible) s.visible = *k.visible;
        if (k.picture) s.picture = *k.picture;
    }
    return s;
}

void Timeline::apply(MovieClip& clip, int frame) const {
    const auto& defs = m_def->children;
    const auto& objs = clip.m_timelineChildren;
    const int previous = clip.m_appliedFrame;
    clip.m_appliedFrame = frame;
    const std::size_t n = std::min(defs.size(), objs.size());
    auto onFrame = [&](std::size_t i, int f) {
        return f >= defs[i].firstFrame && f <= (defs[i].lastFrame == 0 ? m_def->frames : defs[i].lastFrame);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const auto& obj = objs[i];
        if (!obj) continue;
        if (!onFrame(i, frame)) {
            if (obj->parent() == &clip) clip.removeChild(obj.get());
            continue;
        }
        const bool entering = previous == 0 || !onFrame(i, previous);
        if (!obj->parent() && entering) {
            // Just above the nearest earlier timeline child on show; else at the bottom.
            int index = 0;
            for (std::size_t k = i; k-- > 0;) {
                if (objs[k] && objs[k]->parent() == &clip) {
                    index = clip.getChildIndex(objs[k].get()) + 1;
                    break;
                }
            }
            clip.addChildAt(obj, index);
        }
        if (defs[i].keys.empty() || obj->parent() != &clip) continue;
        const State s = stateAt(defs[i], frame);
        obj->x = s.x;
        obj->y = s.y;
        obj->scaleX = s.scaleX;
        obj->scaleY = s.scaleY;
        obj->rotation = s.rotation;
        obj->alpha = s.alpha;
        obj->visible = s.visible;
        if (auto* pic = dynamic_cast<Picture*>(obj.get()); pic && pic->path() != s.picture) {
            auto it = m_pictureBounds.find(s.picture);
            pic->setPicture(s.picture, it == m_pictureBounds.end() ? Rect{} : it->second);
        }
    }
}

void Picture::setPicture(std::string path, Rect bounds) {
    m_path = std::move(path);
    m_bounds = bounds;
}

// ---- ClipLibrary ---------------------------------------------------------------------------

namespace {

bool safeName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Attribute value of the root <svg> element, "" when absent.
std::string svgAttribute(const std::string& svg, std::size_t tagStart, std::size_t tagEnd,
                         const std::string& attr) {
    std::size_t pos = tagStart;
    while (true) {
        pos = svg.find(attr, pos);
        if (pos == std::string::npos || pos >= tagEnd) return {};
        const bool boundary = std::isspace(static_cast<unsigned char>(svg[pos - 1]));
        std::size_t p = pos + attr.size();
        while (p < tagEnd && std::isspace(static_cast<unsigned char>(svg[p])))
            ++p;
        if (boundary && p < tagEnd && svg[p] == '=') {
            ++p;
            while (p < tagEnd && std::isspace(static_cast<unsigned char>(svg[p])))
                ++p;
            if (p < tagEnd && (svg[p] == '"' || svg[p] == '\'')) {
                const std::size_t close = svg.find(svg[p], p + 1);
                if (close == std::string::npos || close > tagEnd) return {};
                return svg.substr(p + 1, close - p - 1);
            }
        }
        pos += attr.size();
    }
}

// Where the root element's start tag begins and ends, skipping the prolog and comments.
bool findSvgTag(const std::string& svg, std::size_t& start, std::size_t& end) {
    std::size_t pos = 0;
    while ((pos = svg.find('<', pos)) != std::string::npos) {
        if (svg.compare(pos, 4, "<!--") == 0) {
            pos = svg.find("-->", pos);
            if (pos == std::string::npos) return false;
            continue;
        }
        if (svg.compare(pos, 4, "<svg") == 0 && pos + 4 < svg.size() &&
            (std::isspace(static_cast<unsigned char>(svg[pos + 4])) || svg[pos + 4] == '>')) {
            start = pos + 4;
            end = svg.find('>', start);
            return end != std::string::npos;
        }
        ++pos;
    }
    return false;
}

std::optional<double> svgLength(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0;
    if (!(in >> v)) return std::nullopt;
    std::string unit;
    in >> unit;
    if (!unit.empty() && unit != "px") return std::nullopt; // % or physical units: no canvas size
    return v;
}

} // namespace

ClipLibrary::ClipLibrary(std::filesystem::path assetsDir) : m_assetsDir(std::move(assetsDir)) {}

bool ClipLibrary::has(const std::string& def) const {
    if (m_defs.count(def)) return true;
    return safeName(def) && std::filesystem::is_regular_file(m_assetsDir / "clips" / (def + ".json"));
}

std::shared_ptr<const ClipDef> ClipLibrary::definition(const std::string& def) const {
    if (auto it = m_defs.find(def); it != m_defs.end()) return it->second;
    if (!safeName(def)) throw std::runtime_error("clip definition name '" + def + "' is not a plain name");
    const auto path = m_assetsDir / "clips" / (def + ".json");
    if (!std::filesystem::is_regular_file(path))
        throw std::runtime_error(path.string() + ": no clip definition '" + def + "'");
    std::shared_ptr<const ClipDef> parsed;
    try {
        parsed = parseClipDef(def, readFile(path));
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
    m_defs[def] = parsed;
    return parsed;
}

std::vector<std::string> ClipLibrary::definitionNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_assetsDir / "clips", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path ClipLibrary::picturePath(const std::string& path) const {
    const std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute() || rel.has_root_name())
        throw std::invalid_argument("picture path '" + path + "' must be relative to assets/pictures");
    for (const auto& part : rel)
        if (part == "..") throw std::invalid_argument("picture path '" + path + "' leaves assets/pictures");
    return m_assetsDir / "pictures" / rel;
}

Rect ClipLibrary::pictureBounds(const std::string& path) const {
    if (auto it = m_pictureBounds.find(path); it != m_pictureBounds.end()) return it->second;
    const auto file = picturePath(path);
    const std::string svg = readFile(file);
    if (svg.empty()) throw std::runtime_error(file.string() + ": picture missing or empty");
    std::size_t start = 0, end = 0;
    if (!findSvgTag(svg, start, end)) throw std::runtime_error(file.string() + ": no <svg> element");
    Rect r;
    const std::string viewBox = svgAttribute(svg, start, end, "viewBox");
    if (!viewBox.empty()) {
        std::string spaced = viewBox;
        std::replace(spaced.begin(), spaced.end(), ',', ' ');
        std::istringstream in(spaced);
        in.imbue(std::locale::classic());
        if (!(in >> r.x >> r.y >> r.width >> r.height) || r.width <= 0 || r.height <= 0)
            throw std::runtime_error(file.string() + ": bad viewBox '" + viewBox + "'");
    } else {
        const auto w = svgLength(svgAttribute(svg, start, end, "width"));
        const auto h = svgLength(svgAttribute(svg, start, end, "height"));
        if (!w || !h || *w <= 0 || *h <= 0)
            throw std::runtime_error(file.string() +
                                     ": the <svg> element needs a viewBox or width and height");
        r = {0, 0, *w, *h};
    }
    m_pictureBounds[path] = r;
    return r;
}

std::shared_ptr<Picture> ClipLibrary::picture(const std::string& path) {
    return std::make_shared<Picture>(path, pictureBounds(path));
}

std::shared_ptr<const Timeline> ClipLibrary::timelineFor(const std::string& def) const {
    if (auto it = m_timelines.find(def); it != m_timelines.end()) return it->second;
    auto d = definition(def);
    std::map<std::string, Rect> bounds;
    for (const auto& c : d->children) {
        // A child's own picture too: going back before its first picture key restores it.
        if (c.kind == ChildKind::Picture && !c.keys.empty()) bounds[c.picture] = pictureBounds(c.picture);
        for (const auto& k : c.keys)
            if (k.picture) bounds[*k.picture] = pictureBounds(*k.picture);
    }
    auto t = std::make_shared<const Timeline>(d, std::move(bounds));
    m_timelines[def] = t;
    return t;
}

std::shared_ptr<MovieClip> ClipLibrary::create(const std::string& def) {
    if (auto it = m_factories.find(def); it != m_factories.end()) {
        Factory factory = it->second;
        return factory(*this);
    }
    auto clip = std::make_shared<MovieClip>();
    build(*clip, def);
    return clip;
}

void ClipLibrary::build(MovieClip& target, const std::string& def) {
    if (std::find(m_building.begin(), m_building.end(), def) != m_building.end())
        throw std::runtime_error("clip '" + def + "' contains itself");
    auto timeline = timelineFor(def);
    const ClipDef& d = timeline->def();
    m_building.push_back(def);
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{m_building};

    for (const auto& obj : target.m_timelineChildren)
        if (obj && obj->parent() == &target) target.removeChild(obj.get());
    target.m_timelineChildren.clear();
    target.hitArea = nullptr;

    for (const auto& c : d.children) {
        std::shared_ptr<DisplayObject> obj;
        switch (c.kind) {
        case ChildKind::Picture:
            obj = picture(c.picture);
            break;
        case ChildKind::Clip:
            obj = create(c.clip);
            break;
        case ChildKind::Text: {
            auto t = std::make_shared<TextField>();
            t->text = c.text;
            t->textColor = c.color;
            t->size = c.size;
            t->align = c.align;
            t->leading = c.leading;
            t->multiline = c.multiline;
            t->wordWrap = c.wordWrap;
            t->bold = c.bold;
            t->width_ = c.width;
            t->height_ = c.height;
            t->outline = c.outline;
            t->outlineColor = c.outlineColor;
            obj = t;
            break;
        }
        case ChildKind::Hit: {
            auto s = std::make_shared<Shape>();
            s->rect = {0, 0, c.width, c.height};
            s->visible = false;
            s->mouseEnabled = false;
            obj = s;
            break;
        }
        case ChildKind::Shape: {
            auto s = std::make_shared<Shape>();
            s->rect = {0, 0, c.width, c.height};
            s->color = c.fill;
            s->radius = c.radius;
            obj = s;
            break;
        }
        }
        obj->name = c.name;
        obj->x = c.x;
        obj->y = c.y;
        obj->scaleX = c.scaleX;
        obj->scaleY = c.scaleY;
        obj->rotation = c.rotation;
        obj->alpha = c.alpha;
        if (c.kind != ChildKind::Hit) obj->visible = c.visible;
        target.m_timelineChildren.push_back(obj);
        if (!d.hitArea.empty() && c.name == d.hitArea && !target.hitArea) target.hitArea = obj.get();
    }
    target.setTotalFrames(d.frames);
    for (const auto& [label, frame] : d.labels)
        target.m_labels[label] = frame;
    target.setTimeline(timeline);
    target.m_currentFrame = 1;
    target.m_pendingFrame = 0;
    timeline->apply(target, 1);
}

} // namespace vako::platform
