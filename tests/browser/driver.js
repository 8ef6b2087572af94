// A small driver of Debian's Chromium for the tests: headless, through the
// DevTools protocol by playwright-core, with the system's browser (nothing is
// downloaded). Tests open a page, press its buttons, take screenshots and read
// back what the stand-in cart received.
//
// The browser is found in $VITRINE_CHROMIUM, else as "chromium" on PATH.

'use strict';

const { chromium } = require('playwright-core');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');

// The browser must reach nothing but the test's own servers: without these
// it tries the network at every start, and the connections are refused.
const CHROMIUM_FLAGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

function findChromium() {
  if (process.env.VITRINE_CHROMIUM)
    return process.env.VITRINE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir || '.', 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch { /* not here */ }
  }
  throw new Error('chromium not found on PATH (install it with scripts/install-deps.sh, or set VITRINE_CHROMIUM)');
}

// Runs `fn` as one named step of a test: a failure says which step it was.
async function step(name, fn) {
  try {
    return await fn();
  } catch (e) {
    const error = new Error(`step "${name}" failed: ${e.message}`);
    error.step = name;
    throw error;
  }
}

// Starts the browser with a fresh profile (playwright makes an empty
// --user-data-dir for every launch and removes it afterwards) and opens `url`.
// The sandbox stays on, except as root, where Chromium will not start with it.
// With `phone` the page is opened as a phone shows it: the page's viewport
// meta tag is honoured, the screen has twice the pixels and is touched.
async function open(url, { shotsDir, width = 1100, height = 900, phone = false } = {}) {
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    args: CHROMIUM_FLAGS,
  });
  const page = await browser.newPage(phone
    ? { viewport: { width, height }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 }
    : { viewport: { width, height } });
  // Every address the page asks for, the page itself included.
  const session = { browser, page, shotsDir, requests: [] };
  page.on('request', request => session.requests.push(request.url()));
  try {
    const response = await page.goto(url, { waitUntil: 'load' });
    if (response && !response.ok())
      throw new Error(`${url} answered ${response.status()}`);
  } catch (e) {
    await browser.close();
    throw e;
  }
  return session;
}

async function close(session) {
  await session.browser.close();
}

// Saves a screenshot of the whole page as <shotsDir>/<name>.png and returns its path.
// Under load, headless Chromium at times has no frame to give yet ("Unable
// to capture screenshot"); it gets two more tries after a pause.
async function screenshot(session, name) {
  fs.mkdirSync(session.shotsDir, { recursive: true });
  const file = path.join(session.shotsDir, `${name}.png`);
  for (let attempt = 1; ; ++attempt) {
    try {
      await session.page.screenshot({ path: file, fullPage: true });
      return file;
    } catch (e) {
      if (attempt === 3 || !/Unable to capture screenshot/.test(e.message))
        throw e;
      await new Promise(resolve => setTimeout(resolve, 300 * attempt));
    }
  }
}

// Presses what `selector` finds (the index-th match) and waits for the page
// that the press leads to; returns the HTTP status of that page. With `tap`
// the finger touches it instead of the mouse clicking it.
async function click(session, selector, index = 0, { tap = false } = {}) {
  const target = session.page.locator(selector).nth(index);
  const [response] = await Promise.all([
    session.page.waitForNavigation({ waitUntil: 'load' }),
    tap ? target.tap() : target.click(),
  ]);
  return response ? response.status() : 0;
}

// The order buttons of a page: the submit buttons of forms that post to a cart.
const ORDER_BUTTON = 'form[action*="cart.cgi"] [type="submit"]';

function orderButtonCount(session) {
  return session.page.locator(ORDER_BUTTON).count();
}

// Presses the index-th order button of the page; returns the rows of the cart
// page it leads to as [name, value] pairs, as the cart shows them.
async function order(session, index, { tap = false } = {}) {
  const status = await click(session, ORDER_BUTTON, index, { tap });
  const rows = await session.page.$$eval('#cart tr', trs =>
    trs.map(tr => [tr.dataset.name, tr.querySelector('td').textContent]));
  if (status !== 200) {
    const reason = await session.page.locator('#reason').textContent().catch(() => '');
    throw new Error(`the cart answered ${status}: ${reason}`);
  }
  return rows;
}

// The forms of the page that post to a cart, each as { action, method,
// inputs: [[name, value], ...] } with its hidden inputs as the browser reads
// them (entities decoded).
function cartForms(session) {
  return session.page.$$eval('form[action*="cart.cgi"]', forms => forms.map(form => ({
    action: form.action,
    method: form.method,
    inputs: [...form.querySelectorAll('input[type="hidden"]')].map(input => [input.name, input.value]),
  })));
}

// The pictures of the page that have a source but did not load.
function brokenImages(session) {
  return session.page.$$eval('img', imgs =>
    imgs.filter(img => img.getAttribute('src') && !(img.complete && img.naturalWidth > 0))
      .map(img => img.getAttribute('src')));
}

// Every order the stand-in cart at `cartBase` ("http://127.0.0.1:PORT") took
// so far: [{method, path, charset, error, fields: [[name, value], ...]}], the
// values as Unicode text.
async function readCartFields(cartBase) {
  const response = await fetch(`${cartBase}/orders.json`);
  if (!response.ok)
    throw new Error(`${cartBase}/orders.json answered ${response.status}`);
  return response.json();
}

// Starts the stand-in cart server (the program in $VITRINE_CART_SERVER) on
// free ports of 127.0.0.1; resolves to { cartBase, stop }. It stops when
// stop() is called or this process ends.
function startCartServer({ lifetimeSeconds = 300 } = {}) {
  const program = process.env.VITRINE_CART_SERVER;
  if (!program)
    return Promise.reject(new Error('VITRINE_CART_SERVER does not name the cart server program'));
  const child = spawn(program, ['--user', 'shop01', '--password', 'secret', '--cart',
                                '--lifetime', String(lifetimeSeconds)],
                      { stdio: ['pipe', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    let cartPort = 0;
    child.on('error', reject);
    child.on('exit', code => reject(new Error(`the cart server ended early (${code})`)));
    lines.on('line', line => {
      const cart = /^cart-port (\d+)$/.exec(line);
      if (cart)
        cartPort = Number(cart[1]);
      else if (/^port \d+$/.test(line) && cartPort)
        resolve({ cartBase: `http://127.0.0.1:${cartPort}`, stop: () => child.stdin.end() });
    });
  });
}

// `--name value` pairs of a script's command line, each of `required` present.
function parseArguments(argv, required) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length)
      throw new Error(`unexpected argument ${argv[i]}`);
    options[argv[i].slice(2)] = argv[i + 1];
  }
  for (const name of required)
    if (!(name in options))
      throw new Error(`--${name} is missing`);
  return options;
}

module.exports = {
  CHROMIUM_FLAGS, ORDER_BUTTON, findChromium, step, open, close, screenshot, click, order, orderButtonCount,
  cartForms, brokenImages, readCartFields, startCartServer, parseArguments,
};
