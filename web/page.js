// The page's own code, appended to the core's module (createVelorithCore,
// above it in the same script). The page only puts the typed names in
// composed form (NFC), asks the core and builds elements from its answers:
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
        // The number's text as paragraphs and runs, or {error}.
        numberText: function (number) {
            return JSON.parse(core.UTF8ToString(core._velorith_number_text(number)));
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

    const form = document.getElementById('names');
    const firstField = document.getElementById('first');
    const surnameField = document.getElementById('surname');
    const result = document.getElementById('result');
    const numberOutput = document.getElementById('number');
    const noLetters = document.getElementById('no-letters');
    const breakdown = document.getElementById('breakdown');
    const problem = document.getElementById('problem');
    const instruction = document.getElementById('instruction');
    const numberText = document.getElementById('number-text');
    const aboutButton = document.getElementById('about-button');
    const about = document.getElementById('about');

    let entry = null;
    let waiting = null; // a calculation asked for before the core was ready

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

    // "Анна: А 1 + Н 4 + Н 4 + А 1 = 10", as velorith-cli --explain has it.
    function nameLine(typed, name) {
        const line = element('dd');
        if (typed !== '') {
            line.appendChild(document.createTextNode(typed + ': '));
        }
        if (name.letters.length === 0) {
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
        line.appendChild(document.createTextNode(' = '));
        line.appendChild(element('span', 'sum', String(name.value)));
        return line;
    }

    // "10 + 27 = 37 → 3 + 7 = 10"
    function sumLine(explanation) {
        let text = explanation.names[0].value + ' + ' + explanation.names[1].value + ' = ' + explanation.total;
        explanation.steps.forEach(function (step) {
            text += ' \u2192 ' + step.digits.join(' + ') + ' = ' + step.sum;
        });
        return element('dd', null, text);
    }

    function showExplanation(first, surname, explanation) {
        numberOutput.value = String(explanation.number);
        noLetters.textContent = explanation.number === 0
            ? 'Ни одной русской буквы не найдено: число 0, и текста у него нет. '
              + 'Впишите имя и фамилию русскими буквами.'
            : '';
        const lines = document.createDocumentFragment();
        lines.appendChild(element('dt', null, document.querySelector('label[for="first"]').textContent));
        lines.appendChild(nameLine(first, explanation.names[0]));
        lines.appendChild(element('dt', null, document.querySelector('label[for="surname"]').textContent));
        lines.appendChild(nameLine(surname, explanation.names[1]));
        lines.appendChild(element('dt', null, 'Сумма'));
        lines.appendChild(sumLine(explanation));
        breakdown.replaceChildren(lines);
        result.classList.remove('pending');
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
        if (format.points > 0) {
            span.style.fontSize = format.points + 'pt';
        }
        if (format.color) {
            span.style.color = format.color;
        }
        if (format.highlight) {
            span.style.backgroundColor = format.highlight;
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

    // The number's text, paragraph by paragraph, with the formats the core
    // read from the RTF.
    function showNumberText(name, text) {
        if (text.error) {
            showProblem(text.error);
            return;
        }
        const paragraphs = document.createDocumentFragment();
        text.paragraphs.forEach(function (paragraph) {
            const p = element('p');
            p.style.textAlign = paragraph.align;
            p.style.textIndent = paragraph.indent + 'px';
            p.style.marginLeft = paragraph.left + 'px';
            p.style.marginRight = paragraph.right + 'px';
            p.style.marginTop = paragraph.before + 'px';
            p.style.marginBottom = paragraph.after + 'px';
            p.style.lineHeight = lineHeight(paragraph);
            paragraph.runs.forEach(function (run) {
                const span = element('span', null, run.text);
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
        numberText.replaceChildren(paragraphs);
        numberText.setAttribute('aria-label', name);
        numberText.hidden = false;
        instruction.hidden = true;
    }

    function calculate(first, surname) {
        problem.hidden = true;
        const explanation = entry.explain(first, surname);
        showExplanation(first, surname, explanation);
        // 0 has no text: what the content area shows stays, the instruction
        // until a text has been shown.
        if (explanation.hasText) {
            showNumberText(explanation.textName, entry.numberText(explanation.number));
        } else if (numberText.hidden) {
            instruction.hidden = false;
        }
    }

    // The address carries the names, so that a result can be shared.
    function addressOf(first, surname) {
        const query = new URLSearchParams();
        query.set('first', first);
        query.set('surname', surname);
        return location.pathname + '?' + query.toString();
    }

    function namesInAddress() {
        const query = new URLSearchParams(location.search);
        if (!query.has('first') && !query.has('surname')) {
            return null;
        }
        return { first: query.get('first') || '', surname: query.get('surname') || '' };
    }

    function whenReady(job) {
        if (entry) {
            job();
        } else {
            waiting = job;
        }
    }

    function showStart() {
        firstField.value = '';
        surnameField.value = '';
        numberOutput.value = '';
        noLetters.textContent = '';
        breakdown.replaceChildren();
        result.classList.add('pending');
        problem.hidden = true;
        numberText.hidden = true;
        numberText.replaceChildren();
        instruction.hidden = false;
    }

    function showAddress() {
        const names = namesInAddress();
        if (!names) {
            showStart();
            return;
        }
        firstField.value = names.first;
        surnameField.value = names.surname;
        // The result replaces the instruction: no need to lay it out first.
        if (numberText.hidden) {
            instruction.hidden = true;
        }
        whenReady(function () { calculate(names.first, names.surname); });
    }

    form.addEventListener('submit', function (event) {
        event.preventDefault();
        const started = event.timeStamp;
        const first = firstField.value;
        const surname = surnameField.value;
        whenReady(function () {
            calculate(first, surname);
            const address = addressOf(first, surname);
            if (address !== location.pathname + location.search) {
                history.pushState(null, '', address);
            }
            // From the click (or Enter) to the result in the page.
            performance.measure('velorith-calculation', { start: started, end: performance.now() });
        });
    });

    window.addEventListener('popstate', showAddress);

    // Esc and «Закрыть» close the dialog; the keyboard goes back to where
    // it was.
    let focusBeforeAbout = null;
    aboutButton.addEventListener('click', function () {
        focusBeforeAbout = document.activeElement;
        about.showModal();
    });
    about.addEventListener('close', function () {
        if (focusBeforeAbout && focusBeforeAbout !== document.body && document.contains(focusBeforeAbout)) {
            focusBeforeAbout.focus();
        }
        focusBeforeAbout = null;
    });

    showAddress();

    createVelorithCore().then(function (core) {
        entry = velorithEntry(core);
        if (waiting) {
            const job = waiting;
            waiting = null;
            job();
        }
    }, function (error) {
        showProblem('Расчёт не запустился: ' + error);
    });
})();
