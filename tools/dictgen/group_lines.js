// The dictionary lines of a group of reviewed synonyms: one line per
// grammatical form that the members share, each form kept only where the
// reading cover holds and hunspell-ru knows it; ё-words also spelled with е.
'use strict';

const { execFileSync } = require('child_process');
const morph = require('./morphology');
const { coveredForms } = require('./reading_cover');
const { plain } = require('./pairs');

// Parenthetical words (конечно, вероятно) are conjunctions in OpenCorpora, and
// нужно, необходимо are predicatives; both go with the adverbs.
const POS = { adjective: ['ADJF'], adverb: ['ADVB', 'CONJ', 'PRED'], noun: ['NOUN'], verb: ['INFN'] };

// The lemma of a reviewed word: its dictionary analysis as that part of speech.
function lemmaAs(word, kind) {
  const parse = morph.parsesOf(word).find((p) => POS[kind].includes(p.tag.POS) && String(p.normalize(true)) === word);
  return parse ? parse.normalize(true) : null;
}

function unknownToHunspell(words) {
  const output = execFileSync('hunspell', ['-d', 'ru_RU', '-l'], { input: words.join('\n') + '\n', maxBuffer: 1 << 28 });
  return new Set(output.toString().split('\n').filter(Boolean));
}

// members: lemma words of one kind; safe(a, b): whether lemma b may replace a;
// unused(reading): see lemma_use.js. Lines before the hunspell check: lists of
// forms, each of at least two words.
function groupLines(members, kind, negligible, safe, unused, stats) {
  const lemmas = members.map((w) => ({ word: w, lemma: lemmaAs(w, kind) }));
  if (lemmas.some((l) => !l.lemma)) return null;
  const lines = [];
  for (const words of coveredForms(lemmas, negligible, safe, unused, stats)) {
    lines.push(words);
    const spelledWithE = words.map(plain);
    if (spelledWithE.some((w, i) => w !== words[i])) lines.push(spelledWithE);
  }
  return lines;
}

// Drops the forms hunspell-ru does not know (`unknown`, asked of hunspell when
// not given), then lines left with one word.
function knownLines(lines, unknown = unknownToHunspell([...new Set(lines.flat())])) {
  return lines.map((words) => words.filter((w) => !unknown.has(w))).filter((words) => words.length >= 2);
}

module.exports = { lemmaAs, unknownToHunspell, groupLines, knownLines };
