// Prints the table of bench/compare.sh from hyperfine's JSON exports: the
// median of every run of each command over all rounds, and the ratios of the
// medians with their goals.
//
//     node report.js RESULTS_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');

const folder = process.argv[2];
const times = {};
for (const file of fs.readdirSync(folder)) {
  const name = file.replace(/\.\d+\.json$/, '');
  const data = JSON.parse(fs.readFileSync(path.join(folder, file), 'utf8'));
  (times[name] ||= []).push(...data.results[0].times);
}
const median = (name) => {
  const t = [...times[name]].sort((a, b) => a - b);
  const m = t.length >> 1;
  return t.length % 2 ? t[m] : (t[m - 1] + t[m]) / 2;
};
const ms = (s) => `${(s * 1000).toFixed(s < 0.1 ? 1 : 0)} ms`;

const rows = [
  ['update the 1,000-page site against 10,000 products', 'site_10k', '`sed -i` + `sync`', 'sed_sync', 1.5],
  ['', 'site_10k', '`sed -i` alone (for reference)', 'sed', null],
  ['', 'site_10k', '`cp -r` of the site (for reference)', 'cp_r', null],
  ['the same site against 10,000 vs against 20 products', 'site_10k', 'the update against 20', 'site_20', 1.2],
  ['load 100,000 products (127 MB)', 'load', '`cat`', 'cat', 3],
  ['load + atomic save of the same', 'load_save', '`cp` over the old copy + `sync`', 'cp_sync', 1.5],
  ['', 'load_save', '`cp` to a new file + `sync` (for reference)', 'cp_new_sync', null],
  ['compose 10,000 blocks into one page', 'compose', 'Handlebars (npm)', 'handlebars', 0.33],
  ['', 'compose', '`cat` of the output', 'cat_output', 4],
  ['upload 10,000 items over TLS to the stand-in server', 'upload', '`curl` posting the same bytes', 'curl_upload', 1.5],
  ['download 10,000 items over TLS', 'download', '`curl` posting the same bytes', 'curl_download', 1.5],
];

const lines = [
  '| job | job (median) | peer | peer (median) | ratio | goal | met |',
  '|---|---|---|---|---|---|---|',
];
let failed = 0;
for (const [job, ours, peer, theirs, goal] of rows) {
  const ratio = median(ours) / median(theirs);
  const met = goal === null ? '' : ratio <= goal ? 'yes' : 'NO';
  if (met === 'NO') ++failed;
  lines.push(`| ${job} | ${ms(median(ours))} | ${peer} | ${ms(median(theirs))} | ${ratio.toFixed(2)}× | ` +
             `${goal === null ? '' : '≤ ' + goal + '×'} | ${met} |`);
}
console.log(lines.join('\n'));
console.log(failed ? `\n${failed} goal(s) not met.` : '\nEvery goal met.');
