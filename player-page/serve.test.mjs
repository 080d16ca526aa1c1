// The player page as ./run and the tests serve it: on loopback, its files
// with its headers and nothing else; a port that is taken is said so.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { HEADERS_FILE } from "./build.mjs";
import { servePlayerPage } from "./serve.mjs";

const POLICY = "default-src 'none'; frame-ancestors app://localhost";
let folder;
let server;

beforeEach(() => {
  folder = mkdtempSync(path.join(os.tmpdir(), "player-page-"));
  writeFileSync(path.join(folder, "index.html"), "<!doctype html><p>page</p>");
  writeFileSync(path.join(folder, "page.js"), "export {};");
  writeFileSync(path.join(folder, "secret.txt"), "not the page's");
  writeFileSync(path.join(folder, HEADERS_FILE), JSON.stringify({ "Content-Security-Policy": POLICY }));
});
afterEach(async () => {
  await server?.close();
  server = undefined;
  rmSync(folder, { recursive: true, force: true });
});

describe("servePlayerPage", () => {
  it("serves the page with its headers, its scripts, and nothing else", async () => {
    server = await servePlayerPage(folder);
    expect(server.origin).toMatch(/^http:\/\/127\.0\.0\.1:\d+$/);
    const page = await fetch(`${server.origin}/?v=abcdefghijk&start=0&fs=0`);
    expect([page.status, page.headers.get("content-security-policy"), page.headers.get("content-type")]).toEqual([
      200,
      POLICY,
      "text/html; charset=utf-8",
    ]);
    const script = await fetch(`${server.origin}/page.js`);
    expect([script.status, script.headers.get("content-security-policy")]).toEqual([200, null]);
    for (const other of ["/secret.txt", `/${HEADERS_FILE}`, "/../serve.mjs", "/without-headers/"]) {
      expect((await fetch(`${server.origin}${other}`)).status, other).toBe(404);
    }
    expect((await fetch(`${server.origin}/`, { method: "POST" })).status).toBe(404);
  });

  it("serves the page without its headers under /without-headers/ only when asked to", async () => {
    server = await servePlayerPage(folder, { bare: true });
    const page = await fetch(`${server.origin}/without-headers/`);
    expect([page.status, page.headers.get("content-security-policy")]).toEqual([200, null]);
  });
});

describe("serving from the command line", () => {
  let taken;
  afterEach(() => new Promise((resolve) => taken.close(resolve)));

  it("ends at once on a taken port, saying so", async () => {
    taken = net.createServer();
    await new Promise((resolve) => taken.listen(0, "127.0.0.1", resolve));
    const { port } = taken.address();
    const serve = spawn(process.execPath, [path.join(import.meta.dirname, "serve.mjs"), folder, String(port)]);
    let output = "";
    serve.stdout.on("data", (chunk) => (output += chunk));
    serve.stderr.on("data", (chunk) => (output += chunk));
    const code = await new Promise((resolve) => serve.once("exit", resolve));
    expect([code, output.trim()]).toEqual([1, `port ${port} on 127.0.0.1 is taken`]);
  });
});
