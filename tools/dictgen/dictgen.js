#!/usr/bin/env node
// Builds the three built-in dictionaries (SYNADJ, SYNGVERBS, ADJ) from the
// mythes-ru thesaurus and the az morphology, and writes them as Windows-1251
// text into the resources folder. Same inputs, same output.
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const morph = require('./morphology');
const { readThesaurus, synonymSets } = require('./thesaurus');
const { toCp1251 } = require('./cp1251');

const THESAURUS = '/usr/share/mythes/th_ru_RU_v2.dat';
const OUT = process.argv[2] || path.join(__dirname, '..', '..', 'resources');
const MAX_GROUP = 6;
const MAX_WORD = 18;

// Frequent words with many senses: a synonym of one sense is wrong in the others.
const STOPLIST = new Set(`
стать быть мочь идти пойти ходить делать сделать иметь дать давать взять брать говорить сказать
знать хотеть видеть есть жить стоять лежать сидеть вести нести класть положить ставить поставить
считать казаться найти находить оказаться выйти прийти приходить выходить пройти проходить
получить получать работать играть думать смотреть понять понимать решить держать держаться
время дело раз год человек место сторона вид случай вопрос часть слово голова рука жизнь день
работа сила земля мир право лицо глаз вещь свет конец ход путь начало образ ряд форма
большой маленький новый старый хороший плохой первый последний свой весь один другой такой самый
высокий низкий полный целый простой главный общий целый далекий близкий живой легкий тяжелый
очень так еще уже только тоже также просто вот здесь там тут где когда потом теперь сейчас
всегда можно нужно надо нельзя более менее лучше хуже больше меньше почти совсем сразу вдруг
`.split(/\s+/).filter(Boolean));

// What a dictionary takes: the part of speech of the lemma and the lexical
// grammemes that every member of a group must share.
// Nouns are the riskiest (the words around them agree with their gender, and
// a noun of another sense changes what the text says), so a noun group comes
// from the first, main sense of its headword only, is kept small, and every
// member must list every other one in its own main sense.
const KINDS = {
  adjective: { pos: 'ADJF', target: 'SYNADJ', shared: [], maxGroup: MAX_GROUP, clique: false },
  adverb: { pos: 'ADVB', target: 'SYNADJ', shared: [], maxGroup: MAX_GROUP, clique: false },
  noun: { pos: 'NOUN', target: 'SYNADJ', shared: ['masc', 'femn', 'neut', 'Ms-f', 'anim', 'inan', 'Pltm', 'Sgtm'],
          maxGroup: 4, clique: true, mainSenseOnly: true },
  verb: { pos: 'INFN', target: 'SYNGVERBS', shared: ['perf', 'impf', 'tran', 'intr'], maxGroup: MAX_GROUP, clique: false },
};

function kindOf(lemma) {
  return Object.keys(KINDS).find((kind) => lemma.tag.POS === KINDS[kind].pos);
}

function signature(lemma, kind) {
  const all = morph.grammemes(lemma.tag);
  return KINDS[kind].shared.filter((g) => all.includes(g)).join(',');
}

function analyse(words) {
  const lemmas = new Map();
  for (const word of words) {
    if (STOPLIST.has(word) || word.length > MAX_WORD) continue;
    const lemma = morph.lemmaOf(word);
    if (!lemma) continue;
    const kind = kindOf(lemma);
    if (kind) lemmas.set(word, { lemma, kind, signature: signature(lemma, kind) });
  }
  return lemmas;
}

// One group per sense of a headword: the headword and the synonyms of that
// sense that list the headword back and agree with it in kind and signature.
function buildGroups(senses, synonyms, lemmas) {
  const groups = new Map();
  const mainSense = (word) => new Set((senses.get(word) || [[]])[0]);
  for (const [head, headSenses] of senses) {
    const info = lemmas.get(head);
    if (!info) continue;
    const kind = KINDS[info.kind];
    const listed = kind.mainSenseOnly ? mainSense : (word) => synonyms.get(word) || new Set();
    for (const sense of kind.mainSenseOnly ? headSenses.slice(0, 1) : headSenses) {
      const members = [head];
      const listsBack = (word) => (other) => listed(word).has(other) && listed(other).has(word);
      for (const word of sense) {
        const other = lemmas.get(word);
        if (!other || other.kind !== info.kind || other.signature !== info.signature || members.includes(word)) continue;
        if (!(kind.clique ? members.every(listsBack(word)) : listsBack(word)(head))) continue;
        members.push(word);
        if (members.length === kind.maxGroup) break;
      }
      if (members.length < 2) continue;
      const id = [...members].sort().join('|');
      if (!groups.has(id)) groups.set(id, { kind: info.kind, members });
    }
  }
  return [...groups.values()];
}

// The words that hunspell-ru does not know: the morphology makes some forms
// that are not in use (short forms of relative adjectives and the like).
function unknownToHunspell(words) {
  const output = execFileSync('hunspell', ['-d', 'ru_RU', '-l'], { input: words.join('\n') + '\n', maxBuffer: 1 << 28 });
  return new Set(output.toString().split('\n').filter(Boolean));
}

// Every form of every analysed lemma that hunspell-ru knows.
function knownForms(lemmas) {
  const forms = new Set();
  for (const { lemma } of lemmas.values()) for (const form of morph.formsOf(lemma)) forms.add(form.word);
  const unknown = unknownToHunspell([...forms]);
  return new Set([...forms].filter((word) => !unknown.has(word)));
}

// One line per grammatical form, with the forms of every member in that form.
function expandGroup(group, lemmas, known) {
  const byKey = new Map();
  for (const member of group.members) {
    for (const form of morph.formsOf(lemmas.get(member).lemma)) {
      if (!known.has(form.word)) continue;
      if (!byKey.has(form.key)) byKey.set(form.key, []);
      const words = byKey.get(form.key);
      if (!words.includes(form.word)) words.push(form.word);
    }
  }
  const lines = [];
  for (const words of byKey.values()) {
    if (words.length < 2 || !morph.shareAForm(words)) continue;
    lines.push(words);
    const plain = words.map((w) => w.replace(/ё/g, 'е'));
    if (plain.some((w, i) => w !== words[i])) lines.push(plain);
  }
  return lines.map((words) => '|' + words.join('|') + '|');
}

// Forms of qualitative adjectives that "очень" can stand before: full and
// short forms, no comparatives or superlatives.
function intensifiable(lemmas, known) {
  const forms = new Set();
  for (const { lemma, kind } of lemmas.values()) {
    if (kind !== 'adjective' || !lemma.tag.Qual) continue;
    for (const form of morph.formsOf(lemma)) {
      if (!['ADJF', 'ADJS'].includes(form.tag.POS) || !known.has(form.word)) continue;
      forms.add(form.word);
      forms.add(form.word.replace(/ё/g, 'е'));
    }
  }
  return [...forms].sort();
}

function unique(lines) {
  return [...new Set(lines)];
}

function write(name, lines) {
  const file = path.join(OUT, name);
  fs.writeFileSync(file, toCp1251(lines.join('\r\n') + '\r\n'));
  console.log(`${name}: ${lines.length} lines`);
}

async function main() {
  await morph.init();
  const senses = readThesaurus(THESAURUS);
  const synonyms = synonymSets(senses);
  const lemmas = analyse(new Set([...senses.keys(), ...[...synonyms.values()].flatMap((s) => [...s])]));
  const groups = buildGroups(senses, synonyms, lemmas);
  const known = knownForms(lemmas);
  const lines = { SYNADJ: [], SYNGVERBS: [] };
  for (const group of groups) lines[KINDS[group.kind].target].push(...expandGroup(group, lemmas, known));
  write('synadj.txt', unique(lines.SYNADJ));
  write('syngverbs.txt', unique(lines.SYNGVERBS));
  write('adj.txt', intensifiable(lemmas, known));
  const counts = {};
  for (const group of groups) counts[group.kind] = (counts[group.kind] || 0) + 1;
  console.log('groups by kind:', JSON.stringify(counts));
}

main();
