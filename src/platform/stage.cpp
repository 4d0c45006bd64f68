// The stage: the frame pass, drawing, pointer targeting and dispatch, and the canvas fit.
#include "platform/stage.hpp"

#include "platform/renderer.hpp"

#include <algorithm>
#include <utility>

namespace vako::platform {

// ---- StageScale ----------------------------------------------------------------------------

StageScale StageScale::fit(int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {}; // minimised: keep the maths finite
    StageScale s;
    s.scale = std::min(windowWidth / double(CANVAS_WIDTH), windowHeight / double(CANVAS_HEIGHT));
    s.offsetX = (windowWidth - CANVAS_WIDTH * s.scale) / 2;
    s.offsetY = (windowHeight - CANVAS_HEIGHT * s.scale) / 2;
    return s;
}

// ---- Stage ---------------------------------------------------------------------------------

namespace {
Stage* g_current = nullptr;
} // namespace

Stage::Stage() {
    name = "stage";
    if (!g_current) g_current = this;
}

Stage::~Stage() {
    if (g_current == this) g_current = nullptr;
}

Stage* Stage::current() {
    return g_current;
}
void Stage::setCurrent(Stage* stage) {
    g_current = stage;
}

void Stage::frame() {
    if (m_frameRate <= 0) return;
    advanceTree(*this);
    EnterFrameRegistry::dispatchAll();
}

void Stage::advanceTree(DisplayObjectContainer& container) {
    // The child containers are noted before the container advances: children its timeline or
    // scripts add now wait for the next frame; those removed meanwhile are skipped, and kept
    // alive by the container until the walk leaves it. The notes live in buffers kept per
    // depth (a deque: deeper walks add buffers without moving this one), so a frame neither
    // allocates nor touches reference counts once the tree has been walked.
    if (m_advanceDepth == m_snapshots.size()) m_snapshots.emplace_back();
    auto& snapshot = m_snapshots[m_advanceDepth];
    for (const auto& child : container.children())
        if (child->isContainer()) snapshot.push_back(static_cast<DisplayObjectContainer*>(child.get()));
    // The top container is held here; each deeper one by its parent's children or departed.
    const auto keep = m_advanceDepth == 0 ? container.weak_from_this().lock() : nullptr;
    ++container.m_walks;
    struct Leave {
        std::size_t& depth;
        std::vector<DisplayObjectContainer*>& noted;
        DisplayObjectContainer& container;
        ~Leave() {
            noted.clear();
            --depth;
            if (--container.m_walks == 0 && !container.m_departed.empty()) {
                auto gone = std::move(container.m_departed);
                container.m_departed.clear();
            }
        }
    } leave{++m_advanceDepth, snapshot, container};
    if (MovieClip* clip = container.asMovieClip()) clip->advanceFrame();
    for (DisplayObjectContainer* child : snapshot)
        if (child->parent() == &container) advanceTree(*child);
}

namespace {

void drawTree(const DisplayObject& obj, const Matrix& parentMatrix, double parentAlpha, Renderer& r) {
    if (!obj.visible) return;
    const double alpha = parentAlpha * obj.alpha;
    if (alpha <= 0) return;
    const Matrix m = parentMatrix * obj.localMatrix();
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&obj)) {
        for (const auto& child : c->children())
            drawTree(*child, m, alpha, r);
    } else if (auto* p = dynamic_cast<const Picture*>(&obj)) {
        if (!p->path().empty()) r.drawPicture(*p, m, alpha);
    } else if (auto* t = dynamic_cast<const TextField*>(&obj)) {
        if (!t->text.empty()) r.drawText(*t, m, alpha);
    } else if (auto* s = dynamic_cast<const Shape*>(&obj)) {
        r.drawShape(*s, m, alpha);
    }
}

struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr; // null: hit a picture or shape; its container decides
};

Hit hitWalk(DisplayObject& obj, double x, double y) {
    if (!obj.visible) return {};
    if (!obj.isContainer()) {
        if (!obj.mouseEnabled || !obj.hitTestPoint(x, y)) return {};
        return {true, obj.isInteractive() ? &obj : nullptr};
    }
    auto& c = static_cast<DisplayObjectContainer&>(obj);
    if (!c.mouseEnabled && !c.mouseChildren) return {};
    auto* clip = dynamic_cast<MovieClip*>(&c);
    if (clip && clip->hitArea && c.mouseEnabled) {
        // The hit area alone decides, visible or not; the clip is the target.
        if (clip->hitArea->hitTestPoint(x, y)) return {true, &c};
        return {};
    }
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        DisplayObject& child = **it;
        if (clip && &child == clip->hitArea) continue;
        const Hit h = hitWalk(child, x, y);
        if (!h.hit) continue;
        if (!c.mouseChildren) return {true, &c};
        if (h.target) return h;
        if (c.mouseEnabled) return {true, &c};
        // A picture in a container that is not itself a target: look below it.
    }
    return {};
}

} // namespace

void Stage::render(Renderer& renderer) const {
    renderer.beginFrame();
    for (const auto& child : children())
        drawTree(*child, localMatrix(), alpha, renderer);
    renderer.endFrame();
}

DisplayObject* Stage::hitTarget(double x, double y) const {
    auto* self = const_cast<Stage*>(this);
    const Hit h = hitWalk(*self, x, y);
    if (!h.hit) return nullptr;
    return h.target ? h.target : self;
}

void Stage::pointerDown(double x, double y) {
    dispatchPointer(EventType::MOUSE_DOWN, x, y);
}
void Stage::pointerMove(double x, double y) {
    dispatchPointer(EventType::MOUSE_MOVE, x, y);
}
void Stage::pointerUp(double x, double y) {
    dispatchPointer(EventType::MOUSE_UP, x, y);
}

void Stage::pointerLeave() {
    updateRollOut(nullptr);
}

void Stage::dispatchPointer(const char* type, double x, double y) {
    m_pointer = {x, y};
    DisplayObject* target = hitTarget(x, y);
    if (!target) target = this;
    auto keep = target->weak_from_this().lock();
    updateRollOut(target);
    // A roll-out listener may have taken the target off the stage; the event still goes to
    // it, as it was under the pointer when the event happened.
    Event ev;
    ev.type = type;
    ev.bubbles = true;
    ev.stageX = x;
    ev.stageY = y;
    target->dispatchEvent(ev);
}

void Stage::updateRollOut(DisplayObject* target) {
    std::vector<std::weak_ptr<DisplayObject>> now;
    for (DisplayObject* p = target; p && p != this; p = p->parent())
        now.push_back(p->weak_from_this());
    const auto old = std::exchange(m_pointerOver, now);
    for (const auto& w : old) {
        auto obj = w.lock();
        if (!obj) continue;
        const bool stillOver =
            std::any_of(now.begin(), now.end(), [&](const auto& n) { return n.lock() == obj; });
        if (stillOver) continue;
        Event ev;
        ev.type = EventType::ROLL_OUT;
        ev.bubbles = false;
        ev.stageX = m_pointer.x;
        ev.stageY = m_pointer.y;
        obj->dispatchEvent(ev);
    }
}

} // namespace vako::platform
