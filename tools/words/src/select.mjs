// Chooses the 1000 entries of the game and writes them as entries.txt:
// one line per entry, "NN<TAB>WORD[ WORD...]", base 01 first.
//
//   node src/select.mjs --lm ru_RU.lm --out entries.txt
//
// Single-word bases take the most frequent words that fit the base; the
// bases of several words draw words from the frequent pool with a fixed
// seed and keep a group only if it obeys every rule. The file is written
// only if the full check passes.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadContext, defaultPaths } from './context.mjs';
import { BASES, ENTRIES_PER_BASE, baseLabel, firstLetterOk, hasRepeatedLetter } from './bases.mjs';
import {
  entryProblems, twinPolicy, twinStanding, checkEntries, parseEntries, formatError,
} from './rules.mjs';
import { makeRng } from './rng.mjs';

export const SEED = 20240917;
// How many of the most frequent playable words of each length the bases of
// several words draw from.
export const POOL_SIZE = { 3: Infinity, 5: 600, 7: 300, 9: 300 };
// Failed draws in a row before a base gives up (or, where the base allows
// it, before words may be used a second time).
const MAX_FAILS = 20000;

const byCountThenWord = (ctx) => (a, b) => ctx.count(b) - ctx.count(a) || (a < b ? -1 : a > b ? 1 : 0);

// Playable words of a length, most frequent first.
export function candidates(ctx, len) {
  const words = len === 3 ? [...ctx.allow3] : [...ctx.known.get(len).values()].flatMap((s) => [...s]);
  return [...new Set(words)]
    .filter((w) => w.length === len && ctx.wordProblems(w).length === 0)
    .sort(byCountThenWord(ctx));
}

function pickSingle(base, ctx, log) {
  const policy = twinPolicy(base);
  let eligible = candidates(ctx, base.len)
    .filter((w) => firstLetterOk(base, w) && !(base.distinct && hasRepeatedLetter(w)));
  const before = eligible.length;
  if (policy === 'budget') {
    const standing = new Map(eligible.map((w) => [w, twinStanding(w, ctx)]));
    eligible.sort((a, b) => standing.get(a) - standing.get(b) || byCountThenWord(ctx)(a, b));
    const chosen = eligible.slice(0, ENTRIES_PER_BASE);
    const tiers = [0, 1, 2].map((s) => chosen.filter((w) => standing.get(w) === s));
    log(`base ${baseLabel(base.n)}: ${before} eligible words; chosen ${tiers[0].length} without twin, `
      + `${tiers[1].length} with a rare twin (${tiers[1].join(' ')}), ${tiers[2].length} with a common twin (${tiers[2].join(' ')})`);
    eligible = chosen;
  } else {
    eligible = eligible.filter((w) => ctx.alternatives([w], policy === 'common', 1).length === 0);
    log(`base ${baseLabel(base.n)}: ${before} eligible words, ${eligible.length} without anagram twin; lowest count taken ${ctx.count(eligible[Math.min(eligible.length, ENTRIES_PER_BASE) - 1])}`);
    eligible = eligible.slice(0, ENTRIES_PER_BASE);
  }
  if (eligible.length < ENTRIES_PER_BASE) {
    throw new Error(`base ${baseLabel(base.n)}: only ${eligible.length} words fit, ${ENTRIES_PER_BASE} needed`);
  }
  return eligible.sort().map((w) => [w]);
}

function pickGroups(base, ctx, rng, log) {
  const policy = twinPolicy(base);
  const all = candidates(ctx, base.len);
  const pool = all
    .filter((w) => ctx.alternatives([w], policy === 'common', 1).length === 0)
    .slice(0, POOL_SIZE[base.len])
    .sort();
  log(`base ${baseLabel(base.n)}: pool of ${pool.length} words (of ${all.length} playable ${base.len}-letter words)`);
  const uses = new Map();
  const seen = new Set();
  const entries = [];
  let maxUse = 1;
  let fails = 0;
  while (entries.length < ENTRIES_PER_BASE) {
    const avail = pool.filter((w) => (uses.get(w) || 0) < maxUse);
    const words = [];
    while (words.length < base.words && words.length < avail.length) {
      const w = avail[rng.below(avail.length)];
      if (!words.includes(w)) words.push(w);
    }
    const key = [...words].sort().join(' ');
    if (words.length === base.words && !seen.has(key) && entryProblems(base, words, ctx).length === 0) {
      entries.push(words);
      seen.add(key);
      for (const w of words) uses.set(w, (uses.get(w) || 0) + 1);
      fails = 0;
      continue;
    }
    if (++fails < MAX_FAILS) continue;
    if (maxUse < base.maxUse) {
      maxUse++;
      fails = 0;
      log(`base ${baseLabel(base.n)}: after ${entries.length} entries words may be used ${maxUse} times`);
      continue;
    }
    throw new Error(`base ${baseLabel(base.n)}: stuck after ${entries.length} entries`);
  }
  const reused = [...uses].filter(([, n]) => n > 1).map(([w]) => w);
  if (reused.length) log(`base ${baseLabel(base.n)}: words used twice: ${reused.join(' ')}`);
  return entries;
}

export function selectAll(ctx, log = () => {}) {
  const rng = makeRng(SEED);
  const lines = [];
  for (const base of BASES) {
    const entries = base.words === 1 ? pickSingle(base, ctx, log) : pickGroups(base, ctx, rng, log);
    for (const words of entries) lines.push(`${baseLabel(base.n)}\t${words.join(' ')}`);
  }
  return lines.join('\n') + '\n';
}

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  return args;
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  if (!args.lm || !args.out) {
    console.error('usage: node src/select.mjs --lm ru_RU.lm --out entries.txt');
    process.exit(2);
  }
  const toolDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
  const paths = defaultPaths(toolDir);
  const ctx = await loadContext({ dic: paths.dic, lm: args.lm, lists: paths.lists });
  for (const len of [3, 5, 7, 9]) console.error(`${len} letters: ${candidates(ctx, len).length} playable words`);
  const text = selectAll(ctx, (m) => console.error(m));
  const { entries, errors } = parseEntries(text);
  errors.push(...checkEntries(entries, ctx));
  if (errors.length) {
    for (const e of errors) console.error(formatError(e));
    console.error(`refusing to write ${args.out}: ${errors.length} problem(s)`);
    process.exit(1);
  }
  fs.writeFileSync(args.out, text);
  console.error(`wrote ${entries.length} entries to ${args.out}`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().catch((err) => { console.error(err.message); process.exit(1); });
}
