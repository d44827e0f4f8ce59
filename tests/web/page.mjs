// The browser build served on a loopback port and opened in Debian's Chromium (headless,
// software GL) through puppeteer-core; helpers that aim real touches at the game's objects.
import puppeteer from 'puppeteer-core';
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.svg': 'image/svg+xml' };
// A notice that may cover the game on the way between places, closed as a parent would: the
// menu's data notice.
const kNotices = ['click:MainMenuButtons_KZ.CloseGDPRPanel'];

export function fail(message) {
    console.error(message);
    process.exit(2);
}

// Serves `dir` on 127.0.0.1 at a free port; counts the bytes sent.
export async function serve(dir, extraFiles = {}) {
    const stats = { bytes: 0 };
    const server = http.createServer((req, res) => {
        const url = new URL(req.url, 'http://127.0.0.1');
        const name = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
        const file = path.join(dir, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
        const extra = extraFiles[name];
        if (extra === undefined && (!file.startsWith(dir) || !fs.existsSync(file) ||
                                    !fs.statSync(file).isFile())) {
            res.writeHead(404);
            res.end();
            return;
        }
        const body = extra !== undefined ? Buffer.from(extra) : fs.readFileSync(file);
        stats.bytes += body.length;
        res.writeHead(200, { 'Content-Type': kTypes[path.extname(name)] || 'text/plain',
                             'Cache-Control': 'no-store' });
        res.end(body);
    });
    await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
    return { server, stats, url: `http://127.0.0.1:${server.address().port}/` };
}

export async function launch(userDataDir) {
    return puppeteer.launch({
        executablePath: process.env.TOWN_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir,
        // WebGL in SwiftShader, as on a machine without a GPU; the page is composited in
        // software, as Chromium does there by itself: compositing a tablet-sized page through
        // SwiftShader as well took half of every frame on a two-core machine.
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
               '--disable-gpu-compositing',
               '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check',
               '--disable-background-timer-throttling', '--disable-renderer-backgrounding'],
    });
}

let results = { passed: 0, failed: 0 };
export async function step(name, body) {
    const started = Date.now();
    try {
        await body();
        results.passed++;
        console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
        results.failed++;
        console.log(`FAIL ${name}: ${e.message}`);
        throw e;
    }
}

export async function startPage(buildDir, outDir, { files = {} } = {}) {
    const root = path.resolve(buildDir);
    if (!fs.existsSync(path.join(root, 'town.js'))) fail(`no browser build in ${root}`);
    const site = await serve(root, files);
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'town-chromium-'));
    const browser = await launch(profile);
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 640, deviceScaleFactor: 2, isMobile: true,
                             hasTouch: true });
    const consoleErrors = [];
    page.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    page.on('pageerror', (e) => consoleErrors.push(String(e)));

    const game = {
        // Opens the page with the program's command line `args`; `fresh` forgets what the
        // site stored (the saves) first.
        async open(args, { fresh = false } = {}) {
            if (fresh) {
                const client = await page.createCDPSession();
                await client.send('Storage.clearDataForOrigin',
                                  { origin: site.url.slice(0, -1), storageTypes: 'all' });
            }
            await page.goto(site.url + '?args=' + encodeURIComponent(args),
                            { waitUntil: 'load' });
            await page.waitForFunction(() => window.town && town.firstFrame !== null &&
                                       window.Module && Module.calledRun, { timeout: 30000 });
        },
        trace: () => game._last,
        traceLength: () => game._last.length,
        _last: [],
        async refresh() { game._last = await page.evaluate(() => town.trace); return game._last; },
        traceSince(from) { return game._last.slice(from); },
        lastPrefs() {
            const prefs = {};
            for (const e of game._last) if (e.ev === 'prefs') prefs[e.key] = e;
            return prefs;
        },
        async waitForPlace(name, timeout = 20000) {
            await page.waitForFunction((n) => town.trace.some((e) => e.ev === 'place' &&
                                       e.name === n), { timeout }, name)
                .catch(() => { throw new Error(`the place ${name} did not come`); });
            await game.refresh();
        },
        async waitForEnd(timeout) {
            await page.waitForFunction(() => town.ended, { timeout });
            await game.refresh();
        },
        // Taps `ref` until `done()` holds: a tap is lost while an advertisement covers the
        // game, and a notice over the game is closed first, as a parent would.
        async tapUntil(ref, done, what, timeout = 90000) {
            const end = Date.now() + timeout;
            while (Date.now() < end) {
                await game.refresh();
                if (await done()) return;
                await game.closeAd(Math.max(0, end - Date.now()));
                let notice = null;
                for (const n of kNotices) if (await game.canLocate(n)) notice = n;
                if (notice) await game.tapAt(notice);
                else if (await game.canLocate(ref)) await game.tapAt(ref);
                await game.seconds(0.5);
            }
            await game.shot('failed-' + what.replace(/[^A-Za-z0-9]/g, '_'));
            throw new Error(`${what} did not happen after tapping ${ref}`);
        },
        // A loading screen takes its tap once it is ready: tap until the place comes.
        async tapUntilPlace(ref, name, timeout = 90000) {
            const came = () => game._last.some((e) => e.ev === 'place' && e.name === name);
            await game.tapUntil(ref, came, `the place ${name}`, timeout);
        },
        // A full-screen advertisement covers the game as another app would: its countdown is
        // waited out and it is closed by its own close button.
        async closeAd(timeout = 30000) {
            const end = Date.now() + timeout;
            for (;;) {
                const close = await game.locate('ad:close');
                if (close.error) return;
                if (Date.now() > end) throw new Error('the advertisement could not be closed');
                if (close.active) await game.touch(close);
                else await game.seconds(0.25);
            }
        },
        async locate(ref) {
            const answer = await page.evaluate((r) => {
                const a = JSON.parse(Module.ccall('town_locate', 'string', ['string'], [r]));
                if (a.error) return a;
                // Logical screen pixels to page pixels: the picture is letterboxed in the canvas.
                const box = Module.canvas.getBoundingClientRect();
                const scale = Math.min(box.width / 1280, box.height / 720);
                return { x: box.left + (box.width - 1280 * scale) / 2 + a.x * scale,
                         y: box.top + (box.height - 720 * scale) / 2 + a.y * scale,
                         active: a.active !== false };
            }, ref);
            return answer;
        },
        // Found and active (an inactive object is not on screen to be tapped).
        async canLocate(ref) {
            const p = await game.locate(ref);
            return !p.error && p.active;
        },
        async waitFor(ref, timeout) {
            const end = Date.now() + timeout;
            while (Date.now() < end) {
                if (await game.canLocate(ref)) return;
                await game.seconds(0.2);
            }
            throw new Error(`${ref} did not appear`);
        },
        async at(ref) {
            const p = await game.locate(ref);
            if (p.error) throw new Error(`${ref}: ${p.error}`);
            return p;
        },
        // A tap on `ref`, once no advertisement covers the game.
        async tapAt(ref) {
            await game.closeAd();
            await game.touch(await game.at(ref));
        },
        async touch(p) {
            await page.touchscreen.touchStart(p.x, p.y);
            await game.frames(2);
            await page.touchscreen.touchEnd();
            await game.frames(2);
        },
        // Presses on `ref`, slides through `via` (fractions of the page), ends over `to`.
        async carry(ref, via, to) {
            await game.closeAd();
            const a = await game.at(ref);
            await page.touchscreen.touchStart(a.x, a.y);
            await game.frames(3);
            const vp = page.viewport();
            let last = a;
            const points = via.map(([fx, fy]) => ({ x: fx * vp.width, y: fy * vp.height }));
            for (const p of points) { await slide(last, p); last = p; }
            const b = await game.at(to);
            await slide(last, b);
            await game.frames(5);
            await page.touchscreen.touchEnd();
            await game.frames(5);
            await game.refresh();
            async function slide(from, p) {
                for (let i = 1; i <= 12; i++) {
                    await page.touchscreen.touchMove(from.x + (p.x - from.x) * i / 12,
                                                     from.y + (p.y - from.y) * i / 12);
                    await game.frames(1);
                }
            }
        },
        frames: (n) => page.evaluate((k) => new Promise((ok) => {
            const next = () => (k-- <= 0 ? ok() : requestAnimationFrame(next));
            next();
        }), n),
        seconds: (s) => new Promise((ok) => setTimeout(ok, s * 1000)),
        async pref(key, type) {
            return JSON.parse(await page.evaluate((k, t) =>
                Module.ccall('town_pref', 'string', ['string', 'string'], [k, t]), key, type));
        },
        async savesSynced() {
            await page.waitForFunction(() => !Module.townSavesPending(), { timeout: 10000 });
        },
        async shot(name) {
            await page.screenshot({ path: path.join(outDir, name + '.png') });
        },
    };
    return {
        page, game, browser, site, consoleErrors,
        get passed() { return results.passed; },
        get failed() { return results.failed; },
        async close() {
            await browser.close();
            site.server.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}
