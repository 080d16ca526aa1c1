// @vitest-environment node
import { describe, expect, it } from "vitest";
import { BACKUP_KIND, parseBackup, serializeBackup } from "./backup";
import { seededRandom } from "../testing/seededRandom";
import { countEntries, EMPTY_LIBRARY, limitOf, mergeLibraries, type Library, type LibraryEntry, type ProgressEntry } from "./library";

const lib = (patch: Partial<Library>): Library => ({ ...EMPTY_LIBRARY, ...patch });

describe("serializeBackup", () => {
  it("writes the kind, version, export time and library with two-space indentation", () => {
    const library = lib({ saved: [{ id: "a", at: 1 }], progress: [{ id: "p", time: 30, duration: 100, at: 2 }] });
    expect(serializeBackup(library, Date.UTC(2026, 10, 25, 8, 5, 3, 7))).toBe(`{
  "kind": "vesperian-media-library",
  "version": 1,
  "exportedAt": "2026-11-25T08:05:03.007Z",
  "library": {
    "saved": [
      {
        "id": "a",
        "at": 1
      }
    ],
    "watchLater": [],
    "history": [],
    "progress": [
      {
        "id": "p",
        "time": 30,
        "duration": 100,
        "at": 2
      }
    ],
    "favoriteChannels": [],
    "hiddenChannels": [],
    "reminders": []
  }
}`);
  });

  it("writes the lists in their fixed order whatever order the record has", () => {
    const shuffled = { reminders: [], saved: [], progress: [], history: [], hiddenChannels: [], watchLater: [], favoriteChannels: [] };
    const { library } = JSON.parse(serializeBackup(shuffled, 0)) as { library: object };
    expect(Object.keys(library)).toEqual(["saved", "watchLater", "history", "progress", "favoriteChannels", "hiddenChannels", "reminders"]);
  });
});

describe("parseBackup", () => {
  const backup = (fields: object) => JSON.stringify({ kind: BACKUP_KIND, version: 1, exportedAt: "2026-01-01T00:00:00.000Z", library: EMPTY_LIBRARY, ...fields });

  it.each([
    ["text that is not JSON", "{ not json"],
    ["the empty text", ""],
    ["a JSON list", "[]"],
    ["JSON null", "null"],
    ["a JSON text", '"vesperian-media-library"'],
    ["another kind", backup({ kind: "something-else" })],
    ["no kind", JSON.stringify({ library: EMPTY_LIBRARY })],
    ["no library", JSON.stringify({ kind: BACKUP_KIND, version: 1 })],
    ["a null library", backup({ library: null })],
    ["a text library", backup({ library: "{}" })],
    ["the kind hidden in the prototype", `{"__proto__":{"kind":"${BACKUP_KIND}"},"library":{}}`],
  ])("refuses %s", (_name, text) => {
    expect(parseBackup(text)).toBeNull();
  });

  it.each([
    ["version 2", backup({ version: 2, library: { saved: [{ id: "a", at: 1 }] } }), lib({ saved: [{ id: "a", at: 1 }] })],
    ["no export time", JSON.stringify({ kind: BACKUP_KIND, library: { history: [{ id: "h", at: 1 }] } }), lib({ history: [{ id: "h", at: 1 }] })],
    ["a library given as a list", backup({ library: [{ id: "a", at: 1 }] }), EMPTY_LIBRARY],
    ["lists of the wrong shape", backup({ library: { saved: { a: 1 }, history: [1, "x", { id: "ok", at: 3 }] } }), lib({ history: [{ id: "ok", at: 3 }] })],
    ["lists hidden in the prototype", backup({ library: JSON.parse('{"__proto__":{"saved":[{"id":"a","at":1}]}}') }), EMPTY_LIBRARY],
  ])("accepts %s", (_name, text, library) => {
    expect(parseBackup(text)).toEqual(library);
  });

  it("leaves the object prototype alone", () => {
    parseBackup(`{"kind":"${BACKUP_KIND}","library":{"__proto__":{"polluted":true},"saved":[{"id":"__proto__","at":1}]}}`);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it("keeps markup and odd characters in ids as plain text", () => {
    const ids = ["<img src=x onerror=alert(1)>", "a\"b'c\\d", "\u0000\u2028\ud800", "👨‍👩‍👧"];
    const library = lib({ saved: ids.map((id, at) => ({ id, at: 10 - at })) });
    expect(parseBackup(serializeBackup(library, 0))).toEqual(library);
  });
});


const ODD_IDS = ["__proto__", "constructor", "<b>x</b>", "ü", "a b", "0", "", "\ud83d", "toString"];

/** A library that keeps every invariant: unique ids, newest first, within the limits. */
function generateLibrary(next: () => number, idPool: number): Library {
  const pick = (n: number) => Math.floor(next() * n);
  const id = () => (next() < 0.05 ? ODD_IDS[pick(ODD_IDS.length)]! : `v${pick(idPool)}`);
  const list = <T extends { id: string; at: number }>(limit: number, make: (id: string, at: number) => T): T[] => {
    const size = next() < 0.1 ? 0 : pick(Math.min(limit, idPool) + 1);
    const seen = new Map<string, T>();
    let at = 1_700_000_000_000 + pick(1e6);
    for (let i = 0; i < size; i++) {
      const entryId = id();
      if (!seen.has(entryId)) seen.set(entryId, make(entryId, at));
      if (next() < 0.8) at -= pick(5000); // equal times now and then
    }
    return [...seen.values()];
  };
  const entry = (entryId: string, at: number): LibraryEntry => ({ id: entryId, at });
  const position = (entryId: string, at: number): ProgressEntry => ({ id: entryId, time: pick(5000), duration: pick(7200), at });
  return {
    saved: list(limitOf("saved"), entry),
    watchLater: list(limitOf("watchLater"), entry),
    history: list(limitOf("history"), entry),
    progress: list(limitOf("progress"), position),
    favoriteChannels: list(limitOf("favoriteChannels"), entry),
    hiddenChannels: list(limitOf("hiddenChannels"), entry),
    reminders: list(limitOf("reminders"), entry),
  };
}

const LISTS = ["saved", "watchLater", "history", "progress", "favoriteChannels", "hiddenChannels", "reminders"] as const;

describe("backup round trip", () => {
  const seeds = Array.from({ length: 40 }, (_, i) => 1000 + i);

  it.each(seeds)("seed %i: export, then import into an empty library gives the same lists; a second import gains nothing", (seed) => {
    const next = seededRandom(seed);
    const library = generateLibrary(next, seed % 4 === 0 ? 3000 : 60);
    const parsed = parseBackup(serializeBackup(library, 1_750_000_000_000 + seed));
    expect(parsed).toEqual(library);

    const once = mergeLibraries(EMPTY_LIBRARY, parsed!);
    expect(once).toEqual(library);
    const twice = mergeLibraries(once, parsed!);
    expect(twice).toEqual(once);
    expect(countEntries(twice) - countEntries(once)).toBe(0);
  });

  it.each(seeds)("seed %i: merging two libraries keeps the invariants and loses nothing but what the limits cut", (seed) => {
    const next = seededRandom(seed);
    const current = generateLibrary(next, 80);
    const incoming = generateLibrary(next, 80);
    const merged = mergeLibraries(current, parseBackup(serializeBackup(incoming, 0))!);
    for (const name of LISTS) {
      const list = merged[name] as Array<{ id: string; at: number }>;
      expect(new Set(list.map((e) => e.id)).size).toBe(list.length);
      expect(list.every((e, i) => i === 0 || list[i - 1]!.at >= e.at)).toBe(true);
      expect(list.length).toBeLessThanOrEqual(limitOf(name));
      const ids = new Set(list.map((e) => e.id));
      const union = new Set([...current[name], ...incoming[name]].map((e) => e.id));
      expect(list.length).toBe(Math.min(union.size, limitOf(name)));
      for (const e of [...current[name], ...incoming[name]]) {
        if (ids.has(e.id)) expect(list.find((kept) => kept.id === e.id)!.at).toBeGreaterThanOrEqual(e.at);
      }
    }
    expect(countEntries(merged)).toBeGreaterThanOrEqual(countEntries(current));
  });
});

/** Any JSON value, leaning towards the shapes a backup holds. */
function randomJson(next: () => number, depth = 0): unknown {
  const pick = (n: number) => Math.floor(next() * n);
  const choice = pick(depth > 3 ? 6 : 10);
  switch (choice) {
    case 0: return null;
    case 1: return next() < 0.5;
    case 2: return [0, -1, 1e308, -1e308, 0.5, 2 ** 53, Date.now()][pick(7)];
    case 3: return ["", "id", "__proto__", "<script>", "\ud800", "x".repeat(300), "1"][pick(7)];
    case 4: return { id: randomJson(next, 4), at: randomJson(next, 4) };
    case 5: return { id: `v${pick(10)}`, at: pick(100), time: randomJson(next, 4), duration: pick(3) ? pick(100) : "x" };
    case 6: return Array.from({ length: pick(6) }, () => randomJson(next, depth + 1));
    default: {
      const keys = ["saved", "watchLater", "history", "progress", "favoriteChannels", "hiddenChannels", "reminders", "__proto__", "kind"];
      return Object.fromEntries(Array.from({ length: pick(5) }, () => [keys[pick(keys.length)]!, randomJson(next, depth + 1)]));
    }
  }
}

describe("parseBackup fuzzing", () => {
  it.each(Array.from({ length: 30 }, (_, i) => 5000 + i))("seed %i: never throws and gives only well-formed entries", (seed) => {
    const next = seededRandom(seed);
    const valid = serializeBackup(generateLibrary(next, 30), 0);
    for (let round = 0; round < 200; round++) {
      let text: string;
      if (round % 3 === 0) {
        text = JSON.stringify({ kind: BACKUP_KIND, library: randomJson(next) });
      } else {
        // Cut, repeat or overwrite a stretch of a valid backup.
        const at = Math.floor(next() * valid.length);
        const cut = Math.floor(next() * 40);
        const mutations = [valid.slice(0, at), valid.slice(0, at) + valid.slice(at + cut), valid.slice(0, at) + '}]{,\\"'[Math.floor(next() * 6)] + valid.slice(at + 1)];
        text = mutations[Math.floor(next() * mutations.length)]!;
      }
      const parsed = parseBackup(text);
      if (parsed === null) continue;
      for (const name of LISTS) {
        for (const entry of parsed[name] as unknown as Array<Record<string, unknown>>) {
          expect(typeof entry.id).toBe("string");
          expect(Number.isFinite(entry.at)).toBe(true);
          if (name === "progress") expect(Number.isFinite(entry.time) && Number.isFinite(entry.duration)).toBe(true);
        }
      }
      const merged = mergeLibraries(EMPTY_LIBRARY, parsed);
      for (const name of LISTS) expect(merged[name].length).toBeLessThanOrEqual(limitOf(name));
    }
  });
});

describe("a huge backup", () => {
  it("is merged within the limits", () => {
    const history = Array.from({ length: 50_000 }, (_, i) => ({ id: `h${i}`, at: i }));
    const text = JSON.stringify({ kind: BACKUP_KIND, version: 1, library: { history, saved: history } });
    const merged = mergeLibraries(EMPTY_LIBRARY, parseBackup(text)!);
    expect(merged.history).toHaveLength(1000);
    expect(merged.history[0]).toEqual({ id: "h49999", at: 49999 });
    expect(merged.saved).toHaveLength(2000);
  });
});
