// The rewriter replaces a word from the first line that holds it. Lines that
// share a word are merged into one, so that the word may become every word it
// was reviewed with; where two words of a merged line were not reviewed
// together (or only the other way), the context check's "never" exceptions
// keep the one from becoming the other.
'use strict';

const isPhrase = (word) => word.includes(' ');

// lines: lists of words; twoWay: the lines whose words all replace one another;
// oneWay: [word, what may stand for it]. Returns the merged lines and the
// exceptions, [word, what it never becomes].
function mergeLines(lines, twoWay, oneWay) {
  const allowed = new Set();
  for (const words of twoWay) for (const x of words) for (const y of words) allowed.add(`${x}\t${y}`);
  for (const [x, y] of oneWay) allowed.add(`${x}\t${y}`);

  const parent = lines.map((_, i) => i);
  const root = (i) => (parent[i] === i ? i : (parent[i] = root(parent[i])));
  const firstLineOf = new Map();
  lines.forEach((words, i) => words.filter((w) => !isPhrase(w)).forEach((w) => {
    if (firstLineOf.has(w)) parent[root(i)] = root(firstLineOf.get(w));
    else firstLineOf.set(w, i);
  }));
  const merged = new Map();
  lines.forEach((words, i) => {
    const r = root(i);
    if (!merged.has(r)) merged.set(r, []);
    const into = merged.get(r);
    into.push(...words.filter((w) => !into.includes(w)));
  });

  const never = [];
  for (const words of merged.values()) {
    for (const x of words) {
      if (isPhrase(x)) continue;
      for (const y of words) if (x !== y && !allowed.has(`${x}\t${y}`)) never.push([x, y]);
    }
  }
  return { lines: [...merged.values()], never };
}

// The words of merged lines that may replace one another only by a pair of
// the looser tier: [word, what it becomes only in "Много вариантов"]. precise
// holds the lines and one-way pairs of the precise tier, as mergeLines takes them.
function looserOnly(merged, never, preciseTwoWay, preciseOneWay) {
  const precise = new Set();
  for (const words of preciseTwoWay) for (const x of words) for (const y of words) precise.add(`${x}\t${y}`);
  for (const [x, y] of preciseOneWay) precise.add(`${x}\t${y}`);
  const blocked = new Set(never.map(([x, y]) => `${x}\t${y}`));
  const many = [];
  for (const words of merged) {
    for (const x of words) {
      if (isPhrase(x)) continue;
      for (const y of words) {
        const id = `${x}\t${y}`;
        if (x !== y && !blocked.has(id) && !precise.has(id)) many.push([x, y]);
      }
    }
  }
  return many;
}

module.exports = { mergeLines, looserOnly };
