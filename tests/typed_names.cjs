// The table of typed names every front end is tested with
// (fixtures/typed_names.json; the C++ tests get it as a header made from
// the same file), for the web tests: each text as the string it stands
// for, a repeated one written out.

'use strict';

const path = require('node:path');
const fs = require('node:fs');

const table = JSON.parse(fs.readFileSync(path.join(__dirname, 'fixtures', 'typed_names.json'), 'utf8'));

function text(value) {
    return typeof value === 'string' ? value : value.repeat.repeat(value.times);
}

// [{ id, first, surname, number }]: first names and surnames and their numbers.
const names = table.names.map((row) => ({ id: row.id, first: text(row.first), surname: text(row.surname),
                                          number: row.number }));

module.exports = { names };
