// A small client of Chromium's DevTools protocol over Node's own WebSocket: starts a headless
// Chromium with a fresh profile, opens one page and sends it commands and input.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export async function launch({ width = 640, height = 960, scale = 1, mobile = false } = {}) {
  if (typeof WebSocket !== "function") throw new Error("this Node has no WebSocket (run with --experimental-websocket)");
  const profile = mkdtempSync(join(tmpdir(), "vako-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-default-browser-check", "--mute-audio",
    "--autoplay-policy=no-user-gesture-required", "--remote-debugging-port=0",
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`, "about:blank",
  ];
  // As root Chromium refuses its sandbox; nobody else needs it off.
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  const proc = spawn(process.env.CHROMIUM || "/usr/bin/chromium", args, { stdio: ["ignore", "ignore", "pipe"] });
  const wsUrl = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("chromium did not start: " + text)), 30000);
    proc.stderr.on("data", (d) => {
      text += d;
      const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    proc.on("exit", (code) => reject(new Error("chromium ended with " + code + ": " + text)));
  });
  const browser = new Connection(await open(wsUrl));
  const { targetInfos } = await browser.send("Target.getTargets");
  const page = targetInfos.find((t) => t.type === "page");
  const port = new URL(wsUrl).port;
  const conn = new Connection(await open(`ws://127.0.0.1:${port}/devtools/page/${page.targetId}`));
  conn.close = async () => {
    try { await browser.send("Browser.close"); } catch (e) {}
    await new Promise((r) => { if (proc.exitCode !== null) r(); else { proc.on("exit", r); setTimeout(r, 5000); } });
    try { proc.kill("SIGKILL"); } catch (e) {}
    rmSync(profile, { recursive: true, force: true });
  };
  conn.kill = () => { try { proc.kill("SIGKILL"); } catch (e) {} };
  // Another tab of the same browser (same profile), at `url`.
  conn.newPage = async (url) => {
    const { targetId } = await browser.send("Target.createTarget", { url });
    const other = new Connection(await open(`ws://127.0.0.1:${port}/devtools/page/${targetId}`));
    other.closeTab = () => browser.send("Target.closeTarget", { targetId });
    return other;
  };
  await conn.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile });
  return conn;
}

function open(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.onopen = () => resolve(ws);
    ws.onerror = (e) => reject(new Error("cannot reach " + url));
  });
}

class Connection {
  constructor(ws) {
    this.ws = ws;
    this.next = 1;
    this.pending = new Map();
    this.listeners = new Map();
    ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject, method } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(method + ": " + msg.error.message)); else resolve(msg.result);
      } else if (msg.method) {
        for (const fn of this.listeners.get(msg.method) || []) fn(msg.params);
      }
    };
  }
  send(method, params = {}) {
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.ws.send(JSON.stringify({ id, method, params }));
    });
  }
  on(method, fn) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(fn);
  }
  /// The value of a page expression (awaited when it is a promise).
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) throw new Error("page: " + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  }
  async mouse(type, x, y) {
    await this.send("Input.dispatchMouseEvent", { type, x, y, button: "left", buttons: type === "mouseReleased" ? 0 : 1, clickCount: 1, pointerType: "mouse" });
  }
  async tap(x, y) {
    await this.mouse("mouseMoved", x, y);
    await this.mouse("mousePressed", x, y);
    await this.mouse("mouseReleased", x, y);
  }
  async touch(x, y) {
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }
}
