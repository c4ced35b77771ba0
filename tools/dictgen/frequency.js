// Lemma frequencies from Russian prose in Debian packages (review/prose.py
// freq): none of that prose is used to judge the dictionaries.
'use strict';

const path = require('path');
const { execFileSync } = require('child_process');
const morph = require('./morphology');

function corpusText() {
  return execFileSync('python3', [path.join(__dirname, 'review', 'prose.py'), 'freq'], { maxBuffer: 1 << 30 }).toString();
}

// lemma -> count, each running word counted for the lemma of its likeliest reading.
function lemmaCounts(text = corpusText()) {
  const byWord = new Map();
  for (const word of text.toLowerCase().match(/[а-яё]+(-[а-яё]+)?/g) || []) byWord.set(word, (byWord.get(word) || 0) + 1);
  const counts = new Map();
  for (const [word, n] of byWord) {
    const best = morph.readings(word).sort((a, b) => b.share - a.share)[0];
    const lemma = best ? best.lemma : word;
    counts.set(lemma, (counts.get(lemma) || 0) + n);
  }
  return counts;
}

module.exports = { lemmaCounts };
