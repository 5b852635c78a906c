// What load() takes the module from, in node, through the package's name as
// an app imports it (javascript/test/check.sh runs this in a project where the
// package is installed): each source must give the library, and a source
// that is not there must fail with the reason.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { load } from "calconv";

const wasm = fileURLToPath(new URL("node_modules/calconv/calconv.wasm", import.meta.url));
const bytes = readFileSync(wasm);

async function converts(source) {
  const calconv = await load(source);
  assert.equal(calconv.date_to_jday(28, 11, 1929, 0), 2425944);
}

test("each source gives the library", async (t) => {
  const server = createServer((request, response) => {
    const found = request.url === "/calconv.wasm";
    response.writeHead(found ? 200 : 404).end(found ? bytes : "");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const http = `http://127.0.0.1:${server.address().port}/calconv.wasm`;
  t.after(() => server.close());
  const sources = {
    "none (the bytes in the package)": undefined,
    "a path": wasm,
    "a relative path": "./node_modules/calconv/calconv.wasm",
    "a file: URL": pathToFileURL(wasm),
    "a file: URL as a string": pathToFileURL(wasm).href,
    "an http: URL": new URL(http),
    "an http: URL as a string": http,
    "a Response": new Response(bytes),
    "a Buffer": bytes,
    "an ArrayBuffer": bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length),
    "a WebAssembly.Module": new WebAssembly.Module(bytes),
  };
  for (const [what, source] of Object.entries(sources)) {
    await t.test(what, () => converts(source));
  }
  await t.test("an http: URL that is not there", () =>
    assert.rejects(load(http.replace("calconv.wasm", "none.wasm")), /none\.wasm: 404/));
});

test("a file that is not there is named", async () => {
  for (const missing of ["./none.wasm", pathToFileURL("none.wasm"), pathToFileURL("none.wasm").href]) {
    await assert.rejects(load(missing), /ENOENT.*none\.wasm/);
  }
});
