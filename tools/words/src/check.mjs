// Checks a word file against every rule of the game and exits non-zero,
// naming the line, the entry and the rule, if anything is broken.
//
//   node src/check.mjs --lm ru_RU.lm entries.txt
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadContext, defaultPaths } from './context.mjs';
import { parseEntries, checkEntries, formatError } from './rules.mjs';

async function main() {
  const argv = process.argv.slice(2);
  const i = argv.indexOf('--lm');
  const lm = i >= 0 ? argv[i + 1] : null;
  const files = argv.filter((a, j) => a !== '--lm' && j !== i + 1);
  if (!lm || files.length !== 1) {
    console.error('usage: node src/check.mjs --lm ru_RU.lm entries.txt');
    process.exit(2);
  }
  const toolDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
  const paths = defaultPaths(toolDir);
  const ctx = await loadContext({ dic: paths.dic, lm, lists: paths.lists });
  const { entries, errors } = parseEntries(fs.readFileSync(files[0], 'utf8'));
  errors.push(...checkEntries(entries, ctx));
  for (const e of errors) console.error(formatError(e));
  if (errors.length) {
    console.error(`${files[0]}: ${errors.length} problem(s)`);
    process.exit(1);
  }
  console.error(`${files[0]}: ${entries.length} entries, all rules hold`);
}

main().catch((err) => { console.error(err.message); process.exit(1); });
