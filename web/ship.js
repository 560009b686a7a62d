#!/usr/bin/env node
// Packs the browser build into the folder that is served: exactly the page, the script,
// the module, the data, the manifest, the icons and the service worker, nothing else.
//   node web/ship.js --build DIR --to DIR
// --build is the build's app/ folder (roe-roller.html/.js/.wasm/.data). The script, module,
// data and icons are named by their content (roe-roller.1a2b3c4d5e6f.wasm), so a browser
// may keep them for good and a new version never mixes with an old one; the page, the
// manifest and the worker keep their names and are revalidated. Each text or binary file
// that compresses gets a .br and a .gz twin, which the server sends to browsers that take
// them. Prints the files with their sizes.
'use strict';
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const WEB = __dirname;

function parseArgs(argv) {
  const o = {};
  for (let i = 0; i < argv.length; i += 2) {
    const [a, v] = [argv[i], argv[i + 1]];
    if ((a === '--build' || a === '--to') && v) o[a.slice(2)] = v;
    else throw new Error('unknown or incomplete option ' + a);
  }
  if (!o.build || !o.to) throw new Error('usage: ship.js --build DIR --to DIR');
  return o;
}

const digest = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const hashedName = (name, bytes) => {
  const ext = path.extname(name);
  return `${path.basename(name, ext)}.${digest(bytes).slice(0, 12)}${ext}`;
};

// Replaces every attribute or JSON value that is exactly a shipped file's plain name.
function renameReferences(text, names) {
  let out = text;
  for (const [plain, shipped] of Object.entries(names)) out = out.split(`"${plain}"`).join(`"${shipped}"`);
  return out;
}

function replaceOnce(text, marker, replacement, what) {
  const at = text.indexOf(marker);
  if (at < 0 || text.indexOf(marker, at + 1) >= 0) throw new Error(`${what}: expected one ${marker}`);
  return text.slice(0, at) + replacement + text.slice(at + marker.length);
}

function ship({ build, to }) {
  const read = (file) => {
    try {
      return fs.readFileSync(file);
    } catch (e) {
      throw new Error(`${file} is missing (${e.code}): build the web version first`);
    }
  };
  const out = new Map();  // shipped name -> bytes
  const names = {};  // plain name -> shipped name
  for (const name of ['roe-roller.js', 'roe-roller.wasm', 'roe-roller.data']) {
    const bytes = read(path.join(build, name));
    names[name] = hashedName(name, bytes);
    out.set(names[name], bytes);
  }
  for (const name of ['icon-192.png', 'icon-512.png']) {
    const bytes = read(path.join(WEB, 'icons', name));
    names[name] = hashedName(name, bytes);
    out.set(names[name], bytes);
  }
  const manifest = renameReferences(read(path.join(WEB, 'manifest.webmanifest')).toString(), names);
  JSON.parse(manifest);  // a broken manifest fails the build, not the install
  out.set('manifest.webmanifest', Buffer.from(manifest));

  // The version covers every file the page uses.
  const version = digest([...out.keys()].sort().map((n) => n + ':' + digest(out.get(n))).join('\n')).slice(0, 16);
  const files = JSON.stringify({ ...names, version });
  let page = renameReferences(read(path.join(build, 'roe-roller.html')).toString(), names);
  page = replaceOnce(page, '<script id="rr-files" type="application/json">{}</script>',
                     `<script id="rr-files" type="application/json">${files}</script>`, 'the page');
  out.set('roe-roller.html', Buffer.from(page));

  const kept = [...out.keys()].filter((n) => n !== 'roe-roller.html').sort();
  let worker = read(path.join(WEB, 'sw.js')).toString();
  worker = replaceOnce(worker, "const VERSION = 'unshipped';", `const VERSION = '${version}';`, 'the worker');
  worker = replaceOnce(worker, 'const FILES = [];', `const FILES = ${JSON.stringify(kept)};`, 'the worker');
  out.set('sw.js', Buffer.from(worker));

  // A fresh folder: nothing of an older build stays beside the new one.
  fs.rmSync(to, { recursive: true, force: true });
  fs.mkdirSync(to, { recursive: true });
  const rows = [];
  for (const [name, bytes] of [...out.entries()].sort()) {
    fs.writeFileSync(path.join(to, name), bytes);
    const row = { name, bytes: bytes.length };
    if (!name.endsWith('.png')) {
      const br = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
      const gz = zlib.gzipSync(bytes, { level: 9 });
      if (br.length < bytes.length) fs.writeFileSync(path.join(to, name + '.br'), br), row.br = br.length;
      if (gz.length < bytes.length) fs.writeFileSync(path.join(to, name + '.gz'), gz), row.gz = gz.length;
    }
    rows.push(row);
  }
  return { version, rows };
}

module.exports = { ship };

if (require.main === module) {
  try {
    const { version, rows } = ship(parseArgs(process.argv.slice(2)));
    const fmt = (n) => (n === undefined ? '-' : n.toLocaleString('en-US'));
    console.log(`ship: version ${version}`);
    for (const r of rows) console.log(`ship:   ${r.name}  ${fmt(r.bytes)} bytes, brotli ${fmt(r.br)}, gzip ${fmt(r.gz)}`);
  } catch (e) {
    console.error('ship: ' + e.message);
    process.exit(1);
  }
}
