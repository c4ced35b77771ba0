#!/usr/bin/env node
// Sums up a context review: per candidate pair, how many of its sentences a
// reader found natural (a), off (b) or broken (c), and how often it fires; and
// with --update, writes the outcome into pairs.tsv (oneway.tsv for a pair
// reviewed one way): a pair whose sentences were
// all natural but at most one of eight (none broken) becomes a, one that broke
// in half of them or more c, any other judged pair b. A pair met fewer than
// three times is left as it was, and so is a verdict that a judged fresh
// sample gave afterwards (its note begins "fresh sample").
// Usage: node review/context_verdicts.js CONTEXTS.tsv VERDICTS.tsv [--update] > summary.tsv
'use strict';

const fs = require('fs');
const path = require('path');
const { plainPairId } = require('../pairs');
const { updateOneWay } = require('../one_way_pairs');

const PAIRS = path.join(__dirname, 'pairs.tsv');
const rowsOf = (file) => fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((l) => l.split('\t'));

function outcome(p) {
  const n = p.a + p.b + p.c;
  if (n < 3) return null;
  if (p.c === 0 && p.a >= n - Math.floor(n / 8)) return 'a';
  return 2 * p.c >= n ? 'c' : 'b';
}

function summarize(contextFile, verdictFile) {
  const verdicts = new Map(rowsOf(verdictFile).map(([id, v, note]) => [id, { v: (v || '').trim(), note: note || '' }]));
  const pairs = new Map();
  for (const [id, kind, a, b, help, fict, contextId] of rowsOf(contextFile)) {
    if (!pairs.has(id)) pairs.set(id, { id, kind, x: a, y: b, help: Number(help), fict: Number(fict), a: 0, b: 0, c: 0, notes: [] });
    const verdict = verdicts.get(contextId);
    if (!verdict || !'abc'.includes(verdict.v) || !verdict.v) continue;
    const p = pairs.get(id);
    p[verdict.v]++;
    if (verdict.v !== 'a' && verdict.note) p.notes.push(verdict.note);
  }
  return [...pairs.values()].map((p) => ({ ...p, verdict: outcome(p) }));
}

const note = (p) => `context ${p.a}/${p.a + p.b + p.c} natural${p.c ? `, ${p.c} broken` : ''}`;

function update(all) {
  const oneWay = all.filter((p) => p.verdict && p.kind === 'oneway');
  updateOneWay(new Map(oneWay.map((p) => [p.id, { a: p.x, b: p.y, verdict: p.verdict, note: note(p) }])));
  const summary = all.filter((p) => p.kind !== 'oneway');
  const lines = fs.readFileSync(PAIRS, 'utf8').split('\n');
  const byId = new Map(summary.filter((p) => p.verdict).map((p) => [plainPairId(p.x, p.y), p]));
  const done = new Set();
  const updated = lines.map((line) => {
    const [kind, a, b] = line.split('\t');
    const p = !line.startsWith('#') && b && byId.get(plainPairId(a, b));
    if (!p) return line;
    done.add(p.id);
    if (line.split('\t')[4]?.startsWith('fresh sample')) return line;
    return [kind, a, b, p.verdict, note(p)].join('\t');
  }).filter((l, i, all) => l || i < all.length - 1);
  for (const p of byId.values()) if (!done.has(p.id)) updated.push([p.kind, p.x, p.y, p.verdict, `new candidate; ${note(p)}`].join('\t'));
  fs.writeFileSync(PAIRS, updated.join('\n') + '\n');
}

function main() {
  const args = process.argv.slice(2);
  const [contextFile, verdictFile] = args.filter((a) => !a.startsWith('--'));
  const summary = summarize(contextFile, verdictFile);
  console.log(['pair', 'kind', 'uses/10k help', 'uses/10k stories', 'a', 'b', 'c', 'verdict', 'notes'].join('\t'));
  for (const p of summary) console.log([p.id, p.kind, p.help, p.fict, p.a, p.b, p.c, p.verdict || '', p.notes.join('; ')].join('\t'));
  if (args.includes('--update')) update(summary);
}

main();
