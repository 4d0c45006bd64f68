// The clip library: reading definitions and picture bounds from the assets folder, and
// building clips (as their registered classes) from definitions.
#include "platform/clips.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vako::platform {

namespace {

// Admits letters, digits, '_' and '-' only. Without dots or slashes a definition name cannot step
// out of the clips folder when it is joined into a path.
bool safeName(const std::string& name) {
    if (name.empty() || name.size() > 200) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Returns an empty string when the file cannot be opened, so callers cannot tell a missing file
// from an empty one. Binary mode keeps the bytes as they are on every platform.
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
        // The name must follow whitespace, so a search for "width" passes over "stroke-width" and
        // goes on to the real attribute. Looking one character back is valid because tagStart lies
        // just past "<svg".
        const bool boundary = std::isspace(static_cast<unsigned char>(svg[pos - 1]));
        std::size_t p = pos + attr.size();
        while (p < tagEnd && std::isspace(static_cast<unsigned char>(svg[p])))
            ++p;
        if (boundary && p < tagEnd && svg[p] == '=') {
            ++p;
            while (p < tagEnd && std::isspace(static_cast<unsigned char>(svg[p])))
                ++p;
            if (p < tagEnd && (svg[p] == '"' || svg[p] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // appear inside.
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
        // Comments are jumped over whole, so that an "<svg" written inside one is not taken for
        // the root element.
        if (svg.compare(pos, 4, "<!--") == 0) {
            pos = svg.find("-->", pos);
            if (pos == std::string::npos) return false;
            continue;
        }
        // The character after the name must end it; otherwise a longer element name starting with
        // "svg" would match.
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

// Gives "120" as 120 and "50%" as nothing, since a percentage says nothing about the canvas. The
// classic locale keeps '.' as the decimal point whatever the user's settings are.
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

// Tells whether a definition can be looked up, without parsing it: a file with errors in it still
// counts, and definition() then throws.
bool ClipLibrary::has(const std::string& def) const {
    if (m_defs.count(def)) return true;
    return safeName(def) && std::filesystem::is_regular_file(m_assetsDir / "clips" / (def + ".json"));
}

// Parses a definition on first use and hands out the same shared object afterwards. A failure is
// not remembered, so the next call reads the file again.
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
        // The parser knows only the text, so the file's path is put in front of its reason here.
        throw std::runtime_error(path.string() + ": " + e.what());
    }
    m_defs[def] = parsed;
    return parsed;
}

std::vector<std::string> ClipLibrary::definitionNames() const {
    std::vector<std::string> names;
    // With an error code the iterator does not throw when the folder cannot be opened; the list is
    // then empty.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_assetsDir / "clips", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Checks the path's form only and does not look whether the file exists. The root name is tested
// separately because on Windows "C:a.svg" has one without being absolute.
std::filesystem::path ClipLibrary::picturePath(const std::string& path) const {
    const std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute() || rel.has_root_name())
        throw std::invalid_argument("picture path '" + path + "' must be relative to assets/pictures");
    for (const auto& part : rel)
        if (part == "..") throw std::invalid_argument("picture path '" + path + "' leaves assets/pictures");
    return m_assetsDir / "pictures" / rel;
}

// Finds a picture's rectangle from its SVG header. A viewBox takes precedence, and width and
// height serve only when it is absent or empty. Only successful results are kept.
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
        // SVG allows commas between the four numbers, which stream reading would stop at:
        // "0,0,120,80" becomes "0 0 120 80" and gives a width of 120 and a height of 80.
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

// Makes one timeline per definition and shares it among the clips built from it. The bounds of
// each picture a key can switch to are gathered now, so a missing file is reported here and not in
// the middle of playback.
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
        // Works on a copy, so the function being run stays alive even if the map's entry is
        // replaced during the call.
        Factory factory = it->second;
        return factory(*this);
    }
    auto clip = std::make_shared<MovieClip>();
    build(*clip, def);
    return clip;
}

// Turns one child definition into a display object with its starting properties. A clip child goes
// through create, which may build further children in turn. The result has no parent yet.
std::shared_ptr<DisplayObject> ClipLibrary::makeChild(const ChildDef& c) {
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
        t->face = c.face;
        t->width_ = c.width;
        t->height_ = c.height;
        t->outline = c.outline;
        t->outlineColor = c.outlineColor;
        obj = t;
        break;
    }
    // A hit child only supplies an area: it is neither drawn nor a mouse target itself.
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
    // The layout may hide a child, never show one its own class hid (a closed dialog).
    obj->visible = obj->visible && c.visible;
    return obj;
}

// Fills a clip from its definition, and may run again on the same clip, since the children of the
// earlier build are taken out first.
void ClipLibrary::build(MovieClip& target, const std::string& def) {
    // The list holds the definitions being built right now. If A contains B and B contains A, it
    // reads A, B when A comes up again, and the throw stops an endless recursion.
    if (std::find(m_building.begin(), m_building.end(), def) != m_building.end())
        throw std::runtime_error("clip '" + def + "' contains itself");
    auto timeline = timelineFor(def);
    const ClipDef& d = timeline->def();
    m_building.push_back(def);
    // Removes the entry on every way out. Were it left behind by an exception, the next attempt to
    // build this definition would be refused as containing itself.
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{m_building};

    // Slots may be null for variants not yet made, and a child that has since moved to another
    // parent is left there.
    for (const auto& obj : target.m_timelineChildren)
        if (obj && obj->parent() == &target) target.removeChild(obj.get());
    target.m_timelineChildren.clear();
    target.m_variants.clear();
    // A plain pointer to one of the children just dropped, so it must not survive them.
    target.hitArea = nullptr;

    // A costume, one variant per frame under one name (a guest's 24 looks), is built one
    // variant at a time as its frames are shown: most are never worn.
    std::map<std::string, int> named;
    for (const auto& c : d.children)
        if (c.kind == ChildKind::Clip || c.kind == ChildKind::Picture) ++named[c.name];
    bool lazy = false;
    for (const auto& c : d.children) {
        // Take three pictures named "body" on frames 1, 2 and 3: the first is made at once, while
        // indexes 1 and 2 are noted as variants to make later.
        if (!c.shownOn(1) && named[c.name] > 1 && (c.kind == ChildKind::Clip || c.kind == ChildKind::Picture)) {
            target.m_variants.push_back(target.m_timelineChildren.size());
            // The empty slot keeps positions here equal to those in the definition's child list,
            // which is how m_makeChild finds the right entry.
            target.m_timelineChildren.push_back(nullptr);
            lazy = true;
            continue;
        }
        auto obj = makeChild(c);
        target.m_timelineChildren.push_back(obj);
        // The first child with the name wins when several share it.
        if (!d.hitArea.empty() && c.name == d.hitArea && !target.hitArea) target.hitArea = obj.get();
    }
    target.m_makeChild = nullptr;
    if (lazy) {
        // The function holds the timeline itself but only a plain pointer to the library, so the
        // library must outlive the clip.
        target.m_makeChild = [this, timeline](std::size_t i) { return makeChild(timeline->def().children.at(i)); };
    }
    target.setTotalFrames(d.frames);
    for (const auto& [label, frame] : d.labels)
        target.m_labels[label] = frame;
    target.setTimeline(timeline);
    target.m_currentFrame = 1;
    target.m_pendingFrame = 0;
    // Comes last, once the children, frame count and timeline it works with are in place.
    timeline->apply(target, 1);
}

} // namespace vako::platform
