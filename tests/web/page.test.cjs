// The page in headless Chromium, driven as a person would: typing, clicking,
// Enter, Esc, opening a shared address. Opened from its folder (file://) or
// from the local server, as VELORITH_WEB_ORIGIN says; every tab is checked
// afterwards for requests beyond the site, console errors, script errors,
// Content-Security-Policy violations and dialogs.

'use strict';

const assert = require('node:assert/strict');
const { after, afterEach, before, test } = require('node:test');
const { cli, launchBrowser, openSite, watchedPage, shownNumber } = require('./site.cjs');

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

async function open(address = site.index) {
    page = await watchedPage(browser, site.base);
    await page.goto(address, { waitUntil: 'load' });
    return page;
}

async function done() {
    if (page) {
        await page.checkClean();
        await page.close();
        page = null;
    }
}

afterEach(done);

function shared(first, surname) {
    return `${site.index}?first=${encodeURIComponent(first)}&surname=${encodeURIComponent(surname)}`;
}

async function typeNames(first, surname) {
    await page.click('#first', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type('#first', first);
    await page.click('#surname', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type('#surname', surname);
}

// What the page shows: the number, the breakdown's lines, the message for
// 0, whether the instruction is shown, and the text's paragraphs.
function shown() {
    return page.evaluate(() => {
        const visible = (id) => !document.getElementById(id).hidden;
        return {
            number: document.getElementById('number').value,
            lines: [...document.querySelectorAll('#breakdown dd')].map((dd) => dd.textContent),
            noLetters: document.getElementById('no-letters').textContent,
            instruction: visible('instruction'),
            text: visible('number-text')
                ? [...document.querySelectorAll('#number-text p')].map((p) => p.textContent) : null,
        };
    });
}

// The breakdown says what velorith-cli --explain says.
function explainLines(first, surname) {
    return cli('--explain', first, surname).split('\n').slice(0, 3);
}

async function waitForNumber(number) {
    await page.waitForFunction((n) => document.getElementById('number').value === n, {}, String(number));
}

test('start page: its title and language, the labelled fields and the instruction text', async () => {
    await open();
    assert.equal(await page.title(), 'Числа Вашего имени и планеты');
    assert.equal(await page.$eval('html', (html) => html.lang), 'ru');
    const labels = await page.evaluate(() => ['first', 'surname'].map(
        (id) => document.getElementById(id).labels[0].textContent));
    assert.deepEqual(labels, ['Имя', 'Фамилия']);
    assert.equal(await page.$eval('#calculate', (button) => button.textContent), 'Рассчитать');
    assert.equal(await page.$eval('#about-button', (button) => button.textContent), 'о программе');
    const state = await shown();
    assert.equal(state.instruction, true);
    assert.equal(state.text, null);
    assert.equal(state.number, '');
    assert.equal(await page.$eval('.instruction h2', (h) => h.textContent), 'Числа Вашего имени и планеты');
    assert.match(await page.$eval('.instruction', (i) => i.innerText), /Как узнать своё число/);
    assert.equal(await page.$$eval('.instruction table.letters td', (cells) => cells.length), 33);
    // Screen readers hear the instruction by the name the desktop gives it.
    assert.equal(await page.$eval('#instruction', (i) => i.getAttribute('aria-label')), 'Инструкция');
    // The strip keeps the window's money green; the button is blue and bold.
    assert.equal(await page.$eval('.strip', (s) => getComputedStyle(s).backgroundColor), 'rgb(192, 220, 192)');
    const button = await page.$eval('#calculate', (b) => [getComputedStyle(b).color, getComputedStyle(b).fontWeight]);
    assert.deepEqual(button, ['rgb(0, 0, 255)', '700']);
});

test('typing the names and clicking «Рассчитать» shows Анна Иванова\'s 10, its breakdown and its text', async () => {
    await open();
    await page.evaluate(() => { window.velorithSamePage = true; });
    await typeNames('Анна', 'Иванова');
    await page.click('#calculate');
    assert.equal(await shownNumber(page), '10');
    const state = await shown();
    assert.deepEqual(state.lines, explainLines('Анна', 'Иванова'));
    assert.deepEqual(state.lines, ['Анна: А 1 + Н 4 + Н 4 + А 1 = 10',
                                   'Иванова: И 10 + В 3 + А 1 + Н 4 + О 5 + В 3 + А 1 = 27',
                                   '10 + 27 = 37 → 3 + 7 = 10']);
    assert.equal(state.instruction, false);
    assert.equal(state.text[0], 'Число 10 — Плутон');
    assert.ok(state.text.length > 5);
    assert.equal(await page.$eval('#number-text', (t) => t.getAttribute('aria-label')), 'Описание числа 10');
    // The address now carries the names, and the page was not reloaded.
    const address = new URL(page.url());
    assert.equal(address.searchParams.get('first'), 'Анна');
    assert.equal(address.searchParams.get('surname'), 'Иванова');
    assert.equal(await page.evaluate(() => window.velorithSamePage), true);
});

test('Enter in a field calculates: Пётр Сидоров gives 9', async () => {
    await open();
    await typeNames('Пётр', 'Сидоров');
    await page.focus('#surname');
    await page.keyboard.press('Enter');
    assert.equal(await shownNumber(page), '9');
    const state = await shown();
    assert.deepEqual(state.lines, explainLines('Пётр', 'Сидоров'));
    assert.equal(state.lines[2], '29 + 43 = 72 → 7 + 2 = 9');
    assert.equal(state.text[0], 'Число 9 — Нептун');
    // Enter in the first field as well.
    await typeNames('Анна', 'Иванова');
    await page.focus('#first');
    await page.keyboard.press('Enter');
    await waitForNumber(10);
});

test('the text keeps the formats of its RTF: a centred bold heading, justified paragraphs with a first-line indent', async () => {
    await open(shared('Анна', 'Иванова'));
    await waitForNumber(10);
    const look = await page.evaluate(() => {
        const [heading, body] = document.querySelectorAll('#number-text p');
        const headingRun = heading.querySelector('span');
        const bodyRun = body.querySelector('span');
        const style = (element) => getComputedStyle(element);
        return {
            headingAlign: style(heading).textAlign,
            headingWeight: style(headingRun).fontWeight,
            headingSize: style(headingRun).fontSize,
            headingColor: style(headingRun).color,
            bodyAlign: style(body).textAlign,
            bodyIndent: style(body).textIndent,
            bodyWeight: style(bodyRun).fontWeight,
            bodySize: style(bodyRun).fontSize,
            bodyAfter: style(body).marginBottom,
        };
    });
    assert.deepEqual(look, {
        headingAlign: 'center', headingWeight: '700', headingSize: '21.3333px', headingColor: 'rgb(0, 0, 128)',
        bodyAlign: 'justify', bodyIndent: '28.33px', bodyWeight: '400', bodySize: '16px', bodyAfter: '8px',
    });
});

test('a name with no Russian letter gives 0, says so and leaves the content as it was', async () => {
    await open();
    await typeNames('John', 'Smith');
    await page.click('#calculate');
    assert.equal(await shownNumber(page), '0');
    let state = await shown();
    assert.match(state.noLetters, /Ни одной русской буквы не найдено/);
    assert.equal(state.instruction, true);
    assert.deepEqual(state.lines, ['John: 0', 'Smith: 0', '0 + 0 = 0']);
    // After a text, 0 keeps that text.
    await typeNames('Анна', 'Иванова');
    await page.click('#calculate');
    await waitForNumber(10);
    await typeNames('123', '');
    await page.click('#calculate');
    await waitForNumber(0);
    state = await shown();
    assert.equal(state.text[0], 'Число 10 — Плутон');
    assert.match(state.noLetters, /Ни одной русской буквы не найдено/);
    await done();

    // From a shared address the instruction stays as well.
    await open(shared('John', 'Smith'));
    await waitForNumber(0);
    state = await shown();
    assert.equal(state.instruction, true);
    assert.equal(state.text, null);
});

test('«о программе» opens the About dialog; its links open in a new tab; Esc closes it and the focus goes back', async () => {
    await open();
    await page.focus('#surname');
    await page.keyboard.press('Tab'); // «Рассчитать»
    await page.keyboard.press('Tab'); // «о программе»
    assert.equal(await page.evaluate(() => document.activeElement.id), 'about-button');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#about[open]');
    const about = await page.evaluate(() => {
        const dialog = document.getElementById('about');
        const link = (id) => {
            const a = document.getElementById(id);
            return { text: a.textContent, href: a.href, target: a.target, rel: a.rel };
        };
        return {
            title: document.getElementById('about-title').textContent,
            modal: dialog.matches(':modal'),
            product: dialog.querySelector('.product').textContent,
            useNote: dialog.querySelector('.use-note').innerText,
            sourceNote: dialog.querySelector('.source-note').innerText,
            maker: link('maker-link'),
            newVersion: link('new-version-link'),
            focusInside: dialog.contains(document.activeElement),
        };
    });
    const maker = 'https://www.velorith.example';
    assert.deepEqual(about, {
        title: 'О программе',
        modal: true,
        product: 'Velorith 1.0',
        useNote: 'Программа бесплатная и предоставляется\n«как есть», без каких-либо гарантий.',
        sourceNote: 'Программа создана по материалам сайта\nhttps://www.planets-and-names.example',
        maker: { text: maker, href: `${maker}/`, target: '_blank', rel: 'noopener' },
        newVersion: { text: 'Проверить новую версию', href: `${maker}/content/view/669/41/`,
                      target: '_blank', rel: 'noopener' },
        focusInside: true,
    });
    // A link opens a tab of its own, which cannot reach this page; this one
    // stays as it was. (No name resolves in the tests' browser.)
    const opened = browser.waitForTarget((target) => target.url() === `${maker}/content/view/669/41/`);
    await page.click('#new-version-link');
    const tab = await (await opened).page();
    assert.equal(await tab.evaluate(() => window.opener), null);
    await tab.close();
    assert.equal(await page.$eval('#about', (dialog) => dialog.open), true);

    await page.bringToFront();
    await page.focus('#about-close');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#about:not([open])');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'about-button');

    // Opened from a field by a click, it gives the keyboard back to the field.
    await page.focus('#first');
    await page.evaluate(() => document.getElementById('about-button').click());
    await page.waitForSelector('#about[open]');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#about:not([open])');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'first');
});

test('a shared address fills the fields and shows the result at once; back and forward go between results', async () => {
    await open(shared('Анна', 'Иванова'));
    assert.equal(await shownNumber(page), '10');
    const fields = await page.evaluate(() => [document.getElementById('first').value,
                                              document.getElementById('surname').value]);
    assert.deepEqual(fields, ['Анна', 'Иванова']);
    assert.equal((await shown()).text[0], 'Число 10 — Плутон');

    await typeNames('Пётр', 'Сидоров');
    await page.click('#calculate');
    await waitForNumber(9);
    await page.goBack();
    await waitForNumber(10);
    assert.deepEqual((await shown()).lines, explainLines('Анна', 'Иванова'));
    await page.goForward();
    await waitForNumber(9);
    assert.equal(await page.$eval('#first', (field) => field.value), 'Пётр');
});

test('a hostile name shows as its characters: no element, no dialog', async () => {
    const hostile = '<img src=x onerror=alert(1)>';
    await open();
    const images = await page.$$eval('img', (all) => all.length);
    await typeNames(hostile, 'Иванова');
    await page.click('#calculate');
    await waitForNumber(9);
    let state = await shown();
    assert.equal(state.lines[0], `${hostile}: 0`);
    assert.deepEqual(state.lines, explainLines(hostile, 'Иванова'));
    assert.equal(await page.$$eval('img', (all) => all.length), images);
    assert.equal(await page.$$eval('#breakdown *', (all) => all.filter((e) => !['DT', 'DD', 'SPAN'].includes(e.tagName)).length), 0);
    await done();

    // The same from a shared address.
    await open(shared(hostile, hostile));
    await waitForNumber(0);
    state = await shown();
    assert.deepEqual(state.lines, [`${hostile}: 0`, `${hostile}: 0`, '0 + 0 = 0']);
    assert.equal(await page.$$eval('img', (all) => all.length), images);
    // checkClean, after the test, finds no dialog and no request for "x".
});

test('the page keeps nothing: no cookie, no storage', async () => {
    await open(shared('Анна', 'Иванова'));
    await waitForNumber(10);
    const kept = await page.evaluate(() => ({
        cookie: document.cookie,
        local: window.localStorage.length,
        session: window.sessionStorage.length,
    }));
    assert.deepEqual(kept, { cookie: '', local: 0, session: 0 });
    const cookies = await browser.cookies();
    assert.deepEqual(cookies, []);
});
