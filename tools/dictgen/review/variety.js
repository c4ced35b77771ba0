#!/usr/bin/env node
// Depth and variety of two rewrites of one text with different seeds:
//   node review/variety.js SOURCE.txt A.marked B.marked
// Words changed: the share of the source's words that a rewrite replaced
// (spans that only put an intensifier in front not counted). Variety: of the
// positions that either rewrite changed, the share where the two differ; once
// over replaced words only, once over every change, intensifiers included.
'use strict';

const fs = require('fs');
const { changes, splitChange } = require('../measure');

const WORD = /[а-яё]/i;

function byPosition(source, marked) {
  const all = new Map();
  const replaced = new Map();
  for (const p of changes(source, marked)) {
    const { word } = splitChange(p.text);
    all.set(p.at, p.text.toLowerCase());
    if (word.toLowerCase() !== p.token.toLowerCase()) replaced.set(p.at, word.toLowerCase());
  }
  return { all, replaced };
}

function differing(a, b) {
  const positions = new Set([...a.keys(), ...b.keys()]);
  let differ = 0;
  for (const at of positions) differ += a.get(at) !== b.get(at);
  return { positions: positions.size, share: positions.size ? differ / positions.size : 0 };
}

function main() {
  const [sourceFile, aFile, bFile] = process.argv.slice(2);
  const source = fs.readFileSync(sourceFile, 'utf8').replace(/[\u0300\u0301]/g, '');
  const words = source.split(/[\s.(),"]+/).filter((w) => WORD.test(w)).length;
  const a = byPosition(source, fs.readFileSync(aFile, 'utf8'));
  const b = byPosition(source, fs.readFileSync(bFile, 'utf8'));
  const pct = (x) => `${(100 * x).toFixed(1)}%`;
  const replacedDiffer = differing(a.replaced, b.replaced);
  const allDiffer = differing(a.all, b.all);
  console.log(`words\t${words}`);
  console.log(`words changed\t${pct(a.replaced.size / words)}\t${pct(b.replaced.size / words)}`);
  console.log(`variety, replaced words\t${pct(replacedDiffer.share)} of ${replacedDiffer.positions}`);
  console.log(`variety, every change\t${pct(allDiffer.share)} of ${allDiffer.positions}`);
}

main();
