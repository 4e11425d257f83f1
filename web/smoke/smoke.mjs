// Plays the web build in headless Chromium: the start screen's START and stage 1 by clicks, a
// battle driven and fired with keys and with two fingers at once, stage 1 cleared, the
// completed stage still there after the page is reloaded, and a replay downloaded from the
// replays page and a replay file opened there and played back.
//   node web/smoke/smoke.mjs SITE_DIR [SCREENSHOT_DIR]
// Chromium is the one on PATH, or BRASTOVEL_CHROMIUM.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] || 'build-web/site');
const shots = resolve(process.argv[3] || join(site, '..', 'smoke'));
mkdirSync(shots, { recursive: true });

function findChromium() {
  if (process.env.BRASTOVEL_CHROMIUM) return process.env.BRASTOVEL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (set BRASTOVEL_CHROMIUM)');
}

function fail(message) { throw new Error(message); }

// The page's server on a free port.
async function serve() {
  const child = spawn(process.execPath, [join(here, '..', 'serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((ok, no) => {
    child.stdout.on('data', (d) => { const m = /(http:\/\/\S+)/.exec(String(d)); if (m) ok(m[1]); });
    child.on('exit', (code) => no(new Error(`the server stopped (${code})`)));
  });
  return { child, address };
}

// Trace lines arrive on the console, one JSON object a frame.
function watch(page, log) {
  const state = { frames: [], errors: [] };
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('{"frame"')) { try { state.frames.push(JSON.parse(t)); } catch { /* partial line */ } }
    else log.push(t);
  });
  page.on('pageerror', (e) => state.errors.push(e.message));
  return state;
}

async function until(what, test, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const v = await test();
    if (v) return v;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`timed out waiting for ${what}`);
}

// The scene dump the input script writes every few frames, read from the page's file system.
async function dump(page) {
  const text = await page.evaluate(() => {
    try { return window.FS.readFile('/tmp/dump.json', { encoding: 'utf8' }); } catch { return null; }
  });
  if (!text) return null;
  try { return JSON.parse(text); } catch { return null; }
}

function object(d, path) { return d && d.objects.find((o) => o.path === path); }

// A widget's rectangle (canvas units, y up, 1080 high) as a point in the page's CSS pixels.
function centre(o, viewport) {
  const k = viewport.height / 1080;
  const [x, y, w, h] = o.rect;
  return { x: (x + w / 2) * k, y: viewport.height - (y + h / 2) * k };
}

async function shown(page, path) {
  return until(`${path} on the screen`, async () => {
    const o = object(await dump(page), path);
    return o && o.shown ? o : null;
  });
}

function scriptText(lines) { return lines.join('\n') + '\n'; }

async function open(context, address, query, script) {
  const page = await context.newPage();
  await page.bringToFront();  // a page in the background is paused, as on a phone
  const log = [];
  const state = watch(page, log);
  const files = script ? { '/tmp/smoke.txt': script } : {};
  const args = ['--trace', '/dev/stdout'].concat(script ? ['--input', '/tmp/smoke.txt'] : []);
  await page.addInitScript(({ args, files }) => { window.brastovelTest = { args, files }; }, { args, files });
  await page.goto(address + query);
  await until('the first frames', () => state.frames.length > 2 || state.errors.length, 60000);
  if (state.errors.length) fail('page error: ' + state.errors.join('; '));
  return { page, state, log };
}

const everyFewFrames = (verb, from, to, step) => {
  const out = [];
  for (let f = from; f <= to; f += step) out.push(`${f} ${verb}`);
  return out;
};

async function main() {
  const { child, address } = await serve();
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required'];
  const browser = await chromium.launch({ executablePath: findChromium(), args });
  const viewport = { width: 915, height: 412 };
  const context = await browser.newContext({ viewport, deviceScaleFactor: 2.6, hasTouch: true, isMobile: true });
  const results = [];
  try {
    // 1. Clicks into stage 1, then keys and two fingers.
    const dumps = everyFewFrames('dump /tmp/dump.json', 5, 20000, 5);
    let run = await open(context, address, '?lang=en', scriptText(dumps));
    const { page } = run;
    await page.screenshot({ path: join(shots, 'start.png') });
    const start = await shown(page, 'Canvas/CanvasStart/Start');
    let p = centre(start, viewport);
    await page.mouse.click(p.x, p.y);
    const stage1 = await shown(page, 'Canvas/CanvasLevel/PanelLevel/Board/Stage (1)');
    await page.screenshot({ path: join(shots, 'stages.png') });
    p = centre(stage1, viewport);
    await page.mouse.click(p.x, p.y);
    await until('the battle', () => run.state.frames.some((f) => f.scene === 'Main' && f.stage === 1));
    results.push('clicked START and stage 1');

    const frames = () => run.state.frames;
    const playerBullets = (f) => (f.guns || []).filter((g) => /Player/.test(g.tank)).reduce((n, g) => n + g.bullets, 0);
    const mark = frames().length;
    await page.waitForTimeout(2500);  // the stage's opening
    await page.keyboard.down('ArrowUp');
    await page.waitForTimeout(600);
    await page.keyboard.up('ArrowUp');
    await page.keyboard.press('Space');
    await until('a bullet fired by key', () => frames().slice(mark).some((f) => playerBullets(f) > 0));
    const t0 = frames()[mark].time, t1 = frames()[frames().length - 1].time;
    if (!(t1 > t0 + 2)) fail(`the battle clock does not run (${t0} to ${t1})`);
    results.push(`keys drive and fire; game time ran ${(t1 - t0).toFixed(1)} s`);

    // Two fingers at once: one holds the pad's up arrow, the other taps fire.
    const d = await dump(page);
    const pad = d.objects.find((o) => o.shown && o.rect && /Up/.test(o.name) && /Control|Pad|Button/i.test(o.path));
    const fire = d.objects.find((o) => o.shown && o.rect && /Shoot|Fire/i.test(o.name));
    if (!pad || !fire) fail('no control pad or fire button in the scene dump');
    const cdp = await context.newCDPSession(page);
    const a = centre(pad, viewport), b = centre(fire, viewport);
    await page.waitForTimeout(1200);  // the previous bullet has gone
    const mark2 = frames().length;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: a.x, y: a.y, id: 1 }] });
    await page.waitForTimeout(200);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: a.x, y: a.y, id: 1 }, { x: b.x, y: b.y, id: 2 }] });
    await page.waitForTimeout(120);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ x: a.x, y: a.y, id: 1 }] });
    await page.waitForTimeout(300);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await until('a bullet fired by touch', () => frames().slice(mark2).some((f) => playerBullets(f) > 0));
    results.push('two fingers drive and fire at once');
    await page.screenshot({ path: join(shots, 'battle.png') });
    await page.close();

    // 2. Stage 1 cleared (the test verb stands in for twenty hits), then the save is flushed.
    const kills = everyFewFrames('kill-enemies', 240, 20000, 30);
    run = await open(context, address, '?stage=1', scriptText(kills));
    try {
      await until('stage 1 cleared', () => run.state.frames.some((f) => f.stage === 2), 120000);
    } catch (e) {
      const f = run.state.frames;
      console.error('last frame: ' + JSON.stringify(f[f.length - 1]) + '\n' + run.log.slice(-10).join('\n'));
      throw e;
    }
    await until('the save in the browser storage', () => run.page.evaluate(() => (window.Module.flushed || 0) > 0));
    const saved = await run.page.evaluate(() => Array.from(window.FS.readFile('/data/Brastovel.data')));
    await run.page.close();
    results.push(`stage 1 cleared; save file of ${saved.length} bytes`);

    // 3. A reload keeps it: the same file, stage 1 checked and stage 2 open.
    run = await open(context, address, '', scriptText(['3 click Canvas/CanvasStart/Start'].concat(dumps)));
    const again = await run.page.evaluate(() => Array.from(window.FS.readFile('/data/Brastovel.data')));
    if (again.join() !== saved.join()) fail('the save file changed across the reload');
    await shown(run.page, 'Canvas/CanvasLevel/PanelLevel/Board/Stage (1)/Check');
    const lock2 = object(await dump(run.page), 'Canvas/CanvasLevel/PanelLevel/Board/Stage (2)/Lock');
    if (!lock2 || lock2.shown) fail('stage 2 is still locked after the reload');
    await run.page.screenshot({ path: join(shots, 'after-reload.png') });
    results.push('after a reload stage 1 is checked and stage 2 open');

    // 4. Frame time in the browser, from the trace's real frames.
    await run.page.waitForTimeout(2000);
    const perFrame = await run.page.evaluate(() => new Promise((ok) => {
      let n = 0; const t = performance.now();
      const tick = () => { if (++n === 120) ok((performance.now() - t) / n); else requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    }));
    results.push(`about ${perFrame.toFixed(1)} ms a displayed frame`);
    await run.page.close();

    // 5. Replays: a battle left by the pause screen's MENU is kept; the replays page gives it
    // out as a download, and the downloaded file opened there plays the battle again.
    const battleScript = ['3 click Canvas/CanvasStart/Start', '6 click Canvas/CanvasLevel/PanelLevel/Board/Stage (1)',
      '30 press up', '90 release up', '91 press left', '150 release left', '160 key G', '400 click Canvas/Pause',
      '410 click Canvas/Resume/Menu', '430 click Canvas/CanvasLevel/ToReplays'];
    run = await open(context, address, '?lang=en', scriptText(battleScript.concat(dumps)));
    p = centre(await shown(run.page, 'Canvas/ReplaysPage/Download'), viewport);
    const kept = await run.page.evaluate(() => Array.from(window.FS.readFile('/data/replays/last.replay')));
    const [download] = await Promise.all([run.page.waitForEvent('download'), run.page.mouse.click(p.x, p.y)]);
    const file = await download.path();
    if (Buffer.compare(readFileSync(file), Buffer.from(kept)) !== 0) fail('the downloaded replay is not the kept one');
    const played = run.state.frames.filter((f) => f.scene === 'Main');
    const mark5 = run.state.frames.length;
    p = centre(await shown(run.page, 'Canvas/ReplaysPage/OpenFile'), viewport);
    await run.page.mouse.click(p.x, p.y);
    // The page's own file input, which the press opened; the file goes in as a person picks it.
    await until('the file picker', () => run.page.evaluate(() => !!document.querySelector('input[type=file]')));
    await run.page.setInputFiles('input[type=file]', file);
    const last = played[played.length - 1];
    await until('the replay', () => run.state.frames.slice(mark5).some((f) => f.scene === 'Main' && f.frame === last.frame));
    await run.page.screenshot({ path: join(shots, 'replay.png') });
    const replayed = new Map(run.state.frames.slice(mark5).filter((f) => f.scene === 'Main').map((f) => [f.frame, f]));
    for (const f of played) {
      const r = replayed.get(f.frame);
      const fields = (x) => JSON.stringify([x.stage, x.score, x.kills, x.lives, x.level, x.enemies, x.guns, x.timeScale]);
      if (r && fields(r) !== fields(f)) fail(`frame ${f.frame} of the replay differs: ${fields(r)} against ${fields(f)}`);
    }
    const matched = played.filter((f) => replayed.has(f.frame)).length;
    if (matched < played.length - 1) fail(`the replay showed ${matched} of the battle's ${played.length} frames`);
    results.push(`a battle of ${played.length} frames kept, downloaded, opened and played back alike`);
    await run.page.close();
  } finally {
    await browser.close();
    child.kill();
  }
  for (const r of results) console.log('web smoke: ' + r);
  console.log('web smoke: passed');
}

main().catch((e) => { console.error('web smoke: FAILED: ' + e.message); process.exit(1); });
