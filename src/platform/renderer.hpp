// What the stage needs to draw: one call per drawn leaf, with its canvas transform.
// The SDL backend rasterises pictures and text and caches them; a recording renderer in
// tests just lists the calls.
#pragma once

#include "platform/display.hpp"

namespace vako::platform {

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void drawPicture(const Picture& picture, const Matrix& toCanvas, double alpha) = 0;
    virtual void drawText(const TextField& text, const Matrix& toCanvas, double alpha) = 0;
    virtual void drawShape(const Shape& shape, const Matrix& toCanvas, double alpha) = 0;
    virtual void endFrame() = 0;
};

} // namespace vako::platform
