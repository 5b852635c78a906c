// The speed of calconv for JavaScript (the npm package's module in node),
// over 10^6 day numbers of 1900 to 2100, in rounds that interleave the
// module with the native array kernel (web/test/native.cpp's `time`: the
// kernel compiled natively at -O3, as the module is, into new arrays as the
// module's calls make), so that a slower moment of the machine falls on
// both sides; each figure is the median of the rounds, with the lowest and
// the highest round's ratio:
//
// - jday_to_date and date_to_jday on typed arrays against the native
//   kernel, per element: goal at most 1.5 times;
// - jday_to_date on 10^6 day numbers drawn from all 32-bit ones against
//   the same on days of 1900 to 2100: goal at most 1.5 times;
// - the scalar jday_to_date against the scalar date_to_jday, per call:
//   goal at most 2 times; and against the arrays' jday_to_date per element,
//   to show what the call adds.
//
// Prints one line per comparison, marking a missed goal with "MISSED"; it
// never fails, unless the module's answers are not the native library's.
//   node bench/javascript_bench.mjs NATIVE [calconv.js]
// (NATIVE: web/test/native.sh's program; calconv.js: by default the
// package's, in javascript/, which loads the calconv.wasm beside it.)
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const [native, module] = process.argv.slice(2);
const { load } = await import(module === undefined ? "../javascript/calconv.js"
  : pathToFileURL(resolve(module)).href);
const lib = await load();
const ROUNDS = 7;
const N = 1_000_000;

const first = lib.date_to_jday(1, 1, 1900);
const days = lib.date_to_jday(31, 12, 2100) - first + 1;
const jds = new Int32Array(N);
for (let i = 0, s = 1929; i < N; ++i) {
  s = (Math.imul(s, 1103515245) + 12345) >>> 0;
  jds[i] = first + (s % days);
}
// And from all 32-bit day numbers.
const anyJds = new Int32Array(N);
for (let i = 0, s = 32; i < N; ++i) {
  s = (Math.imul(s, 1103515245) + 12345) >>> 0;
  anyJds[i] = s; // as int32
}
const work = mkdtempSync(join(tmpdir(), "calconv-bench-"));
const file = join(work, "jds");
writeFileSync(file, jds);

function ns(f) {
  const start = process.hrtime.bigint();
  f();
  return Number(process.hrtime.bigint() - start) / N;
}

const total = (array) => array.reduce((a, b) => a + b, 0);

function round() {
  const measured = {};
  let dates = null;
  let back = null;
  measured.arrays_j2d = ns(() => { dates = lib.jday_to_date(jds); });
  measured.arrays_d2j = ns(() => { back = lib.date_to_jday(dates.day, dates.month, dates.year); });
  measured.any_j2d = ns(() => { lib.jday_to_date(anyJds); });
  const r = spawnSync(native, [], { input: `time ${file}\n`, encoding: "utf8" });
  if (r.status !== 0) {
    throw new Error(`${native}: ${r.stderr}`);
  }
  const [j2d, d2j, nativeSum] = r.stdout.trim().split(" ").map(Number);
  Object.assign(measured, { native_j2d: j2d, native_d2j: d2j });
  const { day, month, year } = dates;
  // The sums of the results, which each side must agree on, use them.
  const sums = { arrays: [total(day) + total(month) + total(year), total(back)],
    native: [null, nativeSum], scalar: [0, 0] };
  measured.scalar_j2d = ns(() => {
    let s = 0;
    for (let i = 0; i < N; ++i) {
      const d = lib.jday_to_date(jds[i]);
      s += d.day + d.month + d.year;
    }
    sums.scalar[0] = s;
  });
  measured.scalar_d2j = ns(() => {
    let s = 0;
    for (let i = 0; i < N; ++i) {
      s += lib.date_to_jday(day[i], month[i], year[i]);
    }
    sums.scalar[1] = s;
  });
  if (sums.arrays[1] !== sums.native[1] || String(sums.scalar) !== String(sums.arrays)) {
    throw new Error(`the sums of the results differ: ${JSON.stringify(sums)}`);
  }
  return measured;
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

try {
  round(); // once untimed, so that node has compiled both sides' calls
  const rounds = Array.from({ length: ROUNDS }, round);
  const report = (what, ours, theirs, goal) => {
    const ratios = rounds.map((m) => m[ours] / m[theirs]);
    const ratio = median(ratios);
    const mark = goal === null || ratio <= goal ? "" : "  MISSED";
    const times = [ours, theirs].map((k) => median(rounds.map((m) => m[k])).toFixed(1));
    const spread = `rounds ${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)}`;
    console.log(`${what.padEnd(52)} ${times[0].padStart(6)} ns against ${times[1].padStart(6)}` +
      ` ns: ${ratio.toFixed(2)} times (${goal === null ? "" : `goal at most ${goal}; `}${spread})` +
      mark);
  };
  report("jday_to_date(Int32Array) / native, per element", "arrays_j2d", "native_j2d", 1.5);
  report("date_to_jday(Int16Array, ...) / native, per element", "arrays_d2j", "native_d2j", 1.5);
  report("jday_to_date(any 32-bit) / (days of 1900-2100)", "any_j2d", "arrays_j2d", 1.5);
  report("jday_to_date(jd) / date_to_jday(d, m, y), per call", "scalar_j2d", "scalar_d2j", 2);
  // What the call adds to the conversion, the arrays' time per element.
  report("jday_to_date(jd) per call / jday_to_date(Int32Array)", "scalar_j2d", "arrays_j2d", null);
} finally {
  rmSync(work, { recursive: true, force: true });
}
