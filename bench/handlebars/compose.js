// The Handlebars peer of job_compose: the same product blocks, in the same
// page layout, rendered by Handlebars from the same 10,000 products.
//
//     node compose.js COMPOSE_FOLDER OUTPUT
//
// COMPOSE_FOLDER holds page.html and product.html (Shift-JIS), products.json
// and texts.json (made by make_workload, each byte as one character). Texts
// are read and written as Latin-1, so the Shift-JIS bytes pass unchanged.
'use strict';
const fs = require('fs');
const path = require('path');
const Handlebars = require('handlebars');

const [folder, output] = process.argv.slice(2);
const read = (name) => fs.readFileSync(path.join(folder, name), 'latin1');
const products = JSON.parse(fs.readFileSync(path.join(folder, 'products.json'), 'utf8'));
const texts = JSON.parse(fs.readFileSync(path.join(folder, 'texts.json'), 'utf8'));

// The product layout's placeholders as Handlebars expressions, unescaped as
// the program writes them.
const productTemplate = Handlebars.compile(
  read('product.html')
    .replaceAll('%HIDDENDATA%', '<!--HIDDENDATA-->{{{hidden}}}<!--/HIDDENDATA-->')
    .replaceAll('%ITM%', '{{{id}}}')
    .replaceAll('%SUBMITURL%', '{{{url}}}')
    .replaceAll('%IMG%', '{{{image}}}')
    .replaceAll('%VIEWMEMO%', '<!--VIEWMEMO-->{{{memo}}}<!--/VIEWMEMO-->')
    .replaceAll('%VIEWNAM%', '<!--VIEWNAM-->{{{name}}}<!--/VIEWNAM-->')
    .replaceAll('%VIEWPRC%', '<!--VIEWPRC-->{{{total}}}<!--/VIEWPRC-->')
    .replaceAll('%VIEWTAX%', '<!--VIEWTAX-->{{{taxText}}}<!--/VIEWTAX-->'),
  { noEscape: true, strict: false });

const attribute = (v) => v.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
const input = (name, value) => `<input type="hidden" name="${name}" value="${attribute(value)}">\n`;
const taxMode = 2;
const url = texts.cartUrl;

function view(p) {
  const price = parseInt(p.price, 10) || 0;
  const tax = p.tax !== '' ? parseInt(p.tax, 10) || 0 : Math.trunc(price * 0.05 + 0.5);
  let hidden = input('ITM', p.id) + input('NAM', p.name) + input('PRC', p.price);
  if (p.tax !== '') hidden += input('TAX', p.tax);
  if (p.rate !== '') hidden += input('RAT', p.rate);
  if (p.category !== '') hidden += input('CAT', p.category);
  let taxText = texts.taxOpen + (p.tax !== '' ? p.tax : String(tax)) + texts.taxClose;
  if (p.rate !== '') taxText += texts.rateOpen + p.rate + '%';
  return {
    id: p.id, url, image: p.image, hidden, taxText, total: String(price + tax),
    name: p.name.replaceAll('\n', '<BR>'), memo: p.memo.replaceAll('\n', '<BR>'),
  };
}

// The page layout as the text between its item sections and the sections
// themselves (without the byte before each closing marker).
const layout = read('page.html');
const between = [];
const items = [];
let rest = layout;
for (let open; (open = rest.indexOf('%ITEMST%')) >= 0;) {
  const close = rest.indexOf('%ITEMED%', open);
  between.push(rest.slice(0, open));
  items.push(rest.slice(open + 8, close - 1));
  rest = rest.slice(close + 8);
}
between.push(rest);

const parts = [];
for (let i = 0; i < products.length; i += items.length) {
  const group = products.slice(i, i + items.length);
  for (let k = 0; k < items.length; ++k) {
    if (k < group.length) {
      parts.push(between[k], items[k].replaceAll('%SHOHIN%', productTemplate(view(group[k]))));
    } else {
      parts.push(between[k].slice(0, -1)); // an empty section goes with the byte before it
    }
  }
  parts.push(between[items.length]);
}
fs.writeFileSync(output, parts.join(''), 'latin1');
