// Runs before the page is first drawn. It says whether its address asks for
// a result (names, or a number that has a text) rather than the instruction,
// and loads velorith.js (the core and the page's code, far larger than the
// page) when it is wanted:
//   - for a result, at once: the page draws the form and keeps the result's
//     place empty, instead of the instruction it would replace a moment
//     later, until the script fills it; page.js takes the mark off then;
//   - for the instruction, only after the first frame: the form and the
//     instruction are plain markup and need nothing of the script to be
//     drawn and read, so its download and compilation do not come before
//     them on a slow phone.
// A number's address also loads that number's text at once, beside the
// script rather than after it (page.js finds it by its data-text).
// make_site.py fills in the scripts' file names, which change with their
// content.
'use strict';
(function () {
    const script = document.createElement('script');
    script.src = '{{velorith_js}}';
    const load = function () {
        if (!script.isConnected) {
            document.head.appendChild(script);
        }
    };
    const names = /[?&](?:first|surname)=/.test(location.search);
    const number = /[?&]number=([1-9]|1[01])(?:&|$)/.exec(location.search);
    if (names || number) {
        document.documentElement.classList.add('result-address');
        load();
        if (!names) {
            const text = document.createElement('script');
            text.src = '{{text_scripts}}'.split(' ')[number[1] - 1];
            text.dataset.text = number[1];
            // Not there: page.js asks for it again, and says so if it fails.
            text.addEventListener('error', function () { text.remove(); });
            document.head.appendChild(text);
        }
    } else if (document.visibilityState === 'hidden') {
        // A tab opened behind others draws no frame until it is shown.
        load();
    } else {
        // The callback runs just before the first frame is drawn; the task
        // it queues, once it is.
        requestAnimationFrame(function () { setTimeout(load); });
        // Someone quicker than that: what they type is theirs (page.js
        // keeps it), and «Рассчитать» waits for the script rather than
        // sending the form off as a new address.
        document.addEventListener('input', function () {
            document.documentElement.dataset.typed = '';
            load();
        }, { capture: true, once: true });
        document.addEventListener('submit', function (event) {
            if (!event.defaultPrevented) { // page.js has not taken it
                event.preventDefault();
                document.documentElement.dataset.typed = '';
                document.documentElement.dataset.submitted = '';
                load();
            }
        });
    }
}());
