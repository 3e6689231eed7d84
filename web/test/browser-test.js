// The browser build in Debian's Chromium (headless, through playwright-core, no browser
// downloaded) on a phone-sized touch screen: the page loads, the first table comes up, a
// prepared deal is played to a win with touch events on the canvas (the JavaScript driver says
// where the cards are and steps the frames, as --headless does), the win dialog shows, and after
// a reload the statistics still hold the win.
//   node browser-test.js SITE_DIR [--screenshot PATH]
"use strict";
const { chromium } = require("playwright-core");
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");

const root = path.resolve(__dirname, "../..");
const site = process.argv[2] || path.join(root, "build-web/site");
const shotAt = process.argv.indexOf("--screenshot");
const screenshot = shotAt > 0 ? process.argv[shotAt + 1] : path.join(root, "build-web/web-phone.png");
// A library deal with its stored winning move list (draw one).
const dealFile = path.join(root, "data/deals/JsonData/Daily/desk1_10205.json");

function fail(message) {
  throw new Error(message);
}

async function serve() {
  const server = spawn("python3", [path.join(root, "web/serve.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.once("data", (d) => resolve(d.toString().trim()));
    server.once("exit", () => reject(new Error("the page server did not start")));
  });
  return { server, url };
}

// Card numbers are rank-major: n / 4 is the rank less one, n % 4 the suit (Clubs, Hearts,
// Diamonds, Spade).
const suitOf = (n) => n % 4;

class Table {
  constructor(page) {
    this.page = page;
  }
  async drive(command) {
    const answer = await this.page.evaluate((c) => Module.klondikeDriver(c), command);
    if (!answer || answer.ok === false) fail(`${JSON.stringify(command)} answered ${JSON.stringify(answer)}`);
    return answer;
  }
  state() {
    return this.drive({ cmd: "state" });
  }
  // Driver points are canvas pixels; touches are CSS pixels.
  async toCss(p) {
    const ratio = await this.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return c.width / c.getBoundingClientRect().width;
    });
    return { x: p[0] / ratio, y: p[1] / ratio };
  }
  // One touch event, then one frame for the game to take it, as a finger's events arrive
  // frame by frame.
  async touch(cdp, type, point) {
    const touchPoints = type === "touchEnd" ? [] : [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    await this.drive({ cmd: "step", frames: 1 });
  }
  async tap(cdp, at) {
    const p = await this.toCss(at);
    await this.touch(cdp, "touchStart", p);
    await this.touch(cdp, "touchEnd", p);
    await this.drive({ cmd: "settle" });
  }
  async drag(cdp, at, drop) {
    const a = await this.toCss(at);
    const b = await this.toCss(drop);
    await this.touch(cdp, "touchStart", a);
    // Straight down past the drag threshold first, so the drag starts on this card.
    const start = { x: a.x, y: a.y + 8 };
    await this.touch(cdp, "touchMove", start);
    const steps = 6;
    for (let i = 1; i <= steps; i++) {
      const f = i / steps;
      await this.touch(cdp, "touchMove", { x: start.x + (b.x - start.x) * f, y: start.y + (b.y - start.y) * f });
    }
    await this.touch(cdp, "touchEnd", b);
    await this.drive({ cmd: "settle" });
  }
}

// The game's foundation for the card: the one holding its suit, else the first empty one.
function foundationFor(state, card) {
  const f = state.foundations;
  for (let i = 0; i < 4; i++) if (f[i].length && suitOf(f[i][f[i].length - 1].n) === suitOf(card)) return i;
  for (let i = 0; i < 4; i++) if (!f[i].length) return i;
  fail(`no foundation takes card ${card}`);
}

async function playStep(table, cdp, step) {
  const state = await table.state();
  if (step.from.status !== 0) {
    // A stock turn or a recycle of the waste: a tap on the stock.
    // A tap within 0.3 s of the last one is swallowed by the stock's guard: then once more.
    const { at } = await table.drive({ cmd: "touchpoint", stock: true });
    const shape = (s) => `${s.stock.length}/${s.waste.length}`;
    for (let attempt = 0; attempt < 2; attempt++) {
      await table.tap(cdp, at);
      if (shape(await table.state()) !== shape(state)) return;
      await table.drive({ cmd: "wait", seconds: 0.4 });
    }
    fail("the stock did not turn");
  }
  const card = step.from.ID;
  const code = step.to.LocationCode;
  const to = code >= 7 && code <= 10 ? { foundation: foundationFor(state, card) } : { tableau: code };
  const { at, drop } = await table.drive({ cmd: "touchpoint", n: card, to });
  return table.drag(cdp, at, drop);
}

async function openGame(page, url) {
  const begun = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.klondikeStartedAt !== undefined, null, { timeout: 120000 });
  const started = Date.now() - begun;
  // The page runs its own frames until the first deal can be played.
  await page.waitForFunction(() => Module.klondikeState().state === "Playing", null, { timeout: 60000, polling: 100 });
  return { started, playable: Date.now() - begun };
}

async function main() {
  const deal = JSON.parse(fs.readFileSync(dealFile, "utf8"));
  const { server, url } = await serve();
  const browser = await chromium.launch({
    executablePath: process.env.KLONDIKE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // --no-sandbox: CI runs this as root. WebGL in software, as there is no GPU.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    const first = await openGame(page, url);
    console.log(`runtime up after ${first.started} ms, first table playable after ${first.playable} ms`);
    if (!(await page.evaluate(() => crossOriginIsolated))) fail("the page is not cross-origin isolated");

    const table = new Table(page);
    const cdp = await context.newCDPSession(page);
    await table.drive({ cmd: "deal", deskcode: deal.DeskCode, mode: "RandomMode", draw: 1 });
    await table.drive({ cmd: "step", frames: 2 });
    await page.screenshot({ path: screenshot });

    const steps = deal.WinMove._list;
    for (let i = 0; i < steps.length; i++) {
      try {
        await playStep(table, cdp, steps[i]);
      } catch (e) {
        fail(`move ${i + 1} of ${steps.length} (${JSON.stringify(steps[i])}): ${e.message}`);
      }
    }
    let state = await table.state();
    const home = state.foundations.reduce((sum, f) => sum + f.length, 0);
    if (home !== 52) fail(`after the last move ${home} cards are on the foundations, not 52`);
    // The win dialog follows the win animation and the level bar's award.
    await table.drive({ cmd: "until", state: "GameOver", timeout: 20 });
    for (let i = 0; i < 40 && !state.dialogs.some((d) => d.name === "GameWinPopup"); i++) {
      await table.drive({ cmd: "wait", seconds: 0.5 });
      state = await table.state();
    }
    const win = state.dialogs.find((d) => d.name === "GameWinPopup");
    if (!win) fail(`no win dialog; dialogs: ${JSON.stringify(state.dialogs)}`);
    console.log(`won: ${win.title} ${JSON.stringify(win.text)}`);
    const wins = state.stats[0].winCount;
    if (wins < 1) fail(`the statistics count ${wins} wins after the win`);

    // Every write has reached IndexedDB before the page goes.
    await page.waitForFunction(() => Module.klondikeSaved(), null, { timeout: 10000 });
    await page.reload();
    await page.waitForFunction(() => window.klondikeStartedAt !== undefined, null, { timeout: 120000 });
    await page.waitForFunction(() => Module.klondikeState().scene === "GamePlay", null, { timeout: 60000, polling: 100 });
    const after = await page.evaluate(() => Module.klondikeState());
    if (!after.stats || after.stats[0].winCount !== wins)
      fail(`after the reload the statistics hold ${after.stats && after.stats[0].winCount} wins, not ${wins}`);
    if (errors.length) fail(`the page threw: ${errors.join("; ")}`);
    console.log(`after the reload: ${after.stats[0].winCount} win(s) of ${after.stats[0].gameplay} played`);
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error(`browser test failed: ${e.message}`);
  process.exit(1);
});
