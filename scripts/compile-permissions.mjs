// Compiles the window permission sets and the opener's address scope
// (config/permissions/*.json, described in config/permissions/README.md) into
// the one permission table the program carries. A set that does not read
// fails the build, not the start.
//
//   node scripts/compile-permissions.mjs OUT.cpp SCOPE.json SET.json...
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const SET_KEYS = ["identifier", "windows", "permissions"];
const SCOPE_KEYS = ["allow", "deny"];
// "service.operation", as the shell's services register them.
const OPERATION = /^[a-z]+\.[a-z_]+$/;
const LABEL = /^[A-Za-z0-9_-]+$/;

function texts(value, what) {
  if (!Array.isArray(value) || value.some((item) => typeof item !== "string" || item === "")) {
    throw new Error(`${what} must be a list of texts`);
  }
  return value;
}

function onlyKeys(object, keys, what) {
  if (typeof object !== "object" || object === null || Array.isArray(object)) throw new Error(`${what} must be an object`);
  for (const key of Object.keys(object)) {
    if (!keys.includes(key)) throw new Error(`${what}: unknown key "${key}"`);
  }
}

function readSet(set, index) {
  onlyKeys(set, SET_KEYS, `permission set ${index + 1}`);
  const { identifier } = set;
  if (typeof identifier !== "string" || identifier === "") {
    throw new Error(`permission set ${index + 1}: "identifier" must be a text`);
  }
  const where = `permission set ${identifier}`;
  // One window each, named exactly: a grant never reaches a window by pattern.
  const windows = texts(set.windows, `${where}: "windows"`);
  if (windows.length !== 1 || !LABEL.test(windows[0])) {
    throw new Error(`${where}: "windows" must name exactly one window label, without patterns`);
  }
  const operations = texts(set.permissions, `${where}: "permissions"`);
  const seen = new Set();
  for (const operation of operations) {
    if (!OPERATION.test(operation)) throw new Error(`${where}: "${operation}" is not a service operation`);
    if (seen.has(operation)) throw new Error(`${where}: "${operation}" is listed twice`);
    seen.add(operation);
  }
  return { identifier, window: windows[0], operations };
}

/**
 * The table of the given sets and scope: each operation with the window
 * labels granted it, in the sets' order; throws when a set or the scope does
 * not read.
 */
export function compilePermissions(sets, scope) {
  const read = sets.map(readSet);
  const identifiers = read.map((set) => set.identifier);
  const labels = read.map((set) => set.window);
  if (new Set(identifiers).size !== identifiers.length) throw new Error("two permission sets share an identifier");
  if (new Set(labels).size !== labels.length) throw new Error("two permission sets name the same window");

  const table = new Map();
  for (const set of read) {
    for (const operation of set.operations) table.set(operation, [...(table.get(operation) ?? []), set.window]);
  }
  onlyKeys(scope, SCOPE_KEYS, "opener scope");
  return {
    table: [...table.entries()].sort(([a], [b]) => (a < b ? -1 : 1)),
    scope: { allow: texts(scope.allow ?? [], "opener scope: \"allow\""), deny: texts(scope.deny ?? [], "opener scope: \"deny\"") },
  };
}

const list = (items) => `{${items.map((item) => JSON.stringify(item)).join(", ")}}`;

/** The C++ source of a compiled table (see src/lib/compiled_permissions.h). */
export function cppSource({ table, scope }) {
  // Pages of the app's own origin, in the one window named; by window alone
  // (no web-view patterns) and with no scope of their own.
  const grant = (label) =>
    `{.context = shell::ExecutionContext::Local, .windows = {${JSON.stringify(label)}}, .webviews = {}, .scope = std::nullopt}`;
  const entries = table.map(
    ([operation, windows]) => `      {${JSON.stringify(operation)}, {${windows.map(grant).join(", ")}}},`,
  );
  return `// Generated from config/permissions by scripts/compile-permissions.mjs.
#include "lib/compiled_permissions.h"

shell::PermissionTable compiled_permission_table() {
  return shell::PermissionTable(std::map<std::string, std::vector<shell::CommandGrant>>{
${entries.join("\n")}
  });
}

shell::UrlScope compiled_opener_scope() { return shell::UrlScope{.allow = ${list(scope.allow)}, .deny = ${list(scope.deny)}}; }
`;
}

function main([out, scopeFile, ...setFiles]) {
  const readJson = (file) => {
    try {
      return JSON.parse(readFileSync(file, "utf8"));
    } catch (error) {
      throw new Error(`${file}: ${error.message}`);
    }
  };
  const source = cppSource(compilePermissions(setFiles.map(readJson), readJson(scopeFile)));
  if (existsSync(out) && readFileSync(out, "utf8") === source) return;
  mkdirSync(path.dirname(out), { recursive: true });
  writeFileSync(out, source);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  try {
    main(process.argv.slice(2));
  } catch (error) {
    console.error(`compile-permissions: ${error.message}`);
    process.exit(1);
  }
}
