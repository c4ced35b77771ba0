#!/usr/bin/env node
// Writes the context check of the built-in lines (resources/context.txt) from
// the sentences judged in the context review, and shows what each rule blocks.
//
// Neighbour rules hold for every built-in word; a rule is written only when it
// blocks at least MIN_RATIO times as many off or broken uses as natural ones.
// Exceptions hold for one lemma (in every form, as source or as replacement):
// a word right before or after it, or the class of the next word, seen in at
// least MIN_BAD off or broken sentences of the lemma and in no natural one, for
// a lemma natural in at least two other sentences (an exception, not a verdict
// on the pair). Their blocks are counted leave-one-out: a sentence counts as
// blocked only by a rule that the other sentences alone would give.
// It also recounts every judged pair on the sentences that the check lets
// through (review/context/checked.tsv), which dictgen.js reads.
// Usage: node context_rules.js [--min-bad=2] [--min-ratio=2] [--out=FILE] [--checked=FILE]
'use strict';

const fs = require('fs');
const path = require('path');
const morph = require('./morphology');
const { plain } = require('./pairs');
const { toCp1251 } = require('./cp1251');
const {
  judgedSentences, neighbourRules, neighbours, exceptionFeatures,
} = require('./context_features');

const args = process.argv.slice(2);
const option = (name, fallback) => (args.find((a) => a.startsWith(`--${name}=`)) || `=${fallback}`).split('=')[1];
const MIN_BAD = Number(option('min-bad', 2));
const MIN_RATIO = Number(option('min-ratio', 2));
const OUT = option('out', path.join(__dirname, '..', '..', 'resources', 'context.txt'));
const CHECKED = option('checked', path.join(__dirname, 'review', 'context', 'checked.tsv'));

const bad = (c) => c.b + c.c;
const counts = () => ({ a: 0, b: 0, c: 0 });
const show = (c) => `natural ${c.a}, off ${c.b}, broken ${c.c}`;

function measureNeighbourRules(rows) {
  const kept = [];
  console.log('| rule | natural blocked | off blocked | broken blocked | written |\n|---|---|---|---|---|');
  for (const [name, applies] of Object.entries(neighbourRules)) {
    const c = counts();
    for (const row of rows) if (applies(row)) c[row.v]++;
    const written = bad(c) >= MIN_RATIO * c.a;
    if (written) kept.push(name);
    console.log(`| ${name} | ${c.a} | ${c.b} | ${c.c} | ${written ? 'yes' : 'no'} |`);
  }
  return kept;
}

function mineExceptions(rows) {
  const natural = new Map();
  for (const row of rows) if (row.v === 'a') for (const l of [row.x, row.y]) natural.set(l, (natural.get(l) || 0) + 1);
  const perRow = rows.map((row) => exceptionFeatures(row, rows.comparativeLemmas));
  const tally = new Map();
  perRow.forEach((features, i) => features.forEach((f) => {
    if (!tally.has(f.id)) tally.set(f.id, { ...f, count: counts() });
    tally.get(f.id).count[rows[i].v]++;
  }));
  const keeps = (f, c) => bad(c) >= MIN_BAD && c.a === 0 && (natural.get(f.lemma) || 0) >= 2;
  const kept = [...tally.values()].filter((f) => keeps(f, f.count));
  const held = counts();
  const heldOut = counts();
  perRow.forEach((features, i) => {
    const v = rows[i].v;
    if (features.some((f) => kept.includes(tally.get(f.id)))) held[v]++;
    if (features.some((f) => { const c = { ...tally.get(f.id).count }; c[v]--; return keeps(f, c); })) heldOut[v]++;
  });
  console.log(`\nexceptions: ${kept.length}; on the sentences they come from: ${show(held)}; leave-one-out: ${show(heldOut)}`);
  const blockedHeldOut = perRow.map((features, i) => features.some((f) => {
    const c = { ...tally.get(f.id).count }; c[rows[i].v]--; return keeps(f, c);
  }));
  return { kept, blockedHeldOut };
}

// Each judged pair recounted on the sentences that the check lets through
// (exceptions held out as above); dictgen.js decides which pass.
function checkedVerdicts(rows, rules, blockedHeldOut) {
  const pairs = new Map();
  rows.forEach((row, i) => {
    if (!pairs.has(row.pair)) pairs.set(row.pair, { pair: row.pair, kind: row.kind, x: row.x, y: row.y, left: counts(), blocked: counts() });
    const blocked = blockedHeldOut[i] || rules.some((r) => neighbourRules[r](row));
    pairs.get(row.pair)[blocked ? 'blocked' : 'left'][row.v]++;
  });
  const out = ['pair\tkind\tnatural left\toff left\tbroken left\tnatural blocked\toff blocked\tbroken blocked'];
  for (const p of pairs.values()) {
    out.push([p.pair, p.kind, p.left.a, p.left.b, p.left.c, p.blocked.a, p.blocked.b, p.blocked.c].join('\t'));
  }
  fs.writeFileSync(CHECKED, out.join('\n') + '\n');
  console.log(`pairs judged in context: ${pairs.size} (${path.basename(CHECKED)})`);
}

function formsOf(lemmaWord) {
  const lemma = morph.lemmaOf(lemmaWord);
  const forms = new Set([lemmaWord, plain(lemmaWord)]);
  if (lemma) for (const f of morph.formsOf(lemma)) { forms.add(f.word); forms.add(plain(f.word)); }
  return [...forms];
}

// The exceptions written by hand (review/context/exceptions.tsv), and which
// judged sentences they block.
function handExceptions(rows) {
  const file = path.join(__dirname, 'review', 'context', 'exceptions.tsv');
  const hand = fs.readFileSync(file, 'utf8').split('\n').filter((l) => l && !l.startsWith('#')).map((l) => {
    const [lemma, kind, arg] = l.split('\t');
    return { id: `${lemma}\t${kind}\t${arg}`, lemma, kind, arg };
  });
  const ids = new Set(hand.map((f) => f.id));
  const blocked = rows.map((row) => exceptionFeatures(row, new Set([row.x, row.y])).some((f) => ids.has(f.id)));
  const c = counts();
  blocked.forEach((b, i) => { if (b) c[rows[i].v]++; });
  console.log(`exceptions written by hand: ${hand.length}; on the judged sentences: ${show(c)}`);
  return { hand, blocked };
}

async function main() {
  await morph.init();
  const rows = judgedSentences(path.join(__dirname, 'review', 'context'));
  console.log(`judged sentences: ${rows.length}\n`);
  const rules = measureNeighbourRules(rows);
  const { kept: mined, blockedHeldOut } = mineExceptions(rows);
  const { hand, blocked: blockedByHand } = handExceptions(rows);
  checkedVerdicts(rows, rules, blockedHeldOut.map((b, i) => b || blockedByHand[i]));
  const exceptions = [...mined, ...hand];
  const lines = rules.map((r) => `*\t${r}`);
  const seen = new Set();
  for (const f of exceptions.sort((p, q) => p.id.localeCompare(q.id))) {
    // A phrase has no other forms; it is looked up as the replacement drawn.
    for (const form of f.lemma.includes(' ') ? [f.lemma] : formsOf(f.lemma)) {
      const line = `${form}\t${f.kind}\t${f.arg}`;
      if (!seen.has(line)) { seen.add(line); lines.push(line); }
    }
  }
  fs.writeFileSync(OUT, toCp1251(lines.join('\r\n') + '\r\n'));
  console.log(`${path.basename(OUT)}: ${lines.length} lines`);
}

main();
