#!/usr/bin/env node
// Prints the brotli size of the JavaScript a page loads before it can render:
// the entry script of dist/index.html and every chunk it imports statically,
// against the 150 KB budget. Chunks reached only through import() are listed
// apart. Usage: node bench/initial-js.mjs [dist]
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync, constants } from "node:zlib";

const BUDGET = 150 * 1024;
const dist = path.resolve(process.argv[2] ?? "dist");
const html = readFileSync(path.join(dist, "index.html"), "utf8");

const brotli = (file) =>
  brotliCompressSync(readFileSync(file), { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;

// Static imports of a built chunk: `import … from "./x.js"` and bare `import "./x.js"`.
function staticImports(file) {
  const code = readFileSync(file, "utf8");
  const found = new Set();
  for (const match of code.matchAll(/(?:^|[;\n}])\s*import\s*(?:[\w*{}\s,$]+from\s*)?["']\.\/([\w.-]+\.js)["']/g)) {
    found.add(path.join(path.dirname(file), match[1]));
  }
  return found;
}

const entries = [...html.matchAll(/<script[^>]*type="module"[^>]*src="([^"]+)"/g)].map((m) => path.join(dist, m[1]));
const initial = new Set();
const queue = [...entries];
while (queue.length > 0) {
  const file = queue.pop();
  if (initial.has(file)) continue;
  initial.add(file);
  queue.push(...staticImports(file));
}

const assets = path.join(dist, "assets");
const later = readdirSync(assets)
  .filter((name) => name.endsWith(".js"))
  .map((name) => path.join(assets, name))
  .filter((file) => !initial.has(file));

const kb = (bytes) => (bytes / 1024).toFixed(1).padStart(7);
let total = 0;
console.log("initial JavaScript (brotli, quality 11):");
for (const file of initial) {
  const size = brotli(file);
  total += size;
  console.log(`  ${kb(size)} KB  ${path.relative(dist, file)}`);
}
console.log(`  ${kb(total)} KB  total, ${(total / BUDGET).toFixed(2)} of the ${BUDGET / 1024} KB budget`);
console.log("loaded on demand:");
for (const file of later) console.log(`  ${kb(brotli(file))} KB  ${path.relative(dist, file)}`);
