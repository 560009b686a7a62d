// The recorded sessions of the desktop's tests (tests/app/golden/replays: one played through
// the window's own input, one of each bot) replay to their recorded digests under node too,
// and a broken file is refused with its reason.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { paths } = require('../test-support/paths');

const replays = path.resolve(__dirname, '..', '..', 'tests', 'app', 'golden', 'replays');

function replay(file) {
  return spawnSync(process.execPath, [paths.node, '--headless', '--quiet', '--replay', file],
    { encoding: 'utf8', timeout: 120000 });
}

for (const name of fs.readdirSync(replays).filter((n) => n.endsWith('.rrr')).sort()) {
  test(`the ${name} replay plays as recorded under node`, () => {
    const run = replay(path.join(replays, name));
    assert.strictEqual(run.status, 0, run.stderr);
    assert.match(run.stdout, /Replay: all [\d]+ frames played as recorded; \d+ state digests matched\./);
  });
}

test('a replay cut short is refused under node with the reason', () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-replay-'));
  try {
    const bytes = fs.readFileSync(path.join(replays, 'lazy.rrr'));
    const cut = path.join(tmp, 'cut.rrr');
    fs.writeFileSync(cut, bytes.subarray(0, bytes.length >> 1));
    const run = replay(cut);
    assert.strictEqual(run.status, 1);
    assert.match(run.stderr, /cannot be replayed: .*cut short/);
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});
