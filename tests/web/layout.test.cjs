// The page at a phone's width and with assistive technology in mind: no
// sideways scrolling at 360 px, type and touch targets of a phone's size,
// texts set flush left there and justified wider, no line starting with a
// dash, a visible focus on every control reached with Tab, no serious or
// critical axe-core finding on the start page, a result, the result 0, a
// number's text and the About dialog, light and dark; and the page printed.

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

async function open(url, viewport, scheme = 'light') {
    page = await watchedPage(browser, site.base, viewport);
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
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
    // Its note wraps where the width asks, in lines of about one length,
    // not the window's line break and then wherever the rest falls.
    const noteLines = await page.$eval('.use-note', (note) => {
        const range = document.createRange();
        range.selectNodeContents(note);
        const widths = new Map();
        for (const rect of range.getClientRects()) {
            const line = Math.round(rect.top);
            widths.set(line, (widths.get(line) ?? 0) + rect.width);
        }
        return [...widths.values()].map(Math.round);
    });
    assert.ok(Math.min(...noteLines) >= 0.75 * Math.max(...noteLines), `the use note's lines: ${noteLines} px`);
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
    await done();

    // A field's ring stands clear of the label above it, wide and narrow.
    for (const viewport of [desktop, phone]) {
        await open(site.index, viewport);
        for (const id of ['first', 'surname']) {
            await page.focus(`#${id}`);
            const clearance = await page.$eval(`#${id}`, (field) => {
                const style = getComputedStyle(field);
                const ringTop = field.getBoundingClientRect().top - parseFloat(style.outlineOffset)
                    - parseFloat(style.outlineWidth);
                return ringTop - field.labels[0].getBoundingClientRect().bottom;
            });
            assert.ok(clearance >= 1, `${viewport.width} px, ${id}: the ring is ${clearance} px below its label`);
        }
        await done();
    }
});

// The left edge of each block of the content area, from the window's edge.
function leftEdges(selectors) {
    return page.evaluate((all) => {
        const window = document.querySelector('.window').getBoundingClientRect().left;
        return Object.fromEntries(all.map((selector) => {
            const box = document.querySelector(selector).getBoundingClientRect();
            return [selector, Math.round((box.left - window) * 10) / 10];
        }));
    }, selectors);
}

test('the content area\'s blocks start at one left edge: the result, «Поделиться» and what it says, the text, the instruction', async () => {
    // [address, the blocks, whether «Поделиться» is clicked first]
    const rows = [
        [address('Анна', 'Иванова'), ['#status', '#breakdown dt', '#share', '#number-text p'], false],
        [`${site.index}?number=5`, ['#share', '#number-text p'], false],
        [`${site.index}?number=5`, ['#share-status'], true],
        [site.index, ['#instruction p'], false],
    ];
    for (const [url, selectors, share] of rows) {
        await open(url, desktop);
        await page.waitForFunction(() => !document.documentElement.classList.contains('result-address'));
        if (share) {
            await page.click('#share');
            await page.waitForFunction(() => document.getElementById('share-status').textContent !== '');
        }
        const edges = await leftEdges(selectors);
        assert.deepEqual(edges, Object.fromEntries(selectors.map((selector) => [selector, 14.4])), url);
        await done();
    }
});

test('sizes follow the browser\'s font size: at 24 px the fields, the result, the text and the instruction grow alike', async () => {
    // [address, selector, its size at the default 16 px]
    const rows = [
        [address('Анна', 'Иванова'), '#first', 16],
        [address('Анна', 'Иванова'), '#breakdown dd', 15.2],
        [address('Анна', 'Иванова'), '#number-title span', 21.3333],
        [address('Анна', 'Иванова'), '#number-text p span', 16],
        [site.index, '#instruction p', 16],
        [site.index, '#instruction h2', 20.8],
        [site.index, '#instruction table.letters td', 17.6],
    ];
    for (const [fontSize, scale] of [[16, 1], [24, 1.5]]) {
        for (const [url, selector, size] of rows) {
            page = await watchedPage(browser, site.base, desktop);
            const client = await page.createCDPSession();
            await client.send('Page.enable');
            await client.send('Page.setFontSizes', { fontSizes: { standard: fontSize } });
            await page.goto(url, { waitUntil: 'load' });
            await page.waitForFunction(() => !document.documentElement.classList.contains('result-address'));
            const shownSize = await page.$eval(selector, (element) => parseFloat(getComputedStyle(element).fontSize));
            assert.ok(Math.abs(shownSize - size * scale) < 0.01,
                      `${selector} at ${fontSize} px: ${shownSize} px, not ${size * scale}`);
            await client.detach();
            await done();
        }
    }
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

for (const [name, viewport, scheme] of [['desktop', desktop, 'light'], ['phone', phone, 'light'],
                                         ['desktop, dark', desktop, 'dark'], ['phone, dark', phone, 'dark']]) {
    test(`axe-core finds nothing serious or critical (${name})`, async () => {
        await open(site.index, viewport, scheme);
        assert.deepEqual(await axeFindings(), [], 'start page');
        await done();

        await open(address('Анна', 'Иванова'), viewport, scheme);
        await shownNumber(page);
        assert.deepEqual(await axeFindings(), [], 'result 10');
        await done();

        await open(`${site.index}?number=4`, viewport, scheme);
        await page.waitForSelector('#number-title');
        assert.deepEqual(await axeFindings(), [], 'text of 4');
        await done();

        await open(address('John', 'Smith'), viewport, scheme);
        await shownNumber(page);
        assert.deepEqual(await axeFindings(), [], 'result 0');
        await page.click('#about-button');
        await page.waitForSelector('#about[open]');
        assert.deepEqual(await axeFindings(), [], 'About dialog');
    });
}

// A computed CSS colour, "rgb(0, 0, 128)" or "color(srgb 0 0 0.5)", as
// red, green and blue from 0 to 1.
function channels(color) {
    const parts = color.match(/[\d.]+/g).map(Number);
    return color.startsWith('color(') ? parts.slice(0, 3) : parts.slice(0, 3).map((part) => part / 255);
}

// Relative luminance, 0 (black) to 1 (white).
function luminance(color) {
    const [r, g, b] = channels(color).map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

test('dark: the system set to dark makes the page dark, the text\'s own colours turned light', async () => {
    await open(address('Анна', 'Иванова'), desktop, 'dark');
    await shownNumber(page);
    const colors = await page.evaluate(() => {
        const style = (selector, property) => getComputedStyle(document.querySelector(selector))[property];
        return {
            page: style('.window', 'backgroundColor'),
            strip: style('.strip', 'backgroundColor'),
            field: style('#first', 'backgroundColor'),
            text: style('#number-text', 'backgroundColor'),
            title: style('#number-title span', 'color'),
            body: style('#number-text p span', 'color'),
        };
    });
    for (const background of ['page', 'strip', 'field', 'text']) {
        assert.ok(luminance(colors[background]) < 0.05, `${background} ${colors[background]}`);
    }
    for (const foreground of ['title', 'body']) {
        assert.ok(luminance(colors[foreground]) > 0.25, `${foreground} ${colors[foreground]}`);
    }
    // The title keeps its hue: navy becomes a light blue.
    const [r, g, b] = channels(colors.title);
    assert.ok(b > r && b > g, colors.title);
});

test('on a phone: 16 px type in the instruction, 44 px targets, texts flush left; justified and hyphenated wider', async () => {
    await open(address('Анна', 'Иванова'), phone);
    await shownNumber(page);
    const targets = await page.evaluate(() => ['#first', '#surname', '#calculate', '#about-button', '#share',
                                               '#numbers a']
        .flatMap((selector) => [...document.querySelectorAll(selector)])
        .map((element) => element.getBoundingClientRect())
        .filter((box) => box.width < 44 || box.height < 44).length);
    assert.equal(targets, 0, 'targets smaller than 44 × 44 px');
    const align = () => page.$$eval('#number-text p', (all) => [...new Set(all.map((p) => getComputedStyle(p).textAlign))]);
    assert.deepEqual(await align(), ['left']);
    await done();

    await open(site.index, phone);
    const small = await page.$$eval('.instruction *', (all) => all
        .filter((element) => [...element.childNodes].some((node) => node.nodeType === 3 && node.textContent.trim()))
        .map((element) => [element.tagName, parseFloat(getComputedStyle(element).fontSize)])
        .filter(([, size]) => size < 16));
    assert.deepEqual(small, [], 'instruction text below 16 px');
    await done();

    await open(address('Анна', 'Иванова'), { width: 800, height: 900 });
    await shownNumber(page);
    const wide = await page.$$eval('#number-text p', (all) => [...new Set(all.map(
        (p) => `${getComputedStyle(p).textAlign} ${getComputedStyle(p).hyphens}`))]);
    assert.deepEqual(wide, ['justify auto', 'left manual']); // the summary is set left in its RTF
});

// Each dash that follows a blank, on the line of the word before it, and
// each one-letter word on the line of the word after it: the blanks
// between them are no-break spaces, and the browser keeps them so.
function untiedBreaks(selector) {
    return page.evaluate((root) => {
        const found = [];
        const top = (node, at) => {
            const range = document.createRange();
            range.setStart(node, at);
            range.setEnd(node, at + 1);
            const rects = range.getClientRects();
            return rects.length ? rects[0].top : null;
        };
        const walker = document.createTreeWalker(document.querySelector(root), NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const text = node.textContent;
            for (const match of text.matchAll(/(\S)[ \u00A0\n]—|(?<![\p{L}-])\p{L}[ \u00A0\n](?=\p{L})/gu)) {
                const first = match.index;
                const last = first + match[0].length - 1;
                const blank = text[first + 1];
                if (blank !== '\u00A0' || top(node, first) !== top(node, last)) {
                    found.push(text.slice(Math.max(0, first - 15), last + 15));
                }
            }
        }
        return found;
    }, selector);
}

// Each number link in a justified paragraph that starts a line, where the
// room the line before it was stretched over would have held the link's
// first word: the line was spread wide only because the link could not wrap.
function linksPushedToTheNextLine() {
    return page.evaluate(() => {
        const found = [];
        const measure = document.createElement('canvas').getContext('2d');
        const charBox = (node, at) => {
            const range = document.createRange();
            range.setStart(node, at);
            range.setEnd(node, at + 1);
            return range.getClientRects()[0] ?? null;
        };
        for (const paragraph of document.querySelectorAll('#number-text .justify')) {
            const chars = [];
            const walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
            for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                for (let at = 0; at < node.textContent.length; ++at) {
                    chars.push({ node, at, char: node.textContent[at] });
                }
            }
            for (const link of paragraph.querySelectorAll('a.number-link')) {
                const first = chars.findIndex((c) => link.contains(c.node));
                const linkTop = charBox(chars[first].node, 0)?.top;
                const before = chars.slice(0, first).filter((c) => c.char.trim() !== '');
                if (before.length === 0) {
                    continue;
                }
                const lastBefore = before.at(-1);
                const lineTop = charBox(lastBefore.node, lastBefore.at).top;
                if (lineTop === linkTop) {
                    continue; // the link does not start a line
                }
                const spaces = chars.slice(0, first).filter((c) => c.char === ' ' || c.char === '\u00A0')
                    .map((c) => ({ c, box: charBox(c.node, c.at) }))
                    .filter(({ box }) => box && box.top === lineTop && box.width > 0);
                if (spaces.length < 2) {
                    continue;
                }
                measure.font = getComputedStyle(spaces[0].c.node.parentElement).font;
                const normal = measure.measureText(' ').width;
                const room = spaces.slice(0, -1).reduce((sum, { box }) => sum + box.width - normal, 0);
                const firstWord = link.textContent.split(/\s/)[0];
                measure.font = getComputedStyle(link).font;
                const wanted = measure.measureText(firstWord).width;
                if (room > wanted + normal) {
                    found.push(`«${link.textContent}»: ${Math.round(room)} px spread, «${firstWord}» needs ${Math.round(wanted)}`);
                }
            }
        }
        return found;
    });
}

test('justified, a line is not spread wide before a link that would have begun on it', async () => {
    for (const width of [800, 1280]) {
        await open(site.index, { width, height: 900 });
        for (let number = 1; number <= 11; ++number) {
            await page.click(`#numbers a[data-number="${number}"]`);
            await page.waitForFunction((n) => document.getElementById('number-title')?.textContent.startsWith(`Число ${n}\u00A0`),
                                       {}, number);
            assert.deepEqual(await linksPushedToTheNextLine(), [], `${width} px, text ${number}`);
        }
        await done();
    }
});

test('no line starts with a dash or ends with a one-letter word, at 360 px, in the eleven texts and the instruction', async () => {
    await open(site.index, phone);
    assert.deepEqual(await untiedBreaks('#instruction'), [], 'instruction');
    for (let number = 1; number <= 11; ++number) {
        await page.click(`#numbers a[data-number="${number}"]`);
        await page.waitForFunction((n) => document.getElementById('number-title')?.textContent.startsWith(`Число ${n}\u00A0`),
                                   {}, number);
        assert.deepEqual(await untiedBreaks('#number-text'), [], `text ${number}`);
    }
});

test('printed, the system light or dark: dark text on white', async () => {
    for (const scheme of ['light', 'dark']) {
        await open(address('Анна', 'Иванова'), desktop, scheme);
        await shownNumber(page);
        await page.emulateMediaType('print');
        const printed = await page.evaluate(() => {
            const style = (selector) => getComputedStyle(document.querySelector(selector));
            return {
                scheme: style('html').colorScheme,
                backgrounds: ['html', 'body', '.window', '.result', '#number-text'].map(
                    (selector) => [selector, style(selector).backgroundColor]),
                texts: ['#number', '#breakdown dt', '#breakdown dd', '#number-title span', '#number-text p span'].map(
                    (selector) => [selector, style(selector).color]),
            };
        });
        // The paper's own colour: the page draws on a light canvas.
        assert.equal(printed.scheme, 'light', scheme);
        for (const [selector, color] of printed.backgrounds) {
            assert.ok(color === 'rgba(0, 0, 0, 0)' || luminance(color) > 0.9, `${scheme}: ${selector} on ${color}`);
        }
        for (const [selector, color] of printed.texts) {
            assert.ok(luminance(color) < 0.2, `${scheme}: ${selector} in ${color}`);
        }
        await done();
    }
});

test('printed: the number, its breakdown and the text, not the form or the links, nothing after the text', async () => {
    await open(address('Анна', 'Иванова'), desktop);
    await shownNumber(page);
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => {
        const shown = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
        const blocks = [...document.querySelectorAll('body *')].filter(
            (element) => shown(element) && element.children.length === 0 && element.textContent.trim() !== '');
        return {
            form: shown(document.getElementById('names')),
            about: shown(document.getElementById('about-button')),
            links: shown(document.getElementById('numbers')),
            share: shown(document.getElementById('share')),
            number: shown(document.getElementById('number')),
            breakdown: shown(document.getElementById('breakdown')),
            text: shown(document.getElementById('number-text')),
            last: blocks.at(-1).closest('#number-text > p') === document.querySelector('#number-text > p:last-child'),
        };
    });
    assert.deepEqual(printed, { form: false, about: false, links: false, share: false,
                                number: true, breakdown: true, text: true, last: true });
    // On paper, A4: two pages (Chromium refuses a range past the last).
    const printable = async (number) => page.pdf({ format: 'A4', pageRanges: String(number) }).then(() => true, () => false);
    assert.deepEqual([await printable(2), await printable(3)], [true, false]);
});
