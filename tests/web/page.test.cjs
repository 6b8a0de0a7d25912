// The page in headless Chromium, driven as a person would: typing, clicking,
// Enter, Esc, opening a shared address. Opened from its folder (file://) or
// from the local server, as VELORITH_WEB_ORIGIN says; every tab is checked
// afterwards for requests beyond the site, console errors, script errors,
// Content-Security-Policy violations and dialogs.

'use strict';

const assert = require('node:assert/strict');
const { after, afterEach, before, test } = require('node:test');
const { cli, programTitle, launchBrowser, openSite, watchedPage, shownNumber, look, computedColor } = require('./site.cjs');
const { names: typedNames } = require('../typed_names.cjs');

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
// 0, whether the instruction is shown, and the text's paragraphs (its title
// first).
function shown() {
    return page.evaluate(() => {
        const visible = (id) => !document.getElementById(id).hidden;
        return {
            number: document.getElementById('number')?.textContent ?? '',
            lines: [...document.querySelectorAll('#breakdown dd')].map((dd) => dd.textContent),
            noLetters: document.querySelector('#status .no-letters')?.textContent ?? '',
            instruction: visible('instruction'),
            text: visible('number-text')
                ? [...document.querySelectorAll('#number-text > *')].map((p) => p.textContent) : null,
        };
    });
}

// The breakdown says what velorith-cli --explain says.
function explainLines(first, surname) {
    return cli('--explain', first, surname).split('\n').slice(0, 3);
}

async function waitForNumber(number) {
    await page.waitForFunction((n) => document.getElementById('number')?.textContent === n, {}, String(number));
}

test('start page: its title and language, the labelled fields and the instruction text', async () => {
    await open();
    assert.equal(await page.title(), 'Числа Вашего имени и планеты');
    assert.equal(await page.$eval('html', (html) => html.lang), 'ru');
    // What a search engine shows under the title: what the page does.
    assert.match(await page.$eval('meta[name="description"]', (meta) => meta.content),
                 /^Узнайте число своего имени: впишите имя и фамилию русскими буквами/);
    const labels = await page.evaluate(() => ['first', 'surname'].map(
        (id) => document.getElementById(id).labels[0].textContent));
    assert.deepEqual(labels, ['Имя', 'Фамилия']);
    assert.equal(await page.$eval('#calculate', (button) => button.textContent), 'Рассчитать');
    assert.equal(await page.$eval('#about-button', (button) => button.textContent), 'о программе');
    const state = await shown();
    assert.equal(state.instruction, true);
    assert.equal(state.text, null);
    assert.equal(state.number, '');
    assert.equal(await page.$eval('.instruction h2', (h) => h.textContent), 'Числа Вашего имени и\u00A0планеты');
    assert.match(await page.$eval('.instruction', (i) => i.innerText), /Как узнать своё число/);
    assert.equal(await page.$$eval('.instruction table.letters td', (cells) => cells.length), 33);
    // Screen readers hear the instruction by the name the desktop gives it.
    assert.equal(await page.$eval('#instruction', (i) => i.getAttribute('aria-label')), 'Инструкция');
    // The strip keeps the window's strip colour; the button is blue and bold.
    assert.equal(await page.$eval('.strip', (s) => getComputedStyle(s).backgroundColor), computedColor(look.colors.strip));
    const button = await page.$eval('#calculate', (b) => [getComputedStyle(b).color, getComputedStyle(b).fontWeight]);
    assert.deepEqual(button, [computedColor(look.colors.link), '700']);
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
    assert.equal(state.text[0], 'Число 10\u00A0— Плутон');
    assert.ok(state.text.length > 5);
    assert.equal(await page.$eval('#number-text', (t) => t.getAttribute('aria-label')), 'Описание числа 10');
    // The address now carries the names, and the page was not reloaded.
    const address = new URL(page.url());
    assert.equal(address.searchParams.get('first'), 'Анна');
    assert.equal(address.searchParams.get('surname'), 'Иванова');
    assert.equal(await page.evaluate(() => window.velorithSamePage), true);
});

test('names typed and «Рассчитать» pressed before the script has come: kept, and calculated once it has', async () => {
    // A first visit: no worker, nothing kept from the tests before.
    const context = await browser.createBrowserContext();
    page = await watchedPage(context, site.base);
    // The script held back until the click: a slow network.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.setRequestInterception(true);
    page.on('request', async (request) => {
        if (/\/velorith\.[0-9a-f]{12}\.js$/.test(request.url())) {
            await held;
        }
        await request.continue();
    });
    await page.goto(site.index, { waitUntil: 'domcontentloaded' });
    await page.type('#first', 'Анна');
    await page.type('#surname', 'Иванова');
    await page.click('#calculate');
    assert.equal(await page.evaluate(() => typeof createVelorithCore), 'undefined', 'the script came before the click');
    assert.equal(new URL(page.url()).search, '', 'the form was sent off as an address');
    release();
    await waitForNumber(10);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('first').value, document.getElementById('surname').value]),
                     ['Анна', 'Иванова']);
    assert.equal(new URL(page.url()).searchParams.get('first'), 'Анна');
    await done();
    await context.close();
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
    assert.equal(state.text[0], 'Число 9\u00A0— Нептун');
    // Enter in the first field as well.
    await typeNames('Анна', 'Иванова');
    await page.focus('#first');
    await page.keyboard.press('Enter');
    await waitForNumber(10);
});

test('every typed name of the table every front end is tested with shows its number', async () => {
    await open();
    for (const { id, first, surname, number } of typedNames) {
        // After another number first, so that the one looked for is new.
        const before = number === 11 ? ['И', 10] : ['Й', 11];
        await typeNames(before[0], '');
        await page.click('#calculate');
        await waitForNumber(before[1]);
        await page.$eval('#first', (field, value) => { field.value = value; }, first);
        await page.$eval('#surname', (field, value) => { field.value = value; }, surname);
        await page.click('#calculate');
        // Both fields blank: no number, the page asks for the names.
        const blank = first.trim() === '' && surname.trim() === '';
        const expected = blank ? '' : String(number);
        await page.waitForFunction((n) => (document.getElementById('number')?.textContent ?? '') === n
            && document.getElementById('status').textContent !== '', {}, expected);
        assert.equal(await page.$eval('#number', (n) => n.textContent).catch(() => ''), expected, id);
    }
});

test('the text keeps the formats of its RTF: a centred bold heading, justified paragraphs with a first-line indent', async () => {
    await open(shared('Анна', 'Иванова'));
    await waitForNumber(10);
    const look = await page.evaluate(() => {
        const [heading, body] = document.querySelectorAll('#number-text > *');
        const headingRun = heading.querySelector('span');
        const bodyRun = body.querySelector('span');
        const style = (element) => getComputedStyle(element);
        return {
            headingTag: heading.tagName,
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
        headingTag: 'H2', headingAlign: 'center', headingWeight: '700', headingSize: '21.3333px', headingColor: 'rgb(0, 0, 128)',
        bodyAlign: 'justify', bodyIndent: '28.33px', bodyWeight: '400', bodySize: '16px', bodyAfter: '8px',
    });
});

test('a name with no Russian letter gives 0 and says so, with the instruction, to whoever opens its address too', async () => {
    await open();
    await typeNames('John', 'Smith');
    await page.click('#calculate');
    assert.equal(await shownNumber(page), '0');
    const first = await shown();
    assert.match(first.noLetters, /Ни одной русской буквы не найдено/);
    assert.equal(first.instruction, true);
    assert.equal(first.text, null);
    assert.deepEqual(first.lines, ['John: 0', 'Smith: 0', '0 + 0 = 0']);
    // After a text as well: the sender sees what the address shows.
    await typeNames('Анна', 'Иванова');
    await page.click('#calculate');
    await waitForNumber(10);
    await typeNames('John', 'Smith');
    await page.click('#calculate');
    await waitForNumber(0);
    const sender = await shown();
    const address = page.url();
    await done();

    await open(address);
    await waitForNumber(0);
    assert.deepEqual(await shown(), sender);
    assert.deepEqual(sender, first);
});

test('nothing to share for 0; empty fields ask for the names, and a blank name shows no name before its colon', async () => {
    await open();
    const ask = 'Впишите имя и фамилию русскими буквами.';
    // [first, surname, the number («» for none), what the result says
    // below it, the breakdown's lines]
    const rows = [
        ['', '', '', ask, []],
        ['   ', ' ', '', ask, []],
        ['John', 'Smith', '0', /^Ни одной русской буквы не найдено/, ['John: 0', 'Smith: 0', '0 + 0 = 0']],
        ['123', '456', '0', /^Ни одной русской буквы не найдено/, ['123: 0', '456: 0', '0 + 0 = 0']],
        ['😀', '🙂', '0', /^Ни одной русской буквы не найдено/, ['😀: 0', '🙂: 0', '0 + 0 = 0']],
        ['   ', 'Smith', '0', /^Ни одной русской буквы не найдено/, ['0', 'Smith: 0', '0 + 0 = 0']],
        ['Анна', '  ', '10', '', ['Анна: А 1 + Н 4 + Н 4 + А 1 = 10', '0', '10 + 0 = 10']],
    ];
    for (const [first, surname, number, says, lines] of rows) {
        const row = JSON.stringify([first, surname]);
        // After a result that can be shared, so that nothing of it stays.
        await typeNames('Анна', 'Иванова');
        await page.click('#calculate');
        await waitForNumber(10);
        await page.$eval('#first', (field, value) => { field.value = value; }, first);
        await page.$eval('#surname', (field, value) => { field.value = value; }, surname);
        await page.click('#calculate');
        await page.waitForFunction((n, said) => (document.getElementById('number')?.textContent ?? '') === n
            && document.getElementById('status').textContent !== '' && (n !== '' || document.getElementById('status').textContent === said),
        {}, number, says);
        const state = await shown();
        const shared = await page.$eval('#share-line', (line) => !line.hidden);
        if (typeof says === 'string') {
            assert.equal(state.noLetters, says, row);
        } else {
            assert.match(state.noLetters, says, row);
        }
        assert.deepEqual(state.lines, lines, row);
        assert.equal(shared, number !== '0' && number !== '', `${row}: «Поделиться» offered`);
        if (number === '') {
            assert.equal(await page.$eval('#status', (status) => status.textContent), ask, row);
            assert.equal(new URL(page.url()).search, '', `${row}: the address`);
            assert.equal(state.instruction, true, row);
        }
    }
    await done();

    // The same from an address with empty names.
    await open(`${site.index}?first=&surname=`);
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    assert.equal(await page.$eval('#status', (status) => status.textContent), ask);
    assert.equal(await page.$eval('#share-line', (line) => line.hidden), true);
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
            sourceSite: link('source-site-link'),
            focus: document.activeElement.id,
        };
    });
    const maker = 'https://www.velorith.example';
    assert.deepEqual(about, {
        title: 'О программе',
        modal: true,
        product: programTitle(),
        useNote: 'Программа бесплатная и предоставляется «как есть», без каких-либо гарантий.',
        sourceNote: 'Программа создана по материалам сайта\nhttps://www.planets-and-names.example',
        maker: { text: maker, href: `${maker}/`, target: '_blank', rel: 'noopener' },
        newVersion: { text: 'Проверить новую версию', href: `${maker}/content/view/669/41/`,
                      target: '_blank', rel: 'noopener' },
        sourceSite: { text: 'https://www.planets-and-names.example', href: 'https://www.planets-and-names.example/',
                      target: '_blank', rel: 'noopener' },
        // Not on a link, where Enter would leave the site.
        focus: 'about-close',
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
    assert.equal((await shown()).text[0], 'Число 10\u00A0— Плутон');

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

// The number texts' scripts in the document when the result is first shown.
function watchTextLoading() {
    return page.evaluateOnNewDocument(() => {
        window.velorithTextsAtResult = null;
        new MutationObserver(() => {
            const text = document.getElementById('number-text');
            if (text && !text.hidden && window.velorithTextsAtResult === null) {
                window.velorithTextsAtResult = [...document.querySelectorAll('script[data-text]')]
                    .map((script) => script.dataset.text);
            }
        }).observe(document, { childList: true, subtree: true, attributes: true });
    });
}

test('a shared address loads the one text it shows, and the others once someone touches the page after it is shown', async () => {
    page = await watchedPage(browser, site.base);
    await watchTextLoading();
    await page.goto(shared('Анна', 'Иванова'), { waitUntil: 'load' });
    assert.equal(await shownNumber(page), '10');
    assert.deepEqual(await page.evaluate(() => window.velorithTextsAtResult), ['10']);
    // Whatever the page goes on to ask for by itself is asked for before
    // its network falls idle; the tab has recorded every request since it
    // opened.
    await page.waitForNetworkIdle({ idleTime: 500, timeout: 30000 });
    const textRequests = page.seen.requests.map((url) => /\/text-(\d+)\.[0-9a-f]+\.js$/.exec(url))
        .filter((found) => found).map((found) => found[1]);
    assert.deepEqual(textRequests, ['10'], 'texts asked for while only looked at');
    assert.deepEqual(await page.evaluate(() => Object.keys(globalThis.velorithTexts)), ['10'], 'only looked at');
    await typeNames('Пётр', 'Сидоров');
    await page.waitForFunction(() => Object.keys(globalThis.velorithTexts).length === 11);
    await page.click('#calculate');
    await waitForNumber(9);
    assert.match(await page.$eval('#number-title', (title) => title.textContent), /^Число 9/);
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
    assert.equal(await page.$$eval('#breakdown *', (all) => all.filter((e) => !['DT', 'DD', 'SPAN', 'BDI'].includes(e.tagName)).length), 0);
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

// The accessibility tree as a screen reader gets it, node by node in order.
async function accessibilityTree() {
    const nodes = [];
    const walk = (node) => {
        nodes.push({ role: node.role, name: (node.name || '').replace(/\s+/g, ' '), level: node.level });
        (node.children || []).forEach(walk);
    };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
    return nodes;
}

test('screen readers: nothing of the result before there is one; then the live region says «Число имени: 10»; the text\'s title is a heading; headings nest', async () => {
    await open();
    let tree = await accessibilityTree();
    assert.deepEqual(tree.filter((node) => /^Результат|Число имени:/.test(node.name)), []);
    // The live region is in place, empty, before the number comes.
    const region = () => page.$eval('#status', (status) => ({
        role: status.getAttribute('role'), atomic: status.getAttribute('aria-atomic'), said: status.textContent,
    }));
    assert.deepEqual(await region(), { role: 'status', atomic: 'true', said: '' });
    assert.equal(await page.$$eval('output, [aria-live]', (all) => all.length), 0, 'no other live region');

    await typeNames('Анна', 'Иванова');
    await page.click('#calculate');
    await waitForNumber(10);
    assert.deepEqual(await region(), { role: 'status', atomic: 'true', said: 'Число имени: 10' });
    tree = await accessibilityTree();
    assert.ok(tree.some((node) => node.role === 'region' && node.name === 'Результат'));
    const headings = tree.filter((node) => node.role === 'heading').map((node) => [node.level, node.name]);
    assert.deepEqual(headings.slice(0, 2), [[1, 'Числа Вашего имени и планеты'], [2, 'Число 10 — Плутон']]);
    let level = 0;
    for (const [next, name] of headings) {
        assert.ok(next <= level + 1, `«${name}», h${next}, follows h${level}`);
        level = next;
    }
    // The title takes the keyboard when a link opens a text; so it is
    // focusable, though not a Tab stop.
    assert.equal(await page.$eval('#number-text h2', (h) => h.tabIndex), -1);

    // 0: the number and why, in one breath.
    await typeNames('John', 'Smith');
    await page.click('#calculate');
    await waitForNumber(0);
    const said = (await region()).said;
    assert.match(said, /^Число имени: 0Ни одной русской буквы не найдено/);
});

// A part of the page as drawn, and as drawn with every containment switched
// off (through the style sheet's object model: the page's policy lets no
// style element in).
async function drawnWithAndWithoutContainment(selector) {
    const clip = await page.$eval(selector, (element) => {
        element.scrollIntoView({ block: 'center' });
        const box = element.getBoundingClientRect();
        return { x: box.left, y: box.top - 12, width: box.width, height: box.height + 24 };
    });
    const drawn = await page.screenshot({ clip, captureBeyondViewport: false });
    await page.evaluate(() => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync('* { content-visibility: visible !important; contain: none !important; }');
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    });
    const whole = await page.screenshot({ clip, captureBeyondViewport: false });
    await page.evaluate(() => { document.adoptedStyleSheets = document.adoptedStyleSheets.slice(0, -1); });
    return { drawn, whole };
}

test('every glyph is drawn whole: the marks of Й and Ё on a first line as well', async () => {
    await open();
    await page.evaluate(() => {
        const paragraph = [...document.querySelectorAll('.instruction p')].find((p) => /Й, Ф/.test(p.textContent));
        paragraph.id = 'letters-paragraph';
    });
    let shot = await drawnWithAndWithoutContainment('#letters-paragraph');
    assert.ok(shot.drawn.equals(shot.whole), 'the paragraph of «а Й, Ф и Я» is drawn as without containment');
    shot = await drawnWithAndWithoutContainment('.instruction h2');
    assert.ok(shot.drawn.equals(shot.whole), 'the instruction\'s title');
    await done();

    // Й (11) and Ё (7) on the first line of a text.
    for (const name of ['Й', 'Ё']) {
        await open(shared(name, ''));
        await page.waitForSelector('#number-text p');
        shot = await drawnWithAndWithoutContainment('#number-text p');
        assert.ok(shot.drawn.equals(shot.whole), `the first paragraph of the text for ${name}`);
        await done();
    }
});

test('a right-to-left mark in a name turns that name only: the letters after it run left to right', async () => {
    await open(shared('Анна\u202E', 'Иванова'));
    await waitForNumber(10);
    const line = await page.evaluate(() => {
        const dd = document.querySelector('#breakdown dd');
        const left = (element) => element.getBoundingClientRect().left;
        const letters = [...dd.querySelectorAll('.letter')].map(left);
        return {
            isolated: dd.querySelector('bdi').textContent,
            lettersInOrder: letters.every((x, i) => i === 0 || x > letters[i - 1]),
            nameFirst: left(dd.querySelector('bdi')) < letters[0],
            sumLast: left(dd.querySelector('.sum')) > letters.at(-1),
        };
    });
    assert.deepEqual(line, { isolated: 'Анна\u202E', lettersInOrder: true, nameFirst: true, sumLast: true });
});

test('a pasted page of letters: the first listed, the rest summed in words, the totals exact, the page small', async () => {
    await open();
    const forty = `${'А 1 + '.repeat(39)}А 1`;
    // [letters а, what the line says past the forty listed, the number of
    // them with Я]. The number is velorith-cli's too, where the name fits
    // on a command line (128 KiB an argument).
    const rows = [
        [40, '', 6],
        [41, ' … и ещё 1 буква: 1', 7],
        [42, ' … и ещё 2 буквы: 2', 8],
        [45, ' … и ещё 5 букв: 5', 11],
        [51, ' … и ещё 11 букв: 11', 8],
        [61, ' … и ещё 21 буква: 21', 9],
        [62, ' … и ещё 22 буквы: 22', 10],
        [100000, ' … и ещё 99\u00A0960 букв: 99\u00A0960', 3],
    ];
    for (const [count, more, number] of rows) {
        const name = 'а'.repeat(count);
        if (count < 60000) {
            assert.equal(cli('--number', name, 'Я').trim(), String(number));
        }
        await page.$eval('#first', (field, value) => { field.value = value; }, name);
        await page.$eval('#surname', (field) => { field.value = 'Я'; });
        await page.click('#calculate');
        await waitForNumber(number);
        const lines = (await shown()).lines;
        const typed = count > 60 ? `${'а'.repeat(60)}…` : name;
        const total = count === 100000 ? '100\u00A0000' : String(count);
        assert.equal(lines[0], `${typed}: ${forty}${more} = ${total}`, `${count} letters`);
        assert.equal(lines[1], 'Я: Я 11 = 11');
    }
    await done();

    // 100 000 letters in each field: a page of a few hundred elements, the
    // same number as the desktop core's, kept out of the address (too long
    // for one) and not offered for sharing; back and forward find it while
    // the page is open, a reload starts afresh.
    await open();
    await typeNames('Анна', 'Иванова');
    await page.click('#calculate');
    await waitForNumber(10);
    const long = 'я'.repeat(100000);
    await page.$eval('#first', (field, value) => { field.value = value; }, long);
    await page.$eval('#surname', (field, value) => { field.value = value; }, long);
    await page.click('#calculate');
    const expected = '4'; // 2 × 100 000 × 11 = 2 200 000
    await waitForNumber(expected);
    assert.equal((await shown()).lines[2],
                 '1\u00A0100\u00A0000 + 1\u00A0100\u00A0000 = 2\u00A0200\u00A0000 → 2 + 2 + 0 + 0 + 0 + 0 + 0 = 4');
    const size = await page.evaluate(() => ({
        elements: document.getElementsByTagName('*').length,
        address: location.search,
        share: document.getElementById('share-line').hidden,
        said: document.getElementById('share-status').textContent,
    }));
    assert.ok(size.elements < 2000, `${size.elements} elements`);
    const why = 'Ссылки на этот результат не будет: имена слишком длинные для адреса страницы.';
    assert.deepEqual([size.address, size.share, size.said], ['', true, why]);
    await page.goBack();
    await waitForNumber(10);
    assert.equal(await page.$eval('#share-status', (status) => status.textContent), '');
    await page.goForward();
    await waitForNumber(expected);
    assert.equal(await page.$eval('#share-status', (status) => status.textContent), why);
    assert.equal(await page.$eval('#first', (field) => field.value.length), 100000);
    await page.reload({ waitUntil: 'load' });
    const state = await shown();
    assert.deepEqual([state.number, state.instruction, await page.$eval('#first', (field) => field.value)], ['', true, '']);
});

test('every number\'s text has its address; the page links to all eleven, the texts link the numbers they name; back and forward follow', async () => {
    await open(`${site.index}?number=3`);
    await page.waitForSelector('#number-title');
    await page.evaluate(() => { window.velorithSamePage = true; });
    let state = await shown();
    assert.equal(state.text[0], 'Число 3\u00A0— Марс');
    assert.equal(state.number, '');
    assert.equal(await page.title(), 'Число 3\u00A0— Марс · Числа Вашего имени и планеты');
    assert.equal(await page.$eval('#number-text', (t) => t.getAttribute('aria-label')), 'Описание числа 3');
    // The list: the instruction, then the eleven, the shown one marked.
    const links = await page.$$eval('#numbers a', (all) => all.map((a) => [a.textContent, a.href, a.getAttribute('aria-current')]));
    assert.equal(links.length, 12);
    assert.deepEqual(links[0], ['Инструкция', `${site.base}index.html`, null]);
    assert.deepEqual(links[3], ['3 Марс', `${site.index}?number=3`, 'page']);
    assert.deepEqual(links[11], ['11 Прозерпина', `${site.index}?number=11`, null]);
    // Mars agrees with 1, 5 and 10: in the prose and in the summary.
    const named = await page.$$eval('#number-text a', (all) => all.map((a) => [a.dataset.number, a.textContent]));
    assert.deepEqual([...new Set(named.map(([n]) => n))].sort(), ['1', '10', '5']);
    assert.ok(named.some(([, text]) => text === 'Плутон (10)'), JSON.stringify(named));

    // Following a link in the text opens that number here; the keyboard goes
    // to its title.
    await page.click('#number-text a[data-number="10"]');
    await page.waitForFunction(() => /^Число 10/.test(document.getElementById('number-title')?.textContent));
    assert.equal(new URL(page.url()).search, '?number=10');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'number-title');
    await page.goBack();
    await page.waitForFunction(() => /^Число 3/.test(document.getElementById('number-title')?.textContent));
    await page.goForward();
    await page.waitForFunction(() => /^Число 10/.test(document.getElementById('number-title')?.textContent));
    // From a result to a number and back to the result.
    await typeNames('Анна', 'Иванова');
    await page.click('#calculate');
    await waitForNumber(10);
    await page.click('#numbers a[data-number="6"]');
    await page.waitForFunction(() => /^Число 6/.test(document.getElementById('number-title')?.textContent));
    assert.equal((await shown()).number, '', 'a number\'s text is not the result of the names');
    const fields = () => page.evaluate(() => [document.getElementById('first').value, document.getElementById('surname').value]);
    assert.deepEqual(await fields(), ['', ''], 'nor is it shown under them');
    await page.goBack();
    await waitForNumber(10);
    assert.deepEqual(await fields(), ['Анна', 'Иванова']);
    // The instruction from the list.
    await page.click('#numbers a[data-number="0"]');
    await page.waitForFunction(() => !document.getElementById('instruction').hidden);
    state = await shown();
    assert.deepEqual([state.text, state.number, new URL(page.url()).search], [null, '', '']);
    assert.equal(await page.evaluate(() => window.velorithSamePage), true, 'no page was loaded again');
    await done();

    // An address with a number that has no text says so over the instruction.
    for (const asked of ['12', '0', 'abc', '1.5']) {
        await open(`${site.index}?number=${asked}`);
        await page.waitForSelector('#problem:not([hidden])');
        assert.equal(await page.$eval('#problem', (p) => p.textContent),
                     `Текста для числа «${asked}» нет: у чисел имени тексты от 1 до 11.`);
        state = await shown();
        assert.deepEqual([state.instruction, state.text], [true, null]);
        await done();
    }
});

test('«Поделиться» opens the share sheet where there is one, copies the address where there is none, and from a file says there is none', async () => {
    page = await watchedPage(browser, site.base);
    await page.evaluateOnNewDocument(() => {
        navigator.share = (data) => {
            window.velorithShared = data;
            return Promise.resolve();
        };
    });
    await page.goto(site.index, { waitUntil: 'load' });
    assert.equal(await page.$eval('#share-line', (line) => line.hidden), true, 'nothing to share before a result');
    await typeNames('Анна', 'Иванова');
    await page.click('#calculate');
    await waitForNumber(10);
    await page.click('#share');
    const server = site.base.startsWith('http');
    const shared = await page.evaluate(() => window.velorithShared ?? null);
    assert.deepEqual(shared, server ? { title: 'Число 10\u00A0— Плутон · Числа Вашего имени и планеты', url: page.url() } : null);
    await done();

    // No share sheet (as in headless Chromium on Linux): over http the
    // clipboard; a page opened from a file has no address anyone else can
    // open, and says so.
    if (server) {
        await browser.defaultBrowserContext().overridePermissions(new URL(site.base).origin,
                                                                  ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    const afterShare = async () => {
        await page.waitForSelector('#share-line:not([hidden])');
        await page.click('#share');
        await page.waitForFunction(() => document.getElementById('share-status').textContent !== '');
        return page.evaluate(() => ({
            said: document.getElementById('share-status').textContent,
            live: document.getElementById('share-status').getAttribute('role'),
            field: document.getElementById('share-address').hidden ? null : document.getElementById('share-address').value,
            focus: document.activeElement.id,
            selected: String(window.getSelection()) || document.activeElement.value?.slice(
                document.activeElement.selectionStart, document.activeElement.selectionEnd) || '',
        }));
    };
    await open(`${site.index}?number=5`);
    if (server) {
        assert.deepEqual(await afterShare(), { said: 'Ссылка скопирована', live: 'status', field: null, focus: 'share', selected: '' });
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), page.url());
    } else {
        assert.deepEqual(await afterShare(), {
            said: 'Страница открыта из файла: у неё нет адреса, который можно отправить.',
            live: 'status', field: null, focus: 'share', selected: '',
        });
    }
    await done();
    if (!server) {
        return;
    }

    // Where the browser refuses the clipboard, the address stands selected
    // in a field, to copy by hand.
    page = await watchedPage(browser, site.base);
    await page.evaluateOnNewDocument(() => {
        navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
    });
    await page.goto(`${site.index}?number=5`, { waitUntil: 'load' });
    const address = page.url();
    assert.deepEqual(await afterShare(), {
        said: 'Скопируйте ссылку из поля', live: 'status', field: address, focus: 'share-address', selected: address,
    });
});

test('installable and offline over http, and neither as a file: no manifest, no worker, no error', async () => {
    await open();
    // The script comes after the first frame, perhaps after the page's load.
    await page.waitForFunction(() => typeof createVelorithCore === 'function');
    if (site.base.startsWith('http')) {
        await page.waitForFunction(() => document.querySelector('link[rel="manifest"]') !== null);
    }
    const manifest = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.getAttribute('href') ?? null);
    if (site.base.startsWith('http')) {
        assert.equal(manifest, 'manifest.webmanifest');
        await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
    } else {
        assert.equal(manifest, null);
        assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
    }
    // checkClean, after the test, finds no error in the console.
});
