// Serves the built page from one folder on 127.0.0.1, compressed where the browser accepts it,
// with validators: a file the browser already has costs a 304 and no body.
//   node web/serve.mjs DIR [PORT]     (PORT 0 picks a free one; the address is printed)
// With BRASTOVEL_SERVE_LOG=1 every answer is printed as "sent BYTES STATUS PATH" (for tests).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';
import { createHash } from 'node:crypto';

const root = resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] ?? process.env.PORT ?? 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png', '.css': 'text/css; charset=utf-8', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};
const logSent = process.env.BRASTOVEL_SERVE_LOG === '1';
const known = new Map();  // path -> { mtime, tag, gz }

// A file's content hash (its version, whatever its time) and its compressed bytes, kept while
// the file stays as it is.
async function file(path, mtimeMs) {
  const cached = known.get(path);
  if (cached && cached.mtime === mtimeMs) return cached;
  const data = await readFile(path);
  const entry = { mtime: mtimeMs, tag: createHash('sha256').update(data).digest('base64url').slice(0, 22),
    gz: gzipSync(data, { level: 9 }), data };
  known.set(path, entry);
  return entry;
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
    // The content names its version; the browser asks again each time (no-cache) and gets a
    // 304 while it has the same one.
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    const f = await file(path, info.mtimeMs);
    const etag = `"${f.tag}${gzip ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': types[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      'ETag': etag, 'Vary': 'Accept-Encoding',
    };
    const sent = (status, bytes) => { if (logSent) console.log(`sent ${bytes} ${status} ${rel}`); };
    const asked = req.headers['if-none-match'];
    if (asked && asked.split(/\s*,\s*/).some((t) => t === etag || t === 'W/' + etag || t === '*')) {
      res.writeHead(304, headers).end();
      sent(304, 0);
      return;
    }
    const data = gzip ? f.gz : f.data;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = data.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : data);
    sent(200, req.method === 'HEAD' ? 0 : data.length);
  } catch (e) {
    res.writeHead(500, { 'Content-Type': 'text/plain' }).end(String(e));
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`Brastovel is served at http://127.0.0.1:${server.address().port}/`);
});
