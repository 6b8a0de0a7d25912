// Photographs the page with a result, at a desktop width and at a phone's,
// for the README: node screenshot.cjs OUT_DIR (the environment as for the
// web tests; scripts/web-screenshot.sh sets it).

'use strict';

const path = require('node:path');
const { launchBrowser, openSite, watchedPage, shownNumber } = require('./site.cjs');

async function main() {
    const out = process.argv[2];
    const site = await openSite();
    const browser = await launchBrowser();
    try {
        const shots = [
            ['web-desktop.png', { width: 1024, height: 760 }],
            ['web-phone.png', { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true }],
        ];
        for (const [file, viewport] of shots) {
            const page = await watchedPage(browser, site.base, viewport);
            await page.goto(site.index, { waitUntil: 'load' });
            // Typed and calculated as a person would.
            await page.type('#first', 'Анна');
            await page.type('#surname', 'Иванова');
            await page.click('#calculate');
            await shownNumber(page);
            await page.evaluate(() => document.activeElement.blur());
            await page.screenshot({ path: path.join(out, file) });
            await page.checkClean();
            await page.close();
        }
    } finally {
        await browser.close();
        await site.stop();
    }
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
