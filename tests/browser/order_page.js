#!/usr/bin/env node
// Opens a shop page in Chromium and presses every order button on it, one
// after the other, as a visitor would; the cart server records the orders.
//
//   node order_page.js --page URL --shots DIR --name NAME --orders N
//
// Saves NAME-page.png and NAME-cart-K.png (K from 1) in DIR, and prints the
// rows of each cart page as one JSON line. Fails, naming the step, when the
// page does not open, a picture on it does not load, it has not exactly N
// order buttons, or the cart refuses an order.

'use strict';

const driver = require('./driver');

async function main() {
  const options = driver.parseArguments(process.argv.slice(2), ['page', 'shots', 'name', 'orders']);
  const expected = Number(options.orders);
  const { step } = driver;
  const session = await step(`open ${options.page}`, () => driver.open(options.page, { shotsDir: options.shots }));
  try {
    await step('screenshot of the page', () => driver.screenshot(session, `${options.name}-page`));
    await step('pictures of the page', async () => {
      const broken = await driver.brokenImages(session);
      if (broken.length)
        throw new Error(`not loaded: ${broken.join(', ')}`);
    });
    await step('count the order buttons', async () => {
      const count = await driver.orderButtonCount(session);
      if (count !== expected)
        throw new Error(`${count} order buttons, expected ${expected}`);
    });
    for (let k = 0; k < expected; ++k) {
      if (k > 0)
        await step(`reopen the page for order ${k + 1}`, () => session.page.goto(options.page, { waitUntil: 'load' }));
      const rows = await step(`press order button ${k + 1}`, () => driver.order(session, k));
      await step(`screenshot of cart page ${k + 1}`, () => driver.screenshot(session, `${options.name}-cart-${k + 1}`));
      console.log(JSON.stringify(rows));
    }
  } catch (e) {
    await driver.screenshot(session, `${options.name}-failed`).catch(() => {});
    throw e;
  } finally {
    await driver.close(session);
  }
}

main().catch(e => {
  console.error(e.message);
  process.exit(1);
});
