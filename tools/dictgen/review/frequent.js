#!/usr/bin/env node
// Candidate pairs for a review at scale: the most frequent content lemmas of
// ordinary prose (adjectives, adverbs, nouns, verbs of the `freq` collection),
// each with its thesaurus neighbours (mythes-ru, either listing the other) of
// the same part of speech and lexical grammemes. Left out: pronouns, function,
// question and demonstrative words, names, rare or archaic lemmas, neighbours
// far rarer than the word, pairs already judged in context (any round) or
// reviewed c, and pairs the dictionaries already hold. Pairs that Mueller also
// gives for one sense come first within a word; words go most frequent first.
// Usage: node review/frequent.js [LEMMAS] [PER-WORD] > candidates.tsv
// Columns: kind, word, neighbour, sources, count of word, count of neighbour,
// rank of the word, earlier pair-level verdict.
'use strict';

const fs = require('fs');
const path = require('path');
const morph = require('../morphology');
const { lemmaCounts } = require('../frequency');
const { KINDS, signatureOf } = require('../filters');
const { readThesaurus, synonymSets } = require('../thesaurus');
const { pivotPairs } = require('../pivot');
const { readPairs, pairId, plainPairId, plain } = require('../pairs');

const THESAURUS = '/usr/share/mythes/th_ru_RU_v2.dat';
const CONTEXT = path.join(__dirname, 'context');
// Lexemes never worth a swap whatever their part of speech in az.
const FUNCTION_GRAMMEMES = new Set(['Apro', 'Anum', 'Ques', 'Dmns', 'Prnt', 'Name', 'Surn', 'Patr', 'Geox', 'Orgn', 'Arch', 'Infr', 'Slng', 'Obsc', 'Erro', 'Dist', 'Abbr', 'Init']);
const FUNCTION_WORDS = new Set(`
быть мочь стать являться иметься один весь свой такой этот тот который какой самый сам каждый
другой иной некоторый многий любой всякий никакой так тоже также еще уже вот здесь там тут где когда
теперь сейчас потом затем всегда можно нужно надо нельзя более менее очень даже вообще именно
почти лишь только просто опять снова сразу вдруг поэтому потому зачем почему как
`.split(/\s+/).filter(Boolean));
// A neighbour seen less than 1/RARITY as often as the word (smoothed by one)
// is rare, bookish or jargon for that word's prose.
const RARITY = 30;
const MIN_NEIGHBOUR = 5;

function judgedInContext() {
  const judged = new Set();
  for (const file of fs.readdirSync(CONTEXT).filter((f) => /^contexts-\d+\.tsv$/.test(f))) {
    for (const line of fs.readFileSync(path.join(CONTEXT, file), 'utf8').split('\n')) {
      const [, , a, b] = line.split('\t');
      if (a && b) judged.add(plainPairId(a, b));
    }
  }
  for (const p of readPairs(path.join(__dirname, 'oneway.tsv')).values()) judged.add(plainPairId(p.a, p.b));
  return judged;
}

function contentLemma(word) {
  if (FUNCTION_WORDS.has(plain(word)) || word.length < 3) return null;
  const lemma = morph.lemmaOf(word);
  if (!lemma) return null;
  if (morph.grammemes(lemma.tag).some((g) => FUNCTION_GRAMMEMES.has(g))) return null;
  const kind = Object.keys(KINDS).find((k) => lemma.tag.POS === KINDS[k].pos);
  return kind ? { kind, signature: signatureOf(lemma, kind) } : null;
}

async function main() {
  const [limit = 2000, perWord = 3] = process.argv.slice(2).map(Number);
  await morph.init();
  const counts = lemmaCounts();
  const synonyms = synonymSets(readThesaurus(THESAURUS));
  for (const [head, list] of [...synonyms]) {
    for (const w of list) {
      if (!synonyms.has(w)) synonyms.set(w, new Set());
      synonyms.get(w).add(head);
    }
  }
  const pivot = pivotPairs();
  const reviewed = readPairs();
  const skip = judgedInContext();
  for (const p of reviewed.values()) if (p.verdict === 'a' || p.verdict === 'c') skip.add(plainPairId(p.a, p.b));
  const info = new Map();
  const infoOf = (w) => { if (!info.has(w)) info.set(w, contentLemma(w)); return info.get(w); };
  const ranked = [...counts.entries()].filter(([w]) => /^[а-яё-]+$/.test(w) && infoOf(w))
    .sort((x, y) => y[1] - x[1] || x[0].localeCompare(y[0])).slice(0, limit);
  const emitted = new Set();
  ranked.forEach(([a, ca], rank) => {
    const ia = infoOf(a);
    const found = [];
    for (const b of synonyms.get(a) || []) {
      const ib = infoOf(b);
      if (!ib || ib.kind !== ia.kind || ib.signature !== ia.signature) continue;
      const cb = counts.get(b) || 0;
      if (cb < MIN_NEIGHBOUR || ca + 1 > RARITY * (cb + 1)) continue;
      const id = plainPairId(a, b);
      if (skip.has(id) || emitted.has(id)) continue;
      const both = pivot.get(pairId(a, b)) ? 1 : 0;
      const earlier = (reviewed.get(pairId(a, b)) || {}).verdict || '';
      found.push({ b, cb, both, id, earlier });
    }
    // A pair that an earlier pair-level review found off only somewhere (b)
    // was proposed and read as a near synonym: it goes first, then the pairs
    // that Mueller gives too, then the more frequent neighbour.
    const prior = (x) => 2 * (x.earlier === 'b') + x.both;
    found.sort((x, y) => prior(y) - prior(x) || y.cb - x.cb || x.b.localeCompare(y.b));
    for (const { b, cb, both, id, earlier } of found.slice(0, perWord)) {
      emitted.add(id);
      console.log([ia.kind, a, b, both ? 'thesaurus+mueller' : 'thesaurus', ca, cb, rank + 1, earlier].join('\t'));
    }
  });
}

main();
