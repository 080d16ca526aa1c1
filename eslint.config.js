// Lint for the structure of the front end and the rules of React hooks.
//
// Imports in web/ run one way. The frame (app: boot, routes, layout,
// the pages that compose features) is the only code that may import every
// feature. Features import the toolkit (kit: UI kit, stores, storage,
// settings, constants, i18n set-up) and the features below them; a feature is
// reached only through its index.ts, never a file inside it. platform and
// i18n import nothing of ours. Test helpers (web/testing) are for tests only.
import { createTypeScriptImportResolver } from "eslint-import-resolver-typescript";
import importX from "eslint-plugin-import-x";
import reactHooks from "eslint-plugin-react-hooks";
import tseslint from "typescript-eslint";

/** Each folder of web/ and the folders it may import. */
const MAY_IMPORT = {
  platform: [],
  i18n: [],
  kit: ["platform", "i18n"],
  library: ["kit", "platform", "i18n"],
  catalogue: ["library", "kit", "platform", "i18n"],
  player: ["catalogue", "library", "kit", "platform", "i18n"],
  notify: ["catalogue", "library", "kit", "platform", "i18n"],
  app: ["notify", "player", "catalogue", "library", "kit", "platform", "i18n"],
};
/** Folders that others import through their index.ts only. */
const FEATURES = new Set(["library", "catalogue", "player", "notify"]);

const folders = Object.keys(MAY_IMPORT);
const zones = folders.flatMap((target) =>
  folders
    .filter((from) => from !== target)
    .flatMap((from) => {
      const zone = { target: `./web/${target}`, from: `./web/${from}` };
      if (!MAY_IMPORT[target].includes(from)) {
        return [{ ...zone, message: `web/${target} may not import web/${from}.` }];
      }
      if (FEATURES.has(from)) {
        return [{ ...zone, except: ["./index.ts"], message: `Import web/${from} through its index.ts.` }];
      }
      return [];
    }),
);
const testingZone = { target: "./web", from: "./web/testing", message: "web/testing is for tests only." };

const TESTS = ["web/**/*.test.{ts,tsx}", "web/testing/**", "web/testSetup.ts", "web/testSetupDom.ts"];

export default tseslint.config(
  { ignores: ["node_modules/", "dist/", "build/", "build-*/", "test-results/"] },
  {
    files: ["**/*.{ts,tsx,mts,js,mjs}"],
    languageOptions: { parser: tseslint.parser, ecmaVersion: "latest", sourceType: "module" },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    plugins: { "import-x": importX },
    settings: {
      "import-x/extensions": [".ts", ".tsx", ".mts", ".js", ".mjs"],
      "import-x/parsers": { "@typescript-eslint/parser": [".ts", ".tsx", ".mts"] },
      "import-x/resolver-next": [createTypeScriptImportResolver({ project: "tsconfig.json" })],
    },
    rules: {
      "import-x/no-cycle": ["error", { ignoreExternal: true }],
      "import-x/no-restricted-paths": ["error", { zones: [...zones, testingZone] }],
    },
  },
  {
    files: ["web/**/*.{ts,tsx}", "tests/browser/harness/**/*.{ts,tsx}"],
    plugins: { "react-hooks": reactHooks },
    rules: {
      "react-hooks/rules-of-hooks": "error",
      "react-hooks/exhaustive-deps": "error",
    },
  },
  {
    files: TESTS,
    rules: { "import-x/no-restricted-paths": ["error", { zones }] },
  },
);
