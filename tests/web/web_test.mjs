// The web build in headless Chromium, held against the native program run
// headless with the same keys: the canvas pixel for pixel against its
// screenshots, the speaker against its state file, saved decks and sheets
// against its --save and --report outputs.
//
//   node tests/web/web_test.mjs BUILD_WEB_DIR NATIVE_KELDRUN
//
// The page is served from a folder of its own by a small server of the
// test's on 127.0.0.1, brotli-compressed as a web server sends it, with
// folders that break keldrun.wasm as a server or a proxy can (see serve).
// Prints the page's size, the time to the first frame, the idle upload rate
// and the key-to-frame time at the end.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const [webBuild, nativeKeldrun] = process.argv.slice(2).map(p => path.resolve(p));
if (!webBuild || !nativeKeldrun) {
  console.error('usage: node web_test.mjs BUILD_WEB_DIR NATIVE_KELDRUN');
  process.exit(2);
}
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
// KELDRUN_WEB_CHECKED=1: the page built with Asyncify's checks (checked/),
// which traps where a wait finds a function on the stack that Asyncify left
// alone; its size and speed are not the page's.
const checked = process.env.KELDRUN_WEB_CHECKED === '1';
const exampleDeck = path.join(repo, 'docs', 'plated-beam.deck');
const sixDeck = path.join(here, 'six-components.deck');
// A deck with every header line but checked=: the title block's blank.
const girderDeck = path.join(repo, 'docs', 'cap-channel-girder.deck');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'keldrun-web-'));
const site = path.join(work, 'site');
let server;
let baseUrl;
let browser;
const figures = {};

// ---- the native program ------------------------------------------------

function runNative(args, options = {}) {
  const result = spawnSync(nativeKeldrun, args, { encoding: 'utf8', cwd: options.cwd || work });
  if (result.status !== 0) throw new Error(`keldrun ${args.join(' ')} failed (${result.status}): ${result.stderr}`);
  return result;
}

// A PNG as WritePng writes it (4-bit palette, or 8-bit RGB or RGBA; not
// interlaced), as RGBA.
function decodePng(file) {
  const data = fs.readFileSync(file);
  let offset = 8;
  let width = 0, height = 0, channels = 0, depth = 0, palette = null;
  const idat = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('latin1', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      channels = { 2: 3, 3: 1, 6: 4 }[body[9]];
      assert.ok(channels, 'colour type');
      assert.ok(body[9] === 3 ? [1, 2, 4, 8].includes(depth) : depth === 8, 'bit depth');
      assert.equal(body[12], 0, 'interlace');
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    offset += 12 + length;
  }
  if (channels === 1) assert.ok(palette, 'palette');
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = Math.ceil((width * channels * depth) / 8);
  const step = Math.max(1, (channels * depth) >> 3);  // bytes per pixel, for the filters
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= step ? line[i - step] : 0;
      const b = previous[i];
      const c = i >= step ? previous[i - step] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + predicted) & 255;
    }
    for (let x = 0; x < width; ++x) {
      let rgb;
      if (channels === 1) {
        const bit = x * depth;
        const index = (line[bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        assert.ok(3 * index + 2 < palette.length, 'palette index');
        rgb = palette.subarray(3 * index, 3 * index + 3);
      } else {
        rgb = line.subarray(x * channels, x * channels + 3);
      }
      out[(y * width + x) * 4] = rgb[0];
      out[(y * width + x) * 4 + 1] = rgb[1];
      out[(y * width + x) * 4 + 2] = rgb[2];
      out[(y * width + x) * 4 + 3] = 255;
    }
    previous = line;
  }
  return { width, height, pixels: out };
}

let shots = 0;
// The native program's screen after the keys (and deck), headless.
function nativeScreen(keys, extraArgs = []) {
  const file = path.join(work, `reference-${++shots}.png`);
  runNative(['--headless', '--keys', keys, '--screenshot', file, ...extraArgs]);
  return decodePng(file);
}

// ---- the page ----------------------------------------------------------

function pageUrl(query = {}) {
  const search = new URLSearchParams(query).toString();
  return `${baseUrl}/keldrun.html${search ? '?' + search : ''}`;
}

// Records the page's WebAudio calls (oscillator types, parameter changes)
// and whether the browser's default action of each key was stopped.
function instrumentPage() {
  window.audioEvents = [];
  const setValueAtTime = AudioParam.prototype.setValueAtTime;
  AudioParam.prototype.setValueAtTime = function(value, time) {
    window.audioEvents.push({ param: this.keldrunName || '?', value, time });
    return setValueAtTime.call(this, value, time);
  };
  const createOscillator = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function() {
    const oscillator = createOscillator.call(this);
    oscillator.frequency.keldrunName = 'frequency';
    window.audioEvents.push({ oscillator: true });
    return oscillator;
  };
  const createGain = AudioContext.prototype.createGain;
  AudioContext.prototype.createGain = function() {
    const gain = createGain.call(this);
    gain.gain.keldrunName = 'gain';
    return gain;
  };
  // Every upload to the canvas is logged in window.uploads (its rectangle
  // and time); the first frame whose pixels in window.watch.box hold the red
  // values window.watch.expected sets window.shownAt.
  window.uploads = [];
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, x, y) {
    putImageData.call(this, image, x, y);
    window.uploads.push({ x, y, width: image.width, height: image.height, t: performance.now() });
    if (window.uploads.length > 5000) window.uploads.splice(0, 1000);
    const watch = window.watch;
    if (!watch || window.shownAt !== null) return;
    const box = watch.box;
    const shown = this.getImageData(box.x0, box.y0, box.x1 - box.x0 + 1, box.y1 - box.y0 + 1).data;
    for (let i = 0; i < watch.expected.length; ++i)
      if (shown[4 * i] !== watch.expected[i]) return;
    window.shownAt = performance.now();
  };
  window.keysPrevented = [];
  window.addEventListener('keydown', event => {
    window.keysPrevented.push({ key: event.key, prevented: event.defaultPrevented });
  });
}

// Opens the page and, unless told otherwise, waits for its first frame.
async function openPage(query = {}, waitForFrame = true, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1050 }, acceptDownloads: true,
                                             ...options.context });
  await context.addInitScript(instrumentPage);
  if (options.initScript) await context.addInitScript(options.initScript);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', error => errors.push(error.message));
  page.errors = errors;
  await page.goto(options.url || pageUrl(query));
  if (waitForFrame)
    await page.waitForFunction(() => window.Module && Module.keldrun && Module.keldrun.frames > 0, null,
                               { timeout: 15000 });
  return page;
}

async function canvasPixels(page) {
  const data = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  });
  return { width: data.width, height: data.height, pixels: Buffer.from(data.base64, 'base64') };
}

// The smallest rectangle holding every pixel in which two screens differ.
function boundingBox(a, b) {
  let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let i = 0; i < a.pixels.length; i += 4) {
    if (a.pixels[i] === b.pixels[i] && a.pixels[i + 1] === b.pixels[i + 1] && a.pixels[i + 2] === b.pixels[i + 2]) continue;
    const x = (i / 4) % a.width, y = Math.floor(i / 4 / a.width);
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  return x1 < 0 ? null : { x0, y0, x1, y1 };
}

function differences(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `size ${a.width}x${a.height} against ${b.width}x${b.height}`;
  let count = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let i = 0; i < a.pixels.length; i += 4) {
    if (a.pixels[i] === b.pixels[i] && a.pixels[i + 1] === b.pixels[i + 1] && a.pixels[i + 2] === b.pixels[i + 2]) continue;
    const x = (i / 4) % a.width, y = Math.floor(i / 4 / a.width);
    ++count;
    x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
  }
  return count === 0 ? '' : `${count} pixels differ within (${x0}, ${y0})-(${x1}, ${y1})`;
}

// Waits until the canvas equals one of the references exactly; returns its
// index. The screen blinks (the cursor, the disclaimer's ENTER), so the
// canvas is sampled until it shows a state that a reference holds.
async function expectScreen(page, references, what, timeoutMs = 8000) {
  const list = Array.isArray(references) ? references : [references];
  const end = Date.now() + timeoutMs;
  let last = '';
  while (Date.now() < end) {
    const shown = await canvasPixels(page);
    for (let i = 0; i < list.length; ++i) {
      const diff = differences(shown, list[i]);
      if (diff === '') return i;
      if (i === 0) last = diff;
    }
    await page.waitForTimeout(7);
  }
  assert.fail(`${what}: the canvas never matched the native screen (${last})`);
}

// The sheet's full-precision outputs (CSV, JSON) the same as the native
// program's: every word the same, every number within 1e-9 of it (relative;
// 1e-12 absolute about zero). The page's math library (musl) may round a
// sine or cosine one unit in the last place away from the desktop's (glibc),
// and a figure such as J then differs in its 16th digit; the text sheet,
// rounded for print, is compared exactly.
function assertSameFigures(actual, expected, what) {
  const number = /-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g;
  const words = text => text.replace(number, '#');
  const numbers = text => (text.match(number) || []).map(Number);
  const actualLines = actual.split('\n'), expectedLines = expected.split('\n');
  assert.equal(actualLines.length, expectedLines.length, `${what}: the number of lines`);
  actualLines.forEach((line, i) => {
    const wanted = expectedLines[i];
    assert.equal(words(line), words(wanted), `${what}, line ${i + 1}`);
    const got = numbers(line), want = numbers(wanted);
    got.forEach((value, k) => {
      const close = Math.abs(value - want[k]) <= Math.max(1e-9 * Math.max(Math.abs(value), Math.abs(want[k])), 1e-12);
      assert.ok(close, `${what}, line ${i + 1}: ${line} against ${wanted}`);
    });
  });
}

async function waitForDownload(page, action) {
  const [download] = await Promise.all([page.waitForEvent('download'), action()]);
  return { name: download.suggestedFilename(), text: fs.readFileSync(await download.path(), 'utf8') };
}

// ---- setup ---------------------------------------------------------------

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.deck': 'text/plain; charset=utf-8' };
const encoded = new Map();
// Serves the site; a first folder of the address breaks keldrun.wasm:
// /blocked/ answers 403, /proxy/ sends a proxy's page in its place, /octet/
// sends it as application/octet-stream. Files go brotli-compressed to a
// browser that takes it, else gzip-compressed, as a web server sends them.
function serve(request, response) {
  const parts = new URL(request.url, 'http://localhost').pathname.split('/').slice(1);
  const mode = ['blocked', 'proxy', 'octet'].includes(parts[0]) ? parts.shift() : '';
  const name = decodeURIComponent(parts.join('/'));
  if (name === 'keldrun.wasm' && mode === 'blocked') {
    response.writeHead(403, { 'Content-Type': 'text/plain' });
    response.end('Forbidden');
    return;
  }
  if (name === 'keldrun.wasm' && mode === 'proxy') {
    response.writeHead(200, { 'Content-Type': 'text/html' });
    response.end('<!DOCTYPE html><title>Blocked</title><p>This download is blocked by your organisation.');
    return;
  }
  const file = path.join(site, name);
  if (name.includes('..') || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('Not Found');
    return;
  }
  const accepts = request.headers['accept-encoding'] || '';
  const encoding = /\bbr\b/.test(accepts) ? 'br' : /\bgzip\b/.test(accepts) ? 'gzip' : 'identity';
  const key = `${encoding} ${file}`;
  if (!encoded.has(key)) {
    const data = fs.readFileSync(file);
    encoded.set(key, encoding === 'br' ? brotli(data) : encoding === 'gzip' ? zlib.gzipSync(data, { level: 9 }) : data);
  }
  let type = types[path.extname(file)] || 'application/octet-stream';
  if (mode === 'octet' && name === 'keldrun.wasm') type = 'application/octet-stream';
  response.writeHead(200, { 'Content-Type': type, 'Content-Encoding': encoding, 'Cache-Control': 'no-store' });
  response.end(encoded.get(key));
}

function brotli(data) {
  return zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                   [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } });
}

before(async () => {
  fs.mkdirSync(site);
  for (const file of ['keldrun.html', 'keldrun.js', 'keldrun.wasm'])
    fs.copyFileSync(path.join(webBuild, file), path.join(site, file));
  fs.copyFileSync(exampleDeck, path.join(site, 'plated-beam.deck'));
  fs.copyFileSync(exampleDeck, path.join(site, 'Beam 1 (rev B).deck'));
  fs.copyFileSync(girderDeck, path.join(site, 'cap-channel-girder.deck'));
  // Compressed before the first request, as a server keeps them.
  for (const file of ['keldrun.html', 'keldrun.js', 'keldrun.wasm'])
    for (const encoding of ['br', 'gzip']) {
      const data = fs.readFileSync(path.join(site, file));
      encoded.set(`${encoding} ${path.join(site, file)}`, encoding === 'br' ? brotli(data) : zlib.gzipSync(data, { level: 9 }));
    }
  fs.writeFileSync(path.join(site, 'bad.deck'), 'W D=10 Tw=.25 Bf=5 Tf=.5\nPL W=6 Q=.5\n');
  // A key script of 10,000 keys makes an address of about 60 KB.
  server = http.createServer({ maxHeaderSize: 1 << 20 }, serve);
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  baseUrl = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: chromiumPath,
    // keldrun.test is the same server under a name that is no secure origin.
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required',
           '--host-resolver-rules=MAP keldrun.test 127.0.0.1'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(work, { recursive: true, force: true });
  console.log(checked ? '\nfigures (the page with Asyncify\'s checks, not as served):' : '\nfigures:');
  for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
});

// ---- the tests -------------------------------------------------------------


// A sheet without the time the torsion analysis took, which each run
// measures: the text's note, the CSV row and the JSON member.
function withoutTorsionTime(sheet) {
  return sheet
    .split('\n')
    .filter(line => !line.startsWith('  time taken: ') && !line.startsWith('torsion,,,seconds,') &&
      !line.includes('"seconds": '))
    .join('\n');
}

test('the start-up page is the native one', async () => {
  // The word ENTER runs through the sixteen colours, one every 400 ms; the
  // native program shows each colour after that many steps of waiting.
  const references = [];
  for (let step = 0; step < 16; ++step) references.push(nativeScreen(`{Wait ${step * 400}}`));
  const page = await openPage();
  figures['first frame after navigation start (ms)'] =
      (await page.evaluate(() => Module.keldrun.firstFrameMs)).toFixed(0);
  const seen = new Set();
  seen.add(await expectScreen(page, references, 'start-up page'));
  // A second later the colour has moved on, and still to one of the program's.
  await page.waitForTimeout(1000);
  seen.add(await expectScreen(page, references, 'start-up page a second later'));
  assert.ok(seen.size >= 2, 'the word ENTER changes colour');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the example deck from ?deck= gives the native work screen, the help page on F1', async () => {
  const workScreen = nativeScreen('H', [exampleDeck]);
  const help = nativeScreen('H{F1}', [exampleDeck]);
  const page = await openPage({ deck: 'plated-beam.deck', keys: 'H' });
  await expectScreen(page, workScreen, 'work screen');
  await page.keyboard.press('F1');
  await expectScreen(page, help, 'help page');
  const prevented = await page.evaluate(() => window.keysPrevented);
  assert.deepEqual(prevented.filter(k => k.key === 'F1'), [{ key: 'F1', prevented: true }]);
  await page.context().close();
});

// The screen's size on the page: its width in device pixels, where it
// starts, and whether the stage scrolls, for the view chosen.
async function screenShown(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const stage = document.getElementById('stage');
    const box = canvas.getBoundingClientRect();
    return { ratio: devicePixelRatio, width: box.width, height: box.height, left: box.left, top: box.top,
             stageWidth: stage.clientWidth, stageHeight: stage.clientHeight,
             scrolls: stage.scrollWidth > stage.clientWidth || stage.scrollHeight > stage.clientHeight,
             rendering: getComputedStyle(canvas).imageRendering, canvasWidth: canvas.width,
             canvasHeight: canvas.height };
  });
}

// Window sizes: a maximised browser on a 1080p screen, the same at 125 %
// Windows scaling, a small window, a phone held upright and on its side.
const windows = [
  { what: '1080p maximised', width: 1920, height: 950, ratio: 1 },
  { what: '1080p at 125 %', width: 1536, height: 730, ratio: 1.25 },
  { what: 'small window', width: 600, height: 400, ratio: 1 },
  { what: 'phone upright', width: 390, height: 844, ratio: 3, phone: true },
  { what: 'phone on its side', width: 844, height: 390, ratio: 3, phone: true },
];

test('the screen fits the window, in whole pixels or not, sharp or smooth, and scrolls when too small', async () => {
  const workScreen = nativeScreen('H');
  for (const window of windows) {
    const page = await openPage({ keys: 'H' }, true, { context: {
      viewport: { width: window.width, height: window.height }, deviceScaleFactor: window.ratio,
      isMobile: !!window.phone, hasTouch: !!window.phone } });
    await expectScreen(page, workScreen, `work screen, ${window.what}`);
    for (const view of ['fit-sharp', 'fit-smooth', 'whole']) {
      await page.selectOption('#view', view);
      await page.waitForTimeout(50);
      const shown = await screenShown(page);
      const what = `${window.what}, ${view}`;
      // The scale in device pixels per pixel of the program's: the largest
      // that fits the stage (whole or not), never below one.
      const fits = Math.min(shown.stageWidth * shown.ratio / 640, shown.stageHeight * shown.ratio / 480);
      const scale = Math.max(1, view === 'whole' ? Math.floor(fits) : fits);
      // (The layout keeps sizes to 1/64 of a CSS pixel.)
      const near = (a, b) => Math.abs(a - b) < 0.05;
      assert.ok(near(shown.width * shown.ratio, 640 * scale), `${what}: ${shown.width * shown.ratio} device px, not ${640 * scale}`);
      assert.ok(near(shown.height * shown.ratio, 480 * scale), what);
      // It starts on a device pixel, so that a whole scale gives even pixels.
      assert.ok(near(shown.left * shown.ratio, Math.round(shown.left * shown.ratio)), `${what}: left ${shown.left}`);
      assert.ok(near(shown.top * shown.ratio, Math.round(shown.top * shown.ratio)), `${what}: top ${shown.top}`);
      assert.equal(shown.rendering, view === 'fit-smooth' ? 'auto' : 'pixelated', what);
      // What does not fit scrolls; what fits is wholly in view.
      assert.equal(shown.scrolls, fits < 1, what);
      if (fits >= 1) {
        assert.ok(shown.left >= 0 && shown.top >= 0, what);
        assert.ok(shown.left + shown.width <= window.width + 0.01 && shown.top + shown.height <= window.height + 0.01, what);
      }
    }
    if (window.what === '1080p maximised') {
      // Larger than the whole-multiple view gives: about 1.9 against 1.
      await page.selectOption('#view', 'fit-sharp');
      assert.ok((await screenShown(page)).width > 1.7 * 640, 'fit uses the height of a 1080p screen');
    }
    await page.context().close();
  }
});

test('on a phone: the typing field and the key row feed the program; the layout fits either way', async () => {
  for (const window of windows.filter(w => w.phone)) {
    const page = await openPage({ keys: 'H' }, true, { context: {
      viewport: { width: window.width, height: window.height }, deviceScaleFactor: window.ratio,
      isMobile: true, hasTouch: true } });
    await expectScreen(page, nativeScreen('H'), 'empty work screen');
    // The phone's keyboard gives text, not keys.
    await page.tap('#typing');
    await page.keyboard.insertText('w');
    await expectScreen(page, nativeScreen('Hw'), `${window.what}: w typed into the field`);
    await page.keyboard.insertText('8x31');
    await expectScreen(page, nativeScreen('Hw8x31'), `${window.what}: more text`);
    // The phone's Backspace deletes the field's own character.
    await page.evaluate(() => {
      const typing = document.getElementById('typing');
      typing.value = '';
      typing.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
    });
    await expectScreen(page, nativeScreen('Hw8x31{Bksp}'), `${window.what}: Backspace from the field`);
    // The key row, with the focus kept in the field.
    await page.tap('#touch button[data-key="Backspace"]');
    await page.tap('#touch button[data-key="ArrowLeft"]');
    await page.tap('#touch button[data-key="F1"]');
    await expectScreen(page, nativeScreen('Hw8x31{Bksp}{Bksp}{Left}{F1}'), `${window.what}: keys of the key row`);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
    // Every key of the row is there, and nothing overlaps the screen.
    const layout = await page.evaluate(() => {
      const rect = element => { const r = element.getBoundingClientRect(); return { l: r.left, t: r.top, r: r.right, b: r.bottom }; };
      return { screen: rect(document.getElementById('screen')),
               keys: [...document.querySelectorAll('#touch button, #typing, #toolbar button')].map(rect),
               names: [...document.querySelectorAll('#touch button')].map(b => b.dataset.key) };
    });
    assert.deepEqual(layout.names, ['Enter', 'Backspace', 'ArrowLeft', 'ArrowRight', 'F1', 'F5', 'F6', 'F8', 'F10']);
    for (const key of layout.keys) {
      assert.ok(key.r <= window.width + 0.5 && key.b <= window.height + 0.5 && key.l >= 0 && key.t >= 0,
                `${window.what}: a control lies outside the window`);
      const overlaps = key.l < layout.screen.r && key.r > layout.screen.l && key.t < layout.screen.b && key.b > layout.screen.t;
      assert.ok(!overlaps, `${window.what}: a control covers the screen`);
    }
    assert.ok(layout.screen.r <= window.width + 0.5 && layout.screen.b <= window.height + 0.5, `${window.what}: screen cut off`);
    await page.context().close();
  }
});

test('a six-component sketch typed as keys is the native one', async () => {
  // The keys that enter the deck, as the native program reads them.
  const record = path.join(work, 'six.keys');
  runNative(['--headless', sixDeck, '--keys', 'H', '--record', record]);
  const keys = fs.readFileSync(record, 'utf8').trim();
  assert.ok(keys.length > 100, 'the deck gives keys');
  const reference = nativeScreen(keys);
  const page = await openPage({ keys });
  await expectScreen(page, reference, 'six-component work screen');
  // The sheet of the typed table is the native report of the deck (CSV,
  // whose rows do not name the deck).
  const nativeCsv = runNative(['--report', sixDeck, '--format', 'csv']).stdout;
  await page.click('#sheet');
  const csv = await waitForDownload(page, () => page.click('#csv'));
  assert.equal(csv.name, 'keldrun-sheet.csv');
  assertSameFigures(withoutTorsionTime(csv.text), withoutTorsionTime(nativeCsv), 'CSV');
  await page.context().close();
});

test('the beep sounds on WebAudio with the native switches and lengths', async () => {
  const state = path.join(work, 'beep.json');
  runNative(['--headless', '--keys', 'HQ{Enter}', '--state', state]);
  const nativeSpeaker = JSON.parse(fs.readFileSync(state, 'utf8')).speaker;
  assert.ok(nativeSpeaker.length >= 2, 'an unknown designation beeps');
  const page = await openPage({ keys: 'HQ{Enter}' });
  await page.waitForFunction(n => Module.keldrun.speaker.length >= n, nativeSpeaker.length, { timeout: 5000 });
  await page.waitForTimeout(200);
  const switches = await page.evaluate(() => Module.keldrun.speaker);
  const audio = await page.evaluate(() => window.audioEvents);
  assert.deepEqual(switches.map(s => s.hz), nativeSpeaker.map(s => s.hz));
  // The WebAudio calls: one oscillator; the gain switched at each program
  // switch, at its audio time; the frequency set for each tone.
  assert.equal(audio.filter(e => e.oscillator).length, 1);
  const gains = audio.filter(e => e.param === 'gain');
  assert.deepEqual(gains.map(e => e.value > 0), nativeSpeaker.map(s => s.hz > 0));
  assert.deepEqual(gains.map(e => e.time), switches.map(s => s.audioTime));
  const frequencies = audio.filter(e => e.param === 'frequency').map(e => e.value);
  assert.deepEqual(frequencies, nativeSpeaker.filter(s => s.hz > 0).map(s => s.hz));
  for (let i = 1; i < switches.length; ++i) {
    const nativeLength = nativeSpeaker[i].t - nativeSpeaker[i - 1].t;
    const programLength = switches[i].programMs - switches[i - 1].programMs;
    const audioLength = (switches[i].audioTime - switches[i - 1].audioTime) * 1000;
    // Each tone lasts in audio as long as the program sounded it...
    assert.ok(Math.abs(audioLength - programLength) < 0.01, `tone ${i}: ${audioLength} against ${programLength} ms`);
    // ...which is the native length, give or take the page's timer.
    assert.ok(programLength >= nativeLength - 1 && programLength < nativeLength + 30,
              `tone ${i}: ${programLength} ms against the native ${nativeLength} ms`);
  }
  await page.context().close();
});

test('a dropped deck opens; a bad one changes nothing; Save deck downloads what --save writes', async () => {
  const workScreen = nativeScreen('H', [exampleDeck]);
  const nativeSaved = path.join(work, 'saved.deck');
  runNative(['--headless', exampleDeck, '--keys', 'H{F6}{F8}', '--save', nativeSaved]);
  const afterErase = nativeScreen('H{F6}{F8}', [exampleDeck]);
  const empty = nativeScreen('H');

  const page = await openPage({ keys: 'H' });
  await expectScreen(page, empty, 'empty work screen');
  const drop = async (name, text) => page.evaluate(([name, text]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], name, { type: 'text/plain' }));
    document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  }, [name, text]);

  // A deck with an unknown field is refused with its line, and the screen stays.
  await drop('broken.deck', 'W D=10 Zz=4\n');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('broken.deck:1'));
  await expectScreen(page, empty, 'screen after a bad deck');

  // The example deck opens straight on the work screen: the disclaimer was accepted.
  await drop('plated-beam.deck', fs.readFileSync(exampleDeck, 'utf8'));
  await expectScreen(page, workScreen, 'work screen of the dropped deck');

  // Erase the second column, then save: the native program's --save text.
  await page.keyboard.press('F6');
  await page.keyboard.press('F8');
  await expectScreen(page, afterErase, 'work screen after F6 F8');
  const byButton = await waitForDownload(page, () => page.click('#save'));
  assert.equal(byButton.name, 'plated-beam.deck');
  assert.equal(byButton.text, fs.readFileSync(nativeSaved, 'utf8'));
  // Ctrl+S does the same, and the program never sees it.
  const byKey = await waitForDownload(page, () => page.keyboard.press('Control+s'));
  assert.equal(byKey.text, byButton.text);
  await expectScreen(page, afterErase, 'work screen after Ctrl+S');
  // The toolbar left the focus on the screen.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.context().close();
});

test('a deck from the file picker; its sheet and the CSV and JSON downloads are the native report', async () => {
  const docs = path.dirname(exampleDeck);
  const native = format => runNative(['--report', 'plated-beam.deck', '--format', format], { cwd: docs }).stdout;
  // The deck opened with the file picker, after the disclaimer.
  const page = await openPage({ keys: 'H' });
  await expectScreen(page, nativeScreen('H'), 'empty work screen');
  await page.setInputFiles('#file', exampleDeck);
  await expectScreen(page, nativeScreen('H', [exampleDeck]), 'work screen');
  await page.click('#sheet');
  assert.equal(withoutTorsionTime(await page.textContent('#sheetText')), withoutTorsionTime(native('text')));
  const csv = await waitForDownload(page, () => page.click('#csv'));
  assert.equal(csv.name, 'plated-beam-sheet.csv');
  assertSameFigures(withoutTorsionTime(csv.text), withoutTorsionTime(native('csv')), 'CSV');
  const json = await waitForDownload(page, () => page.click('#json'));
  assertSameFigures(withoutTorsionTime(json.text), withoutTorsionTime(native('json')), 'JSON');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.context().close();
});

test('a deck naming a rolled shape, with a title: its sheet, CSV and Save are the desktop\'s', async () => {
  const deck = path.join(work, 'named.deck');
  fs.writeFileSync(deck, 'title=Girder G1\nW8X31 X=0 Y=0\nPL W=8 T=1/2 X=0 Y=8\n');
  const native = format => runNative(['--report', 'named.deck', '--format', format], { cwd: work }).stdout;
  const nativeSaved = path.join(work, 'named-saved.deck');
  runNative(['--headless', deck, '--keys', 'H', '--save', nativeSaved]);
  const page = await openPage({ keys: 'H' });
  await expectScreen(page, nativeScreen('H'), 'empty work screen');
  await page.setInputFiles('#file', deck);
  await expectScreen(page, nativeScreen('H', [deck]), 'work screen');
  await page.click('#sheet');
  const text = await page.textContent('#sheetText');
  // The table of standard shapes and the basis line, as --report prints them.
  assert.ok(text.includes('Standard shapes beside the model'), text);
  assert.match(text, /\nBasis: /);
  assert.equal(withoutTorsionTime(text), withoutTorsionTime(native('text')));
  const csv = await waitForDownload(page, () => page.click('#csv'));
  assertSameFigures(withoutTorsionTime(csv.text), withoutTorsionTime(native('csv')), 'CSV');
  await page.keyboard.press('Escape');
  // Save keeps the title and the shape's name, as --save writes them.
  const saved = await waitForDownload(page, () => page.click('#save'));
  assert.equal(saved.text, fs.readFileSync(nativeSaved, 'utf8'));
  assert.ok(saved.text.includes('title=Girder G1\n'), saved.text);
  assert.ok(saved.text.includes('\nW8X31 X=0 Y=0'), saved.text);
  await page.context().close();
});

test('F10 ends the program, Enter starts it again; F5 and F10 stay with the page', async () => {
  const page = await openPage({ keys: 'H' });
  await expectScreen(page, nativeScreen('H'), 'empty work screen');
  await page.evaluate(() => { window.notReloaded = true; });
  await page.keyboard.press('F5');
  await page.keyboard.press('F10');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('has ended'));
  await page.keyboard.press('Enter');
  const references = [];
  for (let step = 0; step < 16; ++step) references.push(nativeScreen(`{Wait ${step * 400}}`));
  await expectScreen(page, references, 'start-up page after starting again');
  assert.equal(await page.evaluate(() => window.notReloaded), true);
  const prevented = await page.evaluate(() => window.keysPrevented.filter(k => k.key === 'F5' || k.key === 'F10'));
  assert.deepEqual(prevented, [{ key: 'F5', prevented: true }, { key: 'F10', prevented: true }]);
  await page.context().close();
});

test('a bad key script in the address is reported, and Enter starts the program', async () => {
  const native = spawnSync(nativeKeldrun, ['--headless', '--keys', 'H{Bogus}'], { encoding: 'utf8' });
  assert.equal(native.status, 2);
  const message = native.stderr.trim().replace(/^keldrun: /, '');
  assert.ok(message.length > 0);
  // The program never starts, so no frame comes.
  const shown = await openPage({ keys: 'H{Bogus}' }, false);
  await shown.waitForFunction(() => document.getElementById('status').textContent.includes('has ended'));
  const status = await shown.textContent('#status');
  assert.ok(status.includes('exit code 2') && status.includes(message), status);
  await shown.keyboard.press('Enter');
  const references = [];
  for (let step = 0; step < 16; ++step) references.push(nativeScreen(`{Wait ${step * 400}}`));
  await expectScreen(shown, references, 'start-up page after a bad script');
  await shown.context().close();
});

// The results that Ctrl+C copies, as a spreadsheet reads them: one row per
// component and the section's, tab-separated.
function parseResults(text) {
  const rows = text.trimEnd().split(/\r?\n/).map(line => line.split('\t'));
  const header = rows.shift();
  return rows.map(row => Object.fromEntries(row.map((cell, i) => [header[i].split(' ')[0], cell])));
}

// Ctrl+C on the screen, then what the clipboard holds, read back from a page
// of the secure origin (the clipboard is the browser's, whichever page wrote it).
async function copyAndReadBack(page, readerContext) {
  await page.keyboard.press('Control+c');
  await page.waitForFunction(() => /copied/.test(document.getElementById('status').textContent), null, { timeout: 5000 });
  const reader = await readerContext.newPage();
  await reader.goto(`${baseUrl}/plated-beam.deck`);
  const text = await reader.evaluate(() => navigator.clipboard.readText());
  await reader.close();
  return text;
}

test('Ctrl+C copies the results, through the Clipboard API or the older command, and says so only when it did', async () => {
  const docs = path.dirname(exampleDeck);
  const native = JSON.parse(runNative(['--report', 'plated-beam.deck', '--format', 'json'], { cwd: docs }).stdout);
  const check = text => {
    const rows = parseResults(text);
    assert.equal(rows.length, native.components.length + 1);
    // The example's W: flanges 5 x 0.5, web 9 x 0.25 between them.
    assert.equal(Number(rows[0].A), 2 * 5 * 0.5 + 9 * 0.25);
    assert.ok(Math.abs(Number(rows[0].Ix) - (5 * 10 ** 3 - 4.75 * 9 ** 3) / 12) < 1e-9, rows[0].Ix);
    native.components.forEach((component, i) => {
      for (const figure of ['A', 'xc', 'yc', 'Ix', 'Iy', 'Rx', 'Ry'])
        assert.equal(Number(rows[i][figure]), component[figure], `component ${i + 1} ${figure}`);
    });
    assert.equal(rows.at(-1).column, 'section');
  };
  const permissions = { permissions: ['clipboard-read', 'clipboard-write'] };
  // A secure page (127.0.0.1): the Clipboard API.
  const page = await openPage({ deck: 'plated-beam.deck', keys: 'H' }, true, { context: permissions });
  await expectScreen(page, nativeScreen('H', [exampleDeck]), 'work screen');
  check(await copyAndReadBack(page, page.context()));
  assert.match(await page.getAttribute('#status', 'class'), /news/);
  await page.context().close();
  // The same server under a plain http name: no Clipboard API, the older command.
  const plain = await openPage({}, true, { context: permissions,
                                           url: `http://keldrun.test:${new URL(baseUrl).port}/keldrun.html?deck=plated-beam.deck&keys=H` });
  assert.equal(await plain.evaluate(() => window.isSecureContext || !!navigator.clipboard), false);
  await expectScreen(plain, nativeScreen('H', [exampleDeck]), 'work screen on plain http');
  check(await copyAndReadBack(plain, plain.context()));
  await plain.context().close();
  // A browser that refuses both: the page says nothing was copied, in red.
  const refused = await openPage({ deck: 'plated-beam.deck', keys: 'H' }, true, { initScript: () => {
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('denied')) } });
    document.execCommand = () => false;
  } });
  await expectScreen(refused, nativeScreen('H', [exampleDeck]), 'work screen');
  await refused.keyboard.press('Control+c');
  await refused.waitForFunction(() => document.getElementById('status').textContent !== '', null, { timeout: 5000 });
  assert.match(await refused.textContent('#status'), /^Results not copied: .*denied/);
  assert.equal(await refused.getAttribute('#status', 'class'), 'error');
  await refused.context().close();
});

test('errors and news are told apart, and a message goes once it no longer holds', async () => {
  const page = await openPage({ keys: 'H' });
  await expectScreen(page, nativeScreen('H'), 'empty work screen');
  const drop = async (name, text) => page.evaluate(([name, text]) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], name, { type: 'text/plain' }));
    document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  }, [name, text]);
  const status = async () => ({ text: await page.textContent('#status'), kind: await page.getAttribute('#status', 'class') });
  await drop('W8X32.deck', 'W8X32\n');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('W8X32'));
  const error = await status();
  assert.equal(error.kind, 'error');
  assert.match(error.text, /W8X32\.deck:1: .*W8X32 is no standard shape/);
  // A deck that opens: news, and the error is gone.
  await drop('W8X31.deck', 'W8X31\n');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Opened'));
  assert.deepEqual(await status(), { text: 'Opened W8X31.deck', kind: 'news' });
  const deck = path.join(work, 'W8X31.deck');
  fs.writeFileSync(deck, 'W8X31\n');
  await expectScreen(page, nativeScreen('H', [deck]), 'W8X31 entered');
  // An edit of the table: the news about the deck as it was opened goes.
  await page.keyboard.press('F6');
  await page.keyboard.type('PL');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('status').textContent === '', null, { timeout: 3000 });
  assert.equal(await page.getAttribute('#status', 'role'), 'status');
  await page.context().close();
});

test('the unsaved table: the mark in the title, the warning before leaving, kept and offered again; a deck asks first', async () => {
  // The edit: the second column becomes an angle.
  const edit = '{F6}L{Enter}';
  const edited = nativeScreen('H' + edit, [exampleDeck]);
  const workScreen = nativeScreen('H', [exampleDeck]);
  const page = await openPage({ deck: 'Beam 1 (rev B).deck', keys: 'H' });
  await expectScreen(page, workScreen, 'work screen');
  assert.equal(await page.title(), 'KELDRUN – Beam 1 (rev B).deck');
  await page.keyboard.press('F6');
  await page.keyboard.type('L');
  await page.keyboard.press('Enter');
  await expectScreen(page, edited, 'after the edit');
  await page.waitForFunction(() => document.title.endsWith(' *'), null, { timeout: 3000 });
  // Leaving asks first; staying keeps the page.
  const dialogs = [];
  page.on('dialog', dialog => { dialogs.push(dialog.type()); dialog.dismiss(); });
  await page.close({ runBeforeUnload: true });
  await page.waitForTimeout(300);
  assert.deepEqual(dialogs, ['beforeunload']);
  assert.equal(page.isClosed(), false);
  // The table is in the browser's storage; a new visit offers it.
  const kept = JSON.parse(await page.evaluate(() => localStorage.getItem('keldrun.unsaved')));
  assert.equal(kept.name, 'Beam 1 (rev B).deck');
  const nativeSaved = path.join(work, 'erased.deck');
  runNative(['--headless', exampleDeck, '--keys', 'H' + edit, '--save', nativeSaved]);
  assert.equal(kept.deck, fs.readFileSync(nativeSaved, 'utf8'));
  page.removeAllListeners('dialog');
  const next = await page.context().newPage();
  await page.evaluate(() => { window.onbeforeunload = null; });
  await next.goto(pageUrl({ keys: 'H' }));
  await next.waitForFunction(() => Module.keldrun.frames > 0);
  await expectScreen(next, nativeScreen('H'), 'empty work screen of the new visit');
  assert.match(await next.textContent('#offer'), /Beam 1 \(rev B\)\.deck/);
  await next.click('#offer button:text("Open it")');
  const reopened = nativeScreen('H', [nativeSaved]);
  await expectScreen(next, reopened, 'the kept table opened');
  assert.equal(await next.isHidden('#offer'), true);
  // Saved nowhere yet: the mark stays, and a deck asks before it replaces it.
  assert.equal(await next.title(), 'KELDRUN – Beam 1 (rev B).deck *');
  await next.setInputFiles('#file', exampleDeck);
  await next.waitForSelector('#replaceDialog[open]');
  assert.match(await next.textContent('#replaceText'), /plated-beam\.deck/);
  await next.click('#replaceNo');
  await next.waitForTimeout(300);
  await expectScreen(next, reopened, 'kept on Keep editing');
  // Save names the file as the deck was named, spaces and brackets kept.
  const saved = await waitForDownload(next, () => next.click('#save'));
  assert.equal(saved.name, 'Beam 1 (rev B).deck');
  assert.equal(saved.text, fs.readFileSync(nativeSaved, 'utf8'));
  assert.equal(await next.title(), 'KELDRUN – Beam 1 (rev B).deck');
  assert.equal(await next.evaluate(() => localStorage.getItem('keldrun.unsaved')), null);
  // Saved: a deck opens without asking.
  await next.setInputFiles('#file', exampleDeck);
  await expectScreen(next, workScreen, 'the deck opened over the saved table');
  assert.equal(await next.isVisible('#replaceDialog'), false);
  // No message names a file of the page's own file system.
  assert.doesNotMatch(await next.textContent('#status'), /\/decks\/|\/home\//);
  await next.context().close();
});

test('a key script\'s Ctrl+S downloads the deck, named as the desktop names it', async () => {
  const nativeSaved = path.join(work, 'scripted.deck');
  runNative(['--headless', exampleDeck, '--keys', 'H{F6}L{Enter}', '--save', nativeSaved]);
  const context = await browser.newContext({ acceptDownloads: true });
  const page = await context.newPage();
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.goto(pageUrl({ deck: 'plated-beam.deck', keys: 'H{F6}L{Enter}{Ctrl+S}' }))]);
  assert.equal(download.suggestedFilename(), 'plated-beam.deck');
  assert.equal(fs.readFileSync(await download.path(), 'utf8'), fs.readFileSync(nativeSaved, 'utf8'));
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Saved plated-beam.deck');
  await context.close();
});

test('a deck of the address that is bad or missing is named and the program starts without it', async () => {
  const references = [];
  for (let step = 0; step < 16; ++step) references.push(nativeScreen(`{Wait ${step * 400}}`));
  const bad = await openPage({ deck: 'bad.deck' });
  await expectScreen(bad, references, 'start-up page after a bad deck');
  const badStatus = await bad.textContent('#status');
  assert.match(badStatus, /^bad\.deck:2: .*starts without the deck/);
  assert.doesNotMatch(badStatus, /\/decks\//);
  await bad.context().close();
  const missing = await openPage({ deck: 'none.deck' });
  await expectScreen(missing, references, 'start-up page after a missing deck');
  assert.match(await missing.textContent('#status'), /none\.deck could not be fetched: .*404 Not Found/);
  await missing.context().close();
});

test('a keldrun.wasm that is blocked, replaced by a proxy or without JavaScript is explained; a wrong type still runs', async () => {
  for (const [mode, expected] of [['blocked', /answered "403 Forbidden" for keldrun\.wasm/],
                                  ['proxy', /server sent something else \(text\/html\)/]]) {
    const page = await openPage({}, false, { url: `${baseUrl}/${mode}/keldrun.html` });
    await page.waitForSelector('#notice.error', { timeout: 10000 });
    const notice = await page.textContent('#notice');
    assert.match(notice, expected, mode);
    assert.match(notice, /application\/wasm/, mode);
    assert.equal(await page.getAttribute('#status', 'class'), 'error');
    assert.deepEqual(page.errors, [], mode);
    await page.context().close();
  }
  const octet = await openPage({}, true, { url: `${baseUrl}/octet/keldrun.html` });
  assert.equal(await octet.isHidden('#notice'), true);
  await octet.context().close();
  const noScript = await openPage({}, false, { context: { javaScriptEnabled: false } });
  assert.match(await noScript.evaluate(() => document.body.innerText), /runs in the browser only with JavaScript/);
  await noScript.context().close();
});

test('the browser keeps the keys the program does not use; Alt+Enter is full screen', async () => {
  const page = await openPage({ deck: 'plated-beam.deck', keys: 'H' });
  const workScreen = nativeScreen('H', [exampleDeck]);
  await expectScreen(page, workScreen, 'work screen');
  const prevented = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const press = (key, modifiers) => {
      const event = new KeyboardEvent('keydown', { key, code: key.length === 1 ? 'Key' + key.toUpperCase() : key,
                                                    cancelable: true, bubbles: true, ...modifiers });
      canvas.dispatchEvent(event);
      return event.defaultPrevented;
    };
    const out = {};
    for (const letter of 'pfrad') out['Ctrl+' + letter] = press(letter, { ctrlKey: true });
    out['Alt+d'] = press('d', { altKey: true });
    out['Ctrl+h'] = press('h', { ctrlKey: true });
    out.F5 = press('F5', {});
    return out;
  });
  assert.deepEqual(prevented, { 'Ctrl+p': false, 'Ctrl+f': false, 'Ctrl+r': false, 'Ctrl+a': false, 'Ctrl+d': false,
                                'Alt+d': false, 'Ctrl+h': true, F5: true });
  // Ctrl+H is the program's Backspace; the others did nothing to the screen.
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 3000 });
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 3000 });
  await page.context().close();
});

test('the toolbar from the keyboard, with names; the sheet as text', async () => {
  const docs = path.dirname(exampleDeck);
  const nativeText = runNative(['--report', 'plated-beam.deck', '--format', 'text'], { cwd: docs }).stdout;
  const page = await openPage({ deck: 'plated-beam.deck', keys: 'H' });
  const workScreen = nativeScreen('H', [exampleDeck]);
  await expectScreen(page, workScreen, 'work screen');
  // Tab from the screen to the toolbar, along it, Enter on Sheet.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'open');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'sheet');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#sheetDialog[open]');
  assert.equal(withoutTorsionTime(await page.textContent('#sheetText')), withoutTorsionTime(nativeText));
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.activeElement.id === 'screen', null, { timeout: 2000 });
  // Escape from the toolbar goes back to the screen; the screen never changed.
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'fullscreen');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  await expectScreen(page, workScreen, 'work screen after the toolbar');
  // Every control has a name a screen reader reads.
  const names = await page.evaluate(() => [...document.querySelectorAll('button, select, input:not([hidden]), canvas')]
    .map(e => e.getAttribute('aria-label') || e.textContent.trim() || (e.labels && e.labels[0] && e.labels[0].textContent.trim()) || ''));
  assert.ok(names.every(name => name.length > 0), JSON.stringify(names));
  assert.equal(await page.getAttribute('#status', 'aria-live'), 'polite');
  await page.context().close();
});

test('at rest only the blinking cursor goes to the canvas', async () => {
  const on = nativeScreen('H', [exampleDeck]);
  const page = await openPage({ deck: 'plated-beam.deck', keys: 'H' });
  await expectScreen(page, on, 'work screen');
  await page.waitForTimeout(500);
  const seconds = 2;
  const session = await page.context().newCDPSession(page);
  await session.send('Performance.enable');
  const before = await session.send('Performance.getMetrics');
  await page.evaluate(() => { window.uploads = []; });
  await page.waitForTimeout(seconds * 1000);
  const uploads = await page.evaluate(() => window.uploads);
  const after = await session.send('Performance.getMetrics');
  const metric = (m, name) => m.metrics.find(x => x.name === name).value;
  // The cursor is a line under one character: each upload is at most a
  // character's cell of 8 x 16, always the same one.
  assert.ok(uploads.length > 0, 'the cursor blinks');
  for (const u of uploads) {
    assert.ok(u.width <= 8 + 1 && u.height <= 16, `an upload of ${u.width}x${u.height} at (${u.x}, ${u.y})`);
    assert.deepEqual([u.x, u.y], [uploads[0].x, uploads[0].y]);
  }
  await expectScreen(page, on, 'work screen after a rest');
  const pixels = uploads.reduce((sum, u) => sum + u.width * u.height, 0);
  figures['idle uploads per second'] = (uploads.length / seconds).toFixed(0);
  figures['idle pixels uploaded per second (whole screen: 307200)'] = (pixels / seconds).toFixed(0);
  figures['idle main-thread busy (% of a thread)'] =
      ((metric(after, 'TaskDuration') - metric(before, 'TaskDuration')) / seconds * 100).toFixed(1);
  await page.context().close();
});

test('the printed sheet: every page headed and numbered, the sketch as a drawing; the options; SVG and TSV', async () => {
  const docs = path.dirname(exampleDeck);
  const native = args => runNative(['--report', 'plated-beam.deck', ...args], { cwd: docs }).stdout;
  const page = await openPage({ deck: 'plated-beam.deck', keys: 'H' });
  await expectScreen(page, nativeScreen('H', [exampleDeck]), 'work screen');
  await page.click('#sheet');
  // The form's options are the command line's.
  await page.fill('#optionFy', '50');
  await page.fill('#optionNu', '0.25');
  await page.click('#applyOptions');
  const nativeText = withoutTorsionTime(native(['--fy', '50', '--nu', '0.25']));
  await page.waitForFunction(() => document.getElementById('sheetText').textContent.includes('Fy'), null, { timeout: 10000 });
  assert.equal(withoutTorsionTime(await page.textContent('#sheetText')), nativeText);
  assert.notEqual(nativeText, withoutTorsionTime(native([])), 'the options change the sheet');
  // An option the command line refuses is named, in red.
  await page.fill('#optionNu', '0.7');
  await page.click('#applyOptions');
  await page.waitForFunction(() => document.getElementById('status').className === 'error');
  assert.match(await page.textContent('#status'), /^No sheet: .*--nu/);
  await page.fill('#optionNu', '0.25');
  // The sketch as SVG is the desktop's --sketch; the results as TSV, Ctrl+C's.
  const svgFile = path.join(work, 'sketch.svg');
  native(['--sketch', svgFile]);
  const svg = await waitForDownload(page, () => page.click('#svg'));
  assert.equal(svg.name, 'plated-beam-sketch.svg');
  assert.equal(svg.text, fs.readFileSync(svgFile, 'utf8'));
  const tsv = await waitForDownload(page, () => page.click('#tsv'));
  assert.equal(tsv.name, 'plated-beam-results.tsv');
  const nativeJson = JSON.parse(native(['--format', 'json']));
  const rows = parseResults(tsv.text);
  nativeJson.components.forEach((component, i) => assert.equal(Number(rows[i].Ix), component.Ix));
  // The browser's own Print (Ctrl+P) lays the sheet out too.
  assert.deepEqual(await page.evaluate(() => {
    document.getElementById('printSheet').replaceChildren();
    window.dispatchEvent(new Event('beforeprint'));
    return [document.querySelectorAll('#printSheet svg').length, document.querySelectorAll('#printSheet pre').length > 1];
  }), [1, true]);
  // Print: the sheet's own pages.
  await page.evaluate(() => { window.print = () => { window.printed = true; }; });
  await page.click('#printFromSheet');
  assert.equal(await page.evaluate(() => window.printed), true);
  const printedSvg = await page.evaluate(() => [...document.querySelectorAll('#printSheet svg path')].map(p => p.getAttribute('d')));
  const nativePaths = [...fs.readFileSync(svgFile, 'utf8').matchAll(/<path[^>]* d="([^"]*)"/g)].map(m => m[1]);
  assert.ok(nativePaths.length >= 3);
  assert.deepEqual(printedSvg, nativePaths);
  const pdf = path.join(work, 'printed.pdf');
  await page.pdf({ path: pdf, format: 'Letter', preferCSSPageSize: true });
  const info = spawnSync('pdfinfo', [pdf], { encoding: 'utf8' }).stdout;
  const pages = Number(info.match(/Pages:\s+(\d+)/)[1]);
  assert.ok(pages >= 2, `${pages} pages`);
  const text = spawnSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).stdout;
  const pageTexts = text.split('\f').filter(t => t.trim());
  assert.equal(pageTexts.length, pages);
  pageTexts.forEach((pageText, i) => {
    assert.match(pageText, new RegExp(`Page ${i + 1} of ${pages}`), `page ${i + 1}`);
    assert.match(pageText, /plated-beam\.deck/, `page ${i + 1} names the deck`);
  });
  // Every line of the sheet is printed, on one page or another.
  const squeeze = t => t.replace(/\s+/g, ' ').trim();
  const printed = squeeze(text);
  for (const line of nativeText.split('\n').map(squeeze).filter(Boolean))
    assert.ok(printed.includes(line), `not printed: ${line}`);
  assert.match(printed, /Sketch of the section, scale 1:\d/);
  // The sketch is drawn, not pasted as a picture.
  const images = spawnSync('pdfimages', ['-list', pdf], { encoding: 'utf8' }).stdout.trim().split('\n');
  assert.equal(images.length, 2, images.join('\n'));
  await page.context().close();
});

// The native program's refusal of a command line: its message, without the
// program's name.
function nativeRefusal(args) {
  const result = spawnSync(nativeKeldrun, args, { encoding: 'utf8', cwd: path.dirname(exampleDeck) });
  assert.equal(result.status, 2, `keldrun ${args.join(' ')} was not refused: ${result.stderr}`);
  return result.stderr.trim().split('\n')[0].replace(/^keldrun: /, '');
}

test('the form\'s E, electrode, weld segment and load cases are the command line\'s, refused as it refuses them', async () => {
  const docs = path.dirname(exampleDeck);
  const native = args => withoutTorsionTime(runNative(['--report', 'plated-beam.deck', ...args], { cwd: docs }).stdout);
  const page = await openPage({ deck: 'plated-beam.deck', keys: 'H' });
  await expectScreen(page, nativeScreen('H', [exampleDeck]), 'work screen');
  await page.click('#sheet');
  const loads = ['LC1 N=-120 Mx=645kft Vy=103', 'load LC2 Vy=10'];
  await page.fill('#optionE', '30000');
  await page.fill('#optionElectrode', '70');
  await page.fill('#optionWeldSegment', '2');
  await page.fill('#optionLoads', loads.join('\n') + '\n\n');
  await page.click('#applyOptions');
  const expected = native(['--E', '30000', '--electrode', '70', '--weld-segment', '2',
                           ...loads.flatMap(load => ['--load', load])]);
  // The options reach the sheet: each load case and the welds are on it.
  assert.notEqual(expected, native([]));
  assert.ok(expected.includes('LC1') && expected.includes('LC2'), expected);
  await page.waitForFunction(() => document.getElementById('sheetText').textContent.includes('LC2'), null,
                             { timeout: 10000 });
  assert.equal(withoutTorsionTime(await page.textContent('#sheetText')), expected);
  // Each refusal is the command line's message; the sheet shown and the form
  // stay as they were.
  const shown = withoutTorsionTime(await page.textContent('#sheetText'));
  const refusals = [
    { field: '#optionE', value: '0', args: ['--E', '0'] },
    { field: '#optionE', value: 'stiff', args: ['--E', 'stiff'] },
    { field: '#optionElectrode', value: '30', args: ['--electrode', '30'] },
    { field: '#optionWeldSegment', value: '-1', args: ['--electrode', '70', '--weld-segment', '-1'] },
    { field: '#optionLoads', value: 'LC1 Vy=10\nLC3 Q=5', args: ['--load', 'LC1 Vy=10', '--load', 'LC3 Q=5'] },
    { field: '#optionLoads', value: 'LC1 Vy=10\nLC1 Vy=20', args: ['--load', 'LC1 Vy=10', '--load', 'LC1 Vy=20'] },
  ];
  for (const { field, value, args } of refusals) {
    const before = await page.inputValue(field);
    await page.fill(field, value);
    await page.click('#applyOptions');
    await page.waitForFunction(() => document.getElementById('status').className === 'error');
    const message = nativeRefusal(['--report', 'plated-beam.deck', ...args]);
    assert.equal(await page.textContent('#status'), 'No sheet: ' + message, args.join(' '));
    assert.equal(withoutTorsionTime(await page.textContent('#sheetText')), shown, args.join(' '));
    assert.equal(await page.inputValue(field), value);
    await page.fill(field, before);
    await page.click('#applyOptions');
    await page.waitForFunction(() => document.getElementById('status').className !== 'error');
  }
  // The weld segment alone: the command line's rule that it goes with an electrode.
  await page.fill('#optionElectrode', '');
  await page.click('#applyOptions');
  await page.waitForFunction(() => document.getElementById('status').className === 'error');
  assert.equal(await page.textContent('#status'),
               'No sheet: ' + nativeRefusal(['--report', 'plated-beam.deck', '--weld-segment', '2']));
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The cells of the title block on a PDF's first page, as pdftotext finds
// its words: {label: value}, and the labels row by row, left and right. A
// label is a word in the block's small type; a cell's value is the other
// words between its label and the next row, on its side of the block.
function titleBlockCells(pdf) {
  const html = spawnSync('pdftotext', ['-bbox', '-f', '1', '-l', '1', pdf, '-'], { encoding: 'utf8' }).stdout;
  const words = [...html.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
    .map(m => ({ x: Number(m[1]), y: Number(m[2]), h: Number(m[4]) - Number(m[2]), text: m[5]
      .replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"') }));
  const end = words.find(w => w.text === 'These').y;
  const labels = ['Deck', 'Sheet', 'Title', 'Date', 'Project', 'Job', 'Designed by', 'Checked by', 'Units', 'Revision'];
  const block = words.filter(w => w.y < end);
  const small = Math.min(...block.map(w => w.h)) + 1;
  const found = labels.map(label => {
    const word = block.find(w => w.text === label.split(' ')[0] && w.h <= small);
    assert.ok(word, `${pdf}: no label ${label}`);
    return { label, word };
  });
  const split = found.find(f => f.label === 'Sheet').word.x - 1;
  const rowsY = [...new Set(found.map(f => Math.round(f.word.y)))].sort((a, b) => a - b);
  const rowOf = y => rowsY.filter(r => r <= y + 3).length - 1;
  const grid = rowsY.map(() => ['', '']);
  for (const { label, word } of found) grid[rowOf(word.y)][word.x < split ? 0 : 1] = label;
  const cells = {};
  for (const { label, word } of found) {
    const row = rowOf(word.y), left = word.x < split;
    const next = row + 1 < rowsY.length ? rowsY[row + 1] - 3 : end;
    cells[label] = block
      .filter(w => w.h > small && w.y >= word.y - 3 && w.y < next && (w.x < split) === left)
      .sort((a, b) => Math.round(a.y) - Math.round(b.y) || a.x - b.x)
      .map(w => w.text).join(' ');
  }
  return { cells, grid };
}

test('the printed title block is the desktop PDF\'s, with a blank for a line the deck has not', async () => {
  const docs = path.dirname(girderDeck);
  const nativePdf = path.join(work, 'girder-native.pdf');
  runNative(['--report', 'cap-channel-girder.deck', '--pdf', nativePdf], { cwd: docs });
  const page = await openPage({ deck: 'cap-channel-girder.deck', keys: 'H' });
  await expectScreen(page, nativeScreen('H', [girderDeck]), 'work screen');
  await page.evaluate(() => { window.print = () => { window.printed = true; }; });
  await page.click('#print');
  assert.equal(await page.evaluate(() => window.printed), true);
  const pdf = path.join(work, 'girder-printed.pdf');
  await page.pdf({ path: pdf, preferCSSPageSize: true });
  const pages = Number(spawnSync('pdfinfo', [pdf], { encoding: 'utf8' }).stdout.match(/Pages:\s+(\d+)/)[1]);
  const printed = titleBlockCells(pdf);
  const desktop = titleBlockCells(nativePdf);
  assert.deepEqual(printed.grid, desktop.grid);
  // The deck's header lines, as the deck gives them (and so the desktop prints them).
  const header = Object.fromEntries(fs.readFileSync(girderDeck, 'utf8').split('\n')
    .map(line => line.match(/^(title|project|job|by|checked|rev)=(.*)$/)).filter(Boolean).map(m => [m[1], m[2]]));
  assert.equal(header.checked, undefined, 'the deck has no checked= line');
  assert.deepEqual({ Title: printed.cells.Title, Project: printed.cells.Project, Job: printed.cells.Job,
                     'Designed by': printed.cells['Designed by'], 'Checked by': printed.cells['Checked by'],
                     Revision: printed.cells.Revision },
                   { Title: header.title, Project: header.project, Job: header.job, 'Designed by': header.by,
                     'Checked by': '', Revision: header.rev });
  for (const label of ['Deck', 'Title', 'Date', 'Project', 'Job', 'Designed by', 'Checked by', 'Units', 'Revision'])
    assert.equal(printed.cells[label], desktop.cells[label], label);
  assert.match(desktop.cells.Sheet, /^Page 1 of \d+$/);
  assert.equal(printed.cells.Sheet, `Page 1 of ${pages}`);
  // The blank is a cell as tall as a filled one, to be written in by hand.
  const heights = await page.evaluate(() => [...document.querySelectorAll('#printSheet .titleBlock td')]
    .map(cell => [cell.dataset.label, cell.getBoundingClientRect().height]));
  const height = Object.fromEntries(heights);
  assert.ok(height['Checked by'] >= 18 * 96 / 72 - 0.5, JSON.stringify(heights));
  assert.equal(height['Checked by'], height['Designed by']);
  await page.context().close();
});

test('a printed group longer than a page is cut across pages, every line kept', async () => {
  const page = await openPage({ deck: 'plated-beam.deck', keys: 'H' });
  await expectScreen(page, nativeScreen('H', [exampleDeck]), 'work screen');
  // A sheet whose second group, 150 numbered lines, is longer than a page:
  // the program's sheet replaced by it, as the page reads it.
  const rows = Array.from({ length: 150 }, (_, i) => `  row ${String(i + 1).padStart(3, '0')} of the long group`);
  const text = ['A short group', 'of two lines', '', ...rows, '', 'The last line'].join('\n');
  await page.evaluate(text => {
    const size = Module.lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    Module.stringToUTF8(text, pointer, size);
    Module._keldrun_sheet_with = () => pointer;
    window.print = () => {};
  }, text);
  await page.click('#print');
  const domPages = await page.evaluate(() => document.querySelectorAll('#printSheet .sheetPage').length);
  const pdf = path.join(work, 'long-group.pdf');
  await page.pdf({ path: pdf, preferCSSPageSize: true });
  const pages = Number(spawnSync('pdfinfo', [pdf], { encoding: 'utf8' }).stdout.match(/Pages:\s+(\d+)/)[1]);
  // Each page laid out is one printed page: none spills over.
  assert.equal(pages, domPages);
  assert.ok(pages >= 3, `${pages} pages`);
  const pageTexts = spawnSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).stdout.split('\f')
    .filter(t => t.trim());
  pageTexts.forEach((pageText, i) => assert.match(pageText, new RegExp(`Page ${i + 1} of ${pages}`)));
  // Every row once, in order; the group starts on page 1 under the sketch.
  const printed = pageTexts.join('\n').split('\n').map(line => line.trim()).filter(line => line.startsWith('row '));
  assert.deepEqual(printed, rows.map(row => row.trim()));
  assert.match(pageTexts[0], /row 001/);
  assert.match(pageTexts.at(-1), /The last line/);
  await page.context().close();
});

// 10,000 keys that edit every column over and over: every kind, cursor
// moves, erasures, moves between columns and help, from a fixed
// pseudo-random sequence. (No key that beeps: a beep lasts 160 ms of real
// time in the page.)
function longScript() {
  const pieces = ['W{Enter}10{Enter}.25{Enter}5{Enter}.5{Enter}0{Enter}0{Enter}0{Enter}',
    'PL{Enter}6{Enter}.5{Enter}-.5{Enter}10{Enter}0{Enter}', 'PP{Enter}4{Enter}.25{Enter}8{Enter}2{Enter}',
    'L{Enter}4{Enter}3{Enter}.5{Enter}2{Enter}3{Enter}90{Enter}', '{F5}', '{F6}', '{F8}', '{F1}',
    'C{Left}{Right}{Bksp}{Enter}', 'TS{Enter}6{Enter}4{Enter}.25{Enter}-8{Enter}1{Enter}180{Enter}'];
  let seed = 12345;
  let script = 'H';
  let keys = 1;
  while (keys < 10000) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const piece = pieces[(seed >> 8) % pieces.length];
    const count = piece.replace(/\{[^}]*\}/g, '#').length;
    if (keys + count > 10000) break;
    script += piece;
    keys += count;
  }
  while (keys < 10000) {
    script += '{F6}';
    ++keys;
  }
  return script;
}

test('the page keeps working after 10,000 scripted keys', async () => {
  const script = longScript();
  const record = path.join(work, 'long.keys');
  runNative(['--headless', '--keys', script, '--record', record]);
  // The native program read every key of the script.
  assert.equal(fs.readFileSync(record, 'utf8').trim(), script);
  const reference = nativeScreen(script);
  const help = nativeScreen(script + '{F1}');
  const started = Date.now();
  const page = await openPage({ keys: script });
  await expectScreen(page, reference, 'screen after 10,000 keys', 60000);
  figures['10,000 scripted keys in the page (s)'] = ((Date.now() - started) / 1000).toFixed(1);
  await page.keyboard.press('F1');
  await expectScreen(page, help, 'help page after 10,000 keys');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('size of the page and time from key to frame', { skip: checked && 'measured on the page as served' }, async () => {
  let total = 0, gzipped = 0;
  for (const file of ['keldrun.html', 'keldrun.js', 'keldrun.wasm']) {
    const data = fs.readFileSync(path.join(site, file));
    total += data.length;
    gzipped += zlib.gzipSync(data, { level: 9 }).length;
  }
  let brotlied = 0;
  for (const file of ['keldrun.html', 'keldrun.js', 'keldrun.wasm']) brotlied += brotli(fs.readFileSync(path.join(site, file))).length;
  figures['page size (bytes)'] = total;
  figures['page size gzip -9 (bytes)'] = gzipped;
  figures['page size brotli -q 11 (bytes; goal 460800)'] = brotlied;
  assert.ok(gzipped < 2 * 1024 * 1024, `the page is ${gzipped} bytes gzip-compressed`);
  // The goal: under 450 KB brotli, the first frame within a second on a
  // 10 Mbit/s link.
  assert.ok(brotlied < 450 * 1024, `the page is ${brotlied} bytes brotli-compressed`);

  // The time from a key's event to the frame that shows it, over 30 keys
  // typed into the SHAPE field: w and Backspace in turn. The frame is known
  // by the typed character's cell, which the native screens give.
  const before = nativeScreen('H');
  const typed = nativeScreen('Hw');
  const box = boundingBox(before, typed);
  assert.ok(box, 'typing w changes the screen');
  const cell = image => {
    const values = [];
    for (let y = box.y0; y <= box.y1; ++y)
      for (let x = box.x0; x <= box.x1; ++x) values.push(image.pixels[(y * image.width + x) * 4]);
    return values;
  };
  const page = await openPage({ keys: 'H' });
  await expectScreen(page, before, 'empty work screen');
  const firstFrames = [await page.evaluate(() => Module.keldrun.firstFrameMs)];
  const times = [];
  for (let i = 0; i < 30; ++i) {
    const expected = i % 2 ? cell(before) : cell(typed);
    await page.evaluate(([box, expected]) => {
      window.shownAt = null;
      window.watch = { box, expected };
      window.pressedAt = null;
      document.getElementById('screen').addEventListener('keydown', () => { window.pressedAt = performance.now(); },
                                                         { capture: true, once: true });
    }, [box, expected]);
    await page.keyboard.press(i % 2 ? 'Backspace' : 'w');
    await page.waitForFunction(() => window.shownAt !== null, null, { timeout: 2000 });
    times.push(await page.evaluate(() => window.shownAt - window.pressedAt));
  }
  await page.context().close();
  for (let i = 0; i < 6; ++i) {
    const again = await openPage();
    firstFrames.push(await again.evaluate(() => Module.keldrun.firstFrameMs));
    await again.context().close();
  }
  times.sort((a, b) => a - b);
  firstFrames.sort((a, b) => a - b);
  figures['first frame after navigation start, median of 7 (ms)'] = firstFrames[3].toFixed(0);
  figures['first frame after navigation start, slowest of 7 (ms)'] = firstFrames[6].toFixed(0);
  figures['key to frame, median of 30 (ms)'] = times[15].toFixed(1);
  figures['key to frame, slowest of 30 (ms)'] = times[29].toFixed(1);
});

test('what the page transfers, and its first frame on a 10 Mbit/s link with 40 ms latency',
     { skip: checked && 'measured on the page as served' }, async () => {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1050 } });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  const responses = [];
  page.on('requestfinished', request => responses.push(request));
  await page.goto(pageUrl());
  await page.waitForFunction(() => window.Module && Module.keldrun && Module.keldrun.frames > 0, null, { timeout: 30000 });
  const firstFrame = await page.evaluate(() => Module.keldrun.firstFrameMs);
  let transferred = 0;
  const names = [];
  for (const request of responses) {
    names.push(new URL(request.url()).pathname);
    transferred += (await request.sizes()).responseBodySize;
  }
  // The page loads its three files and nothing else, each compressed.
  assert.deepEqual(names.sort(), ['/keldrun.html', '/keldrun.js', '/keldrun.wasm']);
  let plain = 0;
  for (const file of ['keldrun.html', 'keldrun.js', 'keldrun.wasm']) plain += fs.statSync(path.join(site, file)).size;
  assert.ok(transferred < plain / 3, `${transferred} bytes transferred of ${plain}`);
  figures['bytes transferred to the first frame (goal 460800)'] = transferred;
  figures['first frame on 10 Mbit/s, 40 ms (ms; goal 1000)'] = firstFrame.toFixed(0);
  assert.ok(transferred < 450 * 1024, `the first visit transfers ${transferred} bytes`);
  await context.close();
});
