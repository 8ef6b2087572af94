#!/usr/bin/env node
// Looks at a Shift-JIS shop page as its visitors get it: on a 1280-px desktop
// and on a 375-px phone, where a finger then orders one product.
//
//   node shop_page_check.js --page FILE --shots DIR --name NAME --columns N [--order K] [--buttons SELECTOR]
//                           [--phone-frame yes]
//
// Checks the page source with the HTML checker, and at each width: axe-core
// finds nothing serious or critical, nothing is wider than the screen, the
// product blocks stand N side by side on the desktop and one under the other
// on the phone, every order button takes a finger (44 x 44 CSS px) and shows
// its whole label, a block without a picture shows no broken one and asks
// for nothing, and a picture that shows is named as its product. Saves
// NAME-1280.png and NAME-375.png in DIR. With --order, taps the K-th order
// button (from 0) on the phone, saves NAME-375-cart.png and prints the cart
// page's rows as one JSON line. The order buttons are the submit buttons of
// the forms that post to a cart, or what --buttons selects (the template
// samples post nowhere). With --phone-frame the page must show, on the
// desktop, its own phone view: one frame 375 px wide holding as many product
// blocks as the page. Every failed check is listed before it exits 1.

'use strict';

const fs = require('node:fs');
const { pathToFileURL } = require('node:url');
const driver = require('./driver');
const checks = require('./page_checks');

const MIN_TARGET = 44; // CSS px a finger needs
const WIDTHS = [
  { label: '1280', width: 1280, height: 900, phone: false },
  { label: '375', width: 375, height: 812, phone: true },
];

// The failures of one look at the page, each a line saying what is wrong.
async function lookAt(session, view, columns, pageUrl, orderButton, phoneFrame) {
  const failures = [];
  const fail = text => failures.push(`${view.label} px: ${text}`);

  for (const violation of await checks.seriousAccessibilityViolations(session))
    fail(`axe-core: ${violation}`);

  const layout = await checks.measureLayout(session, orderButton);
  if (layout.scrollWidth > layout.width)
    fail(`the page is ${layout.scrollWidth} px wide on a ${layout.width}-px screen`);
  for (const element of layout.outside)
    fail(`outside the screen: ${element}`);
  if (!layout.blocks.length)
    fail('no product block');
  const expectedColumns = view.phone ? 1 : Math.min(columns, layout.blocks.length);
  if (layout.columns !== expectedColumns)
    fail(`${layout.columns} product blocks side by side, expected ${expectedColumns}`);
  layout.buttons.forEach((b, k) => {
    if (b.width < MIN_TARGET || b.height < MIN_TARGET)
      fail(`order button ${k + 1} is ${b.width.toFixed(1)} x ${b.height.toFixed(1)} px`);
    if (!b.labelFits)
      fail(`order button ${k + 1} cuts its label`);
  });
  if (layout.buttons.length !== layout.blocks.length)
    fail(`${layout.buttons.length} order buttons for ${layout.blocks.length} blocks`);

  for (const block of layout.blocks) {
    const picture = block.picture;
    if (!picture) {
      fail(`block ${block.id} has no picture element`);
      continue;
    }
    if (picture.loaded) {
      const snapshot = await session.page.locator('img').nth(picture.index).ariaSnapshot();
      const quoted = /^- img (".*")$/.exec(snapshot.trim());
      const spoken = quoted && JSON.parse(quoted[1]);
      if (!block.name || spoken !== block.name)
        fail(`the picture of ${block.id} is read as ${JSON.stringify(snapshot)}, its name is ${JSON.stringify(block.name)}`);
    } else {
      if (picture.source)
        fail(`the picture of ${block.id} (${picture.source}) did not load`);
      if (picture.shownWidth * picture.shownHeight > 0)
        fail(`block ${block.id} shows a broken picture of ${picture.shownWidth} x ${picture.shownHeight} px`);
    }
  }
  if (!view.phone && phoneFrame)
    failures.push(...(await phoneFrameFailures(session, layout.blocks.length)).map(f => `${view.label} px: ${f}`));
  const selfRequests = session.requests.filter(url => url.split('#')[0] === pageUrl).length;
  if (selfRequests !== 1)
    fail(`the page was asked for ${selfRequests} times`);
  return failures;
}

// What is wrong with the page's phone view: its one frame, once scrolled to,
// must show the page at a phone's width with all `blocks` product blocks.
async function phoneFrameFailures(session, blocks) {
  const frames = session.page.mainFrame().childFrames();
  if (frames.length !== 1)
    return [`${frames.length} frames, expected the phone view alone`];
  await session.page.locator('iframe').scrollIntoViewIfNeeded();
  await frames[0].waitForLoadState('load');
  const [width, shown] = await frames[0].evaluate(() => {
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_COMMENT);
    let n = 0;
    while (walker.nextNode())
      n += /^ PRODUCTID:/.test(walker.currentNode.data) ? 1 : 0;
    return [window.innerWidth, n];
  });
  const failures = [];
  if (width !== 375)
    failures.push(`the phone view is ${width} px wide`);
  if (shown !== blocks)
    failures.push(`the phone view shows ${shown} product blocks of ${blocks}`);
  return failures;
}

async function main() {
  const options = driver.parseArguments(process.argv.slice(2), ['page', 'shots', 'name', 'columns']);
  const columns = Number(options.columns);
  const pageUrl = pathToFileURL(options.page).href;
  const { step } = driver;
  const failures = [];

  const errors = await step('check the HTML', () => checks.htmlErrors(fs.readFileSync(options.page)));
  failures.push(...errors.map(e => `HTML: ${e}`));

  for (const view of WIDTHS) {
    const session = await step(`open the page at ${view.label} px`, () =>
      driver.open(pageUrl, { shotsDir: options.shots, width: view.width, height: view.height, phone: view.phone }));
    try {
      await step(`screenshot at ${view.label} px`, () => driver.screenshot(session, `${options.name}-${view.label}`));
      failures.push(...await step(`look at the page at ${view.label} px`, () => lookAt(session, view, columns, pageUrl, options.buttons || driver.ORDER_BUTTON,
                                                           options['phone-frame'] === 'yes')));
      if (view.phone && options.order !== undefined) {
        const rows = await step(`tap order button ${Number(options.order) + 1} on the phone`, () =>
          driver.order(session, Number(options.order), { tap: true }));
        await step('screenshot of the cart page', () => driver.screenshot(session, `${options.name}-375-cart`));
        console.log(JSON.stringify(rows));
      }
    } catch (e) {
      await driver.screenshot(session, `${options.name}-${view.label}-failed`).catch(() => {});
      throw e;
    } finally {
      await driver.close(session);
    }
  }
  if (failures.length) {
    console.error(failures.join('\n'));
    process.exit(1);
  }
}

main().catch(e => {
  console.error(e.message);
  process.exit(1);
});
