// What the long tasks of a Chromium trace spent their time on:
//   node bench/trace-summary.mjs trace.json [threshold ms, default 50]
// Reads the page's main thread, finds its tasks over the threshold and adds
// up the self time of the events inside them by name (style, layout,
// pre-paint, paint, garbage collection, script ...). Also the same sums over
// all tasks, to compare with the long ones.
import { readFileSync } from "node:fs";

const [file, thresholdArg] = process.argv.slice(2);
if (!file) {
  console.error("usage: node bench/trace-summary.mjs trace.json [threshold ms]");
  process.exit(2);
}
const thresholdUs = Number(thresholdArg ?? 50) * 1000;
const parsed = JSON.parse(readFileSync(file, "utf8"));
const events = Array.isArray(parsed) ? parsed : parsed.traceEvents;

// The renderer main thread with the most events is the page's.
const mainThreads = new Set(
  events.filter((e) => e.ph === "M" && e.name === "thread_name" && e.args?.name === "CrRendererMain").map((e) => `${e.pid}:${e.tid}`),
);
const perThread = new Map();
for (const event of events) {
  const key = `${event.pid}:${event.tid}`;
  if (!mainThreads.has(key) || event.ph !== "X" || typeof event.dur !== "number") continue;
  if (!perThread.has(key)) perThread.set(key, []);
  perThread.get(key).push(event);
}
const [, threadEvents] = [...perThread].sort((a, b) => b[1].length - a[1].length)[0] ?? [null, []];
threadEvents.sort((a, b) => a.ts - b.ts || b.dur - a.dur);

const isTask = (e) => e.name === "ThreadControllerImpl::RunTask" || e.name === "RunTask";

// Self time by name, inside each top-level task.
const tasks = [];
let current = null;
let stack = [];
for (const event of threadEvents) {
  if (!current || event.ts >= current.event.ts + current.event.dur) {
    if (!isTask(event)) continue;
    current = { event, self: new Map() };
    tasks.push(current);
    stack = [{ event, child: 0 }];
    continue;
  }
  while (stack.length > 1 && event.ts >= stack.at(-1).event.ts + stack.at(-1).event.dur) close();
  stack.at(-1).child += event.dur;
  stack.push({ event, child: 0 });
}
function close() {
  const { event, child } = stack.pop();
  add(current.self, event.name, event.dur - child);
}
function add(map, name, us) {
  map.set(name, (map.get(name) ?? 0) + Math.max(0, us));
}
// Close what is left open of each task.
for (const task of tasks) {
  if (task === current) while (stack.length > 1) close();
}
for (const task of tasks) {
  // The task's own self time is whatever its children did not cover.
  let covered = 0;
  for (const value of task.self.values()) covered += value;
  task.self.set("(task itself)", Math.max(0, task.event.dur - covered));
}

const long = tasks.filter((task) => task.event.dur > thresholdUs);
const ms = (us) => (us / 1000).toFixed(1);
function table(list, title) {
  const sums = new Map();
  let total = 0;
  for (const task of list) {
    total += task.event.dur;
    for (const [name, us] of task.self) add(sums, name, us);
  }
  console.log(`${title}: ${list.length} tasks, ${ms(total)} ms`);
  for (const [name, us] of [...sums].sort((a, b) => b[1] - a[1]).slice(0, 18)) {
    console.log(`  ${ms(us).padStart(9)} ms  ${((100 * us) / (total || 1)).toFixed(1).padStart(5)} %  ${name}`);
  }
}

table(long, `tasks over ${ms(thresholdUs)} ms`);
for (const task of long.slice(0, 12)) {
  const top = [...task.self].sort((a, b) => b[1] - a[1]).slice(0, 5);
  console.log(`  ${ms(task.event.dur)} ms: ${top.map(([name, us]) => `${name} ${ms(us)}`).join(", ")}`);
}
table(tasks, "all tasks");

// Frames: the tasks that ran a rendering update.
const frames = tasks.filter((task) => task.self.has("Paint") || task.self.has("PrePaint")).map((task) => task.event.dur);
frames.sort((a, b) => a - b);
const at = (q) => ms(frames[Math.min(frames.length - 1, Math.floor(q * frames.length))] ?? 0);
console.log(`rendering tasks: ${frames.length}; median ${at(0.5)} ms, 90th ${at(0.9)} ms, 99th ${at(0.99)} ms, longest ${at(1)} ms`);
