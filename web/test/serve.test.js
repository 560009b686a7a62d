// The static server of scripts/web.sh serves the build's files and nothing outside them.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('../serve');

function get(port, target, method = 'GET') {
  return new Promise((resolve, reject) => {
    // A raw path, so that "../" reaches the server as written.
    const req = http.request({ host: '127.0.0.1', port, path: target, method }, (res) => {
      let body = '';
      res.on('data', (d) => (body += d));
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('serves the page and its files, refuses paths outside the folder and other methods', async () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-serve-'));
  const root = path.join(tmp, 'site');
  fs.mkdirSync(root);
  fs.writeFileSync(path.join(root, 'roe-roller.html'), '<p>game</p>');
  fs.writeFileSync(path.join(root, 'roe-roller.wasm'), 'wasm');
  fs.writeFileSync(path.join(tmp, 'secret.txt'), 'secret');
  fs.symlinkSync(path.join(tmp, 'secret.txt'), path.join(root, 'link.txt'));
  const server = await serve({ root, host: '127.0.0.1', port: 0 });
  const { port } = server.address();
  try {
    const cases = [
      ['/', 200, 'text/html; charset=utf-8'],
      ['/roe-roller.wasm', 200, 'application/wasm'],
      ['/missing.js', 404],
      ['/../secret.txt', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/link.txt', 404],  // a link out of the folder
      ['/%E0%A4%A', 400],
    ];
    for (const [target, status, type] of cases) {
      const r = await get(port, target);
      assert.strictEqual(r.status, status, target);
      if (type) assert.strictEqual(r.type, type, target);
      assert.ok(!r.body.includes('secret'), target);
    }
    assert.strictEqual((await get(port, '/', 'POST')).status, 405);
    assert.strictEqual(server.address().address, '127.0.0.1');
  } finally {
    server.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});
