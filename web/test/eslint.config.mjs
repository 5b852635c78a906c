// ESLint's recommended rules on the page's and the npm package's module
// scripts (a browser's) and on the node tests.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    files: ["web/*.js", "javascript/*.js", "javascript/test/bundlers/*.js"],
    languageOptions: { sourceType: "module", globals: globals.browser },
  },
  {
    files: ["web/test/*.mjs", "javascript/test/*.mjs", "bench/*.mjs"],
    languageOptions: { sourceType: "module", globals: globals.node },
  },
];
