// The page's server: only the files of its folder, with the types browsers need.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileFor, serve } from '../serve.mjs';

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

test('files are served with their types and no caching; anything else is not found', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velquora-serve-'));
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html>');
  fs.writeFileSync(path.join(dir, 'velquora.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
  const server = await serve({ port: 0, host: '127.0.0.1', dir });
  const base = `http://127.0.0.1:${server.address().port}`;
  try {
    const page = await fetch(`${base}/`);
    assert.equal(page.status, 200);
    assert.equal(page.headers.get('content-type'), 'text/html; charset=utf-8');
    assert.equal(page.headers.get('cache-control'), 'no-cache');
    const wasm = await fetch(`${base}/velquora.wasm`);
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    assert.deepEqual([...new Uint8Array(await wasm.arrayBuffer())], [0, 0x61, 0x73, 0x6d]);
    assert.equal((await fetch(`${base}/missing.js`)).status, 404);
    assert.equal((await fetch(`${base}/`, { method: 'POST' })).status, 400);
  } finally {
    await new Promise((done) => server.close(done));
    fs.rmSync(dir, { recursive: true });
  }
});
