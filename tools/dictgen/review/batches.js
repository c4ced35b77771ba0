#!/usr/bin/env node
// Splits the sentences of a context review (contexts.js output) into blind
// batches for readers who judge in parallel, and joins their verdicts back.
//
//   node review/batches.js split CONTEXTS.tsv FOLDER BATCHES SHARED SEED
// writes FOLDER/batch-K.tsv (id, sentence before, sentence after with the
// replacement in [[ ]]; rows shuffled across pairs, nothing that names the
// pair) and FOLDER/key.tsv (id, context id of CONTEXTS.tsv, pair). The same
// SHARED rows (ids S1, S2 ...) go into every batch, to measure agreement.
//
//   node review/batches.js join CONTEXTS.tsv FOLDER > VERDICTS.tsv
// reads FOLDER/verdicts-K.tsv (id, a|b|c, note) and writes one verdict per
// context id: a shared row takes the verdict most of its readers gave (ties
// go to the worse one); prints the readers' agreement on the shared rows to
// stderr.
'use strict';

const fs = require('fs');
const path = require('path');
const { random } = require('./random');

const rowsOf = (file) => fs.readFileSync(file, 'utf8').split('\n').filter(Boolean).map((l) => l.split('\t'));

function shuffle(list, draw) {
  for (let i = list.length - 1; i > 0; i--) {
    const k = Math.floor(draw() * (i + 1));
    [list[i], list[k]] = [list[k], list[i]];
  }
  return list;
}

function split(contextsFile, folder, batches, shared, seed) {
  const draw = random(Number(seed));
  const rows = shuffle(rowsOf(contextsFile).filter((f) => f.length >= 12), draw);
  const sharedRows = rows.slice(0, Number(shared)).map((f, i) => ({ id: `S${i + 1}`, f }));
  const own = rows.slice(Number(shared)).map((f, i) => ({ id: String(1001 + i), f }));
  fs.mkdirSync(folder, { recursive: true });
  const n = Number(batches);
  const key = ['id\tcontext\tpair\tkind\tsource\treplacement'];
  for (const { id, f } of [...sharedRows, ...own]) key.push([id, f[6], f[0], f[1], f[8], f[9]].join('\t'));
  fs.writeFileSync(path.join(folder, 'key.tsv'), key.join('\n') + '\n');
  for (let k = 0; k < n; k++) {
    const mine = own.filter((_, i) => i % n === k);
    const batch = shuffle([...sharedRows, ...mine], draw);
    const lines = ['id\tbefore\tafter', ...batch.map(({ id, f }) => [id, f[10], f[11]].join('\t'))];
    fs.writeFileSync(path.join(folder, `batch-${k + 1}.tsv`), lines.join('\n') + '\n');
    console.error(`batch-${k + 1}.tsv: ${batch.length} rows`);
  }
}

const WORSE = { a: 0, b: 1, c: 2 };

function join(contextsFile, folder) {
  const key = new Map(rowsOf(path.join(folder, 'key.tsv')).slice(1).map(([id, context]) => [id, context]));
  const verdictFiles = fs.readdirSync(folder).filter((f) => /^verdicts-\d+\.tsv$/.test(f)).sort();
  const byId = new Map();
  for (const file of verdictFiles) {
    for (const [id, v, note] of rowsOf(path.join(folder, file))) {
      const verdict = (v || '').trim().toLowerCase();
      if (!key.has(id.trim()) || !(verdict in WORSE)) continue;
      if (!byId.has(id.trim())) byId.set(id.trim(), []);
      byId.get(id.trim()).push({ v: verdict, note: (note || '').trim(), reader: file });
    }
  }
  const agreement = { pairsOfReaders: 0, same: 0, sameNatural: 0 };
  const out = [];
  for (const [id, list] of byId) {
    if (id.startsWith('S')) {
      for (let i = 0; i < list.length; i++) {
        for (let k = i + 1; k < list.length; k++) {
          agreement.pairsOfReaders++;
          if (list[i].v === list[k].v) agreement.same++;
          if ((list[i].v === 'a') === (list[k].v === 'a')) agreement.sameNatural++;
        }
      }
    }
    const tally = { a: 0, b: 0, c: 0 };
    for (const { v } of list) tally[v]++;
    const best = Object.keys(tally).sort((x, y) => tally[y] - tally[x] || WORSE[y] - WORSE[x])[0];
    const notes = list.filter((r) => r.note).map((r) => r.note).join(' / ');
    out.push([key.get(id), best, list.length > 1 ? `${id} ${list.map((r) => r.v).join('')}: ${notes}` : notes]);
  }
  const order = new Map(rowsOf(contextsFile).map((f, i) => [f[6], i]));
  out.sort((x, y) => order.get(x[0]) - order.get(y[0]));
  for (const row of out) console.log(row.join('\t'));
  const share = (n) => (agreement.pairsOfReaders ? (100 * n / agreement.pairsOfReaders).toFixed(1) : '-');
  console.error(`readers: ${verdictFiles.length}; judged rows: ${out.length}; shared-slice reader pairs: ${agreement.pairsOfReaders}, ` +
    `same verdict ${share(agreement.same)}%, same natural/not ${share(agreement.sameNatural)}%`);
}

const [command, ...rest] = process.argv.slice(2);
if (command === 'split') split(...rest);
else if (command === 'join') join(...rest);
else { console.error('usage: batches.js split|join ...'); process.exit(2); }
