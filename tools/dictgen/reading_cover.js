// The reading cover: a form goes into a line only where every likely reading
// of it (all but a negligible share of its use) can be taken by every other
// member of the line in the same grammatical form, as the same lemma or as a
// lemma reviewed as a safe synonym of it (обычно is also the short form of
// обычный, and обыкновенно of обыкновенный). So a form that is also a
// preposition, another word's form, or an imperative that reads as a future
// too drops out, and whatever the text meant, the replacement means it too.
'use strict';

const morph = require('./morphology');
const { sameBeginning } = require('./preposition_class');
const { plain } = require('./pairs');


// Every reading of a written form and its е spelling: [{lemma, key, share}].
function readingsOf(word) {
  return [...new Set([word, plain(word)])].flatMap((spelling) => morph.readings(spelling));
}

// True when `other` can be read in the grammatical form of `reading`, as a
// lemma that may stand for the reading's lemma.
function canStandFor(other, reading, safe) {
  return readingsOf(other).some((r) => r.key === reading.key && safe(plain(r.lemma), plain(reading.lemma)));
}

// The readings that some other member can't take must together be a
// negligible share of the form's use; readings of lemmas our prose never uses
// don't count.
function covered(form, others, negligible, safe, unused) {
  return [...new Set([form, plain(form)])].every((spelling) => {
    const used = morph.readings(spelling).filter((r) => !unused(r));
    const share = (readings) => readings.reduce((sum, r) => sum + r.share, 0);
    return share(used.filter((r) => !others.every((o) => canStandFor(o.word, r, safe)))) <= negligible * share(used);
  });
}

// members: [{word, lemma}]; safe(a, b): whether lemma b may replace lemma a;
// unused(reading): whether the reading's lemma is one our prose never uses.
// Returns lists of forms, one list per grammatical form of the group, each
// holding the covered forms of the members in that form.
function coveredForms(members, negligible, safe, unused, stats) {
  const byKey = new Map();
  for (const member of members) {
    for (const form of morph.formsOf(member.lemma)) {
      if (!byKey.has(form.key)) byKey.set(form.key, []);
      const slot = byKey.get(form.key);
      if (!slot.some((e) => e.word === form.word)) slot.push({ lemmaWord: member.word, word: form.word });
    }
  }
  const lines = [];
  for (const slot of byKey.values()) {
    const kept = slot.filter((e) => {
      const others = slot.filter((o) => o.lemmaWord !== e.lemmaWord);
      const ok = others.length > 0 && covered(e.word, others, negligible, safe, unused);
      stats[ok ? 'formsKept' : 'formsDropped']++;
      return ok;
    });
    const words = kept.map((e) => e.word);
    if (new Set(kept.map((e) => e.lemmaWord)).size >= 2 && sameBeginning(words)) lines.push(words);
  }
  return lines;
}

module.exports = { coveredForms };
