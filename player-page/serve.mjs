// Serves a build of the player page on loopback the way the player host
// does: index.html with the headers the build wrote (headers.json), its
// assets, nothing else. With `bare`, the same files also come without those
// headers under /without-headers/ (tests use it to see what a careless
// deployment would allow).
//
//   node player-page/serve.mjs [folder] [port]   # prints the origin once it listens, runs until stopped
import { readFile } from "node:fs/promises";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { DEFAULT_OUT_DIR, HEADERS_FILE } from "./build.mjs";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
};
const BARE = "/without-headers";

export function servePlayerPage(folder = DEFAULT_OUT_DIR, { port = 0, bare: offerBare = false } = {}) {
  const root = path.resolve(folder);
  const pageHeaders = JSON.parse(readFileSync(path.join(root, HEADERS_FILE), "utf8"));
  const server = createServer(async (req, res) => {
    const url = new URL(req.url ?? "/", "http://127.0.0.1");
    const bare = offerBare && (url.pathname === BARE || url.pathname.startsWith(`${BARE}/`));
    let relative = bare ? url.pathname.slice(BARE.length) : url.pathname;
    if (relative === "" || relative === "/") relative = "/index.html";
    const type = TYPES[path.extname(relative)];
    const file = path.resolve(root, "." + relative);
    if (req.method !== "GET" || !type || !file.startsWith(root + path.sep)) {
      res.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      const headers = { "Content-Type": type, "X-Content-Type-Options": "nosniff" };
      if (!bare && type === TYPES[".html"]) Object.assign(headers, pageHeaders);
      res.writeHead(200, headers).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolve({
        origin: `http://127.0.0.1:${server.address().port}`,
        close() {
          server.closeAllConnections();
          return new Promise((r) => server.close(r));
        },
      });
    });
  });
}

/** Runs a server from the command line: prints its origin once it listens; a port that is taken ends it with that said. */
export async function serveFromCommandLine(start, port) {
  let server;
  try {
    server = await start();
  } catch (error) {
    console.error(error?.code === "EADDRINUSE" ? `port ${port} on 127.0.0.1 is taken` : String(error?.message ?? error));
    process.exit(1);
  }
  console.log(server.origin);
  const stop = () => server.close().then(() => process.exit(0));
  process.on("SIGTERM", stop);
  process.on("SIGINT", stop);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const port = Number(process.argv[3] ?? 0);
  await serveFromCommandLine(() => servePlayerPage(process.argv[2] ?? DEFAULT_OUT_DIR, { port }), port);
}
