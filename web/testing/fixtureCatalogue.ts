// The page's catalogue on a fixture catalogue API of the test's own: the real
// HTTP client on a loopback server. For a test file's
//   vi.mock("<path to>/catalogue/catalogue", () => import("<path to>/testing/fixtureCatalogue").then((m) => m.fixtureCatalogueModule()))
// `fixtureCatalogue` then holds the server, and `demo` turns the client's
// demo flag on for the code under test.
import type { CatalogueClient } from "../catalogue";
import { createHttpCatalogue } from "../catalogue/httpCatalogue";
import { startCatalogueServer, type CatalogueServer } from "../../tests/fixtures/catalogue-api/server";

export const fixtureCatalogue = {
  server: undefined as unknown as CatalogueServer,
  /** Whether the catalogue reads as the demo catalogue. */
  demo: false,
};

export async function fixtureCatalogueModule(): Promise<{ catalogue: CatalogueClient }> {
  fixtureCatalogue.server = await startCatalogueServer();
  const client = createHttpCatalogue(fixtureCatalogue.server.origin);
  return {
    catalogue: {
      ...client,
      get isDemo() {
        return fixtureCatalogue.demo;
      },
    },
  };
}
