// ./run with the player page's port taken: it ends before it sets up or
// builds anything, naming the setting that picks another port.
import { spawn } from "node:child_process";
import net from "node:net";
import path from "node:path";
import { afterEach, expect, it } from "vitest";

const RUN = path.resolve(import.meta.dirname, "../run");
let taken;
afterEach(() => new Promise((resolve) => taken.close(resolve)));

it("ends at once on a taken port, naming PLAYER_PAGE_PORT", async () => {
  taken = net.createServer();
  await new Promise((resolve) => taken.listen(0, "127.0.0.1", resolve));
  const { port } = taken.address();
  const env = { ...process.env, PLAYER_PAGE_PORT: String(port) };
  delete env.VM_PLAYER_HOST;
  const run = spawn(RUN, [], { env });
  let stdout = "";
  let stderr = "";
  run.stdout.on("data", (chunk) => (stdout += chunk));
  run.stderr.on("data", (chunk) => (stderr += chunk));
  const code = await new Promise((resolve) => run.once("exit", resolve));
  expect(code).toBe(1);
  expect(stdout).toBe("");
  expect(stderr).toBe(
    `./run: port ${port} on 127.0.0.1, where the player page is served, is taken.\n` +
      `Set PLAYER_PAGE_PORT to a free port, for example: PLAYER_PAGE_PORT=${port + 1} ./run\n`,
  );
});
