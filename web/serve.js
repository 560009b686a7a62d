#!/usr/bin/env node
// A small static file server for the browser build: serves one folder (the shipped site,
// see web/ship.js), read-only, on 127.0.0.1 unless --host says otherwise. Usage:
//   node web/serve.js --root DIR [--host ADDR] [--port N]   (port 0 or none: a free port)
// Prints "Serving http://HOST:PORT/roe-roller.html" once it listens.
//
// Files whose names carry a content hash (roe-roller.1a2b3c4d5e6f.wasm) never change, so
// browsers may keep them for a year; the page, the manifest and the service worker are
// revalidated on every visit (ETag, 304). A file with a precompressed twin beside it
// (NAME.br, NAME.gz) is sent as that twin when the browser accepts its encoding.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

function parseArgs(argv) {
  const o = { root: null, host: '127.0.0.1', port: 0 };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i], v = argv[i + 1];
    if (a === '--root' && v) o.root = v, i++;
    else if (a === '--host' && v) o.host = v, i++;
    else if (a === '--port' && v && /^\d+$/.test(v) && Number(v) < 65536) o.port = Number(v), i++;
    else throw new Error('unknown or incomplete option ' + a);
  }
  if (!o.root) throw new Error('--root DIR is required');
  return o;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.ico': 'image/x-icon',
};
const HASHED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;  // the ship step's content-hashed names
const YEAR = 'public, max-age=31536000, immutable';
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];  // preferred first

// Encodings the request accepts ("gzip, deflate, br", with q=0 meaning refused).
function accepted(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) out.add(name);
  }
  return out;
}

// Strong ETags from the content, computed once per version of a file (its inode, size and
// modification time).
const tags = new Map();
async function etagOf(fd, stat, key) {
  const version = `${stat.ino}-${stat.size}-${stat.mtimeMs}`;
  const known = tags.get(key);
  if (known && known.version === version) return known.tag;
  const hash = crypto.createHash('sha256');
  const buffer = Buffer.alloc(1 << 16);
  for (let pos = 0; pos < stat.size;) {
    const { bytesRead } = await fd.read(buffer, 0, buffer.length, pos);
    if (bytesRead === 0) break;
    hash.update(buffer.subarray(0, bytesRead));
    pos += bytesRead;
  }
  const tag = `"${hash.digest('base64url').slice(0, 27)}"`;
  tags.set(key, { version, tag });
  return tag;
}

function fail(res, status, text) {
  if (res.headersSent) return res.destroy();
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' }).end(text);
}

// The file under the root that a request names, or null. Follows no link out of the root
// and serves no hidden file.
function resolve(root, name) {
  if (name.split('/').some((part) => part.startsWith('.') && part !== '')) return null;
  let file;
  try {
    file = fs.realpathSync(path.join(root, path.normalize(name)));
  } catch (e) {
    return null;
  }
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

// Opens the precompressed twin the browser accepts, else the file itself; the open file
// is what gets sent, so a file removed or replaced after this still sends whole or fails
// cleanly.
async function openBest(file, encodings) {
  for (const [encoding, suffix] of ENCODINGS) {
    if (!encodings.has(encoding)) continue;
    try {
      return { fd: await fs.promises.open(file + suffix, 'r'), encoding, key: file + suffix };
    } catch (e) {
      // no twin, or an unreadable one: the plain file will do
    }
  }
  return { fd: await fs.promises.open(file, 'r'), encoding: null, key: file };
}

async function handle(root, req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch (e) {
    return fail(res, 400, 'bad request');
  }
  if (name === '/') name = '/roe-roller.html';
  const file = resolve(root, name);
  if (!file || file.endsWith('.br') || file.endsWith('.gz')) return fail(res, 404, 'not found');
  let opened;
  try {
    opened = await openBest(file, accepted(req.headers['accept-encoding']));
  } catch (e) {
    if (e.code === 'ENOENT' || e.code === 'EISDIR') return fail(res, 404, 'not found');
    if (e.code === 'EACCES' || e.code === 'EPERM') return fail(res, 403, 'forbidden');
    return fail(res, 500, 'the file could not be read');
  }
  const { fd, encoding } = opened;
  let streaming = false;
  try {
    const stat = await fd.stat();
    if (!stat.isFile()) return fail(res, 404, 'not found');
    const etag = (await etagOf(fd, stat, opened.key)).replace(/"$/, encoding ? `-${encoding}"` : '"');
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': HASHED.test(path.basename(file)) ? YEAR : 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff',
    };
    if (encoding) headers['Content-Encoding'] = encoding;
    const match = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim());
    if (match.includes(etag) || match.includes('*')) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = stat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    if (stat.size === 0) return res.end();
    // The stream closes the file when it ends or fails.
    const stream = fd.createReadStream({ start: 0, end: stat.size - 1 });
    streaming = true;
    stream.on('error', () => res.destroy());
    res.on('close', () => stream.destroy());
    stream.pipe(res);
  } catch (e) {
    fail(res, 500, 'the file could not be read');
  } finally {
    if (!streaming) fd.close().catch(() => {});
  }
}

function serve(options) {
  const root = fs.realpathSync(options.root);
  const server = http.createServer((req, res) => {
    handle(root, req, res).catch(() => fail(res, 500, 'internal error'));
  });
  server.on('clientError', (e, socket) => socket.destroy());
  return new Promise((resolveListen, reject) => {
    server.once('error', reject);
    server.listen(options.port, options.host, () => resolveListen(server));
  });
}

module.exports = { serve, accepted };

if (require.main === module) {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error('serve: ' + e.message);
    process.exit(2);
  }
  serve(options).then((server) => {
    const { address, port } = server.address();
    const host = address.includes(':') ? `[${address}]` : address;
    console.log(`Serving http://${host}:${port}/roe-roller.html`);
    // Listening on every address: name this machine's addresses, for a phone on the network.
    if (address === '0.0.0.0' || address === '::') {
      for (const list of Object.values(require('os').networkInterfaces()))
        for (const a of list || [])
          if (!a.internal && (a.family === 'IPv4' || a.family === 4))
            console.log(`  on the network: http://${a.address}:${port}/`);
    }
  }, (e) => {
    console.error('serve: cannot listen on ' + options.host + ':' + options.port + ': ' + e.message);
    process.exit(1);
  });
}
