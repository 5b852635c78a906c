// load() under a page's Content-Security-Policy (bundlers.sh serves this
// beside the app's node_modules, in a page whose policy allows WebAssembly
// to be compiled, 'wasm-unsafe-eval', and in one whose policy does not):
// the page shows the conversion, or the error.
import { load } from "./node_modules/calconv/calconv.js";

document.body.textContent = await load().then(
  (calconv) => String(calconv.date_to_jday(28, 11, 1929, 0)),
  (error) => `${error.name}: ${error.message}`);
