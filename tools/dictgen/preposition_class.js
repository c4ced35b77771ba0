// Prepositions take a longer form before some words: об before a vowel (об
// огромном), со before с, з, ш, ж, щ and a consonant (со списком), во before в,
// ф and a consonant (во время). A replacement that begins otherwise would leave
// "об громадном" or "со перечнем", so where a form of a line can be read in a
// case that such a preposition governs, all forms must begin alike in that
// respect.
'use strict';

const morph = require('./morphology');

const CONSONANT = /^[бвгджзйклмнпрстфхцчшщ]/;

const TESTS = [
  { cases: ['loct', 'accs'], begins: (w) => /^[аоуэиы]/.test(w) }, // о / об
  { cases: ['ablt', 'gent'], begins: (w) => /^[сзшжщ]/.test(w) && CONSONANT.test(w.slice(1)) }, // с / со
  { cases: ['loct', 'accs'], begins: (w) => /^[вф]/.test(w) && CONSONANT.test(w.slice(1)) }, // в / во
];

// True when the words of a line take the same form of each preposition that
// governs a case some reading of them is in.
function sameBeginning(words) {
  const grammemes = new Set(words.flatMap((w) => morph.readings(w).flatMap((r) => r.key.split(','))));
  return TESTS.every((test) => !test.cases.some((c) => grammemes.has(c))
    || new Set(words.map(test.begins)).size === 1);
}

module.exports = { sameBeginning };
