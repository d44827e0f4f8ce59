// The browser build in headless Chromium, driven by real touch events over the DevTools
// protocol: consent, menu and selection into the hotel room, a character carried onto a
// chair, a carry that the system cancels, the page reloaded and the progress found again;
// then the hotel room's own tour compared with what the desktop program reports for it. The
// browser's console must show no error. A screenshot of each step goes to OUT.
//
//   node browser_test.mjs BUILD_WEB OUT [DESKTOP_TRACE TOUR]
//
// DESKTOP_TRACE: the trace of `town --headless --place 3.HotelRoom --seed 1 --script TOUR`,
// the desktop run of the same script, to compare the places and sounds with.
import { startPage, fail, step } from './page.mjs';
import fs from 'node:fs';

const [buildDir, outDir, desktopTrace, tourFile] = process.argv.slice(2);
if (!buildDir || !outDir) fail('usage: node browser_test.mjs BUILD_WEB OUT [DESKTOP_TRACE TOUR]');
fs.mkdirSync(outDir, { recursive: true });

const session = await startPage(buildDir, outDir);
const { page, game } = session;
try {
    await step('the splash shows', async () => {
        await game.open('--trace -');
        await game.waitForPlace('0.Splash');
        await game.shot('01-splash');
    });
    await step('consent by touch', async () => {
        await game.tapAt('click:PrivacyPanel_KZ.AcceptOurPrivacyPolicy');
        await game.waitForPlace('1.MainMenu', 8000);
        await game.frames(30);
        await game.shot('02-menu');
    });
    await step('menu to selection by touch', async () => {
        // A first launch shows the data notice over the menu, and the menu's advertisement
        // comes over both: the advertisement is closed, then the notice's OK is tapped.
        const notice = 'click:MainMenuButtons_KZ.CloseGDPRPanel';
        await game.waitFor(notice, 15000);
        await game.tapUntil(notice, async () => !(await game.canLocate(notice)),
                            'closing the data notice');
        await game.shot('03-menu-uncovered');
        await game.tapUntil('PlayButton', () => game.canLocate('SelectionLoader'),
                            'the selection\'s loading screen');
        await game.shot('03-play-tapped');
        await game.seconds(5);
        await game.tapUntilPlace('SelectionLoader', '2.Selection');
        await game.seconds(1.5);
        await game.shot('03-selection');
    });
    await step('selection to the hotel room by touch', async () => {
        await game.tapAt('HotelButton');
        await game.seconds(5);
        await game.tapUntilPlace('HotelLoader', '3.HotelRoom');
        await game.seconds(1);
        await game.shot('04-hotel-room');
    });
    let written;
    await step('a character carried onto a chair', async () => {
        const from = game.traceLength();
        await game.carry('Boy1', [[0.55, 0.4], [0.3, 0.38]], 'Chair5_Hotel');
        await game.seconds(1);
        await game.shot('05-seated');
        const seated = game.traceSince(from).filter((e) => e.ev === 'character');
        if (!seated.some((e) => e.seat === 'Chair5_Hotel'))
            throw new Error('no character sat on Chair5_Hotel; events: ' +
                            JSON.stringify(seated));
        written = game.lastPrefs();
        if (Object.keys(written).length === 0) throw new Error('nothing was saved');
        await game.savesSynced();
    });
    await step('a touch the system takes away lets go of what it carried', async () => {
        // A phone's system gesture or an incoming call cancels the touch instead of lifting it.
        const from = game.traceLength();
        const a = await game.at('Girl1');
        const client = await page.createCDPSession();
        const touch = (type, points) => client.send('Input.dispatchTouchEvent',
                                                    { type, touchPoints: points });
        await touch('touchStart', [{ x: a.x, y: a.y }]);
        await game.frames(3);
        for (let i = 1; i <= 8; i++) {
            await touch('touchMove', [{ x: a.x - 15 * i, y: a.y - 25 * i }]);
            await game.frames(1);
        }
        await touch('touchCancel', []);
        await game.frames(5);
        await game.refresh();
        const drags = game.traceSince(from).filter((e) => e.ev === 'drag').map((e) => e.op);
        if (drags[0] !== 'pick' || drags.length < 2)
            throw new Error('the cancelled touch did not pick and let go: ' +
                            JSON.stringify(drags));
        await game.shot('05-cancelled');
    });
    await step('the progress is still there after a reload', async () => {
        await game.open('--trace -');
        await game.waitForPlace('0.Splash');
        for (const [key, { type, value }] of Object.entries(written)) {
            const got = await game.pref(key, type);
            const same = type === 'float' ? Math.abs(got.value - value) < 1e-4 : got.value === value;
            if (!same) throw new Error(`after the reload ${key} is ${JSON.stringify(got)}, ` +
                                       `was ${JSON.stringify(value)}`);
        }
        // The consent is remembered: the menu comes without a tap, with a later launch's
        // advertisement over it, which a parent closes.
        await game.waitForPlace('1.MainMenu', 8000);
        await game.seconds(1);
        await game.closeAd();
        await game.frames(10);
        await game.shot('06-after-reload');
    });
    if (desktopTrace) {
        await step('the hotel room tour reports what the desktop reports', async () => {
            await page.evaluateOnNewDocument((text) => {
                window.townFiles = { '/tour.txt': text };
            }, fs.readFileSync(tourFile, 'utf8'));
            await game.open('--place 3.HotelRoom --script /tour.txt --trace - --seed 1',
                            { fresh: true });
            // The page goes dark when the script ends: the picture is taken once seated.
            await page.waitForFunction(() => town.trace.some((e) => e.ev === 'character' &&
                                       e.op === 'sit'), { timeout: 120000 });
            await game.shot('07-tour-seated');
            await game.waitForEnd(120000);
            const desktop = fs.readFileSync(desktopTrace, 'utf8').split('\n')
                .filter((l) => l.trim()).map((l) => JSON.parse(l));
            const summary = (trace) => ({
                places: trace.filter((e) => e.ev === 'place').map((e) => e.name),
                sounds: trace.filter((e) => e.ev === 'audio' && e.op === 'play')
                    .map((e) => e.clip),
            });
            const want = summary(desktop), got = summary(game.trace());
            if (JSON.stringify(want) !== JSON.stringify(got))
                throw new Error('the browser reported ' + JSON.stringify(got) +
                                '\nthe desktop reported ' + JSON.stringify(want));
        });
    }
    await step('the console shows no error', async () => {
        if (session.consoleErrors.length)
            throw new Error(session.consoleErrors.join('\n'));
    });
} finally {
    await session.close();
}
console.log(`${session.passed} passed, ${session.failed} failed`);
process.exit(session.failed ? 1 : 0);
