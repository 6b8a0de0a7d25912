// The web edition's size and speed, in the headless Chromium the tests use
// (run it through bench/web.sh):
//   - the whole site gzipped, its manifest, worker and icons included,
//     against 150 KB;
//   - from opening a shared address to the result on screen, a first visit
//     (no worker yet), against a static page of the same size opened the
//     same way in the same browser, side by side, against 1.5x: until the
//     browser paints the result's largest text (its largest contentful
//     paint);
//   - the script time of a calculation from the click to the result in the
//     page (performance.now(), the page's own "velorith-calculation"
//     measure), against one frame, 16 ms (the median of the clicks);
//   - 100 000 letters in each field, from the click to the frame showing
//     the result, against 100 ms (the median).
// Exits 1 when a goal is missed.

'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { siteDir, launchBrowser, startServer, watchedPage, shownNumber } = require('../tests/web/site.cjs');

const kMaxGzipBytes = 150 * 1024;
const kMaxLoadRatio = 1.5;
const kMaxScriptMs = 16;
const kMaxLongNamesMs = 100;
const kLoads = 31;
const kLongNameLetters = 100000;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The site's files as a browser gets them from a plain host: not the
// compressed copies beside them.
function siteFiles(dir) {
    return fs.readdirSync(dir).filter((file) => !/\.(gz|br)$/.test(file) && fs.statSync(path.join(dir, file)).isFile())
        .sort();
}

function siteSize(dir) {
    const files = siteFiles(dir);
    const rows = files.map((file) => {
        const bytes = fs.readFileSync(path.join(dir, file));
        return { file, bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
    });
    const total = rows.reduce((sum, row) => ({ bytes: sum.bytes + row.bytes, gzip: sum.gzip + row.gzip }),
                              { bytes: 0, gzip: 0 });
    return { rows, total };
}

// The same result as plain markup, nothing to run: the page as it stands
// after the calculation, without its script, padded with the text again
// (in a comment) to the site's size.
async function makeStaticTwin(browser, base, bytes) {
    const page = await browser.newPage();
    await page.goto(`${base}index.html?first=${encodeURIComponent('Анна')}&surname=${encodeURIComponent('Иванова')}`);
    await shownNumber(page);
    const markup = await page.evaluate(() => {
        document.querySelectorAll('script').forEach((script) => script.remove());
        // The text's formats are set through the style sheet's object
        // model; as markup they are inline styles, which the page's policy
        // forbids. The twin keeps that policy with them allowed: a policy in
        // the markup holds back the browser's look-ahead fetching until it
        // is read, for a static page as for the page, and that is not the
        // script's time.
        const policy = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
        const widened = policy.content.replace("style-src 'self'", "style-src 'self' 'unsafe-inline'");
        if (widened === policy.content) {
            throw new Error(`no style-src 'self' in the page's policy: ${policy.content}`);
        }
        policy.content = widened;
        return '<!DOCTYPE html>\n' + document.documentElement.outerHTML;
    });
    await page.close();
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velorith-static-'));
    for (const file of siteFiles(siteDir())) {
        if (file !== 'index.html' && !/^velorith\.[0-9a-f]+\.js$/.test(file)) {
            fs.copyFileSync(path.join(siteDir(), file), path.join(dir, file));
        }
    }
    // Filler in a comment: characters the page already has, no "--".
    const others = fs.readdirSync(dir).reduce((sum, file) => sum + fs.statSync(path.join(dir, file)).size, 0);
    const room = bytes - others - Buffer.byteLength(markup) - '\n<!--  -->'.length;
    const text = markup.replace(/-/g, ' ').replace(/[^\x20-\x7e]/g, 'x');
    const filler = text.repeat(Math.ceil(Math.max(room, 0) / text.length)).slice(0, Math.max(room, 0));
    const padded = `${markup}\n<!-- ${filler} -->`;
    fs.writeFileSync(path.join(dir, 'index.html'), padded);
    return dir;
}

// Milliseconds from the start of the navigation to the result on screen:
// `painted`, when the browser paints the result's largest text (the largest
// contentful paint, the first paragraph of the number's text), its frame
// drawn; `inPage`, when the first frame that holds the result (the number
// and the text under it) starts, before its style, layout and paint. The
// goal is on `painted`: a static page does all of its layout and paint in
// that one frame, which `inPage` leaves out, while the page has painted its
// form in a frame before it. The same check serves the page and its static
// twin.
async function timeToShown(browser, url) {
    // A context of its own: a first visit, with no service worker yet.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(() => {
        window.velorithPaints = [];
        // The result's largest paint is its text's.
        window.velorithOfText = (paint) => paint.element !== null
            && document.getElementById('number-text').contains(paint.element);
        new PerformanceObserver((list) => {
            window.velorithPaints.push(...list.getEntries());
        }).observe({ type: 'largest-contentful-paint', buffered: true });
        const look = () => {
            const number = document.getElementById('number');
            const text = document.getElementById('number-text');
            if (number && number.textContent !== '' && text && !text.hidden && text.querySelector('p')) {
                window.velorithInPage = performance.now();
                return;
            }
            requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
    });
    await page.goto(url);
    // The largest paint is reported once its frame is presented, which may
    // be after the next frame has started.
    await page.waitForFunction(() => window.velorithInPage !== undefined
                               && window.velorithPaints.some(window.velorithOfText), { timeout: 30000 })
        .catch(async (error) => {
            const paints = await page.evaluate(() => window.velorithPaints.map((paint) => `${Math.round(paint.startTime)} ms `
                + (paint.element ? `${paint.element.tagName} «${paint.element.textContent.slice(0, 30)}»` : '(gone)')));
            throw new Error(`${url}: no largest paint of the number's text (${paints.join('; ')}): ${error.message}`);
        });
    const at = await page.evaluate(() => ({
        inPage: window.velorithInPage,
        painted: window.velorithPaints.filter(window.velorithOfText)[0].startTime,
    }));
    await context.close();
    return at;
}

// From the click to the frame that shows the result, the script and the
// browser's layout and paint of it.
function clickToFrame(page) {
    return page.evaluate(() => {
        performance.clearMeasures('velorith-calculation');
        window.velorithFrame = undefined;
        document.getElementById('calculate').addEventListener('click', (event) => {
            // The frame that shows the result: its callbacks run after the
            // script, before layout and paint; the task after it runs once
            // the frame is drawn.
            requestAnimationFrame(() => setTimeout(() => {
                window.velorithFrame = performance.now() - event.timeStamp;
            }));
        }, { once: true });
    }).then(() => page.click('#calculate'))
        .then(() => page.waitForFunction(() => window.velorithFrame !== undefined))
        .then(() => page.evaluate(() => ({
            script: performance.getEntriesByName('velorith-calculation')[0].duration,
            frame: window.velorithFrame,
        })));
}

async function longNameTimes(browser, base) {
    const page = await watchedPage(browser, base);
    await page.goto(`${base}index.html`);
    await page.type('#first', 'Анна');
    await page.click('#calculate');
    await shownNumber(page);
    const times = [];
    // Each click another pair, so that every one shows a new result.
    for (const letter of [...'абвгдеёжзий']) {
        const name = letter.repeat(kLongNameLetters);
        await page.$eval('#first', (field, value) => { field.value = value; }, name);
        await page.$eval('#surname', (field, value) => { field.value = value; }, name);
        times.push((await clickToFrame(page)).frame);
    }
    await page.checkClean();
    await page.close();
    return times;
}

async function calculationTimes(browser, base) {
    const page = await watchedPage(browser, base);
    await page.goto(`${base}index.html`);
    // The core is ready once a first calculation is shown.
    await page.type('#first', 'Анна');
    await page.click('#calculate');
    await shownNumber(page);
    // One-letter names give each number, so every click changes the text:
    // А is 1, Б 2, … Й 11; then the worked names.
    const names = [...'АБВГДЕЁЖЗИЙ'].map((letter) => [letter, '']).concat([['Анна', 'Иванова'], ['Пётр', 'Сидоров']]);
    const script = [];
    const frame = [];
    for (let round = 0; round < 3; ++round) {
        for (const [first, surname] of names) {
            await page.$eval('#first', (field, value) => { field.value = value; }, first);
            await page.$eval('#surname', (field, value) => { field.value = value; }, surname);
            const time = await clickToFrame(page);
            script.push(time.script);
            frame.push(time.frame);
        }
    }
    await page.checkClean();
    await page.close();
    return { script, frame };
}

async function main() {
    const dir = siteDir();
    const size = siteSize(dir);
    console.log('Site (build-web/site/)');
    for (const row of size.rows) {
        console.log(`  ${row.file.padEnd(28)} ${String(row.bytes).padStart(8)} B  ${String(row.gzip).padStart(7)} B gzipped`);
    }
    console.log(`  ${'total'.padEnd(28)} ${String(size.total.bytes).padStart(8)} B  ${String(size.total.gzip).padStart(7)} B gzipped`
                + ` = ${(size.total.gzip / 1024).toFixed(1)} KB (goal <= 150 KB)`);

    const server = await startServer(dir);
    const browser = await launchBrowser();
    let ok = size.total.gzip <= kMaxGzipBytes;
    try {
        const twinDir = await makeStaticTwin(browser, server.base, size.total.bytes);
        const twinServer = await startServer(twinDir);
        try {
            const twinBytes = fs.readdirSync(twinDir).reduce((s, f) => s + fs.statSync(path.join(twinDir, f)).size, 0);
            const address = `${server.base}index.html?first=${encodeURIComponent('Анна')}&surname=${encodeURIComponent('Иванова')}`;
            const siteTimes = [];
            const twinTimes = [];
            for (let i = 0; i < kLoads; ++i) {
                siteTimes.push(await timeToShown(browser, address));
                twinTimes.push(await timeToShown(browser, `${twinServer.base}index.html`));
            }
            const row = (label, times, key) => {
                const values = times.map((time) => time[key]);
                return `  ${label.padEnd(14)}${median(values).toFixed(1).padStart(8)} ms  (min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)})`;
            };
            const ratio = (key) => median(siteTimes.map((time) => time[key])) / median(twinTimes.map((time) => time[key]));
            ok = ok && ratio('painted') <= kMaxLoadRatio;
            console.log(`\nFrom a shared address to the result on screen (median of ${kLoads}, local server, cache off;`
                        + ` the static page ${twinBytes} B)`);
            console.log('  its largest text painted');
            console.log(row('the page', siteTimes, 'painted'));
            console.log(row('a static page', twinTimes, 'painted'));
            console.log(`  ratio         ${ratio('painted').toFixed(2).padStart(8)}x    (goal <= ${kMaxLoadRatio}x)`);
            console.log('  its frame started, before its layout and paint');
            console.log(row('the page', siteTimes, 'inPage'));
            console.log(row('a static page', twinTimes, 'inPage'));
            console.log(`  ratio         ${ratio('inPage').toFixed(2).padStart(8)}x`);
        } finally {
            await twinServer.stop();
            fs.rmSync(twinDir, { recursive: true, force: true });
        }

        const times = await calculationTimes(browser, server.base);
        // The goal is the typical click; the slowest one is shown beside it,
        // and on a busy machine it includes time the browser did not run.
        ok = ok && median(times.script) <= kMaxScriptMs;
        console.log(`\nA calculation, from the click (${times.script.length} clicks, each showing another text)`);
        console.log(`  script time     ${median(times.script).toFixed(2).padStart(7)} ms median, ${Math.max(...times.script).toFixed(2)} ms max (goal <= ${kMaxScriptMs} ms)`);
        console.log(`  to the frame    ${median(times.frame).toFixed(2).padStart(7)} ms median, ${Math.max(...times.frame).toFixed(2)} ms max (with style, layout and paint)`);

        const long = await longNameTimes(browser, server.base);
        ok = ok && median(long) <= kMaxLongNamesMs;
        console.log(`\n${kLongNameLetters} letters in each field, from the click to the frame (${long.length} clicks)`);
        console.log(`  to the frame    ${median(long).toFixed(2).padStart(7)} ms median, ${Math.max(...long).toFixed(2)} ms max (goal <= ${kMaxLongNamesMs} ms)`);
    } finally {
        await browser.close();
        await server.stop();
    }
    console.log(ok ? '\nAll goals met.' : '\nA goal is missed.');
    process.exit(ok ? 0 : 1);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
