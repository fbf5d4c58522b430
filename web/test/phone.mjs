// Plays the browser game in Debian's chromium as a touch phone (412 x 915 CSS pixels): the main
// menu comes up, a touch opens the settings and switches the music off, the switch is still off
// after a reload, a touch journey reaches a battle and a dragged chain takes the creature's
// health, and the page throws nothing. Prints one line of figures at the end.
//
// Usage: node phone.mjs URL [SHOTS_FOLDER]; with SAVE_COPY=FILE the browser's bc.dat is copied there;
// SAVE_TOOL=murkdelve-save makes the save that the import takes.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const url = process.argv[2];
const shots = process.argv[3] || '';
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const failures = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function check(ok, what) {
  console.log((ok ? 'ok    ' : 'FAILED ') + what);
  if (!ok) failures.push(what);
  return ok;
}

// The 1080 x 1920 canvas letterboxed into the page, as the game lays it out.
const scale = Math.min(phone.width / 1080, phone.height / 1920);
const left = (phone.width - 1080 * scale) / 2, top = (phone.height - 1920 * scale) / 2;
const onPage = (x, y) => [left + x * scale, top + y * scale];

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
let exitCode = 1;
try {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel) Mobile Safari/537.36' });
  const pageErrors = [];
  page.on('pageerror', (e) => pageErrors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') console.log('page console error: ' + m.text());
  });

  const tap = async (x, y) => page.touchscreen.tap(...onPage(x, y));
  const game = () => page.evaluate(() => window.murkdelve);
  const waitFor = async (fn, arg, timeout = 20000) => {
    try {
      await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
      return true;
    } catch {
      return false;
    }
  };
  const waitForScene = (name, timeout) => waitFor((n) => window.murkdelve && window.murkdelve.scene === n, name, timeout);
  const shot = async (name) => {
    if (shots) await page.screenshot({ path: `${shots}/${name}.png` });
  };
  // Colours of the page at canvas points, read from what the page shows (a WebGL canvas cannot
  // be read back outside its frame).
  const colours = async (points) => {
    const png = await page.screenshot({ encoding: 'base64' });
    const ratio = phone.deviceScaleFactor;
    return page.evaluate(
      async (png, points, ratio) => {
        const blob = await (await fetch('data:image/png;base64,' + png)).blob();
        const bitmap = await createImageBitmap(blob);
        const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        c.drawImage(bitmap, 0, 0);
        return points.map(([x, y]) => Array.from(c.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data.slice(0, 3)));
      },
      png,
      points.map(([x, y]) => onPage(x, y)),
      ratio,
    );
  };
  // A file of the game's data folder as the page holds it (bytes), or null.
  const saveFile = (name) =>
    page.evaluate((name) => {
      try {
        return Array.from(Module.saveFolder.read(name));
      } catch {
        return null;
      }
    }, name);

  // 1. The main menu.
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const menu = await waitForScene('Menu', 30000);
  const menuAt = menu ? (await game()).scenes.find((s) => s.scene === 'Menu').at : -1;
  check(menu, `the main menu comes up (${Math.round(menuAt)} ms after navigation)`);
  if (!menu) throw new Error('no menu');
  await sleep(800);
  await shot('menu');

  const audioState = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  // Headless chromium lets sound start on its own: the context is held as a phone's browser holds
  // it until the first touch.
  await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
  const soundBefore = await audioState();

  // 2. Settings, music off.
  // The music switch's box: a grid of points inside it; a tick shows as dark points.
  const musicBox = [];
  for (let i = 0; i < 7; ++i) for (let j = 0; j < 7; ++j) musicBox.push([855 + 13 * i, 222 + 13 * j]);
  const ticked = async () => (await colours(musicBox)).some(([r, g, b]) => r + g + b < 300);
  await tap(540, 1666);
  await sleep(1200);
  check(await ticked(), 'a touch opens the settings, the music switch on');
  const soundAfter = await audioState();
  check(soundBefore === 'suspended' && soundAfter === 'running',
    `the sound waits for the first touch and starts with it (${soundBefore}, then ${soundAfter})`);
  await page.evaluate(() => {
    window.murkdelve.saves = 0;
    Module.onSaved = () => window.murkdelve.saves++;
  });
  await tap(891, 259);
  const saved = await waitFor(() => window.murkdelve.saves > 0, null, 5000);
  await sleep(300);
  const musicOff = !(await ticked());
  const written = await saveFile('bc.dat');
  check(musicOff && saved && written !== null,
    `a touch switches the music off and the save reaches the browser storage (bc.dat, ${written ? written.length : 0} bytes)`);
  if (written && process.env.SAVE_COPY) fs.writeFileSync(process.env.SAVE_COPY, Buffer.from(written));
  await shot('settings');

  // Export save: a download of bc.dat as kept; Import save: a damaged file is refused and the save
  // kept, a save the game reads replaces it and the page starts again on it.
  const files = fs.mkdtempSync(path.join(os.tmpdir(), 'murkdelve-web-files-'));
  try {
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: files });
    await tap(310, 1322);
    const downloaded = path.join(files, 'bc.dat');
    for (let i = 0; i < 50 && !fs.existsSync(downloaded); ++i) await sleep(100);
    const exported = fs.existsSync(downloaded) ? Array.from(fs.readFileSync(downloaded)) : null;
    check(exported !== null && JSON.stringify(exported) === JSON.stringify(written),
      `"Export save" downloads bc.dat as kept (${exported ? exported.length : 0} bytes)`);

    const pick = async (file) => {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), tap(770, 1322)]);
      await chooser.accept([file]);
    };
    const damaged = path.join(files, 'damaged.dat');
    fs.writeFileSync(damaged, Buffer.from(written.slice(0, 200)));
    await pick(damaged);
    const refused = await waitFor(() => window.murkdelve.log.some((l) => l.startsWith('save refused:')), null, 5000);
    await sleep(300);
    const notice = (await game()).log.find((l) => l.startsWith('save refused:'));
    check(refused && JSON.stringify(await saveFile('bc.dat')) === JSON.stringify(written),
      `"Import save" refuses a damaged file and keeps the save (${notice})`);

    if (process.env.SAVE_TOOL && exported) {
      const json = execFileSync(process.env.SAVE_TOOL, ['dump', downloaded]).toString();
      const levelled = path.join(files, 'levelled.json'), taken = path.join(files, 'levelled.dat');
      fs.writeFileSync(levelled, json.replace('"level":1,', '"level":7,'));
      execFileSync(process.env.SAVE_TOOL, ['write', levelled, taken]);
      const restarted = await Promise.all([page.waitForNavigation({ timeout: 10000 }), pick(taken)]).then(
        () => true,
        () => false,
      );
      await waitForScene('Menu', 30000);
      await sleep(800);
      const kept = await saveFile('bc.dat');
      check(restarted && JSON.stringify(kept) === JSON.stringify(Array.from(fs.readFileSync(taken))),
        '"Import save" takes a save the game reads and the page starts again on it');
      written.splice(0, written.length, ...kept);
      await shot('menu-imported');
      await tap(540, 1666);
      await sleep(1200);
    }
  } finally {
    fs.rmSync(files, { recursive: true, force: true });
  }

  // A second tab is told the game is open elsewhere and does not write.
  const second = await browser.newPage();
  await second.bringToFront();
  const hiddenAt = await page.evaluate(() => ({ hidden: document.hidden, time: Module.gameTime }));
  await second.emulate({ viewport: phone });
  await second.goto(url, { waitUntil: 'load' });
  const secondUp = await second
    .waitForFunction(() => window.murkdelve && window.murkdelve.scene === 'Menu', { timeout: 30000 })
    .then(() => true, () => false);
  const told = await second.evaluate(() => ({
    told: window.murkdelve.openElsewhere === true && !!document.getElementById('elsewhere'),
    writes: Module.savesHere,
  }));
  const firstWrites = await page.evaluate(() => Module.savesHere);
  check(secondUp && told.told && told.writes === false && firstWrites === true,
    'a second tab plays, is told the game is open elsewhere, and does not write the save');
  const stillHidden = await page.evaluate(() => ({ time: Module.gameTime, wall: performance.now() / 1000 }));
  await second.close();
  await page.bringToFront();
  await sleep(1000);
  const shownAt = await page.evaluate(() => ({ time: Module.gameTime, wall: performance.now() / 1000 }));
  const shownAgain = shownAt.time;
  // Shown again, the clock goes on from where it stood: no more game time than the time shown.
  check(hiddenAt.hidden && stillHidden.time - hiddenAt.time < 0.05 && shownAgain > stillHidden.time &&
      shownAgain - stillHidden.time <= shownAt.wall - stillHidden.wall + 0.05,
    `a hidden tab's clock stands still and runs on when shown (game time ${hiddenAt.time.toFixed(2)} s, ` +
      `${stillHidden.time.toFixed(2)} s after a hidden while, ${shownAgain.toFixed(2)} s a second after showing)`);

  // 3. After a reload the switch is still off; Escape is Back.
  await page.reload({ waitUntil: 'load' });
  check(await waitForScene('Menu', 30000), 'the page comes up again after a reload');
  await sleep(800);
  const reread = await saveFile('bc.dat');
  check(await page.evaluate(() => Module.savesHere === true && !document.getElementById('elsewhere')),
    'the reloaded page keeps the save again (no other tab holds it)');
  await tap(540, 1666);
  await sleep(1200);
  const offAfterReload = !(await ticked());
  check(offAfterReload && JSON.stringify(reread) === JSON.stringify(written),
    'after the reload the music is still off, the save read back from the browser storage byte for byte');
  await page.keyboard.press('Escape');
  await sleep(1000);

  // The board's tiles, read by their colour where the board shows.
  const tiles = [];
  for (let row = 0; row < 5; ++row)
    for (let col = 0; col < 5; ++col) tiles.push([175 + 182.25 * col, 559 + 182 * row]);
  const corner = tiles.map(([x, y]) => [x - 62, y - 62]);
  const readBoard = async () =>
    (await colours(corner)).map(([r, g, b]) => {
      if (r > 150 && g > 150 && b < 120) return 'yellow';
      if (r > 150 && g < 110 && b < 110) return 'red';
      if (b > 150 && r < 120) return 'blue';
      if (g > 110 && r < 120 && b < 120) return 'green';
      return '?';
    });
  const findChain = (kinds) => {
    const walk = (path) => {
      if (path.length === 3) return path;
      const last = path[path.length - 1], row = Math.floor(last / 5), col = last % 5;
      for (const [dr, dc] of [[1, 0], [0, 1], [-1, 0], [0, -1]]) {
        const r = row + dr, c = col + dc, i = r * 5 + c;
        if (r < 0 || r > 4 || c < 0 || c > 4 || path.includes(i) || kinds[i] !== kinds[last]) continue;
        const found = walk([...path, i]);
        if (found) return found;
      }
      return null;
    };
    for (let i = 0; i < 25; ++i) if (kinds[i] !== '?') {
      const chain = walk([i]);
      if (chain) return chain;
    }
    return null;
  };
  const boardShows = (kinds) => kinds.filter((k) => k !== '?').length >= 20;

  // 4. A touch journey into a battle: Play, past the story, the first location, its title card and
  // first room, the hint card closed.
  await tap(540, 1150);
  await sleep(1500);
  await tap(925, 88);
  await sleep(1500);
  await tap(299, 1582);
  await sleep(1500);
  await tap(925, 88);
  check(await waitForScene('Game', 15000), 'a touch journey reaches the game');
  // The title card's button, then the room's: each comes after its card has played out, so each
  // is tapped again until the board shows.
  let shown = false;
  for (const until = Date.now() + 45000; !shown && Date.now() < until;) {
    for (const [x, y] of [[540, 1810], [540, 1730]]) {
      if ((shown = boardShows(await readBoard()))) break;
      await tap(x, y);
      await sleep(1200);
    }
  }
  const inBattle = await waitFor(
    () => window.murkdelve.log.some((l) => /^creature health: [1-9]/.test(l)), null, 15000);
  check(shown && inBattle, 'a creature comes to battle on a full board');
  // 5. A chain read from the board as it shows, dragged with one finger. The board fills a moment
  // after the room opens and the first battle's hint card holds the first touch (a tap closes
  // it), so the board is read until it shows, and a drag that took nothing is tried again.
  const healthLines = (g) => g.log.filter((l) => l.startsWith('creature health:'));
  const frameTimes = [];
  let kinds = [], chain = null, fell = false;
  for (let attempt = 0; attempt < 3 && !fell; ++attempt) {
    const until = Date.now() + 20000;
    for (;;) {
      kinds = await readBoard();
      chain = kinds.filter((k) => k !== '?').length >= 20 ? findChain(kinds) : null;
      if (chain || Date.now() > until) break;
      await sleep(500);
    }
    if (!chain) break;
    await sleep(1000);
    await tap(540, 1500); // a hint card's closing tap; elsewhere it touches nothing
    await sleep(800);
    kinds = await readBoard();
    chain = findChain(kinds);
    if (!chain) continue;
    const before = healthLines(await game()).length;
    await page.evaluate(() => {
      window.murkdelve.frames = [];
      const each = (t) => {
        window.murkdelve.frames.push(t);
        if (window.murkdelve.frames.length < 2000) requestAnimationFrame(each);
      };
      requestAnimationFrame(each);
    });
    await page.touchscreen.touchStart(...onPage(...tiles[chain[0]]));
    for (const i of chain.slice(1)) {
      await sleep(150);
      await page.touchscreen.touchMove(...onPage(...tiles[i]));
    }
    await sleep(300);
    frameTimes.splice(0, frameTimes.length, ...(await page.evaluate(() => window.murkdelve.frames)));
    await shot('battle-chain');
    await page.touchscreen.touchEnd();
    fell = await waitFor(
      (n) => {
        const lines = window.murkdelve.log.filter((l) => l.startsWith('creature health:'));
        if (lines.length <= n) return false;
        const [cur, max] = lines[lines.length - 1].slice(17).split('/').map(Number);
        return cur < max;
      },
      before,
      5000,
    );
  }
  check(chain !== null, `the board shows a chain of three (${kinds.join(' ')})`);
  let after = await game();
  check(fell, `the chain takes the creature's health (${healthLines(after).slice(-2).join(', ')})`);

  // The page's own frame times while the board turns (a swipe along the bottom strip).
  const turnFrames = await (async () => {
    // The first battle's next hint (how to turn the board) holds the first touch after the chain.
    await sleep(3000);
    await tap(540, 1500);
    await sleep(1500);
    await page.evaluate(() => {
      window.murkdelve.frames = [];
      const each = (t) => {
        window.murkdelve.frames.push(t);
        if (window.murkdelve.frames.length < 2000) requestAnimationFrame(each);
      };
      requestAnimationFrame(each);
    });
    // Two swipes, one each way: should a hint card take the first, the second turns the board.
    for (const [from, to, step] of [[250, 850, 110], [850, 250, -110]]) {
      await page.touchscreen.touchStart(...onPage(from, 1402));
      for (let x = from + step; step > 0 ? x <= to : x >= to; x += step) {
        await sleep(30);
        await page.touchscreen.touchMove(...onPage(x, 1402));
      }
      await page.touchscreen.touchEnd();
      await sleep(120);
      await shot('battle-turn');
      await sleep(1400);
    }
    return page.evaluate(() => window.murkdelve.frames);
  })();

  // 6. Kept for offline play: with the network gone the page still starts.
  const kept = await page.evaluate(() =>
    Promise.race([navigator.serviceWorker.ready.then((r) => !!r.active), new Promise((r) => setTimeout(() => r(false), 15000))]));
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  const offline = await waitForScene('Menu', 30000);
  check(kept && offline, `offline after the first visit the page still starts (kept ${kept}, started ${offline})`);
  await page.setOfflineMode(false);

  // 7. Nothing thrown on the page.
  after = await game();
  check(pageErrors.length === 0 && after.errors.length === 0,
    `no uncaught error on the page${pageErrors.length ? ': ' + pageErrors.join('; ') : ''}`);

  const p95 = (times) => {
    const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
    return gaps.length ? `${gaps[Math.floor(gaps.length * 0.95)].toFixed(1)} ms over ${gaps.length} frames` : 'none';
  };
  const memory = await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0));
  const wasm = await page.evaluate(() => (Module.HEAP8 ? Module.HEAP8.length : 0));
  console.log(
    `figures: menu ${Math.round(menuAt)} ms after navigation; frame interval p95 dragging ${p95(frameTimes)}, ` +
      `turning ${p95(turnFrames)}; wasm memory ${(wasm / 1048576).toFixed(0)} MB, JS heap ` +
      `${(memory / 1048576).toFixed(1)} MB; run ${((Date.now() - started) / 1000).toFixed(1)} s`,
  );
  exitCode = failures.length ? 1 : 0;
} catch (e) {
  console.log('FAILED ' + e.message);
} finally {
  await browser.close();
}
process.exit(exitCode);
