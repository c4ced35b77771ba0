#!/usr/bin/env node
// Shares of the verdicts on a sample of changed spans, per part of speech.
// Usage: node review/report.js SAMPLE.tsv VERDICTS.tsv > report.md
// SAMPLE is written by sample.js; VERDICTS holds, per line, the span's id, the
// verdict on the whole span (a, b or c) and optionally the verdict on the word
// alone (intensifier ignored; the span's verdict when missing), then notes.
'use strict';

const fs = require('fs');

function rows(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.trim()).map((l) => l.split('\t'));
}

function readVerdicts(file) {
  const verdicts = new Map();
  for (const cells of rows(file)) {
    const [id, ...rest] = cells.map((c) => c.trim());
    const marks = rest.filter((c) => /^[abc]$/i.test(c)).map((c) => c.toLowerCase());
    if (marks.length === 0) continue;  // a header or a line without a verdict
    verdicts.set(id, { span: marks[0], word: marks[1] || marks[0] });
  }
  return verdicts;
}

function shares(list, key) {
  const count = { a: 0, b: 0, c: 0 };
  for (const item of list) count[item[key]]++;
  const percent = (n) => `${n} (${list.length ? Math.round((100 * n) / list.length) : 0}%)`;
  return [percent(count.a), percent(count.b), percent(count.c)];
}

// withWord: also the verdicts on the word alone (not for insertions, whose word is kept).
function table(title, groups, withWord = true) {
  const head = withWord ? '| part | spans | span a | span b | span c | word a | word b | word c |' : '| part | spans | span a | span b | span c |';
  const lines = [`### ${title}`, '', head, head.replace(/[^|]+/g, '---')];
  for (const [name, list] of groups) {
    if (list.length === 0) continue;
    const cells = [...shares(list, 'span'), ...(withWord ? shares(list, 'word') : [])];
    lines.push(`| ${name} | ${list.length} | ${cells.join(' | ')} |`);
  }
  return lines.join('\n') + '\n';
}

function report(sample, verdicts, genre) {
  const judged = sample.filter((s) => verdicts.has(s.id) && (!genre || s.genre === genre))
    .map((s) => ({ ...s, ...verdicts.get(s.id) }));
  const replaced = judged.filter((s) => s.pos !== 'intensifier');
  const byPos = [...new Set(replaced.map((s) => s.pos))].sort().map((pos) => [pos, replaced.filter((s) => s.pos === pos)]);
  return [
    table(`${genre || 'both genres'}: replaced words`, [
      ...byPos,
      ['all replaced', replaced],
      ['  without intensifier', replaced.filter((s) => s.intensifier !== 'yes')],
      ['  with intensifier', replaced.filter((s) => s.intensifier === 'yes')],
    ]),
    table(`${genre || 'both genres'}: intensifier insertions (word kept)`, [['insertions', judged.filter((s) => s.pos === 'intensifier')]], false),
  ].join('\n');
}

function main() {
  const [sampleFile, verdictFile] = process.argv.slice(2);
  const [header, ...data] = rows(sampleFile);
  const sample = data.map((cells) => Object.fromEntries(header.map((name, i) => [name, cells[i]])));
  const verdicts = readVerdicts(verdictFile);
  const missing = sample.filter((s) => !verdicts.has(s.id)).length;
  const out = [`Judged ${sample.length - missing} of ${sample.length} spans.`, ''];
  for (const genre of [null, ...new Set(sample.map((s) => s.genre))]) out.push(report(sample, verdicts, genre));
  console.log(out.join('\n'));
}

main();
