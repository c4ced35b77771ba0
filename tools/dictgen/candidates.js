#!/usr/bin/env node
// Lists the synonym pairs that the automatic filters keep and that are not yet
// reviewed, most frequent first, for review into review/pairs.tsv.
// Usage: node candidates.js [count] > review/candidates.tsv
'use strict';

const morph = require('./morphology');
const { lemmaCounts } = require('./frequency');
const { candidatePairs } = require('./filters');
const { readPairs } = require('./pairs');

async function main() {
  await morph.init();
  const counts = lemmaCounts();
  const reviewed = readPairs();
  const limit = Number(process.argv[2] || 1e9);
  const rows = candidatePairs(counts).filter((p) => !reviewed.has(p.id)).slice(0, limit);
  for (const p of rows) console.log([p.kind, p.a, p.b, '', p.countA, p.countB].join('\t'));
}

main();
