// The page's state for the browser backend (browser.js calls into it), and what happens before
// the game starts: the save's lock (one tab per save), the save read from IndexedDB into the
// file system, the fonts loaded. A commit's writes go back to IndexedDB as soon as the game's
// call returns.
var VakoPage = (function () {
  var P = {
    canvas: null, canvases: [], ctx: null, front: 0, dpr: 1, scale: 1, frame: 0,
    pictureNames: {}, pictures: new Map(), pictureBytes: 0, missing: 0, heldSince: 0,
    texts: {}, measureCtx: null, fontCache: {},
    started: false, readyAt: 0, frameTimes: [],
  };
  var BODY = '"VakoBody", "VakoFallback", sans-serif';
  var NUMERALS = '"VakoNumerals", "VakoBody", "VakoFallback", sans-serif';

  P.log = function (line) { console.log(line); };

  // ---- canvas and letterbox ----
  P.setup = function () {
    var box = document.getElementById('game');
    P.box = box;
    for (var i = 0; i < 2; ++i) {
      var c = document.createElement('canvas');
      c.className = 'layer';
      c.style.visibility = i == 0 ? 'visible' : 'hidden';
      box.appendChild(c);
      P.canvases.push(c);
    }
    P.canvas = P.canvases[0];
    P.resize();
    window.addEventListener('resize', P.resize);
    P.measureCtx = document.createElement('canvas').getContext('2d');
    P.input();
    document.addEventListener('visibilitychange', function () {
      var visible = document.visibilityState === 'visible';
      if (P.started) Module._vako_visibility(visible ? 1 : 0);
      P.audio.visible(visible);
    });
  };
  P.resize = function () {
    P.dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(P.box.clientWidth * P.dpr));
    var h = Math.max(1, Math.round(P.box.clientHeight * P.dpr));
    P.canvases.forEach(function (c) { if (c.width != w || c.height != h) { c.width = w; c.height = h; } });
    P.views && P.views.relayout();
  };

  // ---- input: the mouse or one finger, as on the desktop ----
  P.input = function () {
    var down = false, pointerId = -1, firstTap = true;
    function at(e) {
      var r = P.box.getBoundingClientRect();
      return [(e.clientX - r.left) * P.canvas.width / r.width, (e.clientY - r.top) * P.canvas.height / r.height];
    }
    function send(kind, e) { if (P.started) { var p = at(e); Module._vako_pointer(kind, p[0], p[1]); } }
    P.box.addEventListener('pointerdown', function (e) {
      if (e.target.tagName === 'IFRAME' || down || e.button > 0) return;
      down = true; pointerId = e.pointerId;
      try { P.box.setPointerCapture(e.pointerId); } catch (x) {}
      P.audio.unlock();
      if (firstTap && e.pointerType === 'touch' && document.documentElement.requestFullscreen &&
          !document.fullscreenElement) {
        document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
      }
      firstTap = false;
      send(0, e);
      e.preventDefault();
    });
    P.box.addEventListener('pointermove', function (e) {
      if (down && e.pointerId !== pointerId) return;
      send(1, e);
    });
    function up(e) {
      if (!down || e.pointerId !== pointerId) return;
      down = false;
      send(2, e);
    }
    P.box.addEventListener('pointerup', up);
    P.box.addEventListener('pointercancel', up);
    P.box.addEventListener('pointerleave', function (e) { if (!down) send(3, e); });
    P.box.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  };

  // ---- frames: drawn on the hidden layer, shown once complete ----
  P.beginFrame = function (w, h, scale) {
    ++P.frame;
    P.frameStart = performance.now();
    if (Math.abs(scale - P.scale) > 1e-9) { P.dropPictures(); P.scale = scale; }
    var c = P.canvases[1 - P.front];
    if (c.width != w || c.height != h) { c.width = w; c.height = h; }
    P.ctx = c.getContext('2d');
    P.ctx.setTransform(1, 0, 0, 1, 0, 0);
    P.ctx.globalAlpha = 1;
    P.ctx.fillStyle = '#000';
    P.ctx.fillRect(0, 0, w, h);
    P.missing = 0;
  };
  P.endFrame = function () {
    var now = performance.now();
    if (P.missing > 0 && !P.heldSince) P.heldSince = now;
    // A frame still waiting for pictures is held back, a second at most.
    if (P.missing == 0 || now - P.heldSince > 1000) {
      P.heldSince = 0;
      var shown = P.canvases[1 - P.front], hidden = P.canvases[P.front];
      shown.style.visibility = 'visible';
      hidden.style.visibility = 'hidden';
      P.front = 1 - P.front;
      P.canvas = shown;
    }
    P.trimPictures();
  };

  // ---- pictures: the SVG file rasterised by the browser at the drawn scale ----
  P.budget = function () {
    var s = P.scale * P.scale;
    return Math.min(768 << 20, (64 << 20) * Math.max(1, s));
  };
  P.dropPictures = function () { P.pictures.clear(); P.pictureBytes = 0; };
  P.trimPictures = function () {
    if (P.pictureBytes <= P.budget()) return;
    var old = [];
    P.pictures.forEach(function (e, k) { if (e.raster && e.lastFrame < P.frame) old.push([e.lastFrame, k]); });
    old.sort(function (x, y) { return x[0] - y[0]; });
    for (var i = 0; i < old.length && P.pictureBytes > P.budget() * 0.75; ++i) {
      var e = P.pictures.get(old[i][1]);
      P.pictureBytes -= e.bytes;
      P.pictures.delete(old[i][1]);
    }
  };
  P.loadPicture = function (key, id, scale, bw, bh) {
    var entry = { raster: null, failed: false, lastFrame: P.frame, bytes: 0 };
    P.pictures.set(key, entry);
    var path = P.pictureNames[id];
    var data;
    try {
      data = FS.readFile('/assets/pictures/' + path);
    } catch (e) {
      entry.failed = true;
      P.log('picture not drawn: ' + path);
      return entry;
    }
    var url = URL.createObjectURL(new Blob([data], { type: 'image/svg+xml' }));
    var img = new Image();
    img.src = url;
    img.decode().then(function () {
      URL.revokeObjectURL(url);
      if (P.pictures.get(key) !== entry) return;
      var w = Math.max(1, Math.ceil(bw * scale)), h = Math.max(1, Math.ceil(bh * scale));
      var c = document.createElement('canvas');
      c.width = w; c.height = h;
      c.getContext('2d').drawImage(img, 0, 0, bw * scale, bh * scale);
      entry.raster = c;
      entry.bytes = w * h * 4;
      P.pictureBytes += entry.bytes;
    }, function () {
      URL.revokeObjectURL(url);
      entry.failed = true;
      P.log('picture not drawn: ' + path);
    });
    return entry;
  };
  P.drawPicture = function (id, detail, scale, a, b, c, d, tx, ty, alpha, bx, by, bw, bh) {
    var key = id * 8 + detail;
    var e = P.pictures.get(key);
    if (!e) e = P.loadPicture(key, id, scale, bw, bh);
    e.lastFrame = P.frame;
    if (!e.raster) { if (!e.failed) ++P.missing; return; }
    var ctx = P.ctx;
    ctx.setTransform(a, b, c, d, tx, ty);
    ctx.globalAlpha = Math.min(1, alpha);
    ctx.drawImage(e.raster, bx, by, bw, bh);
  };

  // ---- text: the game's faces as web fonts ----
  // The numerals face's own letters (those its @font-face's unicode-range names, as on the
  // desktop) are drawn in the numerals font, never emboldened: the file is a bold weight
  // already. Everything else in a numerals text is the body face's, bold when the text is.
  function bodyFont(sizePx, bold) { return (bold ? 'bold ' : '') + sizePx + 'px ' + BODY; }
  function numeralsFont(sizePx) { return sizePx + 'px ' + NUMERALS; }
  function isDigit(ch) { return ch >= '0' && ch <= '9'; }
  function isNumeral(ch) { return /^[0-9A-Za-z :.,+\-\/%]$/.test(ch); }
  // Pieces of a line, each with its font: digits of the numerals face each in the zero's cell,
  // so that a ticking figure does not jitter; everything else in runs of one face.
  function pieces(ctx, text, sizePx, bold, face) {
    var body = bodyFont(sizePx, bold), current = null;
    function use(font) { if (current !== font) { ctx.font = font; current = font; } }
    function width(t, font) { use(font); return ctx.measureText(t).width; }
    if (face != 1) return [{ text: text, width: width(text, body), inset: 0, font: body, numeral: false }];
    var nums = numeralsFont(sizePx);
    var out = [], cell = width('0', nums), run = '', runNumeral = false;
    function flush() {
      if (!run) return;
      var font = runNumeral ? nums : body;
      out.push({ text: run, width: width(run, font), inset: 0, font: font, numeral: runNumeral });
      run = '';
    }
    for (var ch of text) {
      var numeral = isNumeral(ch);
      if (numeral && isDigit(ch)) {
        flush();
        out.push({ text: ch, width: cell, inset: (cell - width(ch, nums)) / 2, font: nums, numeral: true });
        continue;
      }
      if (run && numeral != runNumeral) flush();
      runNumeral = numeral;
      run += ch;
    }
    flush();
    return out;
  }
  P.measure = function (text, sizePx, bold, face) {
    return pieces(P.measureCtx, text, sizePx, bold, face).reduce(function (s, p) { return s + p.width; }, 0);
  };
  P.metrics = function (sizePx, bold) {
    var key = sizePx + (bold ? 'b' : '');
    var m = P.fontCache[key];
    if (m) return m;
    var ctx = P.measureCtx;
    ctx.font = bodyFont(sizePx, bold);
    var t = ctx.measureText('あ');
    var ascent = Math.round(t.fontBoundingBoxAscent || sizePx * 0.88);
    var descent = Math.round(t.fontBoundingBoxDescent || sizePx * 0.12);
    m = P.fontCache[key] = { ascent: ascent, height: ascent + descent };
    return m;
  };
  P.fontHeight = function (sizePx, bold) { return P.metrics(sizePx, bold).height; };
  function css(rgb) { return '#' + (0x1000000 + rgb).toString(16).slice(1); }
  // smearPx: a bold text's numerals runs are drawn again that many pixels to the right, one
  // pixel apart, so that they weigh as the emboldened kana beside them; nothing moves.
  P.makeText = function (id, text, sizePx, color, align, leadingPx, boxWidthPx, bold, face, outlinePx, outlineColor,
                         smearPx) {
    var lines = text.split('\n');
    var m = P.metrics(sizePx, bold);
    var advance = m.height + leadingPx;
    var ctx = P.measureCtx;
    var smear = Math.max(0, smearPx | 0);
    var placed = [], minX = 0, maxX = 0, any = false, over = 0;
    lines.forEach(function (line) {
      var ps = pieces(ctx, line, sizePx, bold, face);
      var w = ps.reduce(function (s, p) { return s + p.width; }, 0);
      ps.forEach(function (p) { over = Math.max(over, -p.inset); });
      var x = align == 1 ? Math.trunc((boxWidthPx - w) / 2) : align == 2 ? boxWidthPx - w : 0;
      if (w > 0) {
        minX = any ? Math.min(minX, x) : x;
        maxX = any ? Math.max(maxX, x + w) : x + w;
        any = true;
      }
      placed.push({ pieces: ps, x: x });
    });
    if (!any) { P.texts[id] = null; return; }
    var o = Math.max(0, outlinePx), pad = Math.ceil(sizePx * 0.15); // room for glyphs past their box
    minX = Math.floor(minX - o - over - pad);
    maxX = Math.ceil(maxX + o + over + pad + smear);
    var height = (lines.length - 1) * advance + m.height + 2 * o + 2 * pad;
    var c = document.createElement('canvas');
    c.width = Math.max(1, maxX - minX);
    c.height = Math.max(1, Math.ceil(height));
    var g = c.getContext('2d');
    g.textBaseline = 'alphabetic';
    var current = null;
    var passes = o > 0 ? [true, false] : [false];
    passes.forEach(function (outline) {
      if (outline) {
        g.strokeStyle = css(outlineColor);
        g.lineWidth = 2 * o;
        g.lineJoin = 'round';
      } else {
        g.fillStyle = css(color);
      }
      placed.forEach(function (line, i) {
        var x = line.x - minX;
        var y = i * advance + o + pad + m.ascent;
        line.pieces.forEach(function (p) {
          if (current !== p.font) { g.font = p.font; current = p.font; }
          var extra = p.numeral ? smear : 0;
          for (var dx = 0; dx <= extra; ++dx) {
            if (outline) g.strokeText(p.text, x + p.inset + dx, y); else g.fillText(p.text, x + p.inset + dx, y);
          }
          x += p.width;
        });
      });
    });
    // `made`: the text and its style, for a check to draw it again otherwise.
    P.texts[id] = { raster: c, x: minX, y: -o - pad, made: [text, sizePx, color, align, leadingPx, boxWidthPx, bold,
                                                          face, outlinePx, outlineColor] };
  };
  P.drawText = function (id, a, b, c, d, tx, ty, alpha) {
    var t = P.texts[id];
    if (!t) return;
    var ctx = P.ctx;
    ctx.setTransform(a, b, c, d, tx, ty);
    ctx.globalAlpha = Math.min(1, alpha);
    ctx.drawImage(t.raster, t.x, t.y);
  };

  P.drawShape = function (a, b, c, d, tx, ty, alpha, rgb, x, y, w, h, radius) {
    var ctx = P.ctx;
    ctx.setTransform(a, b, c, d, tx, ty);
    ctx.globalAlpha = Math.min(1, alpha);
    ctx.fillStyle = css(rgb);
    if (radius > 0) {
      var r = Math.min(radius, w / 2, h / 2);
      ctx.beginPath();
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
      ctx.fill();
    } else {
      ctx.fillRect(x, y, w, h);
    }
  };

  // ---- the page ----
  var wakeLock = null;
  P.keepAwake = function (awake) {
    if (!navigator.wakeLock) return;
    if (awake && !wakeLock) {
      navigator.wakeLock.request('screen').then(function (l) { wakeLock = l; }, function () {});
    } else if (!awake && wakeLock) {
      wakeLock.release().catch(function () {});
      wakeLock = null;
    }
  };
  P.openTab = function (url) {
    var u;
    try { u = new URL(url); } catch (e) { return false; }
    if (u.protocol !== 'http:' && u.protocol !== 'https:') return false;
    window.open(u.href, '_blank', 'noopener,noreferrer');
    return true;
  };
  P.ready = function () {
    P.started = true;
    P.readyAt = performance.now();
    document.body.classList.add('playing');
    P.audio.loadMusic();
    // Kept for offline play from now on: the worker fetches the rest (the music) after the title.
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(function (e) { P.log('no offline copy: ' + e); });
    }
  };

  // ---- sound ----
  P.audio = (function () {
    var A = { ctx: null, index: null, bytes: {}, buffers: {}, channels: {}, next: 1, music: 0, pending: null };
    A.fetchIndex = function () {
      return fetch('sounds/index.json').then(function (r) { return r.json(); }).then(function (index) {
        A.index = index;
        Object.keys(index).forEach(function (name) { if (!index[name].music) A.fetchSound(name); });
      }).catch(function () { P.log('sounds not found: the game plays silently'); });
    };
    A.fetchSound = function (name) {
      var info = A.index && A.index[name];
      if (!info || A.bytes[name]) return;
      A.bytes[name] = fetch('sounds/' + info.file).then(function (r) {
        if (!r.ok) throw new Error(r.status);
        return r.arrayBuffer();
      }).then(function (data) { A.bytes[name] = data; A.decode(name); }, function () {});
    };
    A.loadMusic = function () {
      var go = function () {
        if (!A.index) return;
        if (A.pending) A.fetchSound(A.pending.name); // the tune asked for first
        Object.keys(A.index).forEach(function (name) { if (A.index[name].music) A.fetchSound(name); });
      };
      if (A.index) go(); else A.indexPromise.then(go);
    };
    A.decode = function (name) {
      var data = A.bytes[name];
      if (!A.ctx || !(data instanceof ArrayBuffer) || A.buffers[name]) return;
      A.buffers[name] = 'decoding';
      A.ctx.decodeAudioData(data.slice(0)).then(function (buf) {
        A.buffers[name] = buf;
        if (A.pending && A.pending.name === name) { var p = A.pending; A.pending = null; A.start(p.id, name, p.gain, p.passes, true); }
      }, function () { A.buffers[name] = null; P.log('sound not decoded: ' + name); });
    };
    A.unlock = function () {
      if (!A.ctx) {
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return;
        A.ctx = new Ctx();
        A.clamp = new Float32Array([-1, 0, 1]);
        Object.keys(A.bytes).forEach(A.decode);
      }
      if (A.ctx.state === 'suspended') A.ctx.resume().catch(function () {});
    };
    A.visible = function (visible) {
      if (!A.ctx) return;
      (visible ? A.ctx.resume() : A.ctx.suspend()).catch(function () {});
    };
    A.start = function (id, name, gain, passes, music) {
      var buf = A.buffers[name];
      if (!A.ctx || !(buf instanceof AudioBuffer)) return false;
      var info = A.index[name] || {};
      var src = A.ctx.createBufferSource();
      src.buffer = buf;
      var g = A.ctx.createGain();
      g.gain.value = gain;
      var shaper = A.ctx.createWaveShaper();
      shaper.curve = A.clamp; // a gain above 1 saturates instead of wrapping round
      src.connect(g); g.connect(shaper); shaper.connect(A.ctx.destination);
      var ch = { src: src, gain: g, ended: false };
      src.onended = function () { ch.ended = true; delete A.channels[id]; };
      var length = info.loopEnd || buf.duration;
      if (passes > 1) {
        src.loop = true;
        src.loopStart = 0;
        src.loopEnd = length;
        src.start();
        if (passes < 1000) src.stop(A.ctx.currentTime + passes * length);
      } else {
        src.start();
      }
      A.channels[id] = ch;
      return true;
    };
    A.play = function (name, gain, passes, music) {
      var id = A.next++;
      if (music) {
        if (A.music) A.stop(A.music);
        A.music = id;
        if (!A.start(id, name, gain, passes, true)) {
          A.pending = { id: id, name: name, gain: gain, passes: passes };
          A.channels[id] = { pendingMusic: true, ended: false };
          if (A.index && P.started) A.fetchSound(name); // tunes come after the title
        }
        return id;
      }
      A.start(id, name, gain, passes, false);
      return id;
    };
    A.stop = function (id) {
      var ch = A.channels[id];
      if (A.pending && A.pending.id === id) A.pending = null;
      if (!ch) return;
      delete A.channels[id];
      if (ch.src) { try { ch.src.stop(); } catch (e) {} }
    };
    A.setGain = function (id, gain) {
      var ch = A.channels[id];
      if (A.pending && A.pending.id === id) A.pending.gain = gain;
      if (ch && ch.gain) ch.gain.gain.value = gain;
    };
    A.playing = function (id) { return !!A.channels[id]; };
    A.indexPromise = A.fetchIndex();
    return A;
  })();

  // ---- web views: sandboxed frames over the canvas ----
  P.views = (function () {
    var V = { frames: {} };
    var MAX_BYTES = 256 * 1024;
    V.create = function (id) {
      var f = document.createElement('iframe');
      // No scripts, forms, pop-ups or navigation of the page; same origin only so that the
      // page can see a link tap and offer it to the game first.
      f.setAttribute('sandbox', 'allow-same-origin');
      f.setAttribute('referrerpolicy', 'no-referrer');
      f.className = 'view';
      f.style.display = 'none';
      P.box.appendChild(f);
      V.frames[id] = { el: f, rect: [0, 0, 0, 0, 1], load: 0 };
    };
    V.place = function (id, x, y, w, h, scale) {
      var v = V.frames[id];
      if (!v) return;
      v.rect = [x, y, w, h, scale];
      V.layout(v);
    };
    V.layout = function (v) {
      var r = v.rect;
      if (r[2] <= 0 || r[3] <= 0) { v.el.style.display = 'none'; return; }
      v.el.style.display = 'block';
      v.el.style.left = r[0] / P.dpr + 'px';
      v.el.style.top = r[1] / P.dpr + 'px';
      v.el.style.width = r[2] + 'px';
      v.el.style.height = r[3] + 'px';
      v.el.style.transformOrigin = '0 0';
      v.el.style.transform = 'scale(' + r[4] / P.dpr + ')';
    };
    V.relayout = function () { Object.keys(V.frames).forEach(function (k) { V.layout(V.frames[k]); }); };
    function report(id, kind, text) {
      if (!P.started) return;
      var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
      stringToUTF8(text, p, n);
      Module._vako_view_event(id, kind, p);
      _free(p);
    }
    V.stop = function (id) {
      var v = V.frames[id];
      if (!v) return;
      ++v.load;
      if (v.abort) v.abort.abort();
    };
    V.load = function (id, url) {
      var v = V.frames[id];
      if (!v) return;
      V.stop(id);
      var load = v.load, abort = new AbortController();
      v.abort = abort;
      var timer = setTimeout(function () { abort.abort(); }, 20000);
      var current = function () { return V.frames[id] === v && v.load === load; };
      fetch(url, { mode: 'cors', credentials: 'omit', redirect: 'follow', signal: abort.signal })
        .then(function (r) {
          var size = Number(r.headers.get('content-length') || 0);
          if (size > MAX_BYTES) throw new Error('page larger than ' + MAX_BYTES + ' bytes');
          return r.text().then(function (html) { return { html: html, url: r.url || url }; });
        })
        .then(function (page) {
          clearTimeout(timer);
          if (!current()) return;
          if (page.html.length > MAX_BYTES) throw new Error('page larger than ' + MAX_BYTES + ' bytes');
          var doc = new DOMParser().parseFromString(page.html, 'text/html');
          var title = (doc.title || '').trim();
          doc.querySelectorAll('script, iframe, object, embed, form, meta[http-equiv]').forEach(function (n) { n.remove(); });
          var base = doc.createElement('base');
          base.href = page.url;
          doc.head.insertBefore(base, doc.head.firstChild);
          v.el.onload = function () {
            if (!current()) return;
            try {
              v.el.contentDocument.addEventListener('click', function (e) {
                var a = e.target.closest && e.target.closest('a[href]');
                if (!a) return;
                e.preventDefault();
                report(id, 2, a.href);
              }, true);
            } catch (e) {}
            report(id, 0, title);
          };
          v.el.srcdoc = '<!DOCTYPE html>' + doc.documentElement.outerHTML;
        })
        .catch(function (e) {
          clearTimeout(timer);
          if (current()) report(id, 1, String(e && e.message || e));
        });
    };
    V.destroy = function (id) {
      var v = V.frames[id];
      if (!v) return;
      V.stop(id);
      v.el.remove();
      delete V.frames[id];
    };
    return V;
  })();

  // ---- the save: one tab at a time, read before the game, written back after every commit ----
  P.saveDirty = false;
  P.syncing = false;
  P.markSave = function (path) {
    // Until the save has been read from IndexedDB, a copy back would overwrite it.
    if (!P.saveLoaded || typeof path !== 'string' || path.indexOf('/save') !== 0) return;
    P.saveDirty = true;
    if (!P.syncQueued) {
      P.syncQueued = true;
      Promise.resolve().then(P.flushSave);
    }
  };
  P.flushSave = function () {
    P.syncQueued = false;
    if (P.syncing || !P.saveDirty) return;
    P.saveDirty = false;
    P.syncing = true;
    FS.syncfs(false, function (err) {
      P.syncing = false;
      if (err) P.log('save not copied to IndexedDB: ' + err);
      P.savedAt = performance.now();
      if (P.saveDirty) P.flushSave();
    });
  };
  P.busy = function () {
    var note = document.getElementById('busy');
    if (note) note.hidden = false;
    document.body.classList.add('busy');
  };
  // Holds the save's lock for as long as the page lives; `then` runs once it is ours.
  P.lockSave = function (then) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('vako-save', { ifAvailable: true }, function (lock) {
        if (!lock) { P.busy(); return; }
        then();
        return new Promise(function () {}); // never released while the page is open
      });
      return;
    }
    // Without Web Locks: ask the other tabs on a channel; one that answers holds the save.
    if (!window.BroadcastChannel) { then(); return; }
    var ch = new BroadcastChannel('vako-save'), answered = false;
    ch.onmessage = function (e) {
      if (e.data === 'who') { if (P.ownsSave) ch.postMessage('mine'); } else if (e.data === 'mine') answered = true;
    };
    ch.postMessage('who');
    setTimeout(function () { if (answered) { P.busy(); return; } P.ownsSave = true; then(); }, 300);
  };
  return P;
})();

var Module = typeof Module !== 'undefined' ? Module : {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  VakoPage.setup();
  ['write', 'rename', 'unlink', 'truncate', 'ftruncate', 'close', 'mkdir', 'rmdir'].forEach(function (name) {
    var f = FS[name];
    FS[name] = function () {
      var a = arguments[0];
      var path = a && typeof a === 'object' ? a.path : a;
      var r = f.apply(FS, arguments);
      VakoPage.markSave(path);
      if (name === 'rename') VakoPage.markSave(arguments[1]);
      return r;
    };
  });
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('vako-save');
  VakoPage.lockSave(function () {
    FS.syncfs(true, function (err) {
      if (err) VakoPage.log('save not read from IndexedDB: ' + err);
      VakoPage.saveLoaded = true;
      removeRunDependency('vako-save');
    });
  });
  if (document.fonts && document.fonts.load) {
    addRunDependency('vako-fonts');
    Promise.all([
      document.fonts.load('20px "VakoBody"', 'あ漢'),
      document.fonts.load('20px "VakoFallback"', 'あ漢'),
      document.fonts.load('20px "VakoNumerals"', '0A'),
    ]).catch(function () {}).then(function () { removeRunDependency('vako-fonts'); });
  }
});
Module.printErr = function (text) { console.warn(text); };
