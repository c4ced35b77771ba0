// Russian words that the Mueller English-Russian dictionary (Debian's
// mueller7-dict) gives side by side as translations of one sense of an
// English word: "1) дерзкий, нахальный, наглый". A second source of
// synonym pairs, independent of the thesaurus.
'use strict';

const zlib = require('zlib');
const fs = require('fs');
const { pairId } = require('./pairs');

const MUELLER = '/usr/share/dictd/mueller7.dict.dz';
const WORD = /^[а-яё]+(-[а-яё]+)?$/;

// The single-word translations of each sense line, labels and notes removed.
function senseLists(text) {
  const lists = [];
  for (const raw of text.split('\n')) {
    const line = raw.replace(/\[[^\]]*\]/g, '').replace(/^\s*(\d+[.)]|[а-я]\))\s*/, '').replace(/_[а-яё]+\.\s*/g, '').replace(/\([^)]*\)/g, '');
    const head = line.split(';')[0];
    const words = head.split(',').map((w) => w.trim().replace(/\u0301/g, '')).filter((w) => WORD.test(w));
    if (words.length >= 2) lists.push(words);
  }
  return lists;
}

// pair id -> number of senses that list both words.
function pivotPairs(file = MUELLER) {
  const counts = new Map();
  for (const words of senseLists(zlib.gunzipSync(fs.readFileSync(file)).toString('utf8'))) {
    for (let i = 0; i < words.length; i++) {
      for (let k = i + 1; k < words.length; k++) {
        if (words[i] === words[k]) continue;
        const id = pairId(words[i], words[k]);
        counts.set(id, (counts.get(id) || 0) + 1);
      }
    }
  }
  return counts;
}

module.exports = { pivotPairs };
