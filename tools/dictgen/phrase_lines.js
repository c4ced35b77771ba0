// Words and phrases that may stand for a word one way only: например → к
// примеру, нужно → требуется. The rewriter looks words up token by token, so a
// phrase in a line is never found in a text and never replaced itself; a word
// reviewed one way is, and the context check keeps it from becoming what it
// was not reviewed for (one_way_lines.js). A word gets them only where it reads
// as that invariable word (обычно, not the short form of обычный) in all but a
// negligible share of its use, unless the pair was judged in sentences drawn
// from all of its uses.
'use strict';

const morph = require('./morphology');

const INVARIABLE = new Set(['ADVB', 'CONJ', 'PRED', 'PRCL', 'INTJ']);

function readsAsItself(word, negligible, unused) {
  const used = morph.readings(word).filter((r) => !unused(r));
  const total = used.reduce((sum, r) => sum + r.share, 0);
  const own = used.filter((r) => r.lemma === word && INVARIABLE.has(r.pos)).reduce((sum, r) => sum + r.share, 0);
  return total > 0 && own >= (1 - negligible) * total;
}

// pairs: reviewed one-way pairs {a: word, b: phrase or word}; lines: the group
// lines (lists of words), extended in place. Returns the new lines of words in
// no group, and the one-way pairs written, [word, what may stand for it].
function addPhrases(pairs, lines, negligible, unused, log) {
  const phrasesOf = new Map();
  for (const { a, b } of pairs) phrasesOf.set(a, [...(phrasesOf.get(a) || []), b]);
  // A pair judged in sentences drawn from every use of the word was seen in
  // its other readings too, as often as they occur.
  const judgedInContext = new Set(pairs.filter((p) => /^context|; context/.test(p.note || '')).map((p) => p.a));
  const added = [];
  const oneWay = [];
  for (const [word, phrases] of phrasesOf) {
    const sampled = judgedInContext.has(word);
    if (!sampled && !readsAsItself(word, negligible, unused)) { log(`one-way pair left out, ${word} reads otherwise too`); continue; }
    oneWay.push(...phrases.map((p) => [word, p]));
    const holding = lines.filter((words) => words.includes(word));
    if (holding.length === 0) { added.push([word, ...phrases]); continue; }
    for (const words of holding) words.push(...phrases.filter((p) => !words.includes(p)));
  }
  return { added, oneWay };
}

module.exports = { addPhrases };
