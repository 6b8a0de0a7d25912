// The site installed and without a network, over the local server, on a
// copy of the site that the last test builds "again": the manifest as
// Chromium reads it, the service worker answering a reload with the network
// off, and a new build's worker replacing the old files and cache.

'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, afterEach, before, test } = require('node:test');
const { siteDir, launchBrowser, startServer, watchedPage, shownNumber, look } = require('./site.cjs');

let browser;
let server;
let dir;
let page;

before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velorith-site-'));
    fs.cpSync(siteDir(), dir, { recursive: true });
    server = await startServer(dir);
    browser = await launchBrowser();
});

after(async () => {
    await browser?.close();
    await server?.stop();
    fs.rmSync(dir, { recursive: true, force: true });
});

afterEach(async () => {
    if (page) {
        await page.setOfflineMode(false);
        await page.checkClean();
        await page.close();
        page = null;
    }
});

// The start page, once its worker is active and answers for it.
async function openControlled() {
    page = await watchedPage(browser, server.base);
    await page.goto(`${server.base}index.html`, { waitUntil: 'load' });
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    return page;
}

// Width and height of a PNG, from its header.
function pngSize(file) {
    const bytes = fs.readFileSync(file);
    assert.ok(bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])), `${file} is a PNG`);
    return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test('the manifest: installable, with the program\'s name, a start address, standalone, its colour and icons of 192 and 512 px', async () => {
    await openControlled();
    const client = await page.createCDPSession();
    const manifest = await client.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const read = JSON.parse(manifest.data);
    assert.deepEqual({ name: read.name, short: read.short_name, start: read.start_url, display: read.display,
                       theme: read.theme_color, lang: read.lang },
                     { name: 'Числа Вашего имени и планеты', short: 'Velorith', start: 'index.html',
                       display: 'standalone', theme: look.colors.strip, lang: 'ru' });
    assert.deepEqual(read.icons.map((icon) => [icon.sizes, icon.type, pngSize(path.join(dir, icon.src))]),
                     [['192x192', 'image/png', '192x192'], ['512x512', 'image/png', '512x512']]);
    const installable = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installable.installabilityErrors, []);
    // Its policy allows the manifest and the worker, and nothing looser.
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    assert.match(policy, /manifest-src 'self'; worker-src 'self'/);
    // Fetches from the site itself (a crawler's or an audit's own) are let through.
    assert.match(policy, /connect-src 'self';/);
    assert.doesNotMatch(policy, /\*|'unsafe-inline'|'unsafe-eval'|https?:/);
    await client.detach();
});

test('a visited copy opens and calculates with the network off: a shared address, a number\'s address, the folder\'s', async () => {
    await openControlled();
    await page.setOfflineMode(true);
    const address = `${server.base}index.html?first=${encodeURIComponent('Анна')}&surname=${encodeURIComponent('Иванова')}`;
    const answered = await page.goto(address, { waitUntil: 'load' });
    assert.equal(answered.fromServiceWorker(), true);
    assert.equal(await shownNumber(page), '10');
    assert.match(await page.$eval('#number-title', (h) => h.textContent), /^Число 10/);
    // Typed and calculated again, offline.
    await page.$eval('#first', (field) => { field.value = 'Пётр'; });
    await page.$eval('#surname', (field) => { field.value = 'Сидоров'; });
    await page.click('#calculate');
    await page.waitForFunction(() => document.getElementById('number')?.textContent === '9');
    await page.goto(`${server.base}index.html?number=7`, { waitUntil: 'load' });
    await page.waitForFunction(() => /^Число 7/.test(document.getElementById('number-title')?.textContent));
    await page.goto(server.base, { waitUntil: 'load' });
    assert.equal(await page.$eval('#instruction', (section) => section.hidden), false);
});

test('a new build replaces the old files: its worker takes over and the old cache is gone', async () => {
    await openControlled();
    const [old] = await page.evaluate(() => caches.keys());
    assert.match(old, /^velorith-[0-9a-f]{16}$/);
    // Built again: another page, and so a worker of another version.
    const index = path.join(dir, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<html lang="ru">', '<html lang="ru" data-build="2">'));
    const worker = path.join(dir, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[0-9a-f]+';/, "const VERSION = '2222222222222222';"));
    // The browser looks for a new worker on the next visit; the old one
    // still answers that one.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(async () => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0] === 'velorith-2222222222222222';
    }, { timeout: 20000 });
    await page.reload({ waitUntil: 'load' });
    assert.equal(await page.$eval('html', (html) => html.dataset.build), '2');
});

// What a static host serves as it is: make_site.py's files in the folder.
test('the built site for any static host: content-named files, their gzip and brotli copies, every reference there', async () => {
    const crypto = require('node:crypto');
    const zlib = require('node:zlib');
    const site = siteDir();
    const read = (file) => fs.readFileSync(path.join(site, file));
    const files = fs.readdirSync(site);
    const originals = files.filter((file) => !/\.(gz|br)$/.test(file));
    const contentNamed = originals.filter((file) => /^[a-z0-9-]+\.[0-9a-f]{12}\.(js|css)$/.test(file));
    // [what, the files it holds for, the check]
    const rows = [
        ['its name is its content\'s digest', contentNamed, (file) => {
            assert.equal(file.split('.')[1], crypto.createHash('sha256').update(read(file)).digest('hex').slice(0, 12));
        }],
        ['.gz: the file, with no name and no time in it', originals.filter((file) => /\.(html|js|css|webmanifest)$/.test(file)), (file) => {
            const packed = read(`${file}.gz`);
            assert.ok(zlib.gunzipSync(packed).equals(read(file)));
            assert.equal(packed[3] & 0x08, 0, 'no file name');
            assert.equal(packed.readUInt32LE(4), 0, 'no time');
        }],
        ['.br: the file', originals.filter((file) => /\.(html|js|css|webmanifest)$/.test(file)), (file) => {
            assert.ok(zlib.brotliDecompressSync(read(`${file}.br`)).equals(read(file)));
        }],
        ['every compressed file has its original', files.filter((file) => /\.(gz|br)$/.test(file)), (file) => {
            assert.ok(originals.includes(file.slice(0, -3)));
        }],
    ];
    for (const [what, held, check] of rows) {
        assert.notEqual(held.length, 0, what);
        for (const file of held) {
            try {
                check(file);
            } catch (error) {
                error.message = `${file}: ${what}: ${error.message}`;
                throw error;
            }
        }
    }
    // What the page, the loader and the worker ask for is there, under the
    // names of this build; nothing of an earlier build is left beside it.
    const index = read('index.html').toString();
    const asked = [...index.matchAll(/ (?:href|src)="([^"?#:]+)"/g)].map((match) => match[1]);
    const [loader] = asked.filter((file) => file.startsWith('address-view.'));
    // The scripts are minified: strings in either quotes, no spaces kept.
    const script = /\.src=(["'])(velorith\.[^"']+)\1/.exec(read(loader).toString())[2];
    // The number texts' scripts, which the loader and the page's code name.
    const textsOf = (file) => /(["'])([^"' ]+(?: [^"' ]+)*)\1\.split\(\1 \1\)/.exec(read(file).toString())[2].split(' ');
    const texts = textsOf(loader);
    assert.equal(texts.length, 11);
    assert.deepEqual(textsOf(script), texts, 'the loader and the page ask for the same texts');
    const kept = JSON.parse(/const FILES = (\[[^\]]*\]);/.exec(read('sw.js').toString())[1]);
    for (const file of [...asked, script, ...texts, ...kept]) {
        assert.ok(originals.includes(file), `${file} is asked for and not in the site`);
    }
    assert.deepEqual(contentNamed.filter((file) => ![...asked, script, ...texts].includes(file)), [],
                     'left from an earlier build');
    // robots.txt is for crawlers alone: the page never asks for it.
    assert.deepEqual([...new Set([...kept, 'sw.js', 'robots.txt'])].sort(), [...originals].sort(),
                     'the worker keeps the site');
    // Every crawler may read all of it.
    const robots = read('robots.txt').toString();
    assert.match(robots, /^User-agent: \*$/m);
    assert.doesNotMatch(robots, /^Disallow: *\S/m);
});
