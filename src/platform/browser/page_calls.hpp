// The page's side of the backend (browser.js): what C++ calls in JavaScript. Coordinates are
// canvas pixels; matrices are (a, b, c, d, tx, ty) as in platform::Matrix.
#pragma once

#include <cstdint>

extern "C" {
// Drawing
void vako_js_begin_frame(int width, int height, double scale);
void vako_js_end_frame();
void vako_js_name_picture(int id, const char* path);
void vako_js_picture(int id, int detail, double scale, double a, double b, double c, double d, double tx,
                     double ty, double alpha, double bx, double by, double bw, double bh, int opaque);
double vako_js_measure(const char* utf8, int sizePx, int bold, int face);
int vako_js_font_height(int sizePx, int bold);
/// `smearPx`: how far aside a bold text's numerals runs are drawn again (0: not at all).
void vako_js_make_text(int id, const char* lines, int sizePx, std::uint32_t color, int align, int leadingPx,
                       int boxWidthPx, int bold, int face, int outlinePx, std::uint32_t outlineColor,
                       int smearPx);
void vako_js_text(int id, double a, double b, double c, double d, double tx, double ty, double alpha);
void vako_js_drop_text(int id);
void vako_js_shape(double a, double b, double c, double d, double tx, double ty, double alpha,
                   std::uint32_t rgb, double x, double y, double w, double h, double radius);
// The page
int vako_js_canvas_width();
int vako_js_canvas_height();
void vako_js_keep_awake(int awake);
void vako_js_log(const char* line);
void vako_js_ready();
/// How long a game frame took (its clips, scripts and drawing), for the page's measurements.
void vako_js_frame_time(double ms);
// Sound
int vako_js_sound_play(const char* name, double gain, int passes, int music);
void vako_js_sound_stop(int id);
void vako_js_sound_gain(int id, double gain);
int vako_js_sound_playing(int id);
// Tabs and web views
int vako_js_open_tab(const char* url);
void vako_js_view_create(int id);
void vako_js_view_load(int id, const char* url);
void vako_js_view_stop(int id);
/// At canvas pixel (x, y), `w` x `h` canvas units drawn at `scale` canvas pixels a unit.
void vako_js_view_place(int id, double x, double y, double w, double h, double scale);
void vako_js_view_destroy(int id);
}
