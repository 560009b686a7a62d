// The static server of scripts/web.sh serves the shipped files and nothing outside them,
// with the right encoding and caching, and keeps running when a file cannot be read.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, accepted } = require('../serve');

function get(port, target, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    // A raw path, so that "../" reaches the server as written.
    const req = http.request({ host: '127.0.0.1', port, path: target, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (d) => chunks.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

function makeSite() {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-serve-'));
  fs.chmodSync(tmp, 0o755);
  const root = path.join(tmp, 'site');
  fs.mkdirSync(root);
  const write = (name, text) => fs.writeFileSync(path.join(root, name), text);
  write('roe-roller.html', '<p>game</p>');
  const wasm = 'wasm '.repeat(200);
  write('roe-roller.0123456789ab.wasm', wasm);
  write('roe-roller.0123456789ab.wasm.br', zlib.brotliCompressSync(wasm));
  write('roe-roller.0123456789ab.wasm.gz', zlib.gzipSync(wasm));
  write('sw.js', '// worker');
  write('.hidden', 'hidden');
  fs.mkdirSync(path.join(root, 'folder'));
  fs.writeFileSync(path.join(tmp, 'secret.txt'), 'secret');
  fs.symlinkSync(path.join(tmp, 'secret.txt'), path.join(root, 'link.txt'));
  fs.symlinkSync(path.join(root, 'gone.js'), path.join(root, 'dangling.js'));
  return { tmp, root, wasm };
}

test('serves the page and its files, refuses paths outside the folder and other methods', async () => {
  const { tmp, root } = makeSite();
  const server = await serve({ root, host: '127.0.0.1', port: 0 });
  const { port } = server.address();
  try {
    const cases = [
      ['/', 200, 'text/html; charset=utf-8'],
      ['/roe-roller.0123456789ab.wasm', 200, 'application/wasm'],
      ['/missing.js', 404],
      ['/../secret.txt', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/link.txt', 404],  // a link out of the folder
      ['/dangling.js', 404],  // a link to a file that is gone
      ['/folder', 404],
      ['/.hidden', 404],
      ['/roe-roller.0123456789ab.wasm.br', 404],  // twins are encodings, not files of their own
      ['/%E0%A4%A', 400],
    ];
    for (const [target, status, type] of cases) {
      const r = await get(port, target);
      assert.strictEqual(r.status, status, target);
      if (type) assert.strictEqual(r.headers['content-type'], type, target);
      assert.ok(!r.body.toString().includes('secret') && !r.body.toString().includes('hidden'), target);
    }
    assert.strictEqual((await get(port, '/', { method: 'POST' })).status, 405);
    assert.strictEqual(server.address().address, '127.0.0.1');
  } finally {
    server.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});

test('sends the precompressed twin the browser accepts, with ETags and long caching for hashed names', async () => {
  const { tmp, root, wasm } = makeSite();
  const server = await serve({ root, host: '127.0.0.1', port: 0 });
  const { port } = server.address();
  const file = '/roe-roller.0123456789ab.wasm';
  try {
    const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (b) => b };
    const tags = new Set();
    for (const [accept, encoding] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'],
                                      ['identity', undefined], ['', undefined]]) {
      const r = await get(port, file, { headers: { 'Accept-Encoding': accept } });
      assert.strictEqual(r.status, 200, accept);
      assert.strictEqual(r.headers['content-encoding'], encoding, accept);
      assert.strictEqual(decode[encoding](r.body).toString(), wasm, accept);
      assert.strictEqual(Number(r.headers['content-length']), r.body.length, accept);
      assert.strictEqual(r.headers['cache-control'], 'public, max-age=31536000, immutable');
      assert.match(r.headers.vary, /Accept-Encoding/);
      tags.add(r.headers.etag);
      // The same version asked again with its tag: not sent again.
      const again = await get(port, file, { headers: { 'Accept-Encoding': accept, 'If-None-Match': r.headers.etag } });
      assert.strictEqual(again.status, 304, accept);
      assert.strictEqual(again.body.length, 0);
    }
    assert.strictEqual(tags.size, 3, 'each encoding has a tag of its own');

    // The page is revalidated, and a changed page has a new tag.
    const page = await get(port, '/');
    assert.strictEqual(page.headers['cache-control'], 'no-cache');
    fs.writeFileSync(path.join(root, 'roe-roller.html'), '<p>game, version 2</p>');
    const changed = await get(port, '/', { headers: { 'If-None-Match': page.headers.etag } });
    assert.strictEqual(changed.status, 200);
    assert.strictEqual(changed.body.toString(), '<p>game, version 2</p>');
    assert.notStrictEqual(changed.headers.etag, page.headers.etag);
    assert.deepStrictEqual([...accepted('gzip;q=0.5, br;q=0, *;q=0')].sort(), ['gzip']);
  } finally {
    server.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});

// The server as scripts/web.sh runs it, in a process of its own: as root, under an
// unprivileged user, since root may read any file.
function startServer(root) {
  const options = { stdio: ['ignore', 'pipe', 'pipe'] };
  if (process.getuid && process.getuid() === 0) Object.assign(options, { uid: 65534, gid: 65534 });
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'serve.js'), '--root', root], options);
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /Serving http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({ child, port: Number(m[1]) });
    });
    child.on('exit', (code) => reject(new Error(`the server ended with ${code}: ${out}`)));
  });
}

test('an unreadable or vanished file gets an error status, and the server stays up', async () => {
  const { tmp, root } = makeSite();
  fs.writeFileSync(path.join(root, 'locked.js'), 'locked');
  fs.chmodSync(path.join(root, 'locked.js'), 0o000);
  fs.writeFileSync(path.join(root, 'soon-gone.js'), 'here');
  const { child, port } = await startServer(root);
  let exited = null;
  child.on('exit', (code) => (exited = code));
  try {
    assert.strictEqual((await get(port, '/locked.js')).status, 403);
    assert.strictEqual((await get(port, '/soon-gone.js')).status, 200);
    fs.rmSync(path.join(root, 'soon-gone.js'));
    assert.strictEqual((await get(port, '/soon-gone.js')).status, 404);
    assert.strictEqual((await get(port, '/locked.js', { headers: { 'Accept-Encoding': 'gzip' } })).status, 403);
    const page = await get(port, '/');
    assert.strictEqual(page.status, 200);
    assert.strictEqual(page.body.toString(), '<p>game</p>');
    assert.strictEqual(exited, null, 'the server is still running');
  } finally {
    child.kill();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});
