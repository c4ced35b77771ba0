#!/usr/bin/env node
// The natural share that the context verdicts predict for "Много вариантов"
// at thresholds of dictgen.js --many: over the pairs the looser tier would
// take (at least five checked sentences, at most one in eight broken, at least
// the share T natural) and those of the precise tier, the verdicts of the
// sentences that the context check lets through (context/checked.tsv), each
// pair weighted by how often it fires in the context prose (uses per 10,000
// words, help and stories, from the contexts-N.tsv files), so that the share
// reads as one of replaced words.
// Usage: node review/tradeoff.js T... > table.tsv
'use strict';

const fs = require('fs');
const path = require('path');

const CONTEXT = path.join(__dirname, 'context');
const rowsOf = (file) => fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((l) => l.split('\t'));

function usesPerPair() {
  const uses = new Map();
  for (const file of fs.readdirSync(CONTEXT).filter((f) => /^contexts-\d+\.tsv$/.test(f))) {
    for (const [id, , , , help, fict] of rowsOf(path.join(CONTEXT, file))) {
      const n = Number(help) + Number(fict);
      if (!Number.isNaN(n)) uses.set(id, n);
    }
  }
  return uses;
}

// The precise tier as dictgen.js writes it by default: checked at 3 in 4
// (one way 7 in 8) and none broken.
const precise = (p) => p.left >= 5 && p.c === 0 && p.a >= (p.id.includes('>') ? 0.875 : 0.75) * p.left;
const looser = (p, t) => p.left >= 5 && p.c <= p.left / 8 && p.a >= t * p.left;

function main() {
  const thresholds = process.argv.slice(2).map(Number);
  const uses = usesPerPair();
  const pairs = rowsOf(path.join(CONTEXT, 'checked.tsv')).slice(1).map(([id, kind, a, b, c]) => {
    const counts = { a: Number(a), b: Number(b), c: Number(c) };
    return { id, kind, ...counts, left: counts.a + counts.b + counts.c, uses: uses.get(id) || 0 };
  });
  console.log(['tier', 'pairs', 'uses/10k words', 'natural', 'off', 'broken'].join('\t'));
  const show = (name, chosen) => {
    const sum = (f) => chosen.reduce((s, p) => s + (p.left ? p.uses * f(p) / p.left : 0), 0);
    const all = sum((p) => p.left);
    const pct = (x) => (all ? (100 * x / all).toFixed(1) : '-');
    console.log([name, chosen.length, all.toFixed(1), pct(sum((p) => p.a)), pct(sum((p) => p.b)), pct(sum((p) => p.c))].join('\t'));
  };
  show('precise', pairs.filter(precise));
  for (const t of thresholds) show(`many ${t}`, pairs.filter((p) => precise(p) || looser(p, t)));
}

main();
