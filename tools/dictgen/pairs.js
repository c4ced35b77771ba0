// The reviewed pairs: review/pairs.tsv, one unordered lemma pair a line:
// kind, word, word, verdict (a natural in nearly every context, both ways;
// b meaning or register off somewhere; c wrong), then free notes.
'use strict';

const fs = require('fs');
const path = require('path');

const FILE = path.join(__dirname, 'review', 'pairs.tsv');

function pairId(a, b) {
  return a < b ? `${a}|${b}` : `${b}|${a}`;
}

// A word spelled with е for ё, as much of our prose writes it.
const plain = (word) => word.replace(/ё/g, 'е');

// The id of a pair whatever the spelling of ё.
function plainPairId(a, b) {
  return pairId(plain(a), plain(b));
}

function readPairs(file = FILE) {
  const pairs = new Map();
  if (!fs.existsSync(file)) return pairs;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (!line.trim() || line.startsWith('#')) continue;
    const [kind, a, b, verdict, note] = line.split('\t');
    pairs.set(pairId(a, b), { kind, a, b, verdict: (verdict || '').trim(), note: (note || '').trim() });
  }
  return pairs;
}

// The id of a pair reviewed one way: the source may become the target.
function onewayId(source, target) {
  return `${plain(source)}>${plain(target)}`;
}

module.exports = { readPairs, pairId, plain, plainPairId, onewayId };
