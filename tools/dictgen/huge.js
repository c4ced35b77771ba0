#!/usr/bin/env node
// Builds bigfuckdic.txt, the huge dictionary of the "ГОВНОСЛОВАРЬ" mode, as
// Windows-1251 text, grouped greedily into sets of mutual synonyms: every pair
// the review accepted (a, or natural in at least half of the sentences it was
// judged in with at most one in eight broken), and every thesaurus pair whose
// lemmas share part of speech and lexical grammemes that the review did not
// judge. Left out: pairs the review found off or broken, pronouns, function
// words and names, archaic words and words that the frequency prose never
// uses. The unjudged pairs are not reviewed one by one (this mode is for
// volume), but every line agrees in form and passes the reading cover, as the
// built-in lines do; with no prose to tell unused lemmas, every reading
// counts, which only drops more.
// Usage: node huge.js OUT-FILE [--negligible=0.2]
'use strict';

const fs = require('fs');
const morph = require('./morphology');
const { readThesaurus, synonymSets } = require('./thesaurus');
const { signatureOf, KINDS, STOPLIST } = require('./filters');
const { pairId, plainPairId, readPairs } = require('./pairs');
const { lemmaCounts } = require('./frequency');
const { toCp1251 } = require('./cp1251');
const { groupLines, knownLines } = require('./group_lines');

const THESAURUS = '/usr/share/mythes/th_ru_RU_v2.dat';
const args = process.argv.slice(2);
const OUT = args.find((a) => !a.startsWith('--'));
const NEGLIGIBLE = Number((args.find((a) => a.startsWith('--negligible=')) || '=0.2').split('=')[1]);
// The first line says what the file is; it holds no "|", so no word ever matches it.
const BANNER = 'Slovomol huge dictionary: generated from the mythes-ru thesaurus and the OpenCorpora '
  + 'morphology, not reviewed pair by pair; for volume, not for careful texts.';

// Seen at least this often in the frequency prose: rarer lemmas are left out.
const MIN_COUNT = 1;
// Pronominal, numeral, question and demonstrative lexemes never make a synonym.
const FUNCTION_GRAMMEMES = new Set(['Apro', 'Anum', 'Ques', 'Dmns', 'Prnt']);

// Whether the review accepted a pair: a, or judged in context and natural in
// at least half of its sentences, at most one in eight broken.
function accepted(pair) {
  const judged = /context (\d+)\/(\d+) natural(, (\d+) broken)?/.exec(pair.note || '');
  if (!judged) return pair.verdict === 'a';
  const [natural, all, broken] = [Number(judged[1]), Number(judged[2]), Number(judged[4] || 0)];
  return 2 * natural >= all && 8 * broken <= all;
}

// Kind and signature of a word that is its own lemma, or null.
function lemmaInfo(word, counts) {
  if (STOPLIST.has(word) || (counts.get(word) || 0) < MIN_COUNT) return null;
  const lemma = morph.lemmaOf(word);
  if (!lemma || String(lemma) !== word) return null;
  if (morph.grammemes(lemma.tag).some((g) => FUNCTION_GRAMMEMES.has(g))) return null;
  const kind = Object.keys(KINDS).find((k) => lemma.tag.POS === KINDS[k].pos);
  return kind ? { kind, key: `${kind}:${signatureOf(lemma, kind)}` } : null;
}

// Undirected synonym edges between lemmas of one kind and signature: the
// accepted pairs and the unjudged thesaurus pairs.
function synonymGraph(counts) {
  const info = new Map();
  const infoOf = (w) => { if (!info.has(w)) info.set(w, lemmaInfo(w, counts)); return info.get(w); };
  const neighbours = new Map();
  const link = (a, b) => { if (!neighbours.has(a)) neighbours.set(a, new Set()); neighbours.get(a).add(b); };
  const reviewed = readPairs();
  const kinds = new Map();
  for (const p of reviewed.values()) {
    if (p.kind === 'phrase' || !accepted(p)) continue;
    link(p.a, p.b);
    link(p.b, p.a);
    kinds.set(p.a, p.kind);
    kinds.set(p.b, p.kind);
  }
  for (const [a, list] of synonymSets(readThesaurus(THESAURUS))) {
    const ia = infoOf(a);
    if (!ia) continue;
    for (const b of list) {
      const ib = infoOf(b);
      if (!ib || ib.key !== ia.key || reviewed.has(pairId(a, b))) continue;
      link(a, b);
      link(b, a);
    }
  }
  return { neighbours, kindOf: (w) => kinds.get(w) || info.get(w).kind };
}

// From each word, the set grown by adding its neighbours (alphabetically)
// that are neighbours of every word taken so far; each set once.
function greedyGroups(neighbours) {
  const seen = new Set();
  const found = [];
  for (const word of [...neighbours.keys()].sort()) {
    const group = [word];
    for (const other of [...neighbours.get(word)].sort()) {
      if (group.every((w) => neighbours.get(w).has(other))) group.push(other);
    }
    const id = [...group].sort().join('|');
    if (group.length >= 2 && !seen.has(id)) { seen.add(id); found.push(group.sort()); }
  }
  return found;
}

async function main() {
  if (!OUT) throw new Error('usage: node huge.js OUT-FILE [--negligible=0.2]');
  await morph.init();
  const { neighbours, kindOf } = synonymGraph(lemmaCounts());
  console.error(`synonym graph: ${neighbours.size} words`);
  const edges = new Set();
  for (const [a, list] of neighbours) for (const b of list) edges.add(plainPairId(a, b));
  const mayReplace = (a, b) => a === b || edges.has(pairId(a, b));
  const stats = { formsDropped: 0, formsKept: 0 };
  const lines = [];
  const groups = greedyGroups(neighbours);
  console.error(`${groups.length} groups`);
  for (const members of groups) {
    lines.push(...(groupLines(members, kindOf(members[0]), NEGLIGIBLE, mayReplace, () => false, stats) || []));
  }
  const seen = new Set();
  const written = knownLines(lines).map((w) => '|' + w.join('|') + '|').filter((l) => !seen.has(l) && seen.add(l));
  fs.writeFileSync(OUT, toCp1251([BANNER, ...written].join('\r\n') + '\r\n'));
  console.log(`${OUT}: ${written.length} lines from ${groups.length} groups; forms kept ${stats.formsKept}, dropped by the reading cover ${stats.formsDropped}`);
}

main().catch((error) => { console.error(error.message); process.exit(1); });
