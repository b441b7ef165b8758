// The browser's preference store, compiled to wasm and run in Node over a localStorage that
// keeps its items as a browser does (text values, synchronous) and can refuse like one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';

const driverPath = process.env.VELQUORA_STORE_DRIVER ??
  path.join(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname),
            '..', '..', 'build', 'emscripten', 'web', 'tests', 'store-driver.js');
const createDriver = createRequire(import.meta.url)(driverPath);

class FakeStorage {
  constructor(items = {}) {
    this.items = new Map(Object.entries(items));
    this.refusal = null;  // the name of the DOMException that setItem throws, when set
  }
  get length() { return this.items.size; }
  key(index) { return [...this.items.keys()][index] ?? null; }
  getItem(key) { return this.items.has(key) ? this.items.get(key) : null; }
  setItem(key, value) {
    if (this.refusal) throw new DOMException('refused by the test', this.refusal);
    this.items.set(key, String(value));
  }
  removeItem(key) {
    if (this.refusal) throw new DOMException('refused by the test', this.refusal);
    this.items.delete(key);
  }
}

// A page load: a fresh module over `storage` (or over a storage whose access throws).
async function openPage(storage) {
  Object.defineProperty(globalThis, 'localStorage', {
    configurable: true,
    get() {
      if (storage instanceof Error) throw storage;
      return storage;
    },
  });
  const module = await createDriver();
  const call = (name, ...args) =>
    module.ccall(name, 'number', args.map((arg) => (typeof arg === 'number' ? 'number' : 'string')), args);
  return {
    opened: call('storeOpen') === 0,
    message: () => module.ccall('storeMessage', 'string', [], []),
    get: (key) => call('storeGet', key),
    has: (key) => call('storeHas', key) === 1,
    set: (key, value) => call('storeSet', key, value) === 0,
    remove: (key) => call('storeDelete', key) === 0,
  };
}

test('values are kept as decimal text under the store prefix before the call returns, and read back by a reload', async () => {
  const storage = new FakeStorage({ 'other:Quest': 'not ours' });
  const page = await openPage(storage);
  assert.ok(page.opened, page.message());
  assert.equal(page.message(), '');
  assert.equal(page.get('Quest'), 0);
  assert.equal(page.has('Quest'), false);
  for (const value of [1, -7, 2147483647, -2147483648]) {
    assert.ok(page.set('Quest', value));
    assert.equal(storage.getItem('velquora:Quest'), String(value));
  }
  assert.ok(page.set('TotalScore', 5000));
  assert.ok(page.set('OnBoardMM', 0));

  const reloaded = await openPage(storage);
  assert.equal(reloaded.get('Quest'), -2147483648);
  assert.equal(reloaded.get('TotalScore'), 5000);
  assert.equal(reloaded.has('OnBoardMM'), true);
  assert.ok(reloaded.remove('TotalScore'));
  assert.ok(reloaded.remove('NeverStored'));
  assert.equal(storage.getItem('velquora:TotalScore'), null);
  assert.equal(reloaded.has('TotalScore'), false);
  assert.equal(storage.getItem('other:Quest'), 'not ours');
});

test('a value that is not an integer is moved aside when the store opens, and reported', async () => {
  const storage = new FakeStorage({
    'velquora:Quest': '3',
    'velquora:TotalScore': 'lots',
    'velquora:car1': '99999999999',
    'velquora-unreadable:TotalScore': 'kept from before',
  });
  const page = await openPage(storage);
  assert.ok(page.opened);
  const lines = page.message().trim().split('\n');
  assert.equal(lines.length, 2);
  assert.match(lines[0], /"lots" under "velquora:TotalScore", which is not an integer; it was moved to "velquora-unreadable:TotalScore#2"/);
  assert.match(lines[1], /"99999999999" under "velquora:car1"/);
  assert.equal(storage.getItem('velquora-unreadable:TotalScore#2'), 'lots');
  assert.equal(storage.getItem('velquora-unreadable:TotalScore'), 'kept from before');
  assert.equal(page.has('TotalScore'), false);
  assert.equal(page.get('Quest'), 3);

  // Another tab may write one later: that read is an error, not a number.
  storage.setItem('velquora:Quest', '3.5');
  assert.equal(page.get('Quest'), 0);
  assert.match(page.message(), /holds "3\.5" under "velquora:Quest", which is not an integer/);
});

test('storage the page may not use, or that refuses every write, cannot be opened and says why', async () => {
  const cases = [
    [new DOMException('The document is sandboxed', 'SecurityError'),
     /does not let this page use its storage \(SecurityError: The document is sandboxed\)/],
    [null, /this browser has no localStorage/],
    [Object.assign(new FakeStorage(), { refusal: 'QuotaExceededError' }),
     /refuses to keep anything \(QuotaExceededError: refused by the test\)/],
  ];
  for (const [storage, expected] of cases) {
    const page = await openPage(storage);
    assert.equal(page.opened, false);
    assert.match(page.message(), expected);
  }
});

test('a write the storage refuses is reported and kept for the session only', async () => {
  const storage = new FakeStorage();
  const page = await openPage(storage);
  assert.ok(page.set('Quest', 2));
  storage.refusal = 'QuotaExceededError';
  assert.equal(page.set('Quest', 5), false);
  assert.match(page.message(), /cannot save "velquora:Quest" in the browser's storage \(QuotaExceededError/);
  assert.equal(page.get('Quest'), 5);
  assert.equal(page.remove('Quest'), false);
  assert.match(page.message(), /cannot remove "velquora:Quest"/);
  assert.equal(page.has('Quest'), false);
  assert.equal(storage.getItem('velquora:Quest'), '2');

  // Once the storage takes writes again, a saved value is read from it.
  storage.refusal = null;
  assert.ok(page.set('Quest', 6));
  assert.equal((await openPage(storage)).get('Quest'), 6);
  assert.equal(page.get('Quest'), 6);
});
