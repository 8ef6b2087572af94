// Exits 0 when node_modules in the given folder holds every package of its
// package-lock.json at the locked version, so that npm need not be asked.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const folder = process.argv[2] || __dirname;
const lock = JSON.parse(fs.readFileSync(path.join(folder, 'package-lock.json'), 'utf8'));
for (const [where, entry] of Object.entries(lock.packages || {})) {
  if (!where)
    continue;
  const manifest = path.join(folder, where, 'package.json');
  if (!fs.existsSync(manifest) || JSON.parse(fs.readFileSync(manifest, 'utf8')).version !== entry.version)
    process.exit(1);
}
