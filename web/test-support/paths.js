// Where the builds under test are: set by scripts/web-test.sh, defaulting to the usual
// build folders of the checkout.
'use strict';
const path = require('node:path');
const root = path.resolve(__dirname, '..', '..');
module.exports.paths = {
  desktop: process.env.RR_DESKTOP_BIN || path.join(root, 'build', 'app', 'roe-roller'),
  node: process.env.RR_NODE_BIN || path.join(root, 'build-web', 'web', 'roe-roller-node.js'),
  site: process.env.RR_WEB_ROOT || path.join(root, 'build-web', 'site'),
  chromium: process.env.RR_CHROMIUM || '/usr/bin/chromium',
};
