#!/usr/bin/env node
// Builds the SUGGEST resource (resources/suggestions.txt): the candidates that
// the result editor's menu offers a person, which a rewrite never draws. They
// are the reviewed two-way pairs that readers accepted: every pair judged in
// context that read naturally in at least one of its sentences and broke in
// fewer than half, and the pairs reviewed a without a context review. Each
// pair gets one line per grammatical form that both words take where the
// reading cover holds and hunspell-ru knows both, as for the dictionaries;
// lines go by how often readers accepted the pair (its share of natural
// sentences; a pair reviewed a counts as all natural), so the menu, which
// lists the lines holding a word in order, ranks its candidates that way.
// Thesaurus pairs that no reader accepted are not offered, nor pairs that a
// judged fresh sample found broken (c).
// Same inputs, same output.
// Usage: node suggestions.js [out-folder] [--negligible=0.2]
'use strict';

const fs = require('fs');
const path = require('path');
const morph = require('./morphology');
const { readPairs, pairId } = require('./pairs');
const { toCp1251 } = require('./cp1251');
const { groupLines, knownLines } = require('./group_lines');
const { unusedLemmas } = require('./lemma_use');

const args = process.argv.slice(2);
const OUT = args.find((a) => !a.startsWith('--')) || path.join(__dirname, '..', '..', 'resources');
const NEGLIGIBLE = Number((args.find((a) => a.startsWith('--negligible=')) || '=0.2').split('=')[1]);

// The share of a pair's sentences that readers found natural, or null when
// no reader accepted it.
function acceptedShare(pair) {
  if ((pair.note || '').startsWith('fresh sample') && pair.verdict === 'c') return null;
  const judged = /context (\d+)\/(\d+) natural(, (\d+) broken)?/.exec(pair.note || '');
  if (!judged) return pair.verdict === 'a' ? 1 : null;
  const [natural, all, broken] = [Number(judged[1]), Number(judged[2]), Number(judged[4] || 0)];
  if (natural === 0 || 2 * broken >= all) return null;
  return natural / all;
}

async function main() {
  await morph.init();
  const pairs = [...readPairs().values()].filter((p) => p.kind !== 'phrase')
    .map((p) => ({ ...p, share: acceptedShare(p) })).filter((p) => p.share !== null)
    .sort((x, y) => y.share - x.share || pairId(x.a, x.b).localeCompare(pairId(y.a, y.b)));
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
  console.log(`suggestions.txt: ${text.length} lines from ${pairs.length} accepted pairs`);
}

main();
