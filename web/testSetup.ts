// Set-up for the unit tests. They run in jsdom unless a file says
// "// @vitest-environment node" at its top (files that use no DOM do, as
// jsdom costs each file its start); only jsdom needs the DOM set-up.
export {};

if (typeof window !== "undefined") await import("./testSetupDom");
