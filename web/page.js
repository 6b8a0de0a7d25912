// The page's own code, appended to the core's module (createVelorithCore,
// above it in the same script). The page only puts the typed names in
// composed form (NFC), asks the core and builds elements from its answers
// and from the number texts as the core read them when the site was built:
// every piece of a name or of a text becomes a text node, never markup.
//
// Under Node the same script is the core's module for the tests; there it
// hands on velorithEntry and touches no page.

/* global createVelorithCore */

function velorithEntry(core) {
    'use strict';

    function withUtf8(strings, call) {
        const pointers = strings.map(function (text) {
            const size = core.lengthBytesUTF8(text) + 1;
            const pointer = core._malloc(size);
            core.stringToUTF8(text, pointer, size);
            return pointer;
        });
        try {
            return call.apply(null, pointers);
        } finally {
            pointers.forEach(function (pointer) { core._free(pointer); });
        }
    }

    return {
        // How the number of two names comes about (src/wasm/web_entry.cpp).
        explain: function (firstName, surname) {
            const names = [String(firstName).normalize('NFC'), String(surname).normalize('NFC')];
            return JSON.parse(withUtf8(names, function (first, second) {
                return core.UTF8ToString(core._velorith_explain(first, second));
            }));
        },
    };
}

if (typeof module === 'object' && module.exports) {
    module.exports.entry = velorithEntry;
}

(function () {
    'use strict';
    if (typeof document !== 'object') {
        return;
    }
    // The number texts as the core read them (its name, paragraphs and
    // runs), each in a script of its own, named here by make_site.py in
    // the numbers' order. The page loads the one it shows, and the
    // others once it has shown what its address asks for, so that a
    // click finds its text at hand.
    const textScripts = '{{text_scripts}}'.split(' ');
    const textWaits = new Map(); // number → what waits for its script

    function loadedText(number) {
        const texts = globalThis.velorithTexts;
        return texts && typeof texts[number] === 'object' ? texts[number] : null;
    }

    // job() once the text of `number` is here; failed() if its script
    // cannot be loaded (offline before the worker kept it).
    function whenText(number, job, failed) {
        if (loadedText(number) !== null) {
            job();
            return;
        }
        let waits = textWaits.get(number);
        if (!waits) {
            waits = [];
            textWaits.set(number, waits);
            // address-view.js may have asked for it already, for a
            // number's address.
            let script = document.querySelector('script[data-text="' + number + '"]');
            if (!script) {
                script = document.createElement('script');
                script.src = textScripts[number - 1];
                script.dataset.text = String(number);
                document.head.appendChild(script);
            }
            script.addEventListener('load', function () {
                textWaits.delete(number);
                waits.forEach(function (wait) { wait.job(); });
            }, { once: true });
            script.addEventListener('error', function () {
                // Asked for again next time.
                textWaits.delete(number);
                script.remove();
                waits.forEach(function (wait) { wait.failed(); });
            }, { once: true });
        }
        waits.push({ job: job, failed: failed || function () {} });
    }

    // One after another, each in a task of its own: adding eleven
    // scripts at once holds the page up for a moment on a slow phone.
    function loadTexts(number) {
        if (number <= textScripts.length) {
            const next = function () { setTimeout(loadTexts, 0, number + 1); };
            whenText(number, next, next);
        }
    }

    // The core is made at once, and for names in the address their
    // number's text asked for as soon as the core has worked it out: both
    // before the rest of the page is parsed, when this script comes first.
    const core = createVelorithCore();
    const query = new URLSearchParams(location.search);
    if (query.has('first') || query.has('surname')) {
        core.then(function (made) {
            const number = velorithEntry(made).explain(query.get('first') || '', query.get('surname') || '').number;
            if (number >= 1 && number <= textScripts.length) {
                whenText(number, function () {});
            }
        }, function () {});
    }

    // address-view.js adds this script at once for a shared address, so it
    // may run before the rest of the page is parsed, or, for the
    // instruction, after the first frame, when the page may be fully loaded.
    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', startPage, { once: true });
    } else {
        startPage();
    }

    function startPage() {

        const byId = document.getElementById.bind(document);
        const form = byId('names');
        const firstField = byId('first');
        const surnameField = byId('surname');
        const result = byId('result');
        const status = byId('status');
        const breakdown = byId('breakdown');
        const shareLine = byId('share-line');
        const shareButton = byId('share');
        const shareStatus = byId('share-status');
        const shareAddress = byId('share-address');
        const problem = byId('problem');
        const instruction = byId('instruction');
        const numberText = byId('number-text');
        const numbers = byId('numbers');
        const aboutButton = byId('about-button');
        const about = byId('about');
        const pageTitle = document.title;

        // An address longer than this is refused by many servers; names that
        // long stay out of it and are not shared. Back and forward still find
        // them while the page is open: the history entry holds a key to them
        // here (a history entry holding the names themselves is slow to write).
        const kLongestAddress = 8000;
        const longNames = new Map();
        // A typed name longer than this is shown cut short in the breakdown.
        const kShownNameLength = 60;

        let entry = null;
        let waiting = []; // what to do once the core is ready
        // What the page was last asked to show, counted: a text that comes
        // after something newer was asked for is not shown.
        let asked = 0;

        const letterWords = { one: 'буква', few: 'буквы', many: 'букв', other: 'буквы' };
        // Russian number formats and plural forms, made when first needed: a
        // browser loads its Russian locale data for them, which a real name,
        // the usual case, never needs.
        let russian = null;
        function russianFormats() {
            if (!russian) {
                russian = {
                    // Grouped from five digits on: «99 900», but «9017».
                    number: new Intl.NumberFormat('ru', { useGrouping: 'min2' }),
                    plural: new Intl.PluralRules('ru'),
                };
            }
            return russian;
        }

        function element(tag, className, text) {
            const node = document.createElement(tag);
            if (className) {
                node.className = className;
            }
            if (text !== undefined) {
                node.appendChild(document.createTextNode(text));
            }
            return node;
        }

        function showProblem(message) {
            problem.textContent = message;
            problem.hidden = false;
        }

        // A number as the breakdown shows it; those below 10 000, as every
        // real name's, as velorith-cli prints them.
        function formatted(number) {
            return number < 10000 ? String(number) : russianFormats().number.format(number);
        }

        // The typed name as the breakdown shows it: a pasted page of text is
        // cut short, between characters, a letter keeping its marks.
        function shownName(typed) {
            if (typed.length <= kShownNameLength) {
                return typed;
            }
            const characters = Array.from(typed.slice(0, 2 * kShownNameLength + 2));
            let end = kShownNameLength;
            while (end < characters.length && /^\p{M}$/u.test(characters[end])) {
                ++end;
            }
            return end >= characters.length && characters.join('') === typed
                ? typed : characters.slice(0, end).join('') + '…';
        }

        // "Анна: А 1 + Н 4 + Н 4 + А 1 = 10", as velorith-cli --explain has it;
        // letters past those the core lists as "… и ещё 99 960 букв: 99 960".
        function nameLine(typed, name) {
            const line = element('dd');
            if (typed.trim() !== '') {
                // Its own direction: a right-to-left mark in it turns nothing else.
                line.appendChild(element('bdi', 'typed', shownName(typed)));
                line.appendChild(document.createTextNode(': '));
            }
            if (name.letters.length === 0 && name.more.letters === 0) {
                line.appendChild(element('span', 'sum', '0'));
                return line;
            }
            name.letters.forEach(function (letter, index) {
                if (index > 0) {
                    line.appendChild(document.createTextNode(' + '));
                }
                const counted = element('span', 'letter');
                counted.appendChild(element('span', 'char', letter[0]));
                counted.appendChild(document.createTextNode(' ' + letter[1]));
                line.appendChild(counted);
            });
            if (name.more.letters > 0) {
                const word = letterWords[russianFormats().plural.select(name.more.letters)];
                line.appendChild(element('span', 'more', ' … и ещё ' + formatted(name.more.letters) + ' ' + word
                                         + ': ' + formatted(name.more.value)));
            }
            line.appendChild(document.createTextNode(' = '));
            line.appendChild(element('span', 'sum', formatted(name.value)));
            return line;
        }

        // "10 + 27 = 37 → 3 + 7 = 10"
        function sumLine(explanation) {
            let text = formatted(explanation.names[0].value) + ' + ' + formatted(explanation.names[1].value)
                + ' = ' + formatted(explanation.total);
            explanation.steps.forEach(function (step) {
                text += ' \u2192 ' + step.digits.join(' + ') + ' = ' + step.sum;
            });
            return element('dd', null, text);
        }

        // The number in words for the live region, which a screen reader reads
        // whole: "Число имени: 10", and for 0 why.
        function showExplanation(first, surname, explanation) {
            const said = document.createDocumentFragment();
            const line = element('p', 'number-line', 'Число имени: ');
            line.appendChild(element('span', 'number', String(explanation.number)));
            line.lastChild.id = 'number';
            said.appendChild(line);
            if (explanation.number === 0) {
                said.appendChild(element('p', 'no-letters',
                                         'Ни одной русской буквы не найдено: число 0, и текста у него нет. '
                                         + 'Впишите имя и фамилию русскими буквами.'));
            }
            status.replaceChildren(said);
            const lines = document.createDocumentFragment();
            lines.appendChild(element('dt', null, firstField.labels[0].textContent));
            lines.appendChild(nameLine(first, explanation.names[0]));
            lines.appendChild(element('dt', null, surnameField.labels[0].textContent));
            lines.appendChild(nameLine(surname, explanation.names[1]));
            lines.appendChild(element('dt', null, 'Сумма'));
            lines.appendChild(sumLine(explanation));
            breakdown.replaceChildren(lines);
            result.setAttribute('aria-label', 'Результат');
            result.classList.remove('pending');
        }

        function clearResult() {
            status.replaceChildren();
            breakdown.replaceChildren();
            result.removeAttribute('aria-label');
            result.classList.add('pending');
        }

        function applyRunFormat(span, format) {
            span.style.fontWeight = format.bold ? 'bold' : 'normal';
            span.style.fontStyle = format.italic ? 'italic' : 'normal';
            const lines = [];
            if (format.underline) {
                lines.push('underline');
            }
            if (format.strike) {
                lines.push('line-through');
            }
            span.style.textDecoration = lines.length ? lines.join(' ') : 'none';
            // In rem, 12 pt to the reader's body size (16 px unless the browser
            // is set otherwise), so that the text grows with that setting.
            if (format.points > 0) {
                span.style.fontSize = format.points / 12 + 'rem';
            }
            // The colours go through the style sheet, which turns them light on
            // a dark page.
            if (format.color) {
                span.style.setProperty('--run-color', format.color);
                span.classList.add('colored');
            }
            if (format.highlight) {
                span.style.setProperty('--run-highlight', format.highlight);
                span.classList.add('highlighted');
            }
        }

        // A paragraph's line spacing as CSS. A word processor's single line is
        // about what a browser's "normal" gives, 1.2 of the font's size.
        function lineHeight(paragraph) {
            switch (paragraph.lineRule) {
            case 'multiple':
                return String(1.2 * paragraph.line);
            case 'exactly':
                return paragraph.line + 'px';
            case 'atLeast':
                return 'max(1.2em, ' + paragraph.line + 'px)';
            default:
                return 'normal';
            }
        }

        // The texts name the numbers in agreement as "Марсом (число 3)" and, in
        // their summary, "Марс (3)": each becomes a link to that number's text.
        const namedNumber = /[А-яЁё-]+\s\((?:число\s)?(1[01]|[1-9])\)/g;

        function appendLinked(parent, text) {
            let at = 0;
            for (const match of text.matchAll(namedNumber)) {
                if (match.index > at) {
                    parent.appendChild(document.createTextNode(text.slice(at, match.index)));
                }
                // The link may wrap after the planet, as the words around it do
                // (a justified line would otherwise open wide gaps before it),
                // but not inside «(число 3)».
                parent.appendChild(numberLink(Number(match[1]), match[0].replace(/\(число\s/, '(число\u00A0')));
                at = match.index + match[0].length;
            }
            if (at < text.length) {
                parent.appendChild(document.createTextNode(text.slice(at)));
            }
        }

        function numberLink(number, text) {
            const link = element('a', 'number-link', text);
            link.href = numberAddress(number);
            link.dataset.number = String(number);
            return link;
        }

        // The number's text, paragraph by paragraph, with the formats the core
        // read from the RTF. Its first paragraph is its title, a heading here.
        function showNumberText(text) {
            if (text.error) {
                showProblem(text.error);
                return;
            }
            const paragraphs = document.createDocumentFragment();
            text.paragraphs.forEach(function (paragraph, index) {
                const p = element(index === 0 ? 'h2' : 'p');
                if (paragraph.align === 'justify') {
                    p.className = 'justify'; // flush left on a narrow screen
                } else {
                    p.style.textAlign = paragraph.align;
                }
                p.style.textIndent = paragraph.indent + 'px';
                p.style.marginLeft = paragraph.left + 'px';
                p.style.marginRight = paragraph.right + 'px';
                p.style.marginTop = paragraph.before + 'px';
                p.style.marginBottom = paragraph.after + 'px';
                p.style.lineHeight = lineHeight(paragraph);
                paragraph.runs.forEach(function (run) {
                    const span = element('span');
                    appendLinked(span, run.text);
                    if (run.format) {
                        applyRunFormat(span, run.format);
                    }
                    p.appendChild(span);
                });
                if (paragraph.runs.length === 0) {
                    p.appendChild(element('br'));
                }
                paragraphs.appendChild(p);
            });
            const title = paragraphs.firstChild;
            if (title) {
                title.id = 'number-title';
                title.tabIndex = -1; // where the keyboard goes when a link opens a text
            }
            numberText.replaceChildren(paragraphs);
            numberText.setAttribute('aria-label', text.name);
            numberText.hidden = false;
            instruction.hidden = true;
            document.title = (title ? title.textContent + ' · ' : '') + pageTitle;
        }

        function showInstruction() {
            numberText.hidden = true;
            numberText.replaceChildren();
            instruction.hidden = false;
            document.title = pageTitle;
        }

        // Fields left empty (or holding only blanks): nothing was typed to
        // calculate, and the page asks for the names rather than showing a 0.
        function blank(first, surname) {
            return first.trim() === '' && surname.trim() === '';
        }

        function askForNames() {
            status.replaceChildren(element('p', 'no-letters', 'Впишите имя и фамилию русскими буквами.'));
            breakdown.replaceChildren();
            result.removeAttribute('aria-label');
            result.classList.remove('pending');
            showInstruction();
        }

        // A number's text, shown once its script is here, with what comes
        // before it in the same frame: show() puts that in the page. Nothing
        // is shown if something else has been asked for meanwhile.
        function withNumberText(number, show) {
            const mine = ++asked;
            whenText(number, function () {
                if (mine === asked) {
                    show(loadedText(number) || { error: 'Текст числа ' + number + ' не прочитан.' });
                }
            }, function () {
                if (mine === asked) {
                    showProblem('Текст числа ' + number + ' не загрузился: нет связи с сайтом.');
                }
            });
        }

        // Calculates the names and shows the result, the number's text with
        // it; then(explanation) once it is shown, then(null) for empty fields.
        function calculate(first, surname, then) {
            problem.hidden = true;
            if (blank(first, surname)) {
                ++asked;
                askForNames();
                then(null);
                return;
            }
            const explanation = entry.explain(first, surname);
            // 0 has no text: the instruction says how to type the names, for
            // whoever calculated it and for whoever opens its address alike.
            if (!explanation.hasText) {
                ++asked;
                showExplanation(first, surname, explanation);
                showInstruction();
                then(explanation);
                return;
            }
            withNumberText(explanation.number, function (text) {
                showExplanation(first, surname, explanation);
                showNumberText(text);
                then(explanation);
            });
        }

        function showNumber(number, then) {
            problem.hidden = true;
            withNumberText(number, function (text) {
                clearResult();
                showNumberText(text);
                then();
            });
        }

        // The addresses: the names (?first=Анна&surname=Иванова), a number's
        // text (?number=10), or neither for the instruction.
        function namesAddress(first, surname) {
            const query = new URLSearchParams();
            query.set('first', first);
            query.set('surname', surname);
            return location.pathname + '?' + query.toString();
        }

        function numberAddress(number) {
            return location.pathname + '?number=' + number;
        }

        // What the address asks for: {names}, {number}, {badNumber} or {}.
        function addressView() {
            const query = new URLSearchParams(location.search);
            if (query.has('first') || query.has('surname')) {
                return { names: { first: query.get('first') || '', surname: query.get('surname') || '' } };
            }
            if (query.has('number')) {
                const asked = query.get('number');
                return /^(?:[1-9]|1[01])$/.test(asked) ? { number: Number(asked) } : { badNumber: asked };
            }
            // Names too long for an address, while the page that had them is open.
            const kept = history.state && longNames.get(history.state.longNames);
            return kept ? { names: kept, unshared: true } : {};
        }

        // What «Поделиться» can offer once something is shown: the address
        // ('address'), nothing (0 or empty fields: there is no text to share),
        // or, for names too long for an address, a word on why there is no link.
        function offerSharing(what) {
            shareStatus.textContent = '';
            shareAddress.hidden = true;
            shareLine.hidden = what !== 'address';
            if (what === 'tooLong') {
                say('Ссылки на этот результат не будет: имена слишком длинные для адреса страницы.');
            }
        }

        function sharingFor(explanation, shareable) {
            if (!explanation || explanation.number === 0) {
                return 'none';
            }
            return shareable ? 'address' : 'tooLong';
        }

        // Shown what the address asked for: the page no longer keeps the
        // result's place for it (address-view.js).
        function addressShown() {
            document.documentElement.classList.remove('result-address');
        }

        function whenReady(job) {
            if (entry) {
                job();
            } else {
                waiting.push(job);
            }
        }

        function markCurrent(number) {
            numbers.querySelectorAll('a').forEach(function (link) {
                if (link.dataset.number === String(number)) {
                    link.setAttribute('aria-current', 'page');
                } else {
                    link.removeAttribute('aria-current');
                }
            });
        }

        // Shows what the address asks for, then shown(). `loading`: the page
        // has just opened, and fields the browser filled in from an earlier
        // visit are cleared.
        function showAddress(loading, shown) {
            const view = addressView();
            waiting = []; // what an earlier address asked for is not wanted now
            offerSharing('none');
            if (view.names) {
                firstField.value = view.names.first;
                surnameField.value = view.names.surname;
                // The result replaces the instruction: no need to lay it out first.
                if (numberText.hidden) {
                    instruction.hidden = true;
                }
                markCurrent(null);
                whenReady(function () {
                    calculate(view.names.first, view.names.surname, function (explanation) {
                        offerSharing(sharingFor(explanation, !view.unshared));
                        addressShown();
                        shown();
                    });
                });
                return;
            }
            // A number's text is no one's result: the names of the last one
            // are not left above it, as if it were theirs.
            // (Not what was typed before this script came: address-view.js.)
            if ((loading && !('typed' in document.documentElement.dataset)) || view.number) {
                firstField.value = '';
                surnameField.value = '';
            }
            if (view.number) {
                instruction.hidden = true;
                markCurrent(view.number);
                whenReady(function () {
                    showNumber(view.number, function () {
                        offerSharing('address');
                        addressShown();
                        shown();
                    });
                });
                return;
            }
            ++asked;
            addressShown();
            clearResult();
            showInstruction();
            markCurrent(0);
            problem.hidden = true;
            if (view.badNumber !== undefined) {
                showProblem('Текста для числа «' + view.badNumber + '» нет: у чисел имени тексты от 1 до 11.');
            }
            shown();
        }

        form.addEventListener('submit', function (event) {
            event.preventDefault();
            const started = event.timeStamp;
            const first = firstField.value;
            const surname = surnameField.value;
            whenReady(function () {
                calculate(first, surname, function (explanation) {
                    markCurrent(null);
                    // Each character takes at least one in the address: longer
                    // names need not be written out to know. Empty fields have
                    // the instruction's address, which shows what they do.
                    const address = !explanation ? location.pathname
                        : first.length + surname.length < kLongestAddress ? namesAddress(first, surname) : null;
                    const shareable = address !== null && address.length <= kLongestAddress;
                    if (!shareable) {
                        longNames.set(longNames.size + 1, { first: first, surname: surname });
                        history.pushState({ longNames: longNames.size }, '', location.pathname);
                    } else if (address !== location.pathname + location.search) {
                        history.pushState(null, '', address);
                    }
                    offerSharing(sharingFor(explanation, shareable));
                    // From the click (or Enter) to the result in the page.
                    performance.measure('velorith-calculation', { start: started, end: performance.now() });
                });
            });
        });

        // The links to the numbers' texts and to the instruction open them in
        // this page, as their addresses would, without loading it again.
        document.addEventListener('click', function (event) {
            const link = event.target.closest && event.target.closest('a[data-number]');
            if (!link || event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) {
                return;
            }
            event.preventDefault();
            const number = Number(link.dataset.number);
            const address = number === 0 ? location.pathname : numberAddress(number);
            if (address !== location.pathname + location.search) {
                history.pushState(null, '', address);
            }
            showAddress(false, function () {
                const target = number === 0 ? instruction : byId('number-title');
                if (target) {
                    target.focus({ preventScroll: true });
                    target.scrollIntoView({ block: 'start' });
                }
            });
        });

        window.addEventListener('popstate', function () { showAddress(false, function () {}); });

        // «Поделиться»: the system's share sheet where there is one; elsewhere
        // the address goes to the clipboard, or, where the browser allows no
        // copying, it stands selected for the reader to copy.
        function say(message) {
            shareStatus.textContent = '';
            // A new node, so that a screen reader says it again on a second click.
            shareStatus.appendChild(document.createTextNode(message));
        }

        function offerToCopy(address) {
            shareAddress.value = address;
            shareAddress.hidden = false;
            shareAddress.focus();
            shareAddress.select();
            say('Скопируйте ссылку из поля');
        }

        shareButton.addEventListener('click', function () {
            // A file's address opens nothing on another computer.
            if (location.protocol === 'file:') {
                shareAddress.hidden = true;
                say('Страница открыта из файла: у неё нет адреса, который можно отправить.');
                return;
            }
            const address = location.href;
            if (typeof navigator.share === 'function') {
                navigator.share({ title: document.title, url: address }).catch(function () {
                    // Closed without sharing, or refused: nothing to say.
                });
                return;
            }
            if (navigator.clipboard && typeof navigator.clipboard.writeText === 'function') {
                navigator.clipboard.writeText(address).then(function () {
                    shareAddress.hidden = true;
                    say('Ссылка скопирована');
                }, function () { offerToCopy(address); });
                return;
            }
            offerToCopy(address);
        });

        // Esc and «Закрыть» close the dialog; the keyboard goes back to where
        // it was. It opens on «Закрыть», not on its first link, which leads
        // away from the site at a press of Enter.
        let focusBeforeAbout = null;
        aboutButton.addEventListener('click', function () {
            focusBeforeAbout = document.activeElement;
            about.showModal();
            byId('about-close').focus();
        });
        about.addEventListener('close', function () {
            if (focusBeforeAbout && focusBeforeAbout !== document.body && document.contains(focusBeforeAbout)) {
                focusBeforeAbout.focus();
            }
            focusBeforeAbout = null;
        });

        function whenLoaded(job) {
            if (document.readyState === 'complete') {
                job();
            } else {
                window.addEventListener('load', job, { once: true });
            }
        }

        // Installed, or opened again without a network: the manifest and the
        // service worker (sw.js) that keeps the site's files. A page opened as a
        // file has neither, and needs neither.
        // Both wait for the page to be loaded, so as not to delay its result;
        // the page may be loaded already when this script comes after it.
        if (location.protocol === 'http:' || location.protocol === 'https:') {
            whenLoaded(function () {
                const manifest = document.createElement('link');
                manifest.rel = 'manifest';
                manifest.href = 'manifest.webmanifest';
                document.head.appendChild(manifest);
                if ('serviceWorker' in navigator) {
                    navigator.serviceWorker.register('sw.js').catch(function () {
                        // No worker (a private window may refuse one): the page
                        // works as it is, only not offline.
                    });
                }
            });
        }

        // The other texts once someone touches the page, types or moves the
        // focus, after it shows what its address asks for: they come while
        // the names are typed or a link is pointed at, and a page only
        // looked at asks for nothing more.
        showAddress(true, function () {
            const events = ['pointerdown', 'keydown', 'focusin', 'touchstart'];
            const start = function () {
                events.forEach(function (name) { document.removeEventListener(name, start, { capture: true }); });
                loadTexts(1);
            };
            events.forEach(function (name) {
                document.addEventListener(name, start, { capture: true, passive: true });
            });
            if (document.activeElement && document.activeElement !== document.body) {
                start(); // already in a field
            }
        });
        // «Рассчитать» pressed before this script came (address-view.js).
        if ('submitted' in document.documentElement.dataset) {
            delete document.documentElement.dataset.submitted;
            form.requestSubmit();
        }

        core.then(function (made) {
            entry = velorithEntry(made);
            const jobs = waiting;
            waiting = [];
            jobs.forEach(function (job) { job(); });
        }, function (error) {
            showProblem('Расчёт не запустился: ' + error);
        });
    }
})();
