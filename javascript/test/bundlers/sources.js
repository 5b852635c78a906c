// What load() takes in a browser, from the installed package unbundled, as
// a page imports it: each source must give the library (bundlers.sh serves
// this beside the app's node_modules).
import { load } from "./node_modules/calconv/calconv.js";

const url = new URL("node_modules/calconv/calconv.wasm", location.href);
const bytes = await (await fetch(url)).arrayBuffer();
const sources = {
  "none": undefined,
  "a URL": url,
  "a URL as a string": url.href,
  "a relative URL": "node_modules/calconv/calconv.wasm",
  "a Response": await fetch(url),
  "an ArrayBuffer": bytes,
  "a Uint8Array": new Uint8Array(bytes),
  "a WebAssembly.Module": await WebAssembly.compile(bytes),
};
const failed = [];
for (const [what, source] of Object.entries(sources)) {
  try {
    const jd = (await load(source)).date_to_jday(28, 11, 1929, 0);
    if (jd !== 2425944) {
      failed.push(`${what} gives ${jd}`);
    }
  } catch (error) {
    failed.push(`${what}: ${error}`);
  }
}
const missing = await load("node_modules/calconv/none.wasm").then(() => "loads", (e) => e.message);
if (!/none\.wasm: 404/.test(missing)) {
  failed.push(`a URL that is not there: ${missing}`);
}
// The browser's own Float16Array: its elements are checked as integers,
// as the scalar 1.5 is refused, rather than truncated.
let float16 = "no Float16Array";
if (typeof Float16Array === "function") {
  try {
    (await load()).jday_to_date(new Float16Array([28, 1.5]));
    failed.push("a Float16Array's 1.5 is taken");
  } catch (error) {
    float16 = error.message === "jd[1] must be an integer, not a number (1.5)"
      ? "a Float16Array's 1.5 refused" : `a Float16Array's 1.5: ${error}`;
  }
}
document.body.textContent = failed.length === 0
  ? `each source loads: ${Object.keys(sources).join(", ")}; ${float16}`
  : `failed: ${failed.join("; ")}`;
