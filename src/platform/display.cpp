// The display tree: transforms, child lists, clip timelines and frame scripts.
// The order of frame scripts and gotos is stated in display.hpp.
#include "platform/display.hpp"

#include "platform/clips.hpp"
#include "platform/enter_frame.hpp"
#include "platform/stage.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vako::platform {

// ---- Matrix --------------------------------------------------------------------------------

Matrix Matrix::operator*(const Matrix& m) const {
    // The product applies `m` first and this matrix second, so a parent goes on the left of its
    // child. With a parent of scale 2 and tx 10 and a child at tx 5, the result has tx = 2 * 5 +
    // 10 = 20.
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    // A zero scale on either axis has no inverse. The all-zero matrix returned then sends every
    // point to (0, 0) instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverse's linear part computed just above, so that the point (tx, ty) maps back to
    // (0, 0).
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

namespace {

// Gives the upright box around the four moved corners, so a rotation can enlarge it: a 10 x 10
// square turned by 45 degrees yields a box about 14.14 wide.
Rect transformRect(const Matrix& m, const Rect& r) {
    const Point corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.width, r.y}),
                              m.apply({r.x, r.y + r.height}), m.apply({r.x + r.width, r.y + r.height})};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// An empty rectangle adds nothing, whatever its position. This lets a caller start from a default
// Rect without stretching the result to the origin.
Rect unite(const Rect& a, const Rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// ---- DisplayObject -------------------------------------------------------------------------

DisplayObject::~DisplayObject() {
    // listenerAdded hands the registry a bare pointer, which must not outlive the object.
    EnterFrameRegistry::remove(this);
}

void DisplayObject::listenerAdded(const std::string& type) {
    if (type == EventType::ENTER_FRAME) EnterFrameRegistry::add(this);
}

Stage* DisplayObject::stage() const {
    const DisplayObject* top = this;
    while (top->m_parent)
        top = top->m_parent;
    // The cast gives null when the topmost ancestor is an ordinary object, which is how a detached
    // branch is recognised.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

DisplayObject* DisplayObject::root() const {
    auto* obj = const_cast<DisplayObject*>(this);
    while (obj->m_parent && !dynamic_cast<Stage*>(obj->m_parent))
        obj = obj->m_parent;
    return obj;
}

// Scales first, then rotates, then moves. At rotation 90 and scaleX 2 the point (1, 0) lands at
// (x, y + 2), which is below the origin because y grows downwards.
Matrix DisplayObject::localMatrix() const {
    const double rad = rotation * std::numbers::pi / 180.0;
    const double cs = rotation == 0 ? 1.0 : std::cos(rad);
    const double sn = rotation == 0 ? 0.0 : std::sin(rad);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor is multiplied on the left, so the object's own transform is applied first and
    // the topmost ancestor's last.
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
        m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

double DisplayObject::mouseX() const {
    const Stage* s = stage();
    // An object off the stage has no stage of its own, so the current one supplies the pointer.
    // Without either, the coordinate is 0.
    if (!s) s = Stage::current();
    return s ? globalToLocal(s->pointer()).x : 0;
}

double DisplayObject::mouseY() const {
    const Stage* s = stage();
    if (!s) s = Stage::current();
    return s ? globalToLocal(s->pointer()).y : 0;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    const Rect own = contentBounds();
    // An object that draws nothing still has a place: it reports a zero-sized rectangle where its
    // origin falls in `space`, not one at (0, 0).
    if (own.empty()) {
        const Point p = localToGlobal({0, 0});
        const Point q = space ? space->globalToLocal(p) : p;
        return {q.x, q.y, 0, 0};
    }
    Matrix m = concatenatedMatrix();
    // Goes up to the canvas and back down into `space`, so `space` need not be an ancestor of this
    // object.
    if (space) m = space->concatenatedMatrix().inverted() * m;
    return transformRect(m, own);
}

// Measured after rotation: content of 100 x 50 turned by 90 degrees has a width of 50.
double DisplayObject::width() const {
    return transformRect(localMatrix(), contentBounds()).width;
}

double DisplayObject::height() const {
    return transformRect(localMatrix(), contentBounds()).height;
}

// The scale is worked out from the unscaled content, so the previous scaleX plays no part: content
// 50 wide set to 100 gets scaleX 2. Content without width leaves the scale as it was, which avoids
// a division by zero.
void DisplayObject::setWidth(double w) {
    const double bw = contentBounds().width;
    if (bw > 0) scaleX = w / bw;
}

void DisplayObject::setHeight(double h) {
    const double bh = contentBounds().height;
    if (bh > 0) scaleY = h / bh;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    const Rect b = contentBounds();
    if (b.empty()) return false;
    const Matrix m = concatenatedMatrix();
    // Must come before the inversion. The all-zero inverse would turn every canvas point into (0,
    // 0) and report a hit for any content covering its origin.
    if (m.a * m.d - m.b * m.c == 0) return false;
    const Point p = m.inverted().apply({stageX, stageY});
    return b.contains(p.x, p.y);
}

void DisplayObject::dispatchEvent(Event& event) {
    event.target = this;
    // The path is fixed before any listener runs and kept alive throughout, so that
    // listeners may reshape or destroy the tree.
    std::vector<DisplayObject*> path{this};
    if (event.bubbles)
        for (DisplayObject* p = m_parent; p; p = p->m_parent)
            path.push_back(p);
    std::vector<std::shared_ptr<DisplayObject>> keep;
    keep.reserve(path.size());
    // An object not owned by a shared pointer gives no lock and is left out here, though it stays
    // on the path.
    for (auto* obj : path)
        if (auto sp = obj->weak_from_this().lock()) keep.push_back(std::move(sp));
    // Listeners added anywhere on the path while this event travels wait for the next one.
    std::vector<std::vector<std::shared_ptr<Slot>>> listeners;
    listeners.reserve(path.size());
    for (auto* obj : path)
        listeners.push_back(obj->listenersOf(event.type));
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Tested before each object, so a listener that stops the event keeps it from the
        // remaining ancestors.
        if (event.propagationStopped) break;
        if (listeners[i].empty()) continue;
        event.currentTarget = path[i];
        invokeSnapshot(listeners[i], event);
    }
    // `target` stays set for the caller to read, while `currentTarget` has meaning only during the
    // walk.
    event.currentTarget = nullptr;
}

// ---- DisplayObjectContainer ----------------------------------------------------------------

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child held elsewhere outlives this container and would otherwise keep a dangling parent
    // pointer.
    for (auto& c : m_children)
        c->m_parent = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return nullptr;
    if (child.get() == this) throw std::logic_error("addChild: an object cannot contain itself");
    // Refuses any ancestor of this container as a child. Such a cycle would make the loops that
    // follow m_parent upwards run forever.
    for (const DisplayObject* p = this; p; p = p->m_parent)
        if (p == child.get()) throw std::logic_error("addChild: '" + child->name + "' would contain itself");
    // Leaves the old parent before the index is clamped, since that parent may be this container
    // and the list is then one shorter. Re-adding A on top of A, B, C asks for index 3, which is
    // clamped to 2 and gives B, C, A.
    if (child->m_parent) child->m_parent->removeChild(child.get());
    index = std::clamp(index, 0, numChildren());
    child->m_parent = this;
    DisplayObject* raw = child.get();
    m_children.insert(m_children.begin() + index, std::move(child));
    return raw;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end()) return nullptr;
    // Takes ownership out of the list first, so that erasing the slot cannot destroy the child.
    auto held = std::move(*it);
    m_children.erase(it);
    held->m_parent = nullptr;
    if (m_walks > 0) m_departed.push_back(held);
    return held;
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    // The search starts at `obj` itself, so a container contains itself; null is contained
    // nowhere.
    for (const DisplayObject* p = obj; p; p = p->m_parent)
        if (p == this) return true;
    return false;
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& childName) const {
    // When several children share a name, the lowest in drawing order is returned.
    for (const auto& c : m_children)
        if (c->name == childName) return c.get();
    return nullptr;
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

// `index` counts in the list without the child: moving A to 1 in A, B, C gives B, A, C. The parent
// link is untouched, and an object that is not a child is ignored.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    auto held = std::move(m_children[static_cast<std::size_t>(from)]);
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, std::move(held));
}

// Unites the children's boxes after each has been moved into this container's coordinates. Hidden
// children count too, and a container with nothing drawn gives an empty rectangle.
Rect DisplayObjectContainer::contentBounds() const {
    Rect r;
    for (const auto& c : m_children) {
        const Rect b = c->contentBounds();
        if (b.empty()) continue;
        r = unite(r, transformRect(c->localMatrix(), b));
    }
    return r;
}

bool DisplayObjectContainer::hitTestPoint(double stageX, double stageY) const {
    for (const auto& c : m_children)
        if (c->hitTestPoint(stageX, stageY)) return true;
    return false;
}

void DisplayObjectContainer::throwMissingChild(const std::string& childName) const {
    const std::string owner = name.empty() ? std::string("(unnamed)") : name;
    // Looks the name up again to tell the two failures of child() apart: present but of another
    // type, or absent.
    if (getChildByName(childName))
        throw std::logic_error("child '" + childName + "' of '" + owner + "' is of another kind");
    throw std::logic_error("child '" + childName + "' of '" + owner + "' is missing");
}

// ---- MovieClip -----------------------------------------------------------------------------

MovieClip::MovieClip() = default;
MovieClip::~MovieClip() = default;

void MovieClip::play() {
    m_playing = true;
}
void MovieClip::stop() {
    m_playing = false;
}
void MovieClip::gotoAndPlay(int frame) {
    gotoFrame(frame, true);
}
void MovieClip::gotoAndStop(int frame) {
    gotoFrame(frame, false);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    const int f = frameOfLabel(label);
    // Frames count from 1, which leaves 0 free to mean an unknown label.
    if (f == 0) throw std::invalid_argument("clip '" + name + "' has no frame label '" + label + "'");
    gotoFrame(f, true);
}

void MovieClip::gotoAndStop(const std::string& label) {
    const int f = frameOfLabel(label);
    if (f == 0) throw std::invalid_argument("clip '" + name + "' has no frame label '" + label + "'");
    gotoFrame(f, false);
}

int MovieClip::frameOfLabel(const std::string& label) const {
    auto it = m_labels.find(label);
    return it == m_labels.end() ? 0 : it->second;
}

std::string MovieClip::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    // With labels at frames 1 and 5, frame 3 yields the first and frame 7 the second. If two
    // labels share a frame, the strict comparison keeps the one that sorts first.
    for (const auto& [label, frame] : m_labels)
        if (frame <= m_currentFrame && frame > bestFrame) {
            best = label;
            bestFrame = frame;
        }
    return best;
}

void MovieClip::nextFrame() {
    gotoFrame(std::min(currentFrame() + 1, m_totalFrames), false);
}

void MovieClip::prevFrame() {
    gotoFrame(std::max(currentFrame() - 1, 1), false);
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    // The length must be set before scripts are added, because a script beyond the current length
    // is dropped silently.
    if (frame < 1 || frame > m_totalFrames) return;
    if (script)
        m_scripts[frame] = std::make_shared<std::function<void()>>(std::move(script));
    else
        m_scripts.erase(frame);
}

// Shortening drops the scripts past the new end and pulls the current frame back without running a
// script or applying the timeline. Labels past the end remain, and a goto to one is clamped to the
// last frame.
void MovieClip::setTotalFrames(int frames) {
    m_totalFrames = std::max(frames, 1);
    std::erase_if(m_scripts, [&](const auto& kv) { return kv.first > m_totalFrames; });
    if (m_currentFrame > m_totalFrames) m_currentFrame = m_totalFrames;
}

void MovieClip::setTimeline(std::shared_ptr<const Timeline> timeline) {
    m_timeline = std::move(timeline);
    m_appliedFrame = 0;
}

void MovieClip::releaseUnwornVariants() {
    if (!m_timeline) return;
    const auto& defs = m_timeline->def().children;
    // The same index addresses the definition and the built object. A variant is released only if
    // it is neither shown on the current frame nor still attached to a parent.
    for (const std::size_t i : m_variants) {
        if (i >= m_timelineChildren.size() || i >= defs.size() || !m_timelineChildren[i]) continue;
        if (!defs[i].shownOn(m_currentFrame) && !m_timelineChildren[i]->parent()) m_timelineChildren[i].reset();
    }
}

void MovieClip::advanceFrame() {
    // A clip of one frame stays put, so its script is not run again on each pass.
    if (!m_playing || m_totalFrames <= 1) return;
    enterFrame(m_currentFrame >= m_totalFrames ? 1 : m_currentFrame + 1);
}

void MovieClip::gotoFrame(int frame, bool play) {
    frame = std::clamp(frame, 1, m_totalFrames);
    // Playing or stopped changes at once even inside a script; only the move to the frame waits.
    // Several gotos in one script overwrite each other, and the last one counts.
    m_playing = play;
    if (m_inScript) {
        // Done when the running script returns (see enterFrame).
        m_pendingFrame = frame;
        return;
    }
    if (frame == m_currentFrame) return;
    enterFrame(frame);
}

void MovieClip::enterFrame(int frame) {
    // Keep this clip alive while its scripts run: a script may drop the last owner.
    auto self = weak_from_this().lock();
    // Follows gotos made by scripts in a loop rather than by recursion. If frame 5's script calls
    // gotoAndPlay(1), 1 is left pending, and the next turn enters frame 1 and runs its script.
    for (;;) {
        m_currentFrame = frame;
        // Runs before the script, which can then reach the children laid out for this frame.
        if (m_timeline) m_timeline->apply(*this, frame);
        auto it = m_scripts.find(frame);
        if (it == m_scripts.end()) return;
        const auto script = it->second; // the script may replace itself
        // The earlier value is put back afterwards, so a nested call does not end the deferral for
        // a script still running further out.
        const bool outer = m_inScript;
        m_inScript = true;
        m_pendingFrame = 0;
        (*script)();
        m_inScript = outer;
        const int pending = m_pendingFrame;
        m_pendingFrame = 0;
        // A goto to the frame already shown ends here, its play or stop having been applied in
        // gotoFrame.
        if (pending == 0 || pending == m_currentFrame) return;
        frame = pending;
    }
}

bool MovieClip::hitTestPoint(double stageX, double stageY) const {
    // With a hitArea set, the children are not tested at all. The clip holds it by bare pointer,
    // so the object must stay alive while it is set.
    if (hitArea) return hitArea->hitTestPoint(stageX, stageY);
    return DisplayObjectContainer::hitTestPoint(stageX, stageY);
}

// The bounds are taken as given, so the caller must pass those belonging to the new path; sizes
// and hit tests rely on them.
void Picture::setPicture(std::string path, Rect bounds) {
    m_path = std::move(path);
    m_bounds = bounds;
}

} // namespace vako::platform
