// The part of the canvas a screen of another shape shows, in canvas units: the stage, the
// visible width and height, and the offsets of the visible area's left and top edges from the
// canvas's (negative on a wider or taller screen: the margins the game may draw into).
#pragma once

namespace vako {

struct DisplayArea {
    int stageWidth = 640;
    int stageHeight = 960;
    int displayWidth = 640;
    int displaynHeight = 960;
    int stdX = 0;
    int stdY = 0;
};

} // namespace vako
