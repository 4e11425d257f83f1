// Plays the web build in headless Chromium on a phone-sized screen and checks what a person
// sees and what a phone owner relies on:
//  - every screen (start, stage selection, battle, pause, game over) in English, Simplified and
//    Traditional Chinese, screenshot and looked at: no magenta stand-in, no text with a
//    character its font lacks;
//  - START and stage 1 by clicks, driving and firing with keys and with two fingers, stage 1
//    cleared and still there after a reload;
//  - ?stage= with a locked stage and with values that name none;
//  - the browser's storage: only changed files written, one owning tab, storage that fails,
//    a write cut short;
//  - as an installed app in a profile of its own: installable, the offline start, a repeat
//    visit's bytes, a new version replacing the old cleanly and a broken one never taking
//    over, sound on the first tap, the back gesture, the screen kept awake, the safe area;
//  - the frame time under a four times slower processor (reported; the limit is the bench's).
//   node web/smoke/smoke.mjs SITE_DIR [SCREENSHOT_DIR]
// Chromium is the one on PATH, or BRASTOVEL_CHROMIUM.
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { look } from './png.mjs';
import {
  centre, dump, everyFewFrames, fail, launch, launchProfile, object, open, percentile, phone, scriptText, serve,
  shown, until,
} from './page.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const shots = resolve(process.argv[3] || join(site, '..', 'smoke'));
mkdirSync(shots, { recursive: true });
const results = [];
const say = (line) => { results.push(line); console.log('web smoke: ' + line); };
const viewport = phone.viewport;

const dumps = everyFewFrames('dump /tmp/dump.json', 5, 30000, 5);
const missingGlyph = /the font lacks|font not found|font not loaded|font damaged/;
const START = 'Canvas/CanvasStart/Start';
const STAGE1 = 'Canvas/CanvasLevel/PanelLevel/Board/Stage (1)';

// A screenshot as a person sees it: something drawn, no magenta; and no missing glyph so far.
async function seen(run, name) {
  const file = join(shots, name + '.png');
  const l = look(await run.page.screenshot({ path: file }));
  if (l.magenta > 0) fail(`${name}: ${l.magenta} magenta pixels (a missing picture or font), see ${file}`);
  if (l.lit < l.width * l.height / 100) fail(`${name}: the screen is nearly black, see ${file}`);
  const bad = run.log.filter((t) => missingGlyph.test(t));
  if (bad.length) fail(`${name}: ${bad[0]}`);
}

async function click(run, path) {
  const p = centre(await shown(run.page, path), viewport);
  await run.page.mouse.click(p.x, p.y);
}

const inBattle = (run, stage = 1) =>
  until('the battle', () => run.state.frames.some((f) => f.scene === 'Main' && f.stage === stage));
const notices = (page) => page.evaluate(() => (window.brastovelNotices || []).join(' '));
const noticeShown = (page) => page.evaluate(() => {
  const n = document.getElementById('notice');
  return n && n.textContent && getComputedStyle(n).display !== 'none' ? n.textContent : '';
});

// The screens of one language, the battle's keys and fingers in the first.
async function screens(context, address, lang, playToo) {
  const run = await open(context, address, '?lang=' + lang, scriptText(dumps));
  const { page, state } = run;
  await shown(page, START);
  await page.waitForTimeout(300);
  await seen(run, `start-${lang}`);
  await click(run, START);
  await shown(page, STAGE1);
  await page.waitForTimeout(300);
  await seen(run, `stages-${lang}`);
  await click(run, STAGE1);
  await inBattle(run);
  await page.waitForTimeout(2500);  // the stage's opening
  await seen(run, `battle-${lang}`);
  if (playToo) {
    const frames = () => state.frames;
    const playerBullets = (f) => (f.guns || []).filter((g) => /Player/.test(g.tank)).reduce((n, g) => n + g.bullets, 0);
    const mark = frames().length;
    await page.keyboard.down('ArrowUp');
    await page.waitForTimeout(600);
    await page.keyboard.up('ArrowUp');
    await page.keyboard.press('Space');
    await until('a bullet fired by key', () => frames().slice(mark).some((f) => playerBullets(f) > 0));
    const t0 = frames()[mark].time, t1 = frames()[frames().length - 1].time;
    if (!(t1 > t0 + 0.5)) fail(`the battle clock does not run (${t0} to ${t1})`);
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
    await cdp.detach();
    say('keys and two fingers drive and fire');
  }
  await page.keyboard.press('Escape');
  await shown(page, 'Canvas/Resume');
  await page.waitForTimeout(300);
  await seen(run, `pause-${lang}`);
  await page.close();

  // The game lost at once, on a battle of its own.
  const buzz = () => { window.buzzes = []; navigator.vibrate = (ms) => { window.buzzes.push(ms); return true; }; };
  const over = await open(context, address, `?lang=${lang}&stage=1`, scriptText(['200 hit-base'].concat(dumps)),
    { before: buzz });
  await shown(over.page, 'Canvas/GameOverScreen', 60000);
  const buzzes = await over.page.evaluate(() => window.buzzes);
  if (buzzes.length !== 1) fail(`the base's fall gave ${buzzes.length} vibrations`);
  await over.page.waitForTimeout(1500);
  await seen(over, `advert-${lang}`);  // the full-screen advert over it, closed after 5 s
  await over.page.waitForTimeout(5000);
  await seen(over, `gameover-${lang}`);
  await over.page.close();
}

async function clearStage(context, address, stage = 1, options = {}) {
  const kills = everyFewFrames('kill-enemies', 240, 20000, 30);
  const run = await open(context, address, '?stage=' + stage, scriptText(kills), options);
  await until(`stage ${stage} cleared`, () => run.state.frames.some((f) => f.stage === stage + 1), 120000);
  return run;
}

const readSave = (page) => page.evaluate(() => Array.from(window.FS.readFile('/data/Brastovel.data')));
const waitWrites = (page, n) =>
  until('the save in the browser storage', () => page.evaluate((k) => window.Module.saveStore.writes >= k, n));
// A file as the browser's storage holds it (bytes, or null), read in the page.
const stored = (page, path) => page.evaluate((p) => new Promise((ok, no) => {
  const req = indexedDB.open('/data', 21);
  req.onsuccess = () => {
    const get = req.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(p);
    get.onsuccess = () => { ok(get.result ? Array.from(new Uint8Array(get.result.contents)) : null); req.result.close(); };
    get.onerror = () => no(get.error);
  };
  req.onerror = () => no(req.error);
}), path);
const storeDirect = (page, path, bytes) => page.evaluate(({ p, b }) => new Promise((ok, no) => {
  const req = indexedDB.open('/data', 21);
  req.onsuccess = () => {
    const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
    tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(b) }, p);
    tx.oncomplete = () => { req.result.close(); ok(); };
    tx.onerror = () => no(tx.error);
  };
  req.onerror = () => no(req.error);
}), { p: path, b: bytes });

async function progressAndStorage(browser, address) {
  const context = await browser.newContext(phone);
  // Stage 1 cleared, then a reload keeps it.
  let run = await clearStage(context, address);
  await waitWrites(run.page, 1);
  const saved = await readSave(run.page);
  await run.page.close();
  say(`stage 1 cleared; save file of ${saved.length} bytes`);
  run = await open(context, address, '', scriptText(['3 click ' + START].concat(dumps)));
  if ((await readSave(run.page)).join() !== saved.join()) fail('the save file changed across the reload');
  await shown(run.page, STAGE1 + '/Check');
  const lock2 = object(await dump(run.page), 'Canvas/CanvasLevel/PanelLevel/Board/Stage (2)/Lock');
  if (!lock2 || lock2.shown) fail('stage 2 is still locked after the reload');
  say('after a reload stage 1 is checked and stage 2 open');

  // A second tab: told so, writes nothing.
  const second = await clearStage(context, address, 2);
  if (!/open in another tab/.test(await noticeShown(second.page))) fail('the second tab does not say the game is open in another');
  await second.page.waitForTimeout(500);
  if ((await stored(run.page, '/data/Brastovel.data')).join() !== saved.join()) fail('the second tab wrote its progress');
  const newer = await readSave(second.page);  // stages 1 and 2 cleared, in that tab alone
  await second.page.close();
  say('a second tab says so and writes nothing');

  // Newer progress in the storage (as from a tab since closed); this tab changes only its
  // preferences: its older save file stays out of the storage.
  if (newer.join() === saved.join()) fail('clearing stage 2 changed nothing in the save');
  await storeDirect(run.page, '/data/Brastovel.data', newer);
  const before = await run.page.evaluate(() => window.Module.saveStore.writes);
  await run.page.evaluate(() => {
    window.FS.writeFile('/data/preferences.json', '{"IsJoystick":1,"JoystickSize":12}');
    window.Module.flushStorage();
  });
  await waitWrites(run.page, before + 1);
  if ((await stored(run.page, '/data/Brastovel.data')).join() !== newer.join()) fail('a preference change wrote back an older save');
  if (!(await stored(run.page, '/data/preferences.json'))) fail('the changed preferences were not stored');
  say('a change of preferences writes only the preferences');

  // A write that fails half-way keeps nothing of it: the save before stays whole.
  await run.page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    let n = 0;
    IDBObjectStore.prototype.put = function (...a) {
      if (++n === 2) throw new DOMException('the disk is full', 'QuotaExceededError');
      return put.apply(this, a);
    };
    window.FS.writeFile('/data/Brastovel.data', new Uint8Array([1, 2, 3]));
    window.FS.writeFile('/data/preferences.json', '{"IsJoystick":0,"JoystickSize":9}');
    window.Module.flushStorage();
  });
  await until('the failed write told', async () => /will not be kept/.test(await noticeShown(run.page)));
  await run.page.waitForTimeout(300);
  if ((await stored(run.page, '/data/Brastovel.data')).join() !== newer.join()) fail('a failed write left part of itself');
  await run.page.close();

  // A write cut short by the tab closing: the save is one whole version or the other.
  run = await open(context, address, '');
  await run.page.evaluate((bytes) => {
    window.FS.writeFile('/data/Brastovel.data', new Uint8Array(bytes));
    window.Module.flushStorage();
  }, saved);
  await run.page.close();
  run = await open(context, address, '');
  const after = await stored(run.page, '/data/Brastovel.data');
  if (after.join() !== newer.join() && after.join() !== saved.join())
    fail('a write cut short by a closed tab left a broken save: ' + after.length + ' bytes');
  await run.page.close();
  say('a write that fails or is cut short leaves a whole save');
  await context.close();

  // Storage that cannot be used: one message, and the game plays.
  const broken = {
    'no IndexedDB': () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); },
    'IndexedDB failing to open': () => {
      IDBFactory.prototype.open = function () {
        const req = {};
        setTimeout(() => { req.error = new DOMException('refused', 'UnknownError'); if (req.onerror) req.onerror(); }, 0);
        return req;
      };
    },
  };
  for (const [what, before] of Object.entries(broken)) {
    const c = await browser.newContext(phone);
    const r = await open(c, address, '?stage=1', scriptText(dumps), { before });
    await inBattle(r);
    const text = await noticeShown(r.page);
    if (!/will not be kept/.test(text)) fail(`${what}: no message that progress will not be kept`);
    if ((await notices(r.page)).split('will not be kept').length !== 2) fail(`${what}: the message is given more than once`);
    await c.close();
  }
  {
    const c = await browser.newContext(phone);
    const full = () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
    };
    const r2 = await open(c, address, '?stage=1', scriptText(everyFewFrames('kill-enemies', 240, 20000, 30)), { before: full });
    await until('the full storage told', async () => /will not be kept/.test(await noticeShown(r2.page)), 120000);
    await until('the game playing on', () => r2.state.frames.some((f) => f.stage === 2), 120000);
    await c.close();
  }
  say('storage missing, failing or full: one message, and the game plays on');
}

async function queries(browser, address) {
  const context = await browser.newContext(phone);
  for (const bad of ['99', '0', 'abc', '-1', '1.5']) {
    const r = await open(context, address, '?stage=' + encodeURIComponent(bad), scriptText(dumps));
    await shown(r.page, START);
    if (!/There is no stage/.test(await noticeShown(r.page))) fail(`?stage=${bad}: no message on the page`);
    await r.page.close();
  }
  // A locked stage, as the desktop's --stage: the battle at that stage.
  const r = await open(context, address, '?stage=5', '');
  await inBattle(r, 5);
  await r.page.close();

  // ?map=CODE: stage 1's code opens the construction screen on it; a code with characters no
  // code has is not passed on (the menu, and a word on the page); one the game refuses is named.
  const code = 'AQClkeERgCAIhTdiF1dgAfb_lyAIqFRX3oX6PuKhAnwZRJWmANHjFCUFsfXBJBapySg3Q-0_dCE6ZSl1ArBuyduVFtxpI3pSurmXotoTqXrbz_PzfQ5WEvgF2IHnkN5W72a_6sLyAxlrkmpZNtK_V-QCD60OgQ';
  let m = await open(context, address, '?map=' + code, scriptText(dumps));
  await until('the construction screen', () => m.state.frames.some((f) => f.scene === 'Editor'));
  await m.page.close();
  m = await open(context, address, '?map=' + encodeURIComponent('AQ$x'), scriptText(dumps));
  await shown(m.page, START);
  if (!/stage code is damaged/.test(await noticeShown(m.page))) fail('?map= with a bad character: no message on the page');
  await m.page.close();
  const damaged = code.slice(0, 40) + (code[40] === 'A' ? 'B' : 'A') + code.slice(41);
  m = await open(context, address, '?map=' + damaged, '', { firstFrames: false });
  await until('the refusal on the page', () => m.page.evaluate(() => /--map: .*damaged/.test(document.getElementById('status').textContent)), 60000);
  await m.page.close();
  // A runner option the game refuses is named on the page too, not a black page.
  m = await open(context, address, '', '', { firstFrames: false, test: { args: ['--dpi', '0'] } });
  await until('the refused option on the page', () => m.page.evaluate(() => /could not start: .*--dpi/.test(document.getElementById('status').textContent)), 60000);
  await m.page.close();
  await context.close();
  say('?stage= with 99, 0, abc, -1, 1.5 says so; a locked stage plays as with --stage; ?map= opens a code, names a bad one');
}

// The app in a profile of its own, as a phone keeps it.
async function installed(address, server) {
  const profile = mkdtempSync(join(tmpdir(), 'brastovel-profile-'));
  const context = await launchProfile(profile, phone);
  const port = new URL(address).port;
  let s2 = null;
  try {
    let run = await open(context, address, '', scriptText(dumps));
    let { page } = run;
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await page.reload();
    await until('the service worker in charge', () => page.evaluate(() => !!navigator.serviceWorker.controller), 30000);
    const cdp = await context.newCDPSession(page);
    const installability = await until('the manifest read', async () => {
      const r = await cdp.send('Page.getInstallabilityErrors');
      return r.installabilityErrors.length === 0 ? r : (await page.waitForTimeout(500), null);
    }, 20000).catch(async () => cdp.send('Page.getInstallabilityErrors'));
    if (installability.installabilityErrors.length)
      fail('not installable: ' + installability.installabilityErrors.map((e) => e.errorId).join(', '));
    const manifest = await cdp.send('Page.getAppManifest');
    if (!manifest.data) fail('no manifest');
    say('installable: no installability errors');

    // Sound waits for the first tap, then plays.
    await page.close();
    run = await open(context, address, '', scriptText(dumps));
    page = run.page;
    await shown(page, START);
    const before = await page.evaluate(() => window.Module.SDL2 && window.Module.SDL2.audioContext && window.Module.SDL2.audioContext.state);
    // On the title, which does nothing when pressed.
    const title = centre(await shown(page, 'Canvas/CanvasStart/Title'), viewport);
    await page.touchscreen.tap(title.x, title.y);
    await until('the sound running after a tap', () => page.evaluate(() =>
      window.Module.SDL2 && window.Module.SDL2.audioContext && window.Module.SDL2.audioContext.state === 'running'), 5000);
    say(`sound: ${before || 'no context'} before the first tap, running after it`);

    // The back gesture: from the stages to the start screen, in a battle to the pause screen,
    // and from the start screen out of the page.
    await click(run, START);
    await shown(page, STAGE1);
    await page.waitForTimeout(300);
    await page.goBack({ waitUntil: 'commit' }).catch(() => null);
    await shown(page, START, 5000);
    await click(run, START);
    await click(run, STAGE1);
    await inBattle(run);
    await page.waitForTimeout(1500);
    const wake = await page.evaluate(() => window.brastovelWake());
    if (!wake.wanted) fail('a battle does not ask to keep the screen awake');
    await page.goBack({ waitUntil: 'commit' }).catch(() => null);
    await shown(page, 'Canvas/Resume', 5000);
    if (!page.url().startsWith(address)) fail('the back gesture in a battle left the page');
    const paused = await page.evaluate(() => window.brastovelWake());
    if (paused.wanted || paused.held) fail('the pause screen keeps the screen awake');
    say(`back: stages to start, battle to pause; the screen kept awake in the battle (lock ${wake.held ? 'held' : 'asked for'}), let go on pause`);

    // The safe area: a notch on the left and a bar at the bottom keep the battle's controls
    // and field out of them.
    const insets = { top: 0, left: 48, bottom: 24, right: 32 };
    const cdp2 = await context.newCDPSession(page);
    await cdp2.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await page.waitForTimeout(1200);
    const d = await dump(page);
    const canvas = object(d, 'Canvas');
    const k = 1080 / viewport.height;  // layout units per CSS pixel
    const width = viewport.width * k;
    const inside = (r) => r[0] >= insets.left * k - 0.5 && r[0] + r[2] <= width - insets.right * k + 0.5 &&
      r[1] >= insets.bottom * k - 0.5 && r[1] + r[3] <= 1080 - insets.top * k + 0.5;
    if (!canvas || !canvas.field || !inside(canvas.field)) fail('the field is not clear of the safe area: ' + JSON.stringify(canvas && canvas.field));
    const controls = d.objects.filter((o) => o.shown && o.rect && /^Canvas\/(ControlPad|Joystick|Fire|Shoot|Pause|Sound)/.test(o.path));
    if (!controls.length) fail('no controls in the scene dump');
    for (const o of controls) if (!inside(o.rect)) fail(`${o.path} is in the safe area: ${JSON.stringify(o.rect)}`);
    await page.screenshot({ path: join(shots, 'safe-area.png') });
    await cdp2.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, left: 0, bottom: 0, right: 0 } });
    say(`safe area: field and ${controls.length} controls clear of insets ${JSON.stringify(insets)}`);

    // Back at the start screen the back gesture is the browser's: it leaves the page.
    await page.close();
    run = await open(context, address, '', scriptText(dumps), { fromBlank: true });
    page = run.page;
    await shown(page, START);
    await click(run, START);
    await shown(page, STAGE1);
    await page.goBack({ waitUntil: 'commit' }).catch(() => null);
    await shown(page, START, 5000);
    await page.waitForTimeout(500);
    await page.goBack({ waitUntil: 'commit' }).catch(() => null);
    await until('the page left', () => page.url() === 'about:blank', 5000);
    await page.close();
    say('back at the start screen leaves the page');

    // A repeat visit costs almost nothing.
    run = await open(context, address, '');
    await run.page.waitForTimeout(1500);
    let mark = server.sent();
    const t0 = Date.now();
    await run.page.reload();
    await until('the game after the reload', () => run.page.evaluate(() => !!(window.FS && document.getElementById('status').className === 'gone')), 30000);
    const repeatMs = Date.now() - t0;
    await run.page.waitForTimeout(1000);
    const repeat = server.sent() - mark;
    if (repeat > 100 * 1024) fail(`a repeat visit fetched ${repeat} bytes`);
    say(`repeat visit: ${repeat} bytes from the network, started in ${repeatMs} ms`);
    await run.page.close();

    // The network gone: the game starts and plays from the offline copy.
    await server.stop();
    run = await open(context, address, '?stage=1', '');
    await inBattle(run);
    await run.page.waitForTimeout(1000);
    await run.page.close();
    say('offline: the game starts and a battle runs');

    // A new version replaces the old one whole, and its old cache goes.
    const cacheNames = (p) => p.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('brastovel-')));
    const oldNames = await (async () => { const p = await context.newPage(); await p.goto(address).catch(() => null); const n = await cacheNames(p); await p.close(); return n; })();
    const next = mkdtempSync(join(tmpdir(), 'brastovel-site-'));
    cpSync(site, next, { recursive: true });
    writeFileSync(join(next, 'index.html'), readFileSync(join(site, 'index.html'), 'utf8') + '<!-- the next version -->\n');
    writeFileSync(join(next, 'sw.js'), readFileSync(join(site, 'sw.js'), 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    s2 = await serve(next, port);
    run = await open(context, address, '');
    // Fetched whole, it waits while a page of the old version is open.
    await until('the new version waiting', () => run.page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      if (r && !r.installing && !r.waiting) await r.update().catch(() => null);
      return !!(r && r.waiting);
    }), 30000);
    const oldKept = await cacheNames(run.page);
    if (!oldNames.every((n) => oldKept.includes(n))) fail('the waiting version removed the kept one: ' + oldKept.join(', '));
    // With the old version's last page closed, the new one takes over at the next start.
    // (A page opened before the browser has seen the last one go still gets the old version:
    // then it is closed again, and the next one tried.)
    await run.page.close();
    await until('only the new cache', async () => {
      await new Promise((r) => setTimeout(r, 500));
      run = await open(context, address, '');
      const n = await cacheNames(run.page);
      if (n.length === 1 && n[0].endsWith('-next')) return n;
      await run.page.close();
      return null;
    }, 60000);
    const marker = await run.page.evaluate(async () => (await (await fetch('index.html')).text()).includes('the next version'));
    if (!marker) fail('the new version is not the one served');
    await run.page.close();
    say(`a new version replaced ${oldNames.join(', ')} whole`);

    // A broken update (a file missing) never takes over.
    await s2.stop();
    rmSync(join(next, 'brastovel.data'));
    writeFileSync(join(next, 'sw.js'), readFileSync(join(next, 'sw.js'), 'utf8').replace(/-next'/, "-broken'"));
    s2 = await serve(next, port);
    run = await open(context, address, '');
    await run.page.evaluate(async () => { const r = await navigator.serviceWorker.getRegistration(); await r.update().catch(() => null); });
    await run.page.waitForTimeout(2000);
    await run.page.close();
    run = await open(context, address, '?stage=1', '');
    await inBattle(run);
    const names = await cacheNames(run.page);
    if (names.length !== 1 || !names[0].endsWith('-next')) fail('a broken update changed the kept version: ' + names.join(', '));
    await run.page.close();
    await s2.stop();
    rmSync(next, { recursive: true, force: true });
    say('a broken update leaves the kept version in charge');
  } finally {
    if (s2) await s2.stop();
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// The game's own time per frame in a battle, the processor four times slower (reported).
async function throttled(browser, address) {
  const context = await browser.newContext(phone);
  const run = await open(context, address, '?stage=1', '', { test: { frameTimes: true }, trace: false });
  const cdp = await context.newCDPSession(run.page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await run.page.waitForTimeout(2500);
  await run.page.evaluate(() => { window.Module.frameTimes.length = 0; });
  await run.page.waitForTimeout(4000);
  const times = await run.page.evaluate(() => window.Module.frameTimes.slice());
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await context.close();
  if (times.length < 30) fail(`only ${times.length} frames in 4 s under throttling`);
  say(`throttled 4x: ${times.length} frames, the game's frame ${percentile(times, 0.5).toFixed(2)} ms median, ` +
      `${percentile(times, 0.95).toFixed(2)} ms at the 95th percentile (the limit, 4 ms, is checked by scripts/web.sh --bench)`);
}

// Replays: a battle left by the pause screen's MENU is kept; the replays page gives it out as a
// download, and the downloaded file opened there plays the battle again, frame for frame.
async function replays(browser, address) {
  const context = await browser.newContext(Object.assign({}, phone, { acceptDownloads: true }));
  const script = ['3 click ' + START, '6 click Canvas/CanvasLevel/PanelLevel/Board/Stage (1)',
    '30 press up', '90 release up', '91 press left', '150 release left', '160 key G', '400 click Canvas/Pause',
    '410 click Canvas/Resume/Menu', '430 click Canvas/CanvasLevel/ToReplays'];
  const run = await open(context, address, '?lang=en', scriptText(script.concat(dumps)));
  let p = centre(await shown(run.page, 'Canvas/ReplaysPage/Download'), viewport);
  const kept = await run.page.evaluate(() => Array.from(window.FS.readFile('/data/replays/last.replay')));
  const [download] = await Promise.all([run.page.waitForEvent('download'), run.page.mouse.click(p.x, p.y)]);
  const file = await download.path();
  if (Buffer.compare(readFileSync(file), Buffer.from(kept)) !== 0) fail('the downloaded replay is not the kept one');
  const played = run.state.frames.filter((f) => f.scene === 'Main');
  const mark = run.state.frames.length;
  p = centre(await shown(run.page, 'Canvas/ReplaysPage/OpenFile'), viewport);
  await run.page.mouse.click(p.x, p.y);
  // The page's own file input, which the press opened; the file goes in as a person picks it.
  await until('the file picker', () => run.page.evaluate(() => !!document.querySelector('input[type=file]')));
  await run.page.setInputFiles('input[type=file]', file);
  const last = played[played.length - 1];
  await until('the replay', () => run.state.frames.slice(mark).some((f) => f.scene === 'Main' && f.frame === last.frame));
  await run.page.screenshot({ path: join(shots, 'replay.png') });
  const replayed = new Map(run.state.frames.slice(mark).filter((f) => f.scene === 'Main').map((f) => [f.frame, f]));
  const fields = (x) => JSON.stringify([x.stage, x.score, x.kills, x.lives, x.level, x.enemies, x.guns, x.timeScale]);
  for (const f of played) {
    const r = replayed.get(f.frame);
    if (r && fields(r) !== fields(f)) fail(`frame ${f.frame} of the replay differs: ${fields(r)} against ${fields(f)}`);
  }
  const matched = played.filter((f) => replayed.has(f.frame)).length;
  if (matched < played.length - 1) fail(`the replay showed ${matched} of the battle's ${played.length} frames`);
  say(`a battle of ${played.length} frames kept, downloaded, opened and played back alike`);
  await context.close();
}

async function main() {
  const server = await serve(site);
  try {
    await everything(server);
  } finally {
    await server.stop().catch(() => null);
  }
  console.log('web smoke: passed');
}

async function everything(server) {
  const browser = await launch(['--autoplay-policy=no-user-gesture-required']);
  try {
    const context = await browser.newContext(phone);
    for (const lang of ['en', 'zh-CN', 'zh-TW']) await screens(context, server.address, lang, lang === 'en');
    await context.close();
    say('start, stages, battle, pause and game over in en, zh-CN and zh-TW: no magenta, no missing glyph');
    await progressAndStorage(browser, server.address);
    await queries(browser, server.address);
    await replays(browser, server.address);

    // Without the offline copy, a repeat visit still fetches nothing that did not change.
    const plain = await browser.newContext(phone);
    let r = await open(plain, server.address, '', '', { test: { noServiceWorker: true } });
    await r.page.waitForTimeout(500);
    const mark = server.sent();
    await r.page.reload();
    await until('the game after the reload', () => r.page.evaluate(() => !!window.FS && document.getElementById('status').className === 'gone'), 30000);
    const again = server.sent() - mark;
    if (again > 100 * 1024) fail(`a repeat visit without the offline copy fetched ${again} bytes`);
    await plain.close();
    say(`repeat visit by validators alone: ${again} bytes`);

    await throttled(browser, server.address);
  } finally {
    await browser.close();
  }
  // In a profile of its own, on the same port throughout (the offline copy belongs to it).
  await installed(server.address, server);
}

main().catch((e) => { console.error('web smoke: FAILED: ' + e.stack); process.exit(1); });
