#!/usr/bin/env node
// A small static file server for the browser build: serves one folder, read-only, on
// 127.0.0.1 unless --host says otherwise. Usage:
//   node web/serve.js --root DIR [--host ADDR] [--port N]   (port 0 or none: a free port)
// Prints "Serving http://HOST:PORT/roe-roller.html" once it listens.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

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
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json', '.ico': 'image/x-icon',
};

function serve(options) {
  const root = fs.realpathSync(options.root);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (e) {
      res.writeHead(400).end('bad request');
      return;
    }
    if (name === '/') name = '/roe-roller.html';
    // Only files inside the root, following no link out of it.
    let file;
    try {
      file = fs.realpathSync(path.join(root, path.normalize(name)));
    } catch (e) {
      res.writeHead(404).end('not found');
      return;
    }
    if ((file !== root && !file.startsWith(root + path.sep)) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size,
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') return res.end();
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port, options.host, () => resolve(server));
  });
}

module.exports = { serve };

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
