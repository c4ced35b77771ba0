// Phrases that may stand for a word one way only: например → к примеру. The
// rewriter looks words up token by token, so a phrase in a line is never found
// in a text and never replaced itself. A word gets its phrases only where it
// reads as that invariable word (обычно, not the short form of обычный) in all
// but a negligible share of its use. A word that is already in a group line gets
// a phrase only if every member of the line was reviewed with that phrase;
// otherwise the word keeps its group as it was.
'use strict';

const morph = require('./morphology');

const INVARIABLE = new Set(['ADVB', 'CONJ', 'PRED', 'PRCL', 'INTJ']);

function readsAsItself(word, negligible, unused) {
  const used = morph.readings(word).filter((r) => !unused(r));
  const total = used.reduce((sum, r) => sum + r.share, 0);
  const own = used.filter((r) => r.lemma === word && INVARIABLE.has(r.pos)).reduce((sum, r) => sum + r.share, 0);
  return total > 0 && own >= (1 - negligible) * total;
}

// pairs: reviewed safe phrase pairs {a: word, b: phrase}; lines: the group lines
// (lists of words), extended in place. Returns the new lines of lone words.
function addPhrases(pairs, lines, negligible, unused, log) {
  const phrasesOf = new Map();
  for (const { a, b } of pairs) phrasesOf.set(a, [...(phrasesOf.get(a) || []), b]);
  const added = [];
  for (const [word, phrases] of phrasesOf) {
    if (!readsAsItself(word, negligible, unused)) { log(`phrase left out, ${word} reads otherwise too`); continue; }
    const holding = lines.filter((words) => words.includes(word));
    if (holding.length === 0) { added.push([word, ...phrases]); continue; }
    for (const words of holding) {
      const shared = phrases.filter((p) => words.every((w) => w.includes(' ') || (phrasesOf.get(w) || []).includes(p)));
      if (shared.length < phrases.length) log(`phrase left out, not reviewed for all of ${words.join(' ')}`);
      words.push(...shared.filter((p) => !words.includes(p)));
    }
  }
  return added;
}

module.exports = { addPhrases };
