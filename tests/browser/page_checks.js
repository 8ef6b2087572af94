// What a shop page must be for its visitors, checked on a page open in the
// browser (see driver.js) or on its source: accessible by axe-core's rules,
// valid by an HTML checker, and laid out to fit the screen it is shown on.

'use strict';

const fs = require('node:fs');
const { HtmlValidate } = require('html-validate');

const AXE_SOURCE = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The violations of the impacts that keep a visitor from using the page,
// each as "rule (impact): target, target ...".
async function seriousAccessibilityViolations(session) {
  await session.page.addScriptTag({ content: AXE_SOURCE });
  const results = await session.page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return results.violations
    .filter(v => v.impact === 'serious' || v.impact === 'critical')
    .map(v => `${v.id} (${v.impact}): ${v.nodes.map(n => n.target.join(' ')).join(', ')}`);
}

// The checker holds to the HTML standard, but for two things that the
// program's pages cannot help. Their encoding declaration names Shift_JIS,
// where the standard asks every new page for UTF-8. And the picture of a
// product that has none has an empty source: a product block gives its first
// picture the product's picture as stored, and the update of a saved page
// empties it when the picture is taken away. The layouts keep such a picture
// from showing, and browsers ask for nothing (shop_page_check.js sees to both).
const htmlChecker = new HtmlValidate({
  extends: ['html-validate:standard'],
  elements: [
    'html5',
    {
      meta: { attributes: { charset: { enum: ['utf-8', 'shift_jis'] } } },
      img: { attributes: { src: { required: true, enum: ['/.*/'] } } },
    },
  ],
});

// The checker's errors on the page source (bytes in `encoding`), each as
// "line:column rule: message".
async function htmlErrors(bytes, encoding = 'shift_jis') {
  const text = new TextDecoder(encoding, { fatal: true }).decode(bytes);
  const report = await htmlChecker.validateString(text, 'page.html');
  return report.results.flatMap(r => r.messages)
    .filter(m => m.severity === 2)
    .map(m => `${m.line}:${m.column} ${m.ruleId}: ${m.message}`);
}

// How the page lies on the screen: whether anything sticks out sideways, how
// many product blocks stand side by side in the first row, the size of every
// order button, and the pictures of each block (whether one shows as broken,
// and the name a screen reader gives it next to the name the block shows).
// Product blocks are found by their product-ID comments, the name by its
// marked section, the order buttons by `orderButton`.
function measureLayout(session, orderButton) {
  return session.page.evaluate(orderButton => {
    const width = document.documentElement.clientWidth;
    const comments = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_COMMENT);
    while (walker.nextNode())
      comments.push(walker.currentNode);

    // The text between the comment `open` and the next `close` after `from`.
    const markedText = (from, open, close) => {
      const start = comments.find(c => c.data === open && (from.compareDocumentPosition(c) & Node.DOCUMENT_POSITION_FOLLOWING));
      const end = start && comments.find(c => c.data === close && (start.compareDocumentPosition(c) & Node.DOCUMENT_POSITION_FOLLOWING));
      if (!end)
        return null;
      const range = document.createRange();
      range.setStartAfter(start);
      range.setEndBefore(end);
      return range.toString().replace(/\s+/g, ' ').trim();
    };

    const blocks = comments.filter(c => /^ PRODUCTID:/.test(c.data)).map(c => {
      let element = c.nextSibling;
      while (element && element.nodeType !== Node.ELEMENT_NODE)
        element = element.nextSibling;
      if (!element)
        return null; // text alone: no block to measure, which the button count then shows
      const box = element.getBoundingClientRect();
      const img = element.querySelector('img');
      const picture = img && {
        source: img.getAttribute('src'),
        loaded: img.complete && img.naturalWidth > 0,
        shownWidth: img.getBoundingClientRect().width,
        shownHeight: img.getBoundingClientRect().height,
        index: [...document.images].indexOf(img),
      };
      return {
        id: c.data.replace(/^ PRODUCTID:(.*) $/, '$1'),
        left: box.left, top: box.top, right: box.right, width: box.width,
        name: markedText(c, 'VIEWNAM', '/VIEWNAM'),
        picture,
      };
    }).filter(Boolean);
    const firstRow = blocks.length ? blocks.filter(b => Math.abs(b.top - blocks[0].top) < 2) : [];

    const outside = [...document.body.querySelectorAll('*')]
      .filter(e => { const r = e.getBoundingClientRect(); return r.width > 0 && (r.right > width + 0.5 || r.left < -0.5); })
      .slice(0, 5)
      .map(e => `<${e.tagName.toLowerCase()}> from ${Math.round(e.getBoundingClientRect().left)} to ${Math.round(e.getBoundingClientRect().right)}`);

    const buttons = [...document.querySelectorAll(orderButton)].map(b => {
      const r = b.getBoundingClientRect();
      return { width: r.width, height: r.height, labelFits: b.scrollWidth <= b.clientWidth + 1 };
    });
    return {
      width,
      scrollWidth: document.documentElement.scrollWidth,
      outside,
      columns: firstRow.length,
      blocks,
      buttons,
    };
  }, orderButton);
}

module.exports = { seriousAccessibilityViolations, htmlErrors, measureLayout };
