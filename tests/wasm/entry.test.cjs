// The web edition's entry points under Node: in the very script the page
// loads, each name number is the desktop core's (velorith-cli --number of
// the normal build); in the scripts of the number texts, which the core's
// text reader wrote when the site was built, each text reads as
// velorith-cli prints it; the reader itself answers for numbers without one.

'use strict';

const assert = require('node:assert/strict');
const childProcess = require('node:child_process');
const path = require('node:path');
const { before, test } = require('node:test');
const { contentNamed, cli } = require('../web/site.cjs');
const { names: typedNames } = require('../typed_names.cjs');

let entry;
// The number texts as their scripts hand them to the page, by number.
const texts = {};

before(async () => {
    const createVelorithCore = require(contentNamed('velorith', 'js'));
    assert.equal(typeof createVelorithCore.entry, 'function', 'the script hands on the page\'s entry');
    entry = createVelorithCore.entry(await createVelorithCore());
    for (let number = 1; number <= 11; ++number) {
        require(contentNamed(`text-${number}`, 'js'));
        texts[number] = globalThis.velorithTexts[number];
    }
});

// The text reader's answers for `numbers`, from the project's data folder.
function readTexts(...numbers) {
    const reader = process.env.VELORITH_TEXT_READER;
    assert.ok(reader, 'VELORITH_TEXT_READER is not set: run the web tests through ctest');
    const data = path.join(__dirname, '..', '..', 'data');
    const run = childProcess.spawnSync(process.execPath, [reader, data, ...numbers.map(String)], { encoding: 'utf8' });
    assert.equal(run.status, 0, `${reader} failed: ${run.stderr}`);
    return run.stdout.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
}

// Names typed as people type: any case, decomposed letters, marks, other
// alphabets, nothing Russian at all; the rows every front end is tested
// with. velorith-cli is asked about those a command line can hold.
const names = typedNames.filter(({ first, surname }) => first.length + surname.length < 10000);

test('each typed name gives its number', () => {
    for (const { id, first, surname, number } of typedNames) {
        assert.equal(entry.explain(first, surname).number, number, id);
    }
});

test('each name number is the desktop core\'s', () => {
    for (const { id: row, first, surname } of names) {
        const expected = Number(cli('--number', first, surname).trim());
        const explanation = entry.explain(first, surname);
        assert.equal(explanation.number, expected, row);
        // The breakdown adds up to what it shows.
        const letters = explanation.names.map((name) => name.letters.reduce((sum, l) => sum + l[1], 0));
        assert.deepEqual(letters, explanation.names.map((name) => name.value), row);
        assert.equal(explanation.total, letters[0] + letters[1], row);
        const last = explanation.steps.length ? explanation.steps.at(-1).sum : explanation.total;
        assert.equal(last, expected, row);
    }
});

test('the breakdown has the content of velorith-cli --explain', () => {
    for (const { id: row, first, surname } of names) {
        if (first === '' || surname === '') {
            continue; // the command line shows an empty name as ""
        }
        const lines = cli('--explain', first, surname).split('\n');
        const explanation = entry.explain(first, surname);
        assert.ok(explanation.names.every((name) => name.more.letters === 0), row);
        const shown = explanation.names.map((name, index) => {
            // A lone surrogate reaches the command line as U+FFFD.
            const typed = (index === 0 ? first : surname).replace(/[\uD800-\uDFFF]/gu, '\uFFFD');
            const letters = name.letters.map(([letter, value]) => `${letter} ${value}`).join(' + ');
            return `${typed}: ${letters === '' ? '0' : `${letters} = ${name.value}`}`;
        });
        const steps = explanation.steps.map((step) => ` → ${step.digits.join(' + ')} = ${step.sum}`).join('');
        shown.push(`${explanation.names[0].value} + ${explanation.names[1].value} = ${explanation.total}${steps}`);
        assert.deepEqual(shown, lines.slice(0, 3), row);
    }
});

test('each number\'s text is read as velorith-cli reads it', () => {
    // А is worth 1, Б 2, … Й 11: a one-letter name gives each number.
    const letters = ['А', 'Б', 'В', 'Г', 'Д', 'Е', 'Ё', 'Ж', 'З', 'И', 'Й'];
    letters.forEach((letter, index) => {
        const number = index + 1;
        const printed = cli(letter, '');
        const document = texts[number];
        assert.equal(document.error, undefined, `text ${number}`);
        const paragraphs = document.paragraphs.map((p) => p.runs.map((run) => run.text).join(''));
        // velorith-cli prints a paragraph a line, and a line break inside
        // one as a line break.
        assert.equal(`${number}\n${paragraphs.join('\n')}\n`, printed, `text ${number}`);
        // The summary at the end breaks its lines inside one paragraph, and
        // the page keeps them apart.
        assert.match(paragraphs.at(-1), /^Планета: .*\nДень недели: /);
        // The texts ask for a little more than single line spacing.
        assert.equal(document.paragraphs[1].lineRule, 'multiple');
        assert.equal(document.paragraphs[1].line, 1.15);
        // The heading: centred, bold and larger than the rest.
        const heading = document.paragraphs[0];
        assert.match(paragraphs[0], new RegExp(`^Число ${number}\u00A0— `));
        assert.equal(document.name, `Описание числа ${number}`);
        assert.equal(heading.align, 'center');
        assert.equal(heading.runs[0].format.bold, true);
        assert.ok(heading.runs[0].format.points > document.paragraphs[1].runs[0].format.points);
    });
});

test('a long name lists its first 40 letters and sums the rest; the totals are the desktop core\'s', () => {
    // [letters of а in the first name, listed, more]
    for (const [count, listed, more] of [[0, 0, 0], [39, 39, 0], [40, 40, 0], [41, 40, 1], [100000, 40, 99960]]) {
        const explanation = entry.explain('а'.repeat(count), 'Я');
        const name = explanation.names[0];
        assert.deepEqual([name.letters.length, name.more, name.value],
                         [listed, { letters: more, value: more }, count], `${count} letters`);
        assert.equal(explanation.total, count + 11);
        if (count < 60000) { // what a command line takes
            assert.equal(explanation.number, Number(cli('--number', 'а'.repeat(count), 'Я').trim()), `${count} letters`);
        }
    }
    // A million letters a field: the sums are exact, the answer small.
    const million = entry.explain('ж'.repeat(1000000), 'Ё'.repeat(1000000));
    assert.deepEqual(million.names.map((name) => [name.letters.length, name.more.letters, name.value]),
                     [[40, 999960, 8000000], [40, 999960, 7000000]]);
    assert.equal(million.total, 15000000);
    assert.equal(million.number, 6);
});

test('0 and numbers past 11 have no text', () => {
    const numbers = [0, 12, -1];
    assert.deepEqual(readTexts(...numbers), numbers.map((number) => ({ error: `No text for number ${number}` })));
});

test('each text\'s script holds what the reader reads from data/gstxt now: the site is not stale', () => {
    const numbers = Object.keys(texts).map(Number);
    assert.deepEqual(numbers, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]);
    assert.deepEqual(readTexts(...numbers), numbers.map((number) => texts[number]));
});
