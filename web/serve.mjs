// Serves the built page from one folder on 127.0.0.1, compressed where the browser accepts it.
//   node web/serve.mjs DIR [PORT]     (PORT 0 picks a free one; the address is printed)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] ?? process.env.PORT ?? 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.css': 'text/css; charset=utf-8', '.ico': 'image/x-icon',
};
const compressed = new Map();  // path -> { mtime, body }

async function body(path, mtimeMs) {
  const cached = compressed.get(path);
  if (cached && cached.mtime === mtimeMs) return cached.body;
  const gz = gzipSync(await readFile(path), { level: 9 });
  compressed.set(path, { mtime: mtimeMs, body: gz });
  return gz;
}

const server = createServer(async (req, res) => {
  try {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405).end(); return; }
    const url = new URL(req.url, 'http://localhost');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/')) rel += 'index.html';
    // Only files below the served folder: no way out through ".." or an absolute path.
    const path = normalize(join(root, rel));
    if (path !== root && !path.startsWith(root + sep)) { res.writeHead(403).end(); return; }
    const info = await stat(path).catch(() => null);
    if (!info || !info.isFile()) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
    const headers = { 'Content-Type': types[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    const data = gzip ? await body(path, info.mtimeMs) : await readFile(path);
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = data.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : data);
  } catch (e) {
    res.writeHead(500, { 'Content-Type': 'text/plain' }).end(String(e));
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Brastovel is served at http://127.0.0.1:${server.address().port}/`);
});
