// The rules every entry of the game obeys. The selection uses them to pick
// entries and the check uses them to refuse a file that breaks any.
import {
  BASES, ENTRIES_PER_BASE, baseLabel, firstLetterOk, hasRepeatedLetter, letterKey,
} from './bases.mjs';

// How a base treats other spellings of an entry's letters:
// 'none'   - single long words: no other known noun with the same letters;
// 'common' - groups of words: no other layout of the letters into common
//            nouns of the same length (see Context.countsAsTwin);
// 'budget' - single three-letter words whose letters spell another noun are
//            let in only as far as the base cannot be filled without them.
export function twinPolicy(base) {
  if (base.words > 1) return 'common';
  return base.len === 3 ? 'budget' : 'none';
}

// Problems of one entry seen alone: a list of { rule, detail }.
export function entryProblems(base, words, ctx) {
  const out = [];
  const add = (rule, detail) => out.push({ rule, detail });
  if (words.length !== base.words) {
    add('shape', `base ${baseLabel(base.n)} needs ${base.words} word(s), got ${words.length}`);
    return out;
  }
  for (const w of words) {
    if (w.length !== base.len) add('shape', `${w} has ${w.length} letters, base ${baseLabel(base.n)} needs ${base.len}`);
  }
  if (out.length) return out;
  for (const w of words) {
    for (const p of ctx.wordProblems(w)) add(p.rule, `${w}: ${p.detail}`);
    if (!firstLetterOk(base, w)) add('first-letter', `${w} starts outside ${base.first.map((r) => r.join('..')).join(' or ')}`);
    if (base.distinct && hasRepeatedLetter(w)) add('repeated-letter', `${w} has a letter twice`);
  }
  if (new Set(words).size !== words.length) add('repeated-word', 'a word occurs twice in the entry');
  for (let i = 0; i < words.length; i++) {
    for (let j = i + 1; j < words.length; j++) {
      if (words[i] !== words[j] && letterKey(words[i]) === letterKey(words[j])) {
        add('anagram-rows', `${words[i]} and ${words[j]} are anagrams, so their rows can be swapped`);
      }
    }
  }
  if (out.length) return out;
  const policy = twinPolicy(base);
  if (policy !== 'budget') {
    const alt = ctx.alternatives(words, policy === 'common', 1);
    if (alt.length) add('twin', `the letters also spell ${alt[0].join(' ')}`);
  }
  return out;
}

// Words that base 01 could use at all, with their twin standing:
// 0 no twin, 1 only rare twins, 2 a common twin.
export function budgetStanding(base, ctx) {
  const eligible = [...ctx.allow3].filter((w) => w.length === base.len
    && firstLetterOk(base, w) && !(base.distinct && hasRepeatedLetter(w))
    && ctx.wordProblems(w).length === 0);
  return new Map(eligible.map((w) => [w, twinStanding(w, ctx)]));
}

export function twinStanding(word, ctx) {
  if (ctx.alternatives([word], true, 1).length) return 2;
  if (ctx.alternatives([word], false, 1).length) return 1;
  return 0;
}

// Parses entries.txt. Returns { entries: [{ line, base, words, text }], errors }.
export function parseEntries(text) {
  const errors = [];
  const entries = [];
  if (text.includes('\r')) errors.push({ where: 'file', rule: 'format', detail: 'line ends must be LF only' });
  if (text.length && !text.endsWith('\n')) errors.push({ where: 'file', rule: 'format', detail: 'the last line must end with LF' });
  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const total = BASES.length * ENTRIES_PER_BASE;
  if (lines.length !== total) errors.push({ where: 'file', rule: 'format', detail: `${lines.length} lines, expected ${total}` });
  lines.forEach((raw, i) => {
    const line = raw.replace(/\r$/, '');
    const where = `line ${i + 1}`;
    const m = /^(\d\d)\t([^ \t]+(?: [^ \t]+)*)$/.exec(line);
    if (!m) {
      errors.push({ where, rule: 'format', detail: `expected NN<TAB>WORD[ WORD...] with single blanks, got "${line}"` });
      return;
    }
    const expected = Math.floor(i / ENTRIES_PER_BASE) + 1;
    const n = Number(m[1]);
    if (n !== expected) {
      errors.push({ where, rule: 'format', detail: `base ${m[1]} where base ${baseLabel(expected)} belongs (100 lines per base, 01 first)` });
    }
    entries.push({ line: i + 1, base: n, words: m[2].split(' '), text: m[2] });
  });
  return { entries, errors };
}

// Every rule, over the whole file. Returns a list of
// { where, rule, detail }, empty when the file is good.
export function checkEntries(entries, ctx) {
  const errors = [];
  const byBase = new Map(BASES.map((b) => [b.n, []]));
  for (const e of entries) {
    const base = BASES.find((b) => b.n === e.base);
    const where = `line ${e.line} (base ${baseLabel(e.base)}: ${e.text})`;
    if (!base) { errors.push({ where, rule: 'format', detail: `no base ${e.base}` }); continue; }
    byBase.get(base.n).push(e);
    for (const p of entryProblems(base, e.words, ctx)) errors.push({ where, ...p });
  }
  for (const base of BASES) {
    const list = byBase.get(base.n);
    const label = `base ${baseLabel(base.n)}`;
    if (list.length !== ENTRIES_PER_BASE) {
      errors.push({ where: label, rule: 'count', detail: `${list.length} entries, expected ${ENTRIES_PER_BASE}` });
    }
    const seenEntries = new Map();
    const uses = new Map();
    for (const e of list) {
      const key = [...e.words].sort().join(' ');
      if (seenEntries.has(key)) {
        errors.push({ where: `line ${e.line} (${label}: ${e.text})`, rule: 'repeated-entry', detail: `same words as line ${seenEntries.get(key)}` });
      } else {
        seenEntries.set(key, e.line);
      }
      for (const w of new Set(e.words)) uses.set(w, (uses.get(w) || 0) + 1);
    }
    for (const [w, n] of uses) {
      if (n > base.maxUse) {
        errors.push({ where: label, rule: 'word-reuse', detail: `${w} occurs in ${n} entries, at most ${base.maxUse} allowed` });
      }
    }
    if (twinPolicy(base) === 'budget') errors.push(...checkBudget(base, list, ctx, label));
  }
  return errors;
}

// Base 01: entries with a twin only as far as the base cannot be filled
// without them, and entries with a common twin only as far as it cannot be
// filled with words whose twins are rare.
function checkBudget(base, list, ctx, label) {
  const errors = [];
  const standing = budgetStanding(base, ctx);
  const atMost = (level) => [...standing.values()].filter((s) => s <= level).length;
  const used = list.filter((e) => e.words.length === 1).map((e) => twinStanding(e.words[0], ctx));
  const withTwin = used.filter((s) => s >= 1).length;
  const withCommonTwin = used.filter((s) => s === 2).length;
  const allowTwin = Math.max(0, ENTRIES_PER_BASE - atMost(0));
  const allowCommon = Math.max(0, ENTRIES_PER_BASE - atMost(1));
  if (withTwin > allowTwin) {
    errors.push({ where: label, rule: 'twin', detail: `${withTwin} entries have an anagram twin, but only ${allowTwin} are needed to fill the base` });
  }
  if (withCommonTwin > allowCommon) {
    errors.push({ where: label, rule: 'twin', detail: `${withCommonTwin} entries have a common anagram twin, but only ${allowCommon} are needed to fill the base` });
  }
  return errors;
}

export function formatError(e) {
  return `${e.where}: ${e.rule}: ${e.detail}`;
}
