// Reads the mythes thesaurus: headword -> senses, each a list of synonyms.
'use strict';

const fs = require('fs');

const SINGLE_WORD = /^[а-яё]+(-[а-яё]+)?$/;

function readThesaurus(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const senses = new Map();
  for (let i = 1; i < lines.length; i++) {
    const [head, count] = lines[i].split('|');
    if (!head || count === undefined) continue;
    const own = [];
    for (let k = 1; k <= Number(count) && i + k < lines.length; k++) {
      const [kind, ...words] = lines[i + k].split('|');
      if (kind !== '(синоним)') continue;
      own.push(words.map((w) => w.trim().toLowerCase()).filter((w) => SINGLE_WORD.test(w) && w !== head));
    }
    i += Number(count);
    if (SINGLE_WORD.test(head)) senses.set(head, (senses.get(head) || []).concat(own));
  }
  return senses;
}

// Every word with the set of words that its senses list.
function synonymSets(senses) {
  const sets = new Map();
  for (const [head, list] of senses) sets.set(head, new Set(list.flat()));
  return sets;
}

module.exports = { readThesaurus, synonymSets };
