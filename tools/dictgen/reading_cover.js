// The reading cover: a form goes into a line only where every likely reading
// of it (its share of use above the negligible one) is a reading of its own
// lemma in a grammatical form that every other member of the line can take.
// So a form that is also a preposition, another word's form or an imperative
// that reads as a future too drops out, and the text's reading is kept.
'use strict';

const morph = require('./morphology');

// Grammatical forms that a lemma's written form can stand for.
function ownKeys(word, lemmaWord) {
  const keys = new Set();
  for (const spelling of new Set([word, word.replace(/ё/g, 'е')])) {
    for (const r of morph.readings(spelling)) if (r.lemma === lemmaWord || r.lemma.replace(/ё/g, 'е') === lemmaWord.replace(/ё/g, 'е')) keys.add(r.key);
  }
  return keys;
}

// The likely readings of a spelling, as read in text (е may stand for ё).
function likelyReadings(spelling, negligible) {
  return morph.readings(spelling).filter((r) => r.share > negligible);
}

function covered(form, others, lemmaWord, negligible) {
  for (const spelling of new Set([form, form.replace(/ё/g, 'е')])) {
    for (const r of likelyReadings(spelling, negligible)) {
      if (r.lemma.replace(/ё/g, 'е') !== lemmaWord.replace(/ё/g, 'е')) return false;
      if (!others.every((o) => o.keys.has(r.key))) return false;
    }
  }
  return true;
}

// members: [{word, lemma}] -> lists of forms, one list per grammatical form,
// each holding the covered forms of the members in that form.
function coveredForms(members, negligible, stats) {
  const byKey = new Map();
  for (const member of members) {
    for (const form of morph.formsOf(member.lemma)) {
      if (!byKey.has(form.key)) byKey.set(form.key, new Map());
      const slot = byKey.get(form.key);
      if (!slot.has(member.word)) slot.set(member.word, new Set());
      slot.get(member.word).add(form.word);
    }
  }
  const lines = [];
  for (const slot of byKey.values()) {
    const entries = [...slot].flatMap(([lemmaWord, forms]) => [...forms].map((word) => ({ lemmaWord, word, keys: ownKeys(word, lemmaWord) })));
    const kept = entries.filter((e) => {
      const others = entries.filter((o) => o.lemmaWord !== e.lemmaWord);
      const ok = others.length > 0 && covered(e.word, others, e.lemmaWord, negligible);
      stats[ok ? 'formsKept' : 'formsDropped']++;
      return ok;
    });
    const words = [...new Set(kept.map((e) => e.word))];
    if (new Set(kept.map((e) => e.lemmaWord)).size >= 2) lines.push(words);
  }
  return lines;
}

module.exports = { coveredForms };
