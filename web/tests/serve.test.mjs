// The page's server: only the regular files inside its folder, compressed copies chosen by the
// request, validators and caching by name, files closed however a response ends, and a server
// that outlives running out of descriptors.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { ImmutableCaching, Revalidated, acceptedEncodings, fileFor } from '../serve.mjs';

const serveScript = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'serve.mjs');
const page = '<!doctype html><title>t</title>'.repeat(20);
const wasm = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
const bigSize = 32 << 20;  // more than the sockets' buffers hold, so a stalled download keeps its file open

let scratch, dir;

before(() => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-serve-'));
  dir = path.join(scratch, 'web');
  const outside = path.join(scratch, 'outside');
  fs.mkdirSync(path.join(dir, 'fonts'), { recursive: true });
  fs.mkdirSync(outside);
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret');
  fs.writeFileSync(path.join(dir, 'index.html'), page);
  fs.writeFileSync(path.join(dir, 'index.html.br'), zlib.brotliCompressSync(page));
  fs.writeFileSync(path.join(dir, 'index.html.gz'), zlib.gzipSync(page));
  fs.writeFileSync(path.join(dir, 'velquora.0123456789abcdef.wasm'), wasm);
  fs.writeFileSync(path.join(dir, 'big.bin'), Buffer.alloc(bigSize, 7));
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(dir, 'link-out.txt'));
  fs.symlinkSync(outside, path.join(dir, 'dir-out'));
  fs.symlinkSync(path.join(dir, 'index.html'), path.join(dir, 'link-in.html'));
  // A compressed copy that is a link out is not sent either.
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(dir, 'velquora.0123456789abcdef.wasm.br'));
});

after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// The server in a process of its own, under a descriptor limit when `limit` is given.
async function startServer(limit) {
  const command = `${limit ? `ulimit -n ${limit}; ` : ''}exec "${process.execPath}" "${serveScript}" --port 0 --dir "${dir}"`;
  const child = spawn('sh', ['-c', command], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const address = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) resolve(out.split('\n')[0].trim());
    });
    child.once('exit', (code) => reject(new Error(`the server exited (${code}): ${stderr}`)));
  });
  const url = new URL(address);
  return {
    port: Number(url.port),
    pid: child.pid,
    alive: () => child.exitCode === null && child.signalCode === null,
    stderr: () => stderr,
    stop: () => new Promise((done) => { child.once('exit', done); child.kill(); }),
  };
}

// One request on a connection of its own: status, headers and body.
function request(port, pathname, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const call = http.request({ host: '127.0.0.1', port, path: pathname, method, headers, agent: false }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
      response.on('error', reject);
    });
    call.on('error', reject);
    call.end();
  });
}

// Starts a download of `pathname` and leaves its body unread: resolves with the status and the
// request, which the caller destroys (the client breaking off).
function stalledDownload(port, pathname) {
  return new Promise((resolve) => {
    const call = http.get({ host: '127.0.0.1', port, path: pathname, agent: false }, (response) => {
      response.pause();
      resolve({ status: response.statusCode, call });
    });
    call.on('error', (error) => resolve({ status: error.code, call }));
  });
}

const openFiles = (pid) => fs.readdirSync(`/proc/${pid}/fd`).length;

async function settle(test, ms = 5000) {
  const end = Date.now() + ms;
  while (!test() && Date.now() < end) await new Promise((done) => setTimeout(done, 20));
  return test();
}

test('a request names a file inside the served folder or none', () => {
  const root = '/srv/game';
  const cases = [
    ['/', '/srv/game/index.html'],
    ['/velquora.wasm?v=2', '/srv/game/velquora.wasm'],
    ['/fonts/a%20b.ttf', '/srv/game/fonts/a b.ttf'],
    ['/../../etc/passwd', '/srv/game/etc/passwd'],
    ['/%2e%2e/%2e%2e/etc/passwd', '/srv/game/etc/passwd'],
    ['/a/../../b', '/srv/game/b'],
    ['/%00', null],
    ['/%zz', null],
  ];
  for (const [url, expected] of cases) assert.equal(fileFor(root, url), expected, url);
});

test('Accept-Encoding names the encodings accepted, a zero quality refusing one', () => {
  const cases = [
    ['gzip, deflate, br', ['gzip', 'deflate', 'br']],
    ['br;q=0, gzip;q=0.5', ['gzip']],
    ['', []],
    [undefined, []],
  ];
  for (const [header, expected] of cases) assert.deepEqual([...acceptedEncodings(header)].sort(), expected.sort(), String(header));
});

test('the server: links out, methods, types, compression, validators and caching', async () => {
  const server = await startServer();
  const get = (pathname, options) => request(server.port, pathname, options);
  try {
    const cases = [
      // [path, request options, status, content-encoding, cache-control]
      ['/', {}, 200, undefined, Revalidated],
      ['/', { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, 200, 'br', Revalidated],
      ['/', { headers: { 'Accept-Encoding': 'gzip' } }, 200, 'gzip', Revalidated],
      ['/', { headers: { 'Accept-Encoding': 'br;q=0, gzip' } }, 200, 'gzip', Revalidated],
      ['/link-in.html', {}, 200, undefined, Revalidated],
      ['/velquora.0123456789abcdef.wasm', { headers: { 'Accept-Encoding': 'br' } }, 200, undefined, ImmutableCaching],
      ['/link-out.txt', {}, 404],
      ['/dir-out/secret.txt', {}, 404],
      ['/fonts', {}, 404],
      ['/missing.js', {}, 404],
      ['/../outside/secret.txt', {}, 404],
      ['/', { method: 'POST' }, 405],
      ['/', { method: 'PUT' }, 405],
      ['/', { method: 'DELETE' }, 405],
    ];
    for (const [pathname, options, status, encoding, caching] of cases) {
      const what = `${options.method ?? 'GET'} ${pathname} ${JSON.stringify(options.headers ?? {})}`;
      const response = await get(pathname, options);
      assert.equal(response.status, status, what);
      if (status === 405) assert.equal(response.headers.allow, 'GET, HEAD', what);
      if (status !== 200) continue;
      assert.equal(response.headers['content-encoding'], encoding, what);
      assert.equal(response.headers['cache-control'], caching, what);
      assert.ok(response.headers.etag && response.headers['last-modified'], what);
      const body = encoding === 'br' ? zlib.brotliDecompressSync(response.body)
                   : encoding === 'gzip' ? zlib.gunzipSync(response.body) : response.body;
      assert.equal(body.length, Number(pathname.endsWith('.wasm') ? wasm.length : Buffer.byteLength(page)), what);
    }
    const wasmResponse = await get('/velquora.0123456789abcdef.wasm');
    assert.equal(wasmResponse.headers['content-type'], 'application/wasm');
    assert.ok(!wasmResponse.body.toString().includes('secret'));

    // Validators: the same representation is not sent again; another encoding's tag is not it.
    const br = await get('/', { headers: { 'Accept-Encoding': 'br' } });
    const plain = await get('/');
    assert.notEqual(br.headers.etag, plain.headers.etag);
    const revalidations = [
      [{ 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag }, 304],
      [{ 'If-None-Match': plain.headers.etag }, 304],
      [{ 'If-None-Match': br.headers.etag }, 200],
      [{ 'If-None-Match': '"other"', 'If-Modified-Since': plain.headers['last-modified'] }, 200],
      [{ 'If-Modified-Since': plain.headers['last-modified'] }, 304],
      [{ 'If-Modified-Since': new Date(0).toUTCString() }, 200],
    ];
    for (const [headers, status] of revalidations) {
      const response = await get('/', { headers });
      assert.equal(response.status, status, JSON.stringify(headers));
      if (status === 304) assert.equal(response.body.length, 0);
    }
    const head = await get('/', { method: 'HEAD' });
    assert.equal(head.status, 200);
    assert.equal(Number(head.headers['content-length']), Buffer.byteLength(page));
  } finally {
    await server.stop();
  }
});

test('downloads broken off leave no file open', async () => {
  const server = await startServer();
  try {
    await request(server.port, '/');
    const before = openFiles(server.pid);
    for (let round = 0; round < 10; ++round) {
      const downloads = await Promise.all(Array.from({ length: 20 }, () => stalledDownload(server.port, '/big.bin')));
      for (const { status } of downloads) assert.equal(status, 200);
      assert.ok(openFiles(server.pid) >= before + 20, 'the stalled downloads hold their files');
      for (const { call } of downloads) call.destroy();
    }
    assert.ok(await settle(() => openFiles(server.pid) <= before),
              `${openFiles(server.pid)} descriptors open after 200 aborted downloads, ${before} before`);
    assert.equal((await request(server.port, '/')).status, 200);
  } finally {
    await server.stop();
  }
});

test('out of descriptors, the server answers 503 and serves on once they are free', async () => {
  const server = await startServer(48);
  const downloads = [];
  try {
    const statuses = new Set();
    // Each stalled download holds a socket and a file; the limit is reached within 48 of them.
    for (let i = 0; i < 48 && !statuses.has(503); ++i) {
      const download = await stalledDownload(server.port, '/big.bin');
      downloads.push(download);
      statuses.add(download.status);
    }
    assert.ok(statuses.has(503), `statuses seen: ${[...statuses]}`);
    assert.ok(server.alive(), server.stderr());
    for (const { call } of downloads) call.destroy();
    assert.ok(await settle(() => openFiles(server.pid) < 24));
    const response = await request(server.port, '/');
    assert.equal(response.status, 200);
    assert.ok(server.alive());
  } finally {
    for (const { call } of downloads) call.destroy();
    await server.stop();
  }
});
