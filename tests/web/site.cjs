// What the web tests share: the built site, the desktop core's velorith-cli
// to compare with, Debian's Chromium started headless, offline and with a
// fresh profile, and the local server scripts/web.sh uses.
//
// Everything comes from the environment ctest sets (tests/web/CMakeLists.txt).
// A missing site, browser or program fails the test: nothing here skips.

'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

function required(variable) {
    const value = process.env[variable];
    assert.ok(value, `${variable} is not set: run the web tests through ctest`);
    return value;
}

// The program's title with its version, "Velorith 1.0", as the build gives
// it to the page.
function programTitle() {
    return required('VELORITH_TITLE');
}

function siteDir() {
    const dir = required('VELORITH_SITE');
    for (const file of ['index.html', 'sw.js']) {
        assert.ok(fs.existsSync(path.join(dir, file)),
                  `${path.join(dir, file)} is missing: build the site (cmake --build, target velorith_web_site)`);
    }
    return dir;
}

// The site's file named after its content, as make_site.py names it: the
// script is velorith.<digest>.js.
function contentNamed(stem, extension) {
    const dir = siteDir();
    const pattern = new RegExp(`^${stem}\\.[0-9a-f]{12}\\.${extension}$`);
    const found = fs.readdirSync(dir).filter((file) => pattern.test(file));
    assert.equal(found.length, 1, `${dir} has one ${stem}.<digest>.${extension}: ${found}`);
    return path.join(dir, found[0]);
}

// velorith-cli of the desktop build, with its arguments; its standard output.
function cli(...args) {
    const program = required('VELORITH_CLI');
    const run = childProcess.spawnSync(program, args, { encoding: 'utf8' });
    assert.equal(run.error, undefined, `cannot run ${program}: ${run.error}`);
    assert.equal(run.status, 0, `velorith-cli ${args.join(' ')} failed: ${run.stderr}`);
    return run.stdout;
}

async function launchBrowser() {
    const executablePath = required('VELORITH_CHROMIUM');
    assert.ok(fs.existsSync(executablePath), `no browser at ${executablePath}: install Debian's chromium`);
    const puppeteer = require('puppeteer-core');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velorith-chromium-'));
    const args = [
        '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync',
        // Nothing the page does may reach the network, and nothing does:
        // no name resolves, so a stray request fails rather than leaves.
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    ];
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox'); // Chromium's sandbox refuses to run as root
    }
    const browser = await puppeteer.launch({
        executablePath, headless: true, userDataDir: profile, args,
        protocolTimeout: 60000,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// python3 -m http.server on a free port of 127.0.0.1, as scripts/web.sh
// serves the site.
async function startServer(dir) {
    const server = childProcess.spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
                                                  '--directory', dir],
                                      { stdio: ['ignore', 'pipe', 'pipe'] });
    const port = await new Promise((resolve, reject) => {
        let seen = '';
        const timer = setTimeout(() => reject(new Error(`no server: ${seen}`)), 15000);
        server.stdout.on('data', (chunk) => {
            seen += chunk;
            const found = /port (\d+)/.exec(seen);
            if (found) {
                clearTimeout(timer);
                resolve(Number(found[1]));
            }
        });
        server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${seen}`)));
    });
    server.stderr.resume();
    return {
        base: `http://127.0.0.1:${port}/`,
        stop: () => new Promise((resolve) => {
            server.once('exit', resolve);
            server.kill();
        }),
    };
}

// Where the site is opened: its folder as file:// or the local server, as
// VELORITH_WEB_ORIGIN says.
async function openSite() {
    const dir = siteDir();
    if ((process.env.VELORITH_WEB_ORIGIN || 'file') === 'server') {
        const server = await startServer(dir);
        return { base: server.base, index: server.base + 'index.html', stop: server.stop };
    }
    const base = pathToFileURL(dir + path.sep).href;
    return { base, index: base + 'index.html', stop: async () => {} };
}

// A tab that records what a person would not want to see: requests beyond
// the site's own files, console errors and warnings, script errors,
// Content-Security-Policy violations and dialogs.
async function watchedPage(browser, base, viewport = { width: 1024, height: 800 }) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const seen = { requests: [], console: [], errors: [], dialogs: [] };
    page.on('request', (request) => seen.requests.push(request.url()));
    page.on('console', (message) => {
        if (message.type() === 'error' || message.type() === 'warn') {
            seen.console.push(`${message.type()}: ${message.text()}`);
        }
    });
    page.on('pageerror', (error) => seen.errors.push(String(error)));
    page.on('dialog', async (dialog) => {
        seen.dialogs.push(`${dialog.type()}: ${dialog.message()}`);
        await dialog.dismiss();
    });
    await page.evaluateOnNewDocument(() => {
        window.velorithViolations = [];
        document.addEventListener('securitypolicyviolation', (event) => {
            window.velorithViolations.push(`${event.violatedDirective} ${event.blockedURI}`);
        });
    });
    page.seen = seen;
    page.checkClean = async () => {
        const violations = await page.evaluate(() => window.velorithViolations);
        assert.deepEqual(violations, [], 'Content-Security-Policy violations');
        assert.deepEqual(seen.console, [], 'console errors or warnings');
        assert.deepEqual(seen.errors, [], 'script errors');
        assert.deepEqual(seen.dialogs, [], 'dialogs opened by the page');
        const foreign = seen.requests.filter((url) => !url.startsWith(base));
        assert.deepEqual(foreign, [], 'requests beyond the site');
    };
    return page;
}

// The shown number once the page has one (the core loads asynchronously,
// and a calculation asked for earlier waits for it).
async function shownNumber(page) {
    await page.waitForFunction(() => document.getElementById('number') !== null);
    return page.$eval('#number', (number) => number.textContent);
}

// The program's look, as the site was made from it: its colours ("#rrggbb")
// and fonts by role.
const look = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', 'src', 'model', 'program_look.json'), 'utf8'));

// "#rrggbb" as a browser gives a computed colour: "rgb(r, g, b)".
function computedColor(hex) {
    const [r, g, b] = hex.match(/^#(..)(..)(..)$/).slice(1).map((part) => parseInt(part, 16));
    return `rgb(${r}, ${g}, ${b})`;
}

module.exports = { programTitle, siteDir, contentNamed, cli, launchBrowser, startServer, openSite, watchedPage,
                   shownNumber, look, computedColor };
