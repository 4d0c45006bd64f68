// A definition's timeline applied to a clip: which children exist on a frame and their keyed
// properties, tweened between keys.
#include "platform/timeline.hpp"

#include <string>

namespace vako::platform {

namespace {

double ease(const std::string& kind, double t) {
    if (kind == "in") return t * t;
    if (kind == "out") return 1 - (1 - t) * (1 - t);
    if (kind == "inout") return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    return t; // linear
}

} // namespace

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
    auto& objs = clip.m_timelineChildren;
    const int previous = clip.m_appliedFrame;
    clip.m_appliedFrame = frame;
    const std::size_t n = std::min(defs.size(), objs.size());
    auto onFrame = [&](std::size_t i, int f) { return f <= m_def->frames && defs[i].shownOn(f); };
    for (std::size_t i = 0; i < n; ++i) {
        if (!objs[i] && clip.m_makeChild && onFrame(i, frame)) objs[i] = clip.m_makeChild(i);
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

} // namespace vako::platform
