// The browser build's numbers in headless Chromium (software GL), served locally: page open
// to first picture, the bytes a first visit downloads, and the median and 95th-percentile
// frame time over the hotel room's tour. Prints them; checks nothing.
//
//   node web_bench.mjs BUILD_WEB TOUR_SCRIPT
import { startPage } from './page.mjs';
import fs from 'node:fs';
import os from 'node:os';

const [buildDir, tourFile] = process.argv.slice(2);
const tour = fs.readFileSync(tourFile, 'utf8');
const session = await startPage(buildDir, os.tmpdir());
const { page, game, site } = session;
try {
    // A first visit: nothing cached, nothing saved.
    await page.evaluateOnNewDocument((text) => {
        window.townFiles = { '/tour.txt': text };
        window.townFrames = [];
        const tick = (t) => { window.townFrames.push(t); requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
    }, tour);
    site.stats.bytes = 0;
    await game.open('--place 3.HotelRoom --script /tour.txt --seed 1');
    const firstPicture = await page.evaluate(() => town.firstFrame);
    const downloaded = site.stats.bytes;
    const start = await page.evaluate(() => window.townFrames.length);
    await game.waitForEnd(300000);
    const frames = await page.evaluate((from) => window.townFrames.slice(from), start);
    const dt = [];
    for (let i = 1; i < frames.length; i++) dt.push(frames[i] - frames[i - 1]);
    dt.sort((a, b) => a - b);
    const at = (q) => dt[Math.min(dt.length - 1, Math.floor(q * dt.length))];
    console.log(`page open to first picture: ${firstPicture.toFixed(0)} ms`);
    console.log(`first visit downloads: ${(downloaded / 1024 / 1024).toFixed(2)} MiB`);
    console.log(`frames over the hotel room tour: ${dt.length}`);
    console.log(`frame time median: ${at(0.5).toFixed(2)} ms, 95th percentile: ${at(0.95).toFixed(2)} ms`);
} finally {
    await session.close();
}
