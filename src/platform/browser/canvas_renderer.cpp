/*
 * Translates the display tree's pictures, texts and shapes into drawing calls on the page. Each
 * draw call turns its canvas matrix into pixels with the view given to setView, which must come
 * before the first frame because the initial output size is zero. Pictures and text blocks are
 * known to the page by ids handed out here. The frame counter advanced in beginFrame dates each
 * text block's last use, and endFrame frees the stale ones.
 */
#include "platform/browser/canvas_renderer.hpp"

#include "platform/browser/page_calls.hpp"

#include <algorithm>
#include <cmath>

namespace vako::platform::browser {

namespace {

double pageMeasure(const std::u32string& piece, const TextStyle& style) {
    return vako_js_measure(encodeUtf8(piece).c_str(), style.sizePx, style.bold, int(style.face));
}

constexpr double EPS = 1e-9;

} // namespace

void CanvasRenderer::setView(const StageScale& view, int outW, int outH) {
    // Text blocks are rendered for one scale, so a new scale makes them all useless; a change of
    // offset or output size alone keeps them.
    if (std::abs(view.scale - m_view.scale) > EPS) {
        for (auto& [key, entry] : m_texts)
            vako_js_drop_text(entry.id);
        m_texts.clear();
    }
    m_view = view;
    m_outW = outW;
    m_outH = outH;
}

Matrix CanvasRenderer::toPixels(const Matrix& m) const {
    const double s = m_view.scale;
    return {m.a * s, m.b * s, m.c * s, m.d * s, m.tx * s + m_view.offsetX, m.ty * s + m_view.offsetY};
}

void CanvasRenderer::beginFrame() {
    ++m_frame;
    vako_js_begin_frame(m_outW, m_outH, m_view.scale);
}

int CanvasRenderer::pictureId(const std::string& path) {
    if (auto it = m_pictureIds.find(path); it != m_pictureIds.end()) return it->second;
    // Entries are not removed, so the map's size plus one is a fresh id, starting at 1.
    const int id = static_cast<int>(m_pictureIds.size()) + 1;
    m_pictureIds.emplace(path, id);
    vako_js_name_picture(id, path.c_str());
    return id;
}

void CanvasRenderer::drawPicture(const Picture& pic, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0 || pic.path().empty()) return;
    const Rect b = pic.contentBounds();
    if (b.empty()) return;
    // The longer image of the two unit axes gives the enlargement, whatever the rotation: 1.6 asks
    // for detail 2, and 3 or more for detail 4.
    const double enlarged = std::max(std::hypot(toCanvas.a, toCanvas.b), std::hypot(toCanvas.c, toCanvas.d));
    const int detail = enlarged >= 3 ? 4 : enlarged >= 1.5 ? 2 : 1;
    const Matrix m = toPixels(toCanvas);
    // Nothing of it on the canvas: nothing to rasterise or draw.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // All four corners are needed, because under rotation or mirroring any of them can be the
    // outermost.
    for (const Point corner : {Point{b.x, b.y}, Point{b.x + b.width, b.y}, Point{b.x, b.y + b.height},
                               Point{b.x + b.width, b.y + b.height}}) {
        const Point p = m.apply(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (x1 <= 0 || y1 <= 0 || x0 >= m_outW || y0 >= m_outH) return;
    vako_js_picture(pictureId(pic.path()), detail, m_view.scale * detail, m.a, m.b, m.c, m.d, m.tx, m.ty,
                    alpha, b.x, b.y, b.width, b.height, pic.opaque ? 1 : 0);
}

void CanvasRenderer::drawText(const TextField& field, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0 || field.text.empty()) return;
    const double s = m_view.scale;
    const TextStyle style = styleOf(field, s);
    // The key is built in a member so that its buffer can be reused from one draw to the next.
    textKey(m_key, field.text, style);
    auto it = m_texts.find(m_key);
    if (it == m_texts.end()) {
        std::string lines;
        for (const auto& line : breakLines(field.text, style, &pageMeasure)) {
            if (!lines.empty()) lines.push_back('\n');
            lines += encodeUtf8(line);
        }
        const int id = m_nextText++;
        const bool smeared = style.bold && style.face == TextFace::Numerals;
        vako_js_make_text(id, lines.c_str(), style.sizePx, style.color, int(style.align), style.leadingPx,
                          style.boxWidthPx, style.bold, int(style.face), style.outlinePx, style.outlineColor,
                          smeared ? numeralSmear(style.sizePx) : 0);
        it = m_texts.emplace(m_key, TextEntry{id, m_frame}).first;
    }
    // Refreshed on reuse too, or a text still on screen would be freed by endFrame.
    it->second.lastFrame = m_frame;
    // The block is in pixels at scale s: the tree's transform, less the scale.
    const Matrix m = toPixels(toCanvas);
    // At scale 2 an unscaled field has m.a = 2, and dividing gives 1, so the block is not enlarged
    // twice. The translation is already in pixels and stays as it is.
    vako_js_text(it->second.id, m.a / s, m.b / s, m.c / s, m.d / s, m.tx, m.ty, alpha);
}

void CanvasRenderer::drawShape(const Shape& shape, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0 || shape.rect.empty()) return;
    const Matrix m = toPixels(toCanvas);
    // The mask keeps the low 24 bits of the colour; opacity goes separately as alpha.
    vako_js_shape(m.a, m.b, m.c, m.d, m.tx, m.ty, alpha, shape.color & 0xFFFFFF, shape.rect.x, shape.rect.y,
                  shape.rect.width, shape.rect.height, shape.radius);
}

void CanvasRenderer::endFrame() {
    vako_js_end_frame();
    // The sweep runs every 48th frame, so a block may outlive its limit a little: one last drawn
    // in frame 10 survives the sweep at 96 (86 frames) and goes at 144 (134 frames).
    if (m_frame % 48 != 0) return;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastFrame > TEXT_KEEP_FRAMES) {
            vako_js_drop_text(it->second.id);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace vako::platform::browser
