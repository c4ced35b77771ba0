// The pairs reviewed one way: review/oneway.tsv, a line per pair: the word,
// the word that may stand for it (but not the other way round), the verdict
// (a natural in nearly every context of the first word; b off somewhere; c
// wrong), then free notes.
'use strict';

const fs = require('fs');
const path = require('path');
const { onewayId } = require('./pairs');

const FILE = path.join(__dirname, 'review', 'oneway.tsv');

function readOneWay(file = FILE) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#')).map((line) => {
    const [a, b, verdict, note] = line.split('\t');
    return { kind: 'oneway', a, b, verdict: (verdict || '').trim(), note: (note || '').trim(), id: onewayId(a, b) };
  });
}

// Sets the verdict and note of the pairs in `outcomes` (id -> {a, b, verdict,
// note}), adding those not yet in the file.
function updateOneWay(outcomes, file = FILE) {
  const header = '# Pairs reviewed one way: word, the word that may stand for it (not the\n' +
    '# other way round), verdict, note. Written by review/context_verdicts.js.\n';
  const pairs = new Map(readOneWay(file).map((p) => [p.id, p]));
  // A verdict that a judged fresh sample gave afterwards stays.
  for (const [id, p] of outcomes) if (!pairs.get(id)?.note.startsWith('fresh sample')) pairs.set(id, { ...pairs.get(id), ...p });
  const rows = [...pairs.values()].map((p) => [p.a, p.b, p.verdict, p.note].join('\t'));
  fs.writeFileSync(file, header + rows.join('\n') + '\n');
}

module.exports = { readOneWay, updateOneWay };
