#!/usr/bin/env node
// Builds the SUGGEST resource (resources/suggestions.txt): pairs that the
// result editor's menu offers a person, which a rewrite never draws because
// they are natural in many contexts but not nearly all. Two sources:
// - reviewed b-pairs whose review in context found at least half of their
//   sentences natural and at most one broken;
// - thesaurus neighbours (mythes-ru) of the reviewed words, not reviewed
//   themselves, that agree in part of speech and lexical grammemes, both seen
//   in the frequency prose and neither far rarer than the other.
// Each pair gets one line per grammatical form that both words take where the
// reading cover holds and hunspell-ru knows both, as for the dictionaries.
// Same inputs, same output.
// Usage: node suggestions.js [out-folder] [--negligible=0.2]
'use strict';

const fs = require('fs');
const path = require('path');
const morph = require('./morphology');
const { readPairs, pairId } = require('./pairs');
const { toCp1251 } = require('./cp1251');
const { groupLines, knownLines } = require('./group_lines');
const { signatureOf, KINDS, STOPLIST } = require('./filters');
const { readThesaurus, synonymSets } = require('./thesaurus');
const { lemmaCounts } = require('./frequency');
const { unusedLemmas } = require('./lemma_use');

const THESAURUS = '/usr/share/mythes/th_ru_RU_v2.dat';
const args = process.argv.slice(2);
const OUT = args.find((a) => !a.startsWith('--')) || path.join(__dirname, '..', '..', 'resources');
const NEGLIGIBLE = Number((args.find((a) => a.startsWith('--negligible=')) || '=0.2').split('=')[1]);
// A reviewed word gets at most this many thesaurus neighbours, in the thesaurus's order.
const NEIGHBOURS_PER_WORD = 4;
// A neighbour seen fewer times in the frequency prose, or this many times
// rarer than the word it would replace, is bookish or jargon (as for candidates).
const MIN_COUNT = 3;
const RARITY = 30;

// Reviewed in context: natural in at least half of the sentences, broken in at most one.
function naturalInMany(pair) {
  const judged = /context (\d+)\/(\d+) natural(, (\d+) broken)?/.exec(pair.note || '');
  if (pair.verdict !== 'b' || !judged) return false;
  return 2 * Number(judged[1]) >= Number(judged[2]) && Number(judged[4] || 0) <= 1;
}

function kindOf(word) {
  if (STOPLIST.has(word)) return null;
  const lemma = morph.lemmaOf(word);
  if (!lemma) return null;
  const kind = Object.keys(KINDS).find((k) => lemma.tag.POS === KINDS[k].pos);
  return kind ? { kind, signature: signatureOf(lemma, kind) } : null;
}

function thesaurusNeighbours(reviewed, counts) {
  const synonyms = synonymSets(readThesaurus(THESAURUS));
  const common = (a, b) => {
    const ca = counts.get(a) || 0;
    const cb = counts.get(b) || 0;
    return Math.min(ca, cb) >= MIN_COUNT && Math.max(ca, cb) + 1 <= RARITY * (Math.min(ca, cb) + 1);
  };
  const words = [...new Set([...reviewed.values()].flatMap((p) => [p.a, p.b]))].sort();
  const found = [];
  for (const word of words) {
    const own = kindOf(word);
    if (!own) continue;
    let taken = 0;
    for (const other of synonyms.get(word) || []) {
      if (taken >= NEIGHBOURS_PER_WORD) break;
      if (reviewed.has(pairId(word, other)) || !common(word, other)) continue;
      const theirs = kindOf(other);
      if (!theirs || theirs.kind !== own.kind || theirs.signature !== own.signature) continue;
      found.push({ kind: own.kind, a: word, b: other });
      taken++;
    }
  }
  return found;
}

async function main() {
  await morph.init();
  const reviewed = readPairs();
  const chosen = [...reviewed.values()].filter((p) => p.kind !== 'phrase' && naturalInMany(p));
  const neighbours = thesaurusNeighbours(reviewed, lemmaCounts());
  const pairs = [...chosen, ...neighbours];
  const ids = new Set(pairs.map((p) => pairId(p.a, p.b)));
  const mayReplace = (a, b) => a === b || ids.has(pairId(a, b));
  const stats = { formsDropped: 0, formsKept: 0 };
  const unused = unusedLemmas();
  const lines = [];
  for (const pair of pairs) {
    const group = groupLines([pair.a, pair.b].sort(), pair.kind, NEGLIGIBLE, mayReplace, unused, stats);
    if (group) lines.push(...group);
  }
  const seen = new Set();
  const text = knownLines(lines).map((w) => '|' + w.join('|') + '|').filter((l) => !seen.has(l) && seen.add(l));
  fs.writeFileSync(path.join(OUT, 'suggestions.txt'), toCp1251(text.join('\r\n') + '\r\n'));
  console.log(`suggestions.txt: ${text.length} lines from ${chosen.length} reviewed and ${neighbours.length} thesaurus pairs`);
}

main();
