// Photographs the page with a result for the README: at a desktop width, at
// a phone's, with the system set to dark, and as printed (the first A4 page,
// 794 × 1123 CSS pixels, in print media): node screenshot.cjs OUT_DIR (the
// environment as for the web tests; scripts/web-screenshot.sh sets it).

'use strict';

const path = require('node:path');
const { launchBrowser, openSite, watchedPage, shownNumber } = require('./site.cjs');

async function main() {
    const out = process.argv[2];
    const site = await openSite();
    const browser = await launchBrowser();
    try {
        const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
        const shots = [
            ['web-desktop.png', { width: 1024, height: 760 }, {}],
            ['web-phone.png', phone, {}],
            ['web-dark.png', { width: 1024, height: 760 }, { dark: true }],
            ['web-print.png', { width: 794, height: 1123 }, { print: true }],
        ];
        for (const [file, viewport, how] of shots) {
            const page = await watchedPage(browser, site.base, viewport);
            if (how.dark) {
                await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
            }
            await page.goto(site.index, { waitUntil: 'load' });
            // Typed and calculated as a person would.
            await page.type('#first', 'Анна');
            await page.type('#surname', 'Иванова');
            await page.click('#calculate');
            await shownNumber(page);
            await page.evaluate(() => document.activeElement.blur());
            if (how.print) {
                await page.emulateMediaType('print');
            }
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
