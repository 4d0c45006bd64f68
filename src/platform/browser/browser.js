// The page's side of the browser backend: drawing on the <canvas>, fonts, sound, web views
// and tabs. The state lives in `VakoPage` (pre.js); these are the functions C++ calls.
mergeInto(LibraryManager.library, {
  vako_js_begin_frame: function (w, h, scale) { VakoPage.beginFrame(w, h, scale); },
  vako_js_end_frame: function () { VakoPage.endFrame(); },
  vako_js_name_picture: function (id, path) { VakoPage.pictureNames[id] = UTF8ToString(path); },
  vako_js_picture: function (id, detail, scale, a, b, c, d, tx, ty, alpha, bx, by, bw, bh, opaque) {
    VakoPage.drawPicture(id, detail, scale, a, b, c, d, tx, ty, alpha, bx, by, bw, bh, opaque);
  },
  vako_js_measure: function (text, sizePx, bold, face) {
    return VakoPage.measure(UTF8ToString(text), sizePx, bold, face);
  },
  vako_js_font_height: function (sizePx, bold) { return VakoPage.fontHeight(sizePx, bold); },
  vako_js_make_text: function (id, lines, sizePx, color, align, leadingPx, boxWidthPx, bold, face, outlinePx,
                               outlineColor, smearPx) {
    VakoPage.makeText(id, UTF8ToString(lines), sizePx, color >>> 0, align, leadingPx, boxWidthPx, bold, face,
                      outlinePx, outlineColor >>> 0, smearPx);
  },
  vako_js_text: function (id, a, b, c, d, tx, ty, alpha) { VakoPage.drawText(id, a, b, c, d, tx, ty, alpha); },
  vako_js_drop_text: function (id) { delete VakoPage.texts[id]; },
  vako_js_shape: function (a, b, c, d, tx, ty, alpha, rgb, x, y, w, h, radius) {
    VakoPage.drawShape(a, b, c, d, tx, ty, alpha, rgb >>> 0, x, y, w, h, radius);
  },
  vako_js_canvas_width: function () { return VakoPage.canvas ? VakoPage.canvas.width : 0; },
  vako_js_canvas_height: function () { return VakoPage.canvas ? VakoPage.canvas.height : 0; },
  vako_js_keep_awake: function (awake) { VakoPage.keepAwake(awake != 0); },
  vako_js_log: function (line) { VakoPage.log(UTF8ToString(line)); },
  vako_js_ready: function () { VakoPage.ready(); },
  vako_js_frame_time: function (ms) {
    VakoPage.frameTimes.push(ms);
    if (VakoPage.frameTimes.length > 5000) VakoPage.frameTimes.shift();
  },
  vako_js_sound_play: function (name, gain, passes, music) {
    return VakoPage.audio.play(UTF8ToString(name), gain, passes, music != 0);
  },
  vako_js_sound_stop: function (id) { VakoPage.audio.stop(id); },
  vako_js_sound_gain: function (id, gain) { VakoPage.audio.setGain(id, gain); },
  vako_js_sound_playing: function (id) { return VakoPage.audio.playing(id) ? 1 : 0; },
  vako_js_open_tab: function (url) { return VakoPage.openTab(UTF8ToString(url)) ? 1 : 0; },
  vako_js_view_create: function (id) { VakoPage.views.create(id); },
  vako_js_view_load: function (id, url) { VakoPage.views.load(id, UTF8ToString(url)); },
  vako_js_view_stop: function (id) { VakoPage.views.stop(id); },
  vako_js_view_place: function (id, x, y, w, h, scale) { VakoPage.views.place(id, x, y, w, h, scale); },
  vako_js_view_destroy: function (id) { VakoPage.views.destroy(id); },
});
