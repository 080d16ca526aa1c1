// @vitest-environment node
import { afterEach, describe, expect, test, vi } from "vitest";

afterEach(() => {
  vi.doUnmock("./serviceConfig");
  vi.resetModules();
});

async function catalogueFor(apiUrl: string) {
  vi.resetModules();
  vi.doMock("./serviceConfig", () => ({ serviceConfig: { apiUrl, playerHost: "", playerOrigin: "" } }));
  const [{ catalogue }, { demoCatalogue }] = await Promise.all([import("./catalogue"), import("./demoCatalogue")]);
  return { catalogue, demoCatalogue };
}

describe("catalogue", () => {
  test("is the demo catalogue without an API address", async () => {
    const { catalogue, demoCatalogue } = await catalogueFor("");
    expect(catalogue).toBe(demoCatalogue);
  });

  test("is the HTTP client with an API address", async () => {
    const { catalogue } = await catalogueFor("http://127.0.0.1:9");
    expect(catalogue.isDemo).toBe(false);
    // Nothing listens on the discard port: the client really goes there.
    await expect(catalogue.listChannels()).rejects.toMatchObject({ code: "network", status: 0 });
  });
});
