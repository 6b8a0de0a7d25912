// Runs before the page is first drawn, and only says whether its address
// asks for a result (names, or a number that has a text) rather than the
// instruction. The page then draws the form at once and, instead of the
// instruction it would replace a moment later, keeps the result's place
// empty until velorith.js (deferred, far larger) fills it; page.js takes the
// mark off once it has shown what the address asks for.
'use strict';
if (/[?&](?:first|surname)=|[?&]number=(?:[1-9]|1[01])(?:&|$)/.test(location.search)) {
    document.documentElement.classList.add('result-address');
}
