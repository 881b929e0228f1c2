// Runs the event stream natively and as WebAssembly (under Node's WASI) and
// compares their lines. Usage: node compare.mjs <native program> <module.wasm>
import { execFileSync } from 'node:child_process';
import { WASI } from 'node:wasi';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [nativeProgram, modulePath] = process.argv.slice(2);
// On a processor with FMA, glibc runs variants of pow, exp and log built
// with FMA, which round differently now and then from the same routines
// without it: those the module's C library runs, and those glibc is asked
// for here, so that the two runs compare the workbench and not the libraries.
const native = execFileSync(nativeProgram, {
  encoding: 'utf8', env: { ...process.env, GLIBC_TUNABLES: 'glibc.cpu.hwcaps=-AVX2,-FMA' },
});

// The module writes to a file standing for its standard output.
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'parity-'));
const outPath = path.join(dir, 'out.txt');
const fd = fs.openSync(outPath, 'w');
const wasi = new WASI({ version: 'preview1', args: ['event_stream'], env: {}, stdout: fd, returnOnExit: true });
const instance = await WebAssembly.instantiate(await WebAssembly.compile(fs.readFileSync(modulePath)), wasi.getImportObject());
const code = wasi.start(instance);
fs.closeSync(fd);
const wasm = fs.readFileSync(outPath, 'utf8');
fs.rmSync(dir, { recursive: true });

const a = native.trim().split('\n');
const b = wasm.trim().split('\n');
if (code !== 0) {
  console.error(`the module exited with ${code}`);
  process.exit(1);
}
if (a.length < 300) {
  console.error(`native printed ${a.length} lines, not 300`);
  process.exit(1);
}
for (let i = 0; i < Math.max(a.length, b.length); i++) {
  if (a[i] !== b[i]) {
    console.error(`first difference at line ${i + 1}:\n  native: ${a[i]}\n  wasm:   ${b[i]}`);
    process.exit(1);
  }
}
console.log(`${a.length} models, the same patches natively and in WebAssembly`);
