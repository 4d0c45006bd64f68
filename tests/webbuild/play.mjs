// Plays the browser build in headless Chromium as a player does, every tap at the drawn place of
// a button (asked of the page by name, mapped through the letterbox): the title, the opening
// story, the first night, the first day in speed mode, its result, the second night; then the
// page is reloaded and the second night comes back from the saved record. The footer advert
// must come from the reference server, and the browser's console must stay free of errors.
// Measures on the way: the time to the interactive title, the bytes before it, frame times.
//   node --experimental-websocket play.mjs ORIGIN [SHOT_DIR]
import { launch } from "./cdp.mjs";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const origin = process.argv[2];
const shots = process.argv[3] || "";
if (shots) mkdirSync(shots, { recursive: true });
const errors = [];
const steps = [];
const t0 = Date.now();
function step(text) {
  steps.push(text);
  console.log(`[${((Date.now() - t0) / 1000).toFixed(1)} s] ${text}`);
}
function fail(text) { throw new Error(text); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A phone's shape, so that every tap goes through the letterbox (the canvas is centred, with
// margins above and below, at twice the page's pixels).
const page = await launch({ width: 390, height: 844, scale: 2, mobile: true });
try {
  await page.send("Runtime.enable");
  await page.send("Log.enable");
  await page.send("Page.enable");
  await page.send("Network.enable");
  page.on("Runtime.consoleAPICalled", (p) => {
    const text = p.args.map((a) => a.value ?? a.description).join(" ");
    if (p.type === "error" || p.type === "assert") errors.push("console: " + text);
  });
  page.on("Runtime.exceptionThrown", (p) => errors.push("exception: " + (p.exceptionDetails.exception?.description || p.exceptionDetails.text)));
  page.on("Log.entryAdded", (p) => { if (p.entry.level === "error") errors.push("log: " + p.entry.text + " " + (p.entry.url || "")); });

  // Polls `expr` in the page until it is truthy.
  async function until(expr, what, ms = 30000) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const v = await page.eval(expr).catch(() => null);
      if (v) return v;
      await sleep(100);
    }
    fail("timed out waiting for " + what);
  }
  const find = (name) => page.eval(`VakoPage.started ? Module.ccall("vako_find", "string", ["string"], [${JSON.stringify(name)}]) : ""`);
  const findText = (text) => page.eval(`VakoPage.started ? Module.ccall("vako_find_text", "string", ["string"], [${JSON.stringify(text)}]) : ""`);
  // The full-screen advert over the title, when it came: closed as a player closes it.
  async function closeNotice() {
    await sleep(2500);
    if (!/おしらせ/.test(await texts())) return;
    const [x, y, w, h] = (await findText("とじる")).split(" ").map(Number);
    await tapCanvas(x + w / 2, y + h / 2);
    step("closed the full-screen advert");
    await sleep(500);
  }
  const texts = () => page.eval(`VakoPage.started ? Module.UTF8ToString(Module._vako_texts()) : ""`);
  // Canvas units to page (CSS) pixels, through the letterbox.
  async function toPage(x, y) {
    const [s, ox, oy] = (await page.eval("Module.UTF8ToString(Module._vako_view())")).split(" ").map(Number);
    const dpr = await page.eval("devicePixelRatio");
    return [(x * s + ox) / dpr, (y * s + oy) / dpr];
  }
  async function tapCanvas(x, y) {
    const [px, py] = await toPage(x, y);
    await page.tap(px, py);
  }
  async function tapOn(name, what, ms = 30000) {
    const end = Date.now() + ms;
    let box = "";
    while (Date.now() < end && !(box = await find(name))) await sleep(100);
    if (!box) fail("no " + what + " (" + name + ") on screen");
    const [x, y, w, h] = box.split(" ").map(Number);
    await tapCanvas(x + w / 2, y + h / 2);
    step(`tapped ${what} at (${(x + w / 2).toFixed(0)}, ${(y + h / 2).toFixed(0)})`);
  }
  async function shot(name) {
    if (shots) writeFileSync(join(shots, name + ".png"), await page.screenshot());
  }
  async function waitText(pattern, what, ms = 30000) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const t = await texts();
      if (pattern.test(t)) return t;
      await sleep(200);
    }
    fail("no text " + pattern + " (" + what + ") on screen; shown: " + (await texts()).replace(/\n/g, " | "));
  }

  // The rank plate's bold numerals text as the game drew it, beside the same text drawn again by
  // the page: its kana as heavy as a bold body text's, its Latin letters thickened as much (the
  // numerals font is a bold weight already and is not emboldened again) without moving.
  async function boldNumerals() {
    const r = await page.eval(`(() => {
      const P = VakoPage;
      const game = Object.values(P.texts).find((t) => t && /^ランク:/.test(t.made[0]));
      if (!game) return { error: "no rank plate drawn" };
      const [text, size, color, align, leading, box, bold, face] = game.made;
      const kana = text.slice(0, text.indexOf(":"));
      const lineX = Math.trunc((box - P.measure(text, size, bold, face)) / 2);
      // Ink (alpha) left and right of the kana's end, and the pixels' alpha.
      const ink = (t) => {
        const g = t.raster.getContext("2d"), w = t.raster.width, h = t.raster.height;
        const px = g.getImageData(0, 0, w, h).data;
        const cut = lineX + P.measure(kana, size, bold, face) - t.x;
        let left = 0, right = 0;
        for (let x = 0; x < w; ++x) {
          let col = 0;
          for (let y = 0; y < h; ++y) col += px[(y * w + x) * 4 + 3];
          if (x < cut) left += col; else right += col;
        }
        return { left, right, x: t.x, w, h, alpha: (x, y) => (x < w && y < h ? px[(y * w + x) * 4 + 3] : 0) };
      };
      const again = (b, f, smear) => {
        P.makeText(-1, text, size, color, align, leading, box, b, f, 0, 0, smear);
        const t = P.texts[-1];
        delete P.texts[-1];
        return ink(t);
      };
      const drawn = ink(game), plain = again(bold, face, 0), regular = again(false, face, 0);
      // Thickened in place: every pixel of the text drawn once is at least as inked drawn thick.
      let uncovered = drawn.x === plain.x ? 0 : -1;
      for (let y = 0; y < plain.h && uncovered >= 0; ++y)
        for (let x = 0; x < plain.w; ++x) if (plain.alpha(x, y) > drawn.alpha(x, y) + 2) ++uncovered;
      return { text, bold, drawn, plain, regular, uncovered,
               latinBold: P.measure(text.slice(kana.length), size, true, face),
               latinRegular: P.measure(text.slice(kana.length), size, false, face) };
    })()`);
    if (r.error) fail(r.error);
    const kanaGain = r.drawn.left / r.regular.left, latinGain = r.drawn.right / r.plain.right;
    step(`bold numerals "${r.text}": kana ${kanaGain.toFixed(2)}x a regular text's ink, ` +
         `Latin ${latinGain.toFixed(2)}x the unthickened, ${(r.plain.right / r.regular.right).toFixed(2)}x a regular text's`);
    if (!r.bold) fail("the rank plate is not a bold text");
    if (!(kanaGain > 1.1)) fail("the rank plate's kana are not bold");
    if (Math.abs(r.plain.right / r.regular.right - 1) > 0.02 || r.latinBold !== r.latinRegular)
      fail("the numerals font was emboldened again");
    if (!(latinGain - 1 > 0.5 * (kanaGain - 1))) fail("the rank plate's Latin letters are not thickened as its kana");
    if (r.uncovered !== 0) fail(`the thickened text moved (${r.uncovered} pixels left bare)`);
  }

  // ---- the title ----
  const navStart = Date.now();
  await page.send("Page.navigate", { url: origin + "/" });
  await until("typeof VakoPage !== 'undefined' && VakoPage.readyAt", "the title");
  const readyMs = await page.eval("VakoPage.readyAt");
  const startBox = await until(`VakoPage.started && Module.ccall("vako_find", "string", ["string"], ["startTap"])`, "the title's start");
  const bytes = await page.eval(`performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
      .filter((e) => e.responseEnd <= VakoPage.readyAt).reduce((s, e) => s + (e.transferSize || e.encodedBodySize || 0), 0)`);
  step(`title interactive ${readyMs.toFixed(0)} ms after navigation (${Date.now() - navStart} ms here), ${bytes} bytes before it`);
  if (!startBox) fail("no start on the title");
  await sleep(500);
  await shot("title");
  await closeNotice();

  // ---- the opening story: a tap whenever it waits ----
  await tapOn("startTap", "the title");
  let taps = 0;
  for (let i = 0; i < 400; ++i) {
    if (await find("menu_pop") || await find("tuto_pop1")) break;
    await tapCanvas(320, 480);
    ++taps;
    await sleep(250);
  }
  step(`the opening story ended after ${taps} taps`);

  // ---- the first night ----
  await sleep(1000);
  await shot("night1-tutorial");
  await tapOn("close_btn", "the first tutorial's close");
  await sleep(500);
  console.log((await texts()).replace(/\n/g, " | ").slice(0, 300));
  await shot("night1");
  await boldNumerals();
  await tapOn("start_btn", "the menu's start");
  await sleep(400);
  await tapOn("yes_btn", "the confirmation's yes");
  await waitText(/DAY 1 START/, "the first day's banner", 10000);
  step("DAY 1 START");
  await sleep(3500); // the banner's 59 frames
  await tapOn("speed_btn", "the speed button");
  await page.eval("VakoPage.frameTimes.length = 0");
  await sleep(15000);
  await shot("day1");
  await page.eval("VakoPage.frameTimes.length = 0");
  await sleep(10000);
  const frames = await page.eval("VakoPage.frameTimes.slice()");
  frames.sort((a, b) => a - b);
  step(`busy day: ${frames.length} frames, median ${frames[frames.length >> 1].toFixed(2)} ms, slowest ${frames[frames.length - 1].toFixed(2)} ms`);

  // ---- the result ----
  await waitText(/DAY 1 END/, "the first day's end", 150000);
  step("DAY 1 END");
  await waitText(/りようしゃ/, "the first day's result", 20000);
  step("the result of day 1");
  await sleep(1500);
  await tapCanvas(320, 160); // skips the counting
  await sleep(800);
  await shot("result1");
  await tapOn("close_btn", "the result's close");

  // ---- the second night ----
  await waitText(/おつかれさま/, "the second tutorial", 10000);
  await sleep(1000);
  await tapOn("close_btn", "the second tutorial's close");
  await sleep(800);
  const night2 = await texts();
  await shot("night2");
  const footer = await until(`[...document.querySelectorAll("iframe.view")].some((f) => f.style.display !== "none" &&
      f.contentDocument && f.contentDocument.title && f.getBoundingClientRect().top > innerHeight * 0.6)`, "the footer advert", 20000);
  step("the footer advert is shown: " + (await page.eval(`[...document.querySelectorAll("iframe.view")].filter((f) => f.style.display !== "none" &&
      f.getBoundingClientRect().top > innerHeight * 0.6).map((f) => f.contentDocument.title).join(", ")`)));
  if (!footer) fail("no footer advert");
  await tapOn("start_btn", "the second night's start");
  await sleep(400);
  await tapOn("no_btn", "the confirmation's no");
  // The save is in IndexedDB once the page says so.
  await until("!VakoPage.syncing && !VakoPage.saveDirty", "the save copied to IndexedDB");

  // ---- reloaded: the second night from the saved record ----
  await page.send("Page.reload", { ignoreCache: false });
  await sleep(300);
  await until("typeof VakoPage !== 'undefined' && VakoPage.readyAt", "the title after the reload");
  await closeNotice();
  await tapOn("startTap", "the title after the reload");
  await sleep(1500);
  if (await find("tuto_pop2") || await find("tuto_pop1")) fail("a tutorial again after the reload");
  await tapOn("start_btn", "the reloaded night's start");
  await sleep(400);
  if (!(await find("yes_btn"))) fail("no confirmation after the reload");
  const again = await texts();
  const dayOf = (t) => (t.match(/(\d+)\s*日目/) || [])[1];
  step(`second night before: day ${dayOf(night2)}, after the reload: day ${dayOf(again)}`);
  if (dayOf(again) !== "2") fail("the reloaded game is not on its second day: " + again.replace(/\n/g, " | "));

  // ---- sound: the effects and the tune playing now are decoded, and a tune plays ----
  await until(`VakoPage.audio.ctx && VakoPage.audio.buffers.ClickSound instanceof AudioBuffer &&
      VakoPage.audio.channels[VakoPage.audio.music] && VakoPage.audio.channels[VakoPage.audio.music].src`, "a tune playing", 20000);
  step("effects decoded, a tune playing");

  // ---- a second tab on the same save is told and plays nothing ----
  const second = await page.newPage(origin + "/");
  await second.send("Runtime.enable");
  const end = Date.now() + 20000;
  let busy = false;
  while (Date.now() < end && !(busy = await second.eval("document.body.classList.contains('busy')").catch(() => false))) await sleep(200);
  if (!busy) fail("the second tab was not told that the save is in use");
  await sleep(1000);
  if (await second.eval("typeof VakoPage !== 'undefined' && VakoPage.started")) fail("the second tab started a game");
  step("a second tab: " + (await second.eval("document.getElementById('busy').innerText")).replace(/\n/g, " "));
  await second.closeTab();

  // ---- offline once loaded: the service worker's copy starts the game ----
  await until("navigator.serviceWorker.ready.then((r) => !!r.active)", "the service worker", 20000);
  await until(`caches.keys().then((k) => Promise.all(k.map((n) => caches.open(n).then((c) => c.keys())))).then((all) => all.flat().length > 20)`, "the offline copy", 30000);
  // The server goes away: the page and the saved game must come from the worker's copy alone.
  const onlineErrors = errors.length;
  if (process.env.VAKO_SERVER_PID) {
    process.kill(Number(process.env.VAKO_SERVER_PID), "SIGTERM");
    await until(`fetch("/install/probe_install.php?ram=" + Math.random(), { cache: "no-store" }).then(() => false, () => true)`, "the server gone", 20000);
    await page.send("Page.reload");
    await sleep(300);
    await until("typeof VakoPage !== 'undefined' && VakoPage.readyAt", "the title offline");
    await sleep(1000);
    await tapOn("startTap", "the title offline");
    await until(`VakoPage.started && Module.ccall("vako_find", "string", ["string"], ["start_btn"])`, "the night offline");
    if (dayOf(await texts()) !== "2") fail("offline, the saved second night did not come back");
    step("offline: the title and the saved second night from the service worker's copy");
    // The adverts cannot load now: those failures are the network's, and the game hides them.
    const offlineErrors = /net::ERR_(FAILED|CONNECTION_REFUSED|INTERNET_DISCONNECTED)/;
    for (let i = errors.length - 1; i >= onlineErrors; --i) if (offlineErrors.test(errors[i])) errors.splice(i, 1);
  } else {
    step("offline play not tried (no VAKO_SERVER_PID)");
  }

  if (errors.length) fail("errors in the browser's console:\n  " + errors.join("\n  "));
  console.log(JSON.stringify({ readyMs, bytes, frames: frames.length, median: frames[frames.length >> 1], slowest: frames[frames.length - 1] }));
  console.log("PASS");
} catch (e) {
  console.error("FAIL: " + e.message);
  if (shots) writeFileSync(join(shots, "failure.png"), await page.screenshot().catch(() => Buffer.alloc(0)));
  if (errors.length) console.error("console errors:\n  " + errors.join("\n  "));
  await page.close();
  process.exit(1);
}
await page.close();
