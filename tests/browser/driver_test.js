// The driver's own pieces end to end, for tests written in JavaScript: start
// the stand-in cart, order from a Shift-JIS page, read the order back.
//
//   VITRINE_CART_SERVER=<cart server program> node --test driver_test.js

'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const driver = require('./driver');

// A Shift-JIS page with one order form; `name` holds only characters whose
// Shift-JIS bytes are given beside them.
function writePage(folder, action) {
  const ascii = s => Buffer.from(s, 'latin1');
  const page = Buffer.concat([
    ascii('<!DOCTYPE html><html><head><meta charset="Shift_JIS"></head><body>'),
    ascii(`<form action="${action}" method="post">`),
    ascii('<input type="hidden" name="ITM" value="A-1">'),
    ascii('<input type="hidden" name="NAM" value="'),
    Buffer.from([0x8a, 0x94, 0x20, 0x83, 0x5c]), // 株 ソ
    ascii(' &amp; &lt;x&gt;"><input type="submit" value="order"></form></body></html>'),
  ]);
  const file = path.join(folder, 'page.html');
  fs.writeFileSync(file, page);
  return file;
}

test('an order pressed in the browser reaches the cart and reads back as text', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vitrine-driver-'));
  const cart = await driver.startCartServer({ lifetimeSeconds: 120 });
  let session;
  try {
    const page = writePage(folder, `${cart.cartBase}/shop/cart.cgi`);
    session = await driver.step('open the page', () =>
      driver.open(pathToFileURL(page).href, { shotsDir: path.join(folder, 'shots') }));
    assert.strictEqual(await driver.orderButtonCount(session), 1);
    assert.deepStrictEqual(await driver.cartForms(session), [{
      action: `${cart.cartBase}/shop/cart.cgi`, method: 'post', inputs: [['ITM', 'A-1'], ['NAM', '株 ソ & <x>']],
    }]);
    const rows = await driver.step('order', () => driver.order(session, 0));
    assert.deepStrictEqual(rows, [['ITM', 'A-1'], ['NAM', '株 ソ & <x>']]);
    assert.ok(fs.existsSync(await driver.screenshot(session, 'cart')));

    const orders = await driver.readCartFields(cart.cartBase);
    assert.strictEqual(orders.length, 1);
    assert.strictEqual(orders[0].path, '/shop/cart.cgi');
    assert.strictEqual(orders[0].charset, 'Shift_JIS');
    assert.deepStrictEqual(orders[0].fields, [['ITM', 'A-1'], ['NAM', '株 ソ & <x>']]);
  } finally {
    if (session)
      await driver.close(session);
    cart.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('a failing step is named in the error', async () => {
  await assert.rejects(driver.step('press the missing button', async () => { throw new Error('no such button'); }),
                       /step "press the missing button" failed: no such button/);
});

// A page that fails to give its screenshot `failures` times with `message`.
function pageFailingScreenshots(failures, message) {
  const page = { tries: 0 };
  page.screenshot = async () => {
    if (++page.tries <= failures)
      throw new Error(`page.screenshot: Protocol error (Page.captureScreenshot): ${message}`);
  };
  return page;
}

test('a screenshot the browser cannot give yet is tried again, other failures are not', async () => {
  const shotsDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vitrine-driver-'));
  try {
    const cases = [
      { failures: 2, message: 'Unable to capture screenshot', tries: 3, fails: false },
      { failures: 3, message: 'Unable to capture screenshot', tries: 3, fails: true },
      { failures: 1, message: 'Target closed', tries: 1, fails: true },
    ];
    for (const c of cases) {
      const page = pageFailingScreenshots(c.failures, c.message);
      const shot = driver.screenshot({ page, shotsDir }, 'shot');
      if (c.fails)
        await assert.rejects(shot, new RegExp(c.message));
      else
        assert.strictEqual(await shot, path.join(shotsDir, 'shot.png'));
      assert.strictEqual(page.tries, c.tries, JSON.stringify(c));
    }
  } finally {
    fs.rmSync(shotsDir, { recursive: true, force: true });
  }
});

// A picture whose source points back at the page asks for the page again; an
// empty source asks for nothing.
test('a session records every address the page asks for', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vitrine-driver-'));
  let session;
  try {
    const page = path.join(folder, 'page.html');
    fs.writeFileSync(page, '<!DOCTYPE html><html><head><title>t</title></head><body>' +
                           '<img src="" alt=""><img src="#top" alt=""><img src="pic.svg" alt=""></body></html>');
    fs.writeFileSync(path.join(folder, 'pic.svg'), '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>');
    const url = pathToFileURL(page).href;
    session = await driver.open(url, { shotsDir: folder });
    // Requests are made without the fragment.
    assert.deepStrictEqual([...session.requests].sort(), [url, url, pathToFileURL(path.join(folder, 'pic.svg')).href].sort());
  } finally {
    if (session)
      await driver.close(session);
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
