// The sentences of the context review with their verdicts, and the features
// of a use that the rewriter's context check can see: the neighbour rules and
// the per-lemma exceptions. Mirrors engine/context_check.cpp.
'use strict';

const fs = require('fs');
const path = require('path');

const WORD = /[A-Za-zА-Яа-яЁё0-9]+(?:-[A-Za-zА-Яа-яЁё0-9]+)*/g;
const words = (text) => text.match(WORD) || [];
const folded = (w) => w.toLowerCase().replace(/ё/g, 'е');
const stem = (w) => { const f = folded(w); return f.length > 5 ? f.slice(0, 5) : f; };
const isCapital = (w) => w[0] !== w[0].toLowerCase();
// The text before a word ends a sentence (or nothing stands there).
const startsSentence = (before) => {
  const t = before.replace(/[ \t"«(—–-]+$/, '');
  return t === '' || /[.!?:…\n]$/.test(t);
};

const COMPARATIVE = /(ее|ей|ше|же|че|ще)$/;
const PARTICIPLE = /(ющ|ящ|ащ|ущ|вш|нн|ем|им|т)(ий|ая|ое|ие|его|ей|ему|им|ем|ую|их|ими|ого|ый|ые|ым|ых|ыми|ой|ом)$/;
const comparative = (w) => w.length > 3 && COMPARATIVE.test(folded(w));
const participle = (w) => PARTICIPLE.test(folded(w));

function judgedSentences(folder) {
  const rows = [];
  const tsv = (file) => fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((l) => l.split('\t'));
  for (let round = 1; fs.existsSync(path.join(folder, `contexts-${round}.tsv`)); round++) {
    // A round still being judged has no verdicts yet.
    const verdictFile = path.join(folder, `verdicts-${round}.tsv`);
    if (!fs.existsSync(verdictFile)) continue;
    const verdicts = new Map(tsv(verdictFile).map(([id, v]) => [id, (v || '').trim()]));
    for (const f of tsv(path.join(folder, `contexts-${round}.tsv`))) {
      const v = verdicts.get(f[6]);
      if (f.length < 12 || !v || !'abc'.includes(v)) continue;
      const after = f[11];
      const before = after.slice(0, after.indexOf('[['));
      const rest = after.slice(after.indexOf(']]') + 2);
      rows.push({ pair: f[0], kind: f[1], x: f[2], y: f[3], src: f[8], rep: f[9], before, rest, v,
        previous: words(before), next: words(rest) });
    }
  }
  rows.comparativeLemmas = new Set();
  for (const r of rows) if (r.v === 'a' && r.next.length && comparative(r.next[0])) { rows.comparativeLemmas.add(r.x); rows.comparativeLemmas.add(r.y); }
  return rows;
}

// The word right before and right after the use, with only blanks between.
function neighbours(row) {
  const previous = /([A-Za-zА-Яа-яЁё0-9-]+)[ \t]*$/.exec(row.before);
  const next = /^[ \t]*([A-Za-zА-Яа-яЁё0-9-]+)/.exec(row.rest);
  return { previous: previous && previous[1].toLowerCase(), next: next && next[1].toLowerCase() };
}

const neighbourRules = {
  'same-stem': (r) => [...r.previous, ...r.next].some((w) => stem(w) === stem(r.src)),
  'capital': (r) => isCapital(r.src) && !startsSentence(r.before),
  'capital-before': (r) => {
    const w = r.previous[r.previous.length - 1];
    return Boolean(w) && isCapital(w) && !startsSentence(r.before.slice(0, r.before.lastIndexOf(w)));
  },
  'capital-after': (r) => r.next.length > 0 && isCapital(r.next[0]),
  'same-stem-as-replacement': (r) => [...r.previous, ...r.next].some((w) => stem(w) === stem(r.rep)),
  // Between « and », the quoted words (at most six) starting with a capital: a title referred to.
  'quoted-title': (r) => {
    const open = r.before.lastIndexOf('«');
    const close = r.rest.indexOf('»');
    if (open < 0 || r.before.lastIndexOf('»') > open || close < 0 || r.rest.slice(0, close).includes('«')) return false;
    const quoted = words(r.before.slice(open + 1) + r.src + r.rest.slice(0, close));
    return quoted.length <= 6 && isCapital(quoted[0]);
  },
};

// The exception features of a use, for its source and its replacement lemma.
function exceptionFeatures(row, comparativeLemmas) {
  const { previous, next } = neighbours(row);
  const features = [];
  const add = (lemma, kind, arg) => features.push({ id: `${lemma}\t${kind}\t${arg}`, lemma, kind, arg });
  for (const lemma of new Set([row.x, row.y])) {
    if (previous) add(lemma, 'prev', previous);
    if (!next) continue;
    add(lemma, 'next', next);
    if (participle(next)) add(lemma, 'next-class', 'participle');
    if (comparativeLemmas.has(lemma) && !comparative(next)) add(lemma, 'only-before', 'comparative');
  }
  return features;
}

module.exports = { judgedSentences, neighbourRules, neighbours, exceptionFeatures, comparative, participle };
