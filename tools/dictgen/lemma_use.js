// Which inflected lemmas our prose never uses. az lists rare lemmas whose forms
// coincide with a common word's (основный, a chemistry term, shares most forms
// with основной), and gives each reading of such a form an even share, which
// would make the reading cover drop the common word. A lemma counts as unused
// when none of its own forms (forms that no other lemma shares; at least two of
// them) occurs in the frequency and context prose. Words of one form
// (prepositions, conjunctions, adverbs) are never taken as unused.
'use strict';

const path = require('path');
const { execFileSync } = require('child_process');
const morph = require('./morphology');
const { plain } = require('./pairs');

const INFLECTED = new Set(['NOUN', 'ADJF', 'ADJS', 'COMP', 'VERB', 'INFN', 'PRTF', 'PRTS', 'GRND']);
const COLLECTIONS = ['freq', 'ctx-help', 'ctx-fict'];

function wordCounts() {
  const counts = new Map();
  for (const name of COLLECTIONS) {
    const text = execFileSync('python3', [path.join(__dirname, 'review', 'prose.py'), name], { maxBuffer: 1 << 30 }).toString();
    for (const word of text.toLowerCase().match(/[а-яё]+(-[а-яё]+)?/g) || []) counts.set(word, (counts.get(word) || 0) + 1);
  }
  return counts;
}

// reading -> true when the reading's lemma is unused.
function unusedLemmas(counts = wordCounts()) {
  const cache = new Map();
  return (reading) => {
    if (!INFLECTED.has(reading.pos)) return false;
    const lemma = reading.parse.normalize(true);
    const id = `${lemma}|${lemma.tag}`;
    if (!cache.has(id)) {
      const own = new Set(morph.formsOf(lemma).map((f) => f.word)
        .filter((w) => morph.readings(w).every((r) => r.lemma === reading.lemma)));
      cache.set(id, own.size >= 2 && [...own].every((w) => !counts.get(w) && !counts.get(plain(w))));
    }
    return cache.get(id);
  };
}

module.exports = { unusedLemmas };
