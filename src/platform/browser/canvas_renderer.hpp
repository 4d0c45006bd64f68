// Draws the display tree's leaves on the page's <canvas> (2D context, in browser.js). Canvas
// units become canvas pixels through the letterbox (StageScale, at the device's pixel ratio).
// The browser rasterises each SVG picture from its file once per (picture, scale, detail) and
// keeps the bitmap, within a budget that follows the pixel count as on the desktop; a picture
// the tree shows enlarged (1.5x or more) gets a raster at 2x or 4x. Text blocks are laid out
// here with the desktop's rules (lines, alignment, wrapping between kana and kanji) measured
// by the browser in the same faces, rendered once per (text, style, scale) and dropped after a
// while unused. A frame that shows a picture still being rasterised is held back (the page
// keeps the previous one) for up to a second, so a new scene does not flash in piece by piece.
#pragma once

#include "platform/renderer.hpp"
#include "platform/stage.hpp"
#include "platform/text_layout.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vako::platform::browser {

class CanvasRenderer final : public Renderer {
  public:
    CanvasRenderer() = default;
    /// Where the canvas sits in the page's canvas of `outW` x `outH` pixels.
    void setView(const StageScale& view, int outW, int outH);

    void beginFrame() override;
    void drawPicture(const Picture& picture, const Matrix& toCanvas, double alpha) override;
    void drawText(const TextField& text, const Matrix& toCanvas, double alpha) override;
    void drawShape(const Shape& shape, const Matrix& toCanvas, double alpha) override;
    void endFrame() override;

    /// Frames a text block may go undrawn before the page frees it.
    static constexpr long TEXT_KEEP_FRAMES = 120;

  private:
    [[nodiscard]] Matrix toPixels(const Matrix& toCanvas) const;
    int pictureId(const std::string& path);
    struct TextEntry {
        int id = 0;
        long lastFrame = 0;
    };
    StageScale m_view;
    int m_outW = 0, m_outH = 0;
    std::unordered_map<std::string, int> m_pictureIds;
    std::unordered_map<std::string, TextEntry> m_texts;
    int m_nextText = 1;
    std::string m_key;
    long m_frame = 0;
};

} // namespace vako::platform::browser
