// Measures the page as a phone meets it and rewrites README.md's web table (between its
// markers) with the figures of this one run beside their limits:
//  - the game's own time per frame (its frame callback) in a battle the demo player plays,
//    at 915 x 412 and 2.625 device pixels per CSS pixel, as fast as this machine runs and with
//    the processor four times slower;
//  - the first start over a 4 Mbit/s link with 100 ms round trips (to the start screen's first
//    frame), and a repeat start from the offline copy over the same link;
//  - the bytes sent for the first start.
//   node web/smoke/bench.mjs SITE_DIR [README]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { cpus, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { launch, launchProfile, open, percentile, phone, serve, until } from './page.mjs';

const site = resolve(process.argv[2] || 'build-web/site');
const readme = process.argv[3];
const BEGIN = '<!-- web benchmarks: begin (scripts/web.sh --bench rewrites this table) -->';
const END = '<!-- web benchmarks: end -->';
const link = { offline: false, latency: 100, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 };

async function frameTimes(browser, address, rate) {
  console.log(`web bench: the battle's frames, processor slowed ${rate}x`);
  const context = await browser.newContext(phone);
  const run = await open(context, address, '?stage=1', '', { test: { frameTimes: true, args: ['--autoplay', '--seed', '5'] }, trace: false });
  const cdp = await context.newCDPSession(run.page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await run.page.waitForTimeout(3000);  // past the stage's opening
  await run.page.evaluate(() => { window.Module.frameTimes.length = 0; });
  const t0 = Date.now();
  await run.page.waitForTimeout(10000);
  const times = await run.page.evaluate(() => window.Module.frameTimes.slice());
  const seconds = (Date.now() - t0) / 1000;
  await context.close();
  return { median: percentile(times, 0.5), p95: percentile(times, 0.95), pace: 1000 * seconds / times.length };
}

// Milliseconds from the navigation to the start screen's first frame over the slow link.
async function startOver(context, address) {
  console.log('web bench: a start over the slow link');
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', link);
  let first = 0;
  const t0 = Date.now();
  page.on('console', (m) => { if (!first && m.text().startsWith('{"frame"')) first = Date.now(); });
  await page.addInitScript(() => { window.brastovelTest = { args: ['--trace', '/dev/stdout'] }; });
  await page.goto(address);
  await until('the first frame', () => first, 60000);
  await page.close();
  return first - t0;
}

async function main() {
  const server = await serve(site);
  try {
    await measure(server);
  } finally {
    await server.stop();
  }
}

async function measure(server) {
  const browser = await launch(['--autoplay-policy=no-user-gesture-required']);
  let fast, slow;
  try {
    fast = await frameTimes(browser, server.address, 1);
    slow = await frameTimes(browser, server.address, 4);
  } finally {
    await browser.close();
  }
  const profile = mkdtempSync(join(tmpdir(), 'brastovel-bench-'));
  const context = await launchProfile(profile, phone);
  let first, repeat, bytes;
  try {
    const mark = server.sent();
    first = await startOver(context, server.address);
    bytes = server.sent() - mark;
    const p = await context.newPage();
    await p.goto(server.address);
    await p.evaluate(async () => { await navigator.serviceWorker.ready; });
    await p.close();
    repeat = await startOver(context, server.address);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }

  const ms = (v) => `${v.toFixed(2)} ms`;
  const rows = [
    ['The game\'s frame in a battle the demo player plays, 915 × 412 at 2.625 (its frame callback), median', ms(fast.median), '', ''],
    ['The same, 95th percentile', ms(fast.p95), '4 ms', fast.p95 <= 4],
    ['The same with the processor four times slower (CDP CPU throttling), median', ms(slow.median), '', ''],
    ['The same with the processor four times slower, 95th percentile', ms(slow.p95), '4 ms', slow.p95 <= 4],
    ['The display\'s pace meanwhile (headless Chromium draws in software), throttled', ms(slow.pace), '', ''],
    ['First start over 4 Mbit/s with 100 ms round trips, to the start screen\'s first frame', `${(first / 1000).toFixed(2)} s`, '4 s', first <= 4000],
    ['Repeat start from the offline copy over the same link', `${(repeat / 1000).toFixed(2)} s`, '1 s', repeat <= 1000],
    ['Bytes sent for the first start (compressed)', `${(bytes / 1e6).toFixed(2)} MB`, '1.4 MB', bytes <= 1.4e6],
  ];
  const when = new Date().toISOString().replace(/\.\d+Z$/, '+00:00');
  const table = [BEGIN, `Measured on ${cpus().length} CPUs, ${when}, by \`scripts/web.sh --bench\` in headless Chromium.`, '',
    '| Measure | Figure | Limit | Within |', '|---|---|---|---|',
    ...rows.map(([m, f, l, w]) => `| ${m} | ${f} | ${l} | ${w === '' ? '' : w ? 'yes' : 'no'} |`), END].join('\n');
  console.log(table);
  if (readme) {
    const text = readFileSync(readme, 'utf8');
    const a = text.indexOf(BEGIN), b = text.indexOf(END);
    if (a < 0 || b < 0) throw new Error(`${readme} has no web benchmark markers`);
    writeFileSync(readme, text.slice(0, a) + table + text.slice(b + END.length));
  }
  if (rows.some((r) => r[3] === false)) { console.error('web bench: a figure is over its limit'); process.exit(1); }
}

main().catch((e) => { console.error('web bench: FAILED: ' + e.stack); process.exit(1); });
