#!/usr/bin/env node
// Draws the page's icons from the game's own picture: the program's screenshot of Level 1
// (`roe-roller --autoplay --seed 7 --screenshot FILE --at 25`, the fisherman with his
// roller and container on the dock), cut to a square around him and scaled by Chromium.
//   NODE_PATH=web/node_modules node web/icons/make-icons.js build/app/roe-roller
// Writes web/icons/icon-192.png and icon-512.png, cut to 256 colours (Debian's python3-pil)
// so that a first visit stays small; run again when the game's look changes.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const CROP = { x: 60, y: 250, size: 380 };  // pixels of the 540 x 960 screenshot
const QUANTIZE = `
import sys
from PIL import Image
for p in sys.argv[1:]:
    Image.open(p).convert('RGB').quantize(colors=256, method=Image.Quantize.MEDIANCUT,
        dither=Image.Dither.FLOYDSTEINBERG).save(p, optimize=True)
`;

async function main() {
  const program = process.argv[2];
  if (!program) throw new Error('usage: make-icons.js PATH/TO/roe-roller');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'rr-icons-'));
  const shot = path.join(tmp, 'shot.png');
  const env = { ...process.env };
  delete env.DISPLAY;  // screenshots use the offscreen driver
  execFileSync(program, ['--autoplay', '--seed', '7', '--quiet', '--data-dir', path.join(tmp, 'data'),
                         '--screenshot', shot, '--at', '25'], { env, stdio: 'inherit' });
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({ executablePath: process.env.RR_CHROMIUM || '/usr/bin/chromium',
                                           headless: 'new', args });
  try {
    const page = await browser.newPage();
    for (const size of [192, 512]) {
      const png = await page.evaluate(async (dataUrl, crop, size) => {
        const img = new Image();
        img.src = dataUrl;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = c.height = size;
        const g = c.getContext('2d');
        g.imageSmoothingQuality = 'high';
        g.drawImage(img, crop.x, crop.y, crop.size, crop.size, 0, 0, size, size);
        return c.toDataURL('image/png');
      }, 'data:image/png;base64,' + fs.readFileSync(shot).toString('base64'), CROP, size);
      fs.writeFileSync(path.join(__dirname, `icon-${size}.png`), Buffer.from(png.split(',')[1], 'base64'));
    }
    // A palette of 256 colours takes a quarter of the bytes and looks the same at icon size.
    execFileSync('/usr/bin/python3', ['-c', QUANTIZE, ...[192, 512].map((s) => path.join(__dirname, `icon-${s}.png`))],
                 { stdio: 'inherit' });
  } finally {
    await browser.close();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error('make-icons: ' + e.message);
  process.exit(1);
});
