// The same seed gives the same game on the desktop build and in the browser's build: a
// headless run of 20,000 frames ends with the same summary and the same saved files,
// natively and under node.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { paths } = require('../test-support/paths');

function run(command, args, dataDir) {
  const out = execFileSync(command, [...args, '--headless', '--autoplay', '--frames', '20000', '--seed', '7',
    '--quiet', '--data-dir', dataDir], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'], timeout: 120000 });
  // Wall time and speed differ between builds; everything else must not.
  return out.replace(/ in [\d.]+ s, [\d.]+x real time/, '');
}

function savedFiles(dir) {
  const files = {};
  const walk = (d) => {
    for (const e of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, e.name);
      if (e.isDirectory()) walk(p);
      else if (!e.name.includes('analytics')) files[path.relative(dir, p)] = fs.readFileSync(p, 'utf8');
    }
  };
  walk(dir);
  return files;
}

test('a seeded headless run ends the same natively and under node', () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-same-seed-'));
  try {
    const native = run(paths.desktop, [], path.join(tmp, 'native'));
    const node = run(process.execPath, [paths.node], path.join(tmp, 'node'));
    assert.match(native, /frames\s+20,000 \(666\.7 s of game time\)/);
    assert.strictEqual(node, native);
    const a = savedFiles(path.join(tmp, 'native', 'SO_Data'));
    const b = savedFiles(path.join(tmp, 'node', 'SO_Data'));
    assert.ok(Object.keys(a).length >= 3, 'the run saved its progress');
    assert.deepStrictEqual(b, a);
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});
