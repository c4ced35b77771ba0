#!/usr/bin/env node
// Quality report of the built dictionaries: counts, a grammatical agreement
// check of every line, and 30 random lines of each dictionary to read.
'use strict';

const fs = require('fs');
const path = require('path');
const morph = require('./morphology');
const { fromCp1251 } = require('./cp1251');

const DIR = process.argv[2] || path.join(__dirname, '..', '..', 'resources');
const SAMPLE = 30;

function readLines(name) {
  return fromCp1251(fs.readFileSync(path.join(DIR, name))).split('\r\n').filter(Boolean);
}

function wordsOf(line) {
  return line.split('|').filter(Boolean);
}

// A fixed sample, the same on every run.
function sample(lines, count) {
  let seed = 20261215;
  const next = () => (seed = (seed * 1103515245 + 12345) % 2147483648);
  return Array.from({ length: Math.min(count, lines.length) }, () => lines[next() % lines.length]);
}

async function main() {
  await morph.init();
  for (const name of ['synadj.txt', 'syngverbs.txt']) {
    const lines = readLines(name);
    const forms = new Set();
    for (const line of lines) for (const word of wordsOf(line)) forms.add(word);
    const lemmas = new Set([...forms].map((word) => morph.normalForm(word.replace(/е/g, 'ё'))));
    // A phrase stands for its word one way and has no grammatical form to share.
    const failing = lines.filter((line) => !morph.shareAForm(wordsOf(line).filter((w) => !w.includes(' '))));
    console.log(`${name}: ${lines.length} lines, ${forms.size} word forms of ${lemmas.size} lemmas, ${failing.length} lines without a shared form`);
    for (const line of failing.slice(0, 10)) console.log(`  disagrees: ${line}`);
    for (const line of sample(lines, SAMPLE)) console.log(`  ${line}`);
  }
  const adjectives = readLines('adj.txt');
  console.log(`adj.txt: ${adjectives.length} adjective forms`);
  for (const word of sample(adjectives, SAMPLE)) console.log(`  ${word}`);
}

main();
