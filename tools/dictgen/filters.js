// The automatic filters that choose which thesaurus pairs are worth a review.
'use strict';

const morph = require('./morphology');
const { readThesaurus, synonymSets } = require('./thesaurus');
const { pairId } = require('./pairs');
const { pivotPairs } = require('./pivot');

const THESAURUS = '/usr/share/mythes/th_ru_RU_v2.dat';
const MAX_WORD = 18;
// A replacement seen less than 1/RARITY as often as the word it replaces is
// rare, bookish or jargon for ordinary prose (counts smoothed by one, as the
// collection is small).
const RARITY = 30;
// Review goes most frequent first: a pair is proposed once its more frequent
// word is seen this often (every pair above the floor has been reviewed).
const MIN_COUNT = 40;

// Frequent words whose synonyms depend on context: no pair is proposed.
const STOPLIST = new Set(`
стать быть мочь идти пойти ходить делать сделать иметь дать давать взять брать говорить сказать
знать хотеть видеть есть жить стоять лежать сидеть вести нести класть положить ставить поставить
считать казаться найти находить оказаться выйти прийти приходить выходить пройти проходить
получить получать работать играть думать смотреть понять понимать решить держать держаться
время дело раз год человек место сторона вид случай вопрос часть слово голова рука жизнь день
работа сила земля мир право лицо глаз вещь свет конец ход путь начало образ ряд форма
большой маленький новый старый хороший плохой первый последний свой весь один другой такой самый
высокий низкий полный целый простой главный общий далекий близкий живой легкий тяжелый
очень так еще уже только тоже также просто вот здесь там тут где когда теперь сейчас
всегда можно нужно надо нельзя более менее лучше хуже больше меньше почти совсем сразу вдруг
после именно даже вообще значит например
`.split(/\s+/).filter(Boolean));

// What a pair takes: the part of speech of both lemmas and the lexical
// grammemes they must share (nouns: gender and animacy; verbs: aspect and
// transitivity).
const KINDS = {
  adjective: { pos: 'ADJF', shared: [] },
  adverb: { pos: 'ADVB', shared: [] },
  noun: { pos: 'NOUN', shared: ['masc', 'femn', 'neut', 'Ms-f', 'anim', 'inan', 'Pltm', 'Sgtm'] },
  verb: { pos: 'INFN', shared: ['perf', 'impf', 'tran', 'intr'] },
};

// The lexical grammemes of a lemma that its partner must share.
function signatureOf(lemma, kind) {
  const all = morph.grammemes(lemma.tag);
  return KINDS[kind].shared.filter((g) => all.includes(g)).join(',');
}

function analyse(word) {
  if (STOPLIST.has(word) || word.length > MAX_WORD) return null;
  const lemma = morph.lemmaOf(word);
  if (!lemma) return null;
  const kind = Object.keys(KINDS).find((k) => lemma.tag.POS === KINDS[k].pos);
  if (!kind) return null;
  return { kind, signature: signatureOf(lemma, kind) };
}

// Pairs of words that agree in kind and signature and that two sources give as
// synonyms: the thesaurus (one lists the other) and a sense of the Mueller
// dictionary, or two senses of the Mueller dictionary; most frequent first.
function candidatePairs(counts) {
  const senses = readThesaurus(THESAURUS);
  const synonyms = synonymSets(senses);
  const pivot = pivotPairs();
  for (const id of pivot.keys()) {
    const [a, b] = id.split('|');
    if (!synonyms.has(a)) synonyms.set(a, new Set());
    synonyms.get(a).add(b);
  }
  const confirmed = (a, b) => {
    const listed = (synonyms.get(a) || new Set()).has(b) || (synonyms.get(b) || new Set()).has(a);
    const senseCount = pivot.get(pairId(a, b)) || 0;
    return senseCount >= 2 || (senseCount >= 1 && listed);
  };
  const info = new Map();
  const infoOf = (w) => { if (!info.has(w)) info.set(w, analyse(w)); return info.get(w); };
  const pairs = new Map();
  for (const [a, list] of synonyms) {
    const ia = infoOf(a);
    if (!ia) continue;
    for (const b of list) {
      const ib = infoOf(b);
      if (!ib || ib.kind !== ia.kind || ib.signature !== ia.signature) continue;
      if (!confirmed(a, b)) continue;
      const ca = counts.get(a) || 0;
      const cb = counts.get(b) || 0;
      if (Math.max(ca, cb) < MIN_COUNT || Math.max(ca, cb) + 1 > RARITY * (Math.min(ca, cb) + 1)) continue;
      const id = pairId(a, b);
      if (!pairs.has(id)) pairs.set(id, { id, kind: ia.kind, a: ca >= cb ? a : b, b: ca >= cb ? b : a, countA: Math.max(ca, cb), countB: Math.min(ca, cb) });
    }
  }
  return [...pairs.values()].sort((x, y) => y.countA - x.countA || y.countB - x.countB || x.id.localeCompare(y.id));
}

module.exports = { candidatePairs, signatureOf, KINDS, STOPLIST };
