// Measures the browser build in headless Chromium: the download before the title is interactive
// (what went over the wire, and the files' compressed sizes), the time from navigation to the
// interactive title, the frame times of a busy day (a grown inn, speed mode) at 640 x 960, and
// screens of the title, a day and the night menu in a phone's viewport (390 x 844 at 3x).
//   node --experimental-websocket measure.mjs ORIGIN IMPORT_FILE OUT_DIR
// IMPORT_FILE: an import file of a grown inn (vako-save export), put in the page's save.
import { launch } from "./cdp.mjs";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [origin, importFile, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const grown = readFileSync(importFile).toString("base64");

async function session(page) {
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  const errors = [];
  page.on("Runtime.exceptionThrown", (p) => errors.push(p.exceptionDetails.text));
  const until = async (expr, ms = 30000) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const v = await page.eval(expr).catch(() => null);
      if (v) return v;
      await sleep(100);
    }
    throw new Error("timed out: " + expr);
  };
  const ccall = (fn, arg) => page.eval(`Module.ccall(${JSON.stringify(fn)}, "string", ["string"], [${JSON.stringify(arg)}])`);
  const tapCanvas = async (x, y) => {
    const [s, ox, oy] = (await page.eval("Module.UTF8ToString(Module._vako_view())")).split(" ").map(Number);
    const dpr = await page.eval("devicePixelRatio");
    await page.tap((x * s + ox) / dpr, (y * s + oy) / dpr);
  };
  const tapOn = async (name) => {
    const box = await until(`VakoPage.started && Module.ccall("vako_find", "string", ["string"], [${JSON.stringify(name)}])`);
    const [x, y, w, h] = box.split(" ").map(Number);
    await tapCanvas(x + w / 2, y + h / 2);
  };
  const texts = () => page.eval(`Module.UTF8ToString(Module._vako_texts())`);
  const closeNotice = async () => {
    await sleep(2500);
    if (!/おしらせ/.test(await texts())) return;
    const [x, y, w, h] = (await ccall("vako_find_text", "とじる")).split(" ").map(Number);
    await tapCanvas(x + w / 2, y + h / 2);
    await sleep(800);
  };
  // The grown inn put in the save as an import file, then the page reloaded to take it.
  const importGrown = async () => {
    await page.eval(`new Promise((done) => {
      const bytes = Uint8Array.from(atob(${JSON.stringify(grown)}), (c) => c.charCodeAt(0));
      FS.writeFile("/save/vako_reserve1", bytes);
      FS.syncfs(false, () => done(true));
    })`);
    await page.send("Page.reload");
    await sleep(300);
    await until("typeof VakoPage !== 'undefined' && VakoPage.readyAt");
  };
  return { until, tapOn, tapCanvas, texts, closeNotice, importGrown, errors };
}

const report = {};
// ---- cold start at 640 x 960 ----
{
  const page = await launch({ width: 640, height: 960, scale: 1 });
  const s = await session(page);
  await page.send("Network.enable");
  const wire = new Map();
  page.on("Network.loadingFinished", (p) => wire.set(p.requestId, p.encodedDataLength));
  const urls = new Map();
  page.on("Network.responseReceived", (p) => urls.set(p.requestId, p.response.url));
  const t0 = Date.now();
  await page.send("Page.navigate", { url: origin + "/" });
  const ready = await s.until("typeof VakoPage !== 'undefined' && VakoPage.readyAt");
  const readyWall = Date.now() - t0;
  await sleep(200);
  const before = await page.eval(`performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
      .filter((e) => e.responseEnd <= VakoPage.readyAt).map((e) => [e.name, e.transferSize, e.encodedBodySize, e.decodedBodySize])`);
  report.title = { msFromNavigation: Math.round(ready), msWall: readyWall };
  report.beforeTitle = before;
  report.beforeTitleBytes = before.reduce((s, e) => s + e[1], 0);
  // The busy day: a grown inn in speed mode.
  await s.importGrown();
  await s.closeNotice();
  await s.tapOn("startTap");
  await sleep(1500);
  await s.tapOn("start_btn");
  await sleep(400);
  await s.tapOn("yes_btn");
  await sleep(3500);
  await s.tapOn("speed_btn");
  await sleep(4000);
  await page.eval("VakoPage.frameTimes.length = 0");
  await sleep(20000);
  const frames = (await page.eval("VakoPage.frameTimes.slice()")).sort((a, b) => a - b);
  writeFileSync(join(out, "busy-640x960.png"), await page.screenshot());
  report.busyDay = { frames: frames.length, medianMs: +frames[frames.length >> 1].toFixed(2),
    p95Ms: +frames[Math.floor(frames.length * 0.95)].toFixed(2), slowestMs: +frames[frames.length - 1].toFixed(2) };
  report.errors = s.errors;
  await page.close();
}
// ---- a phone: 390 x 844 at 3x ----
{
  const page = await launch({ width: 390, height: 844, scale: 3, mobile: true });
  const s = await session(page);
  await page.send("Page.navigate", { url: origin + "/" });
  await s.until("typeof VakoPage !== 'undefined' && VakoPage.readyAt");
  await s.importGrown();
  await sleep(1200);
  writeFileSync(join(out, "phone-title.png"), await page.screenshot());
  await s.closeNotice();
  await s.tapOn("startTap");
  await sleep(2500);
  writeFileSync(join(out, "phone-night-menu.png"), await page.screenshot());
  await s.tapOn("start_btn");
  await sleep(400);
  await s.tapOn("yes_btn");
  await sleep(12000);
  writeFileSync(join(out, "phone-day.png"), await page.screenshot());
  await page.close();
}
writeFileSync(join(out, "report.json"), JSON.stringify(report, null, 1));
console.log(JSON.stringify(report, null, 1));
