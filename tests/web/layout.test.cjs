// The page at a phone's width and with assistive technology in mind: no
// sideways scrolling at 360 px, a visible focus on every control reached
// with Tab, and no serious or critical axe-core finding on the start page,
// a result, the result 0 and the About dialog.

'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { after, afterEach, before, test } = require('node:test');
const { launchBrowser, openSite, watchedPage, shownNumber } = require('./site.cjs');

let browser;
let site;
let page;

before(async () => {
    site = await openSite();
    browser = await launchBrowser();
});

after(async () => {
    await browser?.close();
    await site?.stop();
});

async function done() {
    if (page) {
        await page.checkClean();
        await page.close();
        page = null;
    }
}

afterEach(done);

const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const desktop = { width: 1280, height: 900 };

function address(first, surname) {
    return `${site.index}?first=${encodeURIComponent(first)}&surname=${encodeURIComponent(surname)}`;
}

async function open(url, viewport) {
    page = await watchedPage(browser, site.base, viewport);
    await page.goto(url, { waitUntil: 'load' });
    return page;
}

// How far the page reaches beyond the viewport's width.
function sidewaysOverflow() {
    return page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
}

test('at 360 px nothing scrolls sideways: start page, a result, the About dialog', async () => {
    await open(site.index, phone);
    assert.equal(await page.evaluate(() => window.innerWidth), 360);
    assert.equal(await sidewaysOverflow(), 0, 'start page');
    // A long name that cannot wrap within a word.
    await page.type('#first', 'Константинопольская-Александровна');
    await page.type('#surname', 'Ивановааааааааааааааааааааааааааааааааа');
    await page.tap('#calculate');
    await shownNumber(page);
    assert.equal(await sidewaysOverflow(), 0, 'result');
    const widest = await page.evaluate(() => Math.max(...[...document.querySelectorAll('body *')]
        .map((element) => element.getBoundingClientRect().right)));
    assert.ok(widest <= 360, `an element reaches ${widest} px`);
    await page.tap('#about-button');
    await page.waitForSelector('#about[open]');
    const dialog = await page.$eval('#about', (d) => d.getBoundingClientRect().toJSON());
    assert.ok(dialog.left >= 0 && dialog.right <= 360, `the dialog spans ${dialog.left}..${dialog.right}`);
    assert.equal(await sidewaysOverflow(), 0, 'About dialog');
});

test('every control reached with Tab shows where the focus is', async () => {
    await open(address('Анна', 'Иванова'), desktop);
    await shownNumber(page);
    const reached = [];
    await page.evaluate(() => document.activeElement.blur());
    for (let i = 0; i < 4; ++i) {
        await page.keyboard.press('Tab');
        reached.push(await page.evaluate(() => {
            const element = document.activeElement;
            const style = getComputedStyle(element);
            return `${element.id} ${element.matches(':focus-visible')} ${style.outlineStyle} ${style.outlineWidth}`;
        }));
    }
    assert.deepEqual(reached, ['first true solid 2px', 'surname true solid 2px',
                               'calculate true solid 2px', 'about-button true solid 2px']);
});

async function axeFindings() {
    const source = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    // Evaluated through the DevTools protocol: the page's own policy lets
    // no script in, and rightly.
    await page.evaluate(source);
    const results = await page.evaluate(() => window.axe.run(document, {
        resultTypes: ['violations'],
        // axe would fetch the stylesheets again to read them, a request the
        // page's policy refuses; it reads the applied styles all the same.
        preload: false,
    }));
    return results.violations
        .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
        .map((violation) => `${violation.id} (${violation.impact}): ${violation.nodes.map((n) => n.target).join(' ')}`);
}

for (const [name, viewport] of [['desktop', desktop], ['phone', phone]]) {
    test(`axe-core finds nothing serious or critical (${name})`, async () => {
        await open(site.index, viewport);
        assert.deepEqual(await axeFindings(), [], 'start page');
        await done();

        await open(address('Анна', 'Иванова'), viewport);
        await shownNumber(page);
        assert.deepEqual(await axeFindings(), [], 'result 10');
        await done();

        await open(address('John', 'Smith'), viewport);
        await shownNumber(page);
        assert.deepEqual(await axeFindings(), [], 'result 0');
        await page.click('#about-button');
        await page.waitForSelector('#about[open]');
        assert.deepEqual(await axeFindings(), [], 'About dialog');
    });
}
