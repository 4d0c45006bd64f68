#include "platform/browser/canvas_renderer.hpp"

#include "platform/browser/page_calls.hpp"

#include <algorithm>
#include <cmath>

namespace vako::platform::browser {

namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF) || c == 0x2026 || c == 0x2025;
}

// Characters that may not begin a line: closing brackets, stops, small kana, the long vowel mark.
bool noLineStart(char32_t c) {
    static const std::u32string set = U"、。，．・：；？！゛゜ー－）」』】〕〉》〙〗｝］＞…‥ぁぃぅぇぉっゃゅ"
                                      U"ょゎァィゥェォッャュョヮヵヶ〜～ゝゞヽヾ々"
                                      U").,!?:;]}%";
    return set.find(c) != std::u32string::npos;
}

// Characters that may not end a line: opening brackets.
bool noLineEnd(char32_t c) {
    static const std::u32string set = U"（「『【〔〈《〘〖｛［＜([{";
    return set.find(c) != std::u32string::npos;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

double pageMeasure(const std::u32string& piece, const TextStyle& style) {
    return vako_js_measure(encodeUtf8(piece).c_str(), style.sizePx, style.bold, int(style.face));
}

constexpr double EPS = 1e-9;

} // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        static constexpr char32_t minOf[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minOf[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string encodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

TextStyle styleOf(const TextField& field, double scale) {
    TextStyle style;
    style.sizePx = std::max(1, static_cast<int>(std::lround(field.size * scale)));
    style.color = field.textColor & 0xFFFFFF;
    style.align = field.align;
    style.leadingPx = static_cast<int>(std::lround(field.leading * scale));
    style.boxWidthPx = static_cast<int>(std::lround(field.width_ * scale));
    style.wordWrap = field.wordWrap;
    style.bold = field.bold;
    style.face = field.face;
    style.outlinePx = field.outline > 0 ? std::max(1, static_cast<int>(std::lround(field.outline * scale))) : 0;
    style.outlineColor = field.outlineColor & 0xFFFFFF;
    return style;
}

std::vector<std::u32string> breakLines(const std::string& text, const TextStyle& style, Measure measure) {
    std::vector<std::u32string> lines;
    std::u32string all = decodeUtf8(text);
    std::erase(all, U'\r');
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = all.find(U'\n', start);
        std::u32string para = all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (!style.wordWrap || style.boxWidthPx <= 0) {
            lines.push_back(std::move(para));
        } else {
            std::vector<std::u32string> units;
            for (const char32_t c : para) {
                const bool joinPrev =
                    !units.empty() &&
                    (noLineStart(c) || isSpace(c) || noLineEnd(units.back().back()) ||
                     (!isCjk(c) && !isCjk(units.back().back()) && !isSpace(units.back().back())));
                if (joinPrev) {
                    units.back().push_back(c);
                } else {
                    units.emplace_back(1, c);
                }
            }
            std::u32string line;
            double width = 0;
            for (auto& unit : units) {
                const double w = measure(unit, style);
                // Spaces at the end of a line may run past the edge.
                std::u32string ink = unit;
                while (!ink.empty() && ink.back() == U' ')
                    ink.pop_back();
                const double inkW = ink.size() == unit.size() ? w : measure(ink, style);
                if (!line.empty() && width + inkW > style.boxWidthPx) {
                    while (!line.empty() && isSpace(line.back()) && line.back() != 0x3000)
                        line.pop_back();
                    lines.push_back(std::move(line));
                    line.clear();
                    width = 0;
                }
                line += unit;
                width += w;
            }
            lines.push_back(std::move(line));
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void CanvasRenderer::setView(const StageScale& view, int outW, int outH) {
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
    const int id = static_cast<int>(m_pictureIds.size()) + 1;
    m_pictureIds.emplace(path, id);
    vako_js_name_picture(id, path.c_str());
    return id;
}

void CanvasRenderer::drawPicture(const Picture& pic, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0 || pic.path().empty()) return;
    const Rect b = pic.contentBounds();
    if (b.empty()) return;
    const double enlarged = std::max(std::hypot(toCanvas.a, toCanvas.b), std::hypot(toCanvas.c, toCanvas.d));
    const int detail = enlarged >= 3 ? 4 : enlarged >= 1.5 ? 2 : 1;
    const Matrix m = toPixels(toCanvas);
    // Nothing of it on the canvas: nothing to rasterise or draw.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const Point corner : {Point{b.x, b.y}, Point{b.x + b.width, b.y}, Point{b.x, b.y + b.height},
                               Point{b.x + b.width, b.y + b.height}}) {
        const Point p = m.apply(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (x1 <= 0 || y1 <= 0 || x0 >= m_outW || y0 >= m_outH) return;
    vako_js_picture(pictureId(pic.path()), detail, m_view.scale * detail, m.a, m.b, m.c, m.d, m.tx, m.ty, alpha,
                    b.x, b.y, b.width, b.height, pic.opaque ? 1 : 0);
}

void CanvasRenderer::drawText(const TextField& field, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0 || field.text.empty()) return;
    const double s = m_view.scale;
    const TextStyle style = styleOf(field, s);
    m_key.assign(field.text);
    m_key.push_back('\x1f');
    for (long v : {long(style.sizePx), long(style.color), long(style.align), long(style.leadingPx),
                   long(style.boxWidthPx), long(style.wordWrap), long(style.bold), long(style.face),
                   long(style.outlinePx), long(style.outlineColor)}) {
        m_key.append(std::to_string(v));
        m_key.push_back(',');
    }
    auto it = m_texts.find(m_key);
    if (it == m_texts.end()) {
        std::string lines;
        for (const auto& line : breakLines(field.text, style, &pageMeasure)) {
            if (!lines.empty()) lines.push_back('\n');
            lines += encodeUtf8(line);
        }
        const int id = m_nextText++;
        vako_js_make_text(id, lines.c_str(), style.sizePx, style.color, int(style.align), style.leadingPx,
                          style.boxWidthPx, style.bold, int(style.face), style.outlinePx, style.outlineColor);
        it = m_texts.emplace(m_key, TextEntry{id, m_frame}).first;
    }
    it->second.lastFrame = m_frame;
    // The block is in pixels at scale s: the tree's transform, less the scale.
    const Matrix m = toPixels(toCanvas);
    vako_js_text(it->second.id, m.a / s, m.b / s, m.c / s, m.d / s, m.tx, m.ty, alpha);
}

void CanvasRenderer::drawShape(const Shape& shape, const Matrix& toCanvas, double alpha) {
    if (alpha <= 0 || shape.rect.empty()) return;
    const Matrix m = toPixels(toCanvas);
    vako_js_shape(m.a, m.b, m.c, m.d, m.tx, m.ty, alpha, shape.color & 0xFFFFFF, shape.rect.x, shape.rect.y,
                  shape.rect.width, shape.rect.height, shape.radius);
}

void CanvasRenderer::endFrame() {
    vako_js_end_frame();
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
