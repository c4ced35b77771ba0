#!/usr/bin/env node
// Turns reviewers' proposals (kind, word, synonym, confidence, note) into
// candidate pairs for the context review: both words must analyse as lemmas of
// that kind, nouns must share gender and animacy and verbs aspect and
// transitivity; pairs already reviewed a are skipped. Each pair is annotated
// with the packaged sources that list it (mythes-ru thesaurus, Mueller senses)
// and its earlier verdict.
// Usage: node review/proposals.js PROPOSALS.tsv... > candidates.tsv
'use strict';

const fs = require('fs');
const morph = require('../morphology');
const { lemmaAs } = require('../group_lines');
const { readPairs, pairId, plainPairId } = require('../pairs');
const { KINDS, signatureOf } = require('../filters');
const { readThesaurus, synonymSets } = require('../thesaurus');
const { pivotPairs } = require('../pivot');


async function main() {
  await morph.init();
  const reviewed = readPairs();
  const reviewedPlain = new Map([...reviewed.values()].map((p) => [plainPairId(p.a, p.b), p.verdict]));
  const thesaurus = synonymSets(readThesaurus('/usr/share/mythes/th_ru_RU_v2.dat'));
  const pivot = pivotPairs();
  const listed = (a, b) => (thesaurus.get(a) || new Set()).has(b) || (thesaurus.get(b) || new Set()).has(a);
  const seen = new Set();
  for (const file of process.argv.slice(2)) {
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
      const [kind, a, b, confidence] = line.split('\t').map((f) => (f || '').trim().toLowerCase());
      if (!KINDS[kind] || !a || !b || a === b) continue;
      const id = plainPairId(a, b);
      if (seen.has(id) || reviewedPlain.get(id) === 'a') continue;
      seen.add(id);
      const la = lemmaAs(a, kind);
      const lb = lemmaAs(b, kind);
      if (!la || !lb) { console.error('no analysis:', kind, a, b); continue; }
      if (signatureOf(la, kind) !== signatureOf(lb, kind)) { console.error('disagree:', kind, a, b); continue; }
      const sources = [listed(a, b) && 'thesaurus', pivot.get(pairId(a, b)) && `mueller×${pivot.get(pairId(a, b))}`].filter(Boolean);
      console.log([kind, a, b, confidence, sources.join('+') || 'reviewer', reviewedPlain.get(id) || ''].join('\t'));
    }
  }
}

main();
