// What the browser tests share: Chromium, the page's server (counting the bytes it sends),
// the game's trace and scene dumps read from the page, and where its widgets are.
import { spawn, execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));

export function fail(message) { throw new Error(message); }

export function findChromium() {
  if (process.env.BRASTOVEL_CHROMIUM) return process.env.BRASTOVEL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium on PATH (set BRASTOVEL_CHROMIUM)');
}

export const browserArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
// The sandbox needs a user of its own; as root it cannot start.
export const sandbox = typeof process.getuid !== 'function' || process.getuid() !== 0;

export function launch(extraArgs = []) {
  return chromium.launch({ executablePath: findChromium(), args: browserArgs.concat(extraArgs), chromiumSandbox: sandbox });
}

export function launchProfile(dir, options) {
  return chromium.launchPersistentContext(dir, Object.assign({
    executablePath: findChromium(), args: browserArgs, chromiumSandbox: sandbox }, options));
}

// The phone the tests hold: a 915 x 412 screen at 2.625 device pixels per CSS pixel.
export const phone = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, hasTouch: true, isMobile: true };

// The page's server on a port (0: a free one); `sent()` is the bytes of bodies sent so far.
export async function serve(site, port = 0) {
  const child = spawn(process.execPath, [join(here, '..', 'serve.mjs'), site, String(port)],
    { stdio: ['ignore', 'pipe', 'inherit'], env: Object.assign({}, process.env, { BRASTOVEL_SERVE_LOG: '1' }) });
  // The server goes with the test, however the test ends.
  process.on('exit', () => child.kill());
  for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => { child.kill(); process.exit(1); });
  let bytes = 0, pending = '';
  const address = await new Promise((ok, no) => {
    child.stdout.on('data', (d) => {
      pending += String(d);
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const m = /^sent (\d+) /.exec(line);
        if (m) bytes += Number(m[1]);
        const a = /(http:\/\/\S+)/.exec(line);
        if (a) ok(a[1]);
      }
    });
    child.on('exit', (code) => no(new Error(`the server stopped (${code})`)));
  });
  return {
    child, address, sent: () => bytes,
    stop: () => new Promise((ok) => {
      if (child.exitCode !== null || child.signalCode !== null) { ok(); return; }
      child.removeAllListeners('exit');
      child.on('exit', ok);
      child.kill();
    }),
  };
}

// Trace lines arrive on the console, one JSON object a frame; every other line is kept.
export function watch(page) {
  const state = { frames: [], errors: [], log: [] };
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('{"frame"')) { try { state.frames.push(JSON.parse(t)); } catch { /* partial line */ } }
    else state.log.push(t);
  });
  page.on('pageerror', (e) => state.errors.push(e.message));
  return state;
}

export async function until(what, test, ms = 30000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const v = await test();
    if (v) return v;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`timed out waiting for ${what}`);
}

// The scene dump the input script writes every few frames, read from the page's file system.
export async function dump(page) {
  const text = await page.evaluate(() => {
    try { return window.FS.readFile('/tmp/dump.json', { encoding: 'utf8' }); } catch { return null; }
  });
  if (!text) return null;
  try { return JSON.parse(text); } catch { return null; }
}

export function object(d, path) { return d && d.objects.find((o) => o.path === path); }

// A widget's rectangle (canvas units, y up, 1080 high) as a point in the page's CSS pixels.
export function centre(o, viewport) {
  const k = viewport.height / 1080;
  const [x, y, w, h] = o.rect;
  return { x: (x + w / 2) * k, y: viewport.height - (y + h / 2) * k };
}

export async function shown(page, path, ms) {
  return until(`${path} on the screen`, async () => {
    const o = object(await dump(page), path);
    return o && o.shown ? o : null;
  }, ms);
}

export function scriptText(lines) { return lines.join('\n') + '\n'; }

export const everyFewFrames = (verb, from, to, step) => {
  const out = [];
  for (let f = from; f <= to; f += step) out.push(`${f} ${verb}`);
  return out;
};

// Opens the page with runner options and an input script for the game; `test` adds to what
// the page reads from window.brastovelTest, `before` runs in the page before anything else.
export async function open(context, address, query, script,
  { test = {}, before = null, firstFrames = true, fromBlank = false, trace = true } = {}) {
  const page = await context.newPage();
  await page.bringToFront();  // a page in the background is paused, as on a phone
  const state = watch(page);
  const files = script ? { '/tmp/smoke.txt': script } : {};
  const args = (trace ? ['--trace', '/dev/stdout'] : []).concat(script ? ['--input', '/tmp/smoke.txt'] : []);
  await page.addInitScript(({ args, files, test }) => {
    window.brastovelTest = Object.assign({}, test, { args: args.concat(test.args || []), files });
  }, { args, files, test });
  if (before) await page.addInitScript(before);
  if (fromBlank) await page.goto('about:blank');  // a page to go back to
  await page.goto(address + query);
  if (firstFrames && !trace) {
    await until('the first frames', () => page.evaluate(() => (window.Module.frameTimes || []).length > 2), 60000);
  } else if (firstFrames) {
    await until('the first frames', () => state.frames.length > 2 || state.errors.length, 60000);
    if (state.errors.length) fail('page error: ' + state.errors.join('; '));
  }
  return { page, state, log: state.log };
}

export function percentile(values, p) {
  const v = values.slice().sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor(p * v.length))] : NaN;
}
