// Serves the browser build (build/web/) over HTTP: the regular files whose real path lies inside
// that folder, nothing else. A file compressed at build time (NAME.br, NAME.gz beside it) is sent
// when the request accepts its encoding. Every response carries a validator (ETag and
// Last-Modified, answered with 304); names with a content hash (velquora.0123abcdef.wasm) are
// cached for good, everything else (index.html, the service worker, the manifest) revalidated.
// A file being sent is closed however its response ends; a server out of file descriptors
// answers 503 and serves on.
//   node web/serve.mjs [--port N] [--host H] [--dir DIR]
// --port 0 picks a free port; the first line printed is the address served.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// The build's compressed copies, best first: the suffix of the file beside the original and the
// Content-Encoding it is sent with.
const encodings = [['.br', 'br'], ['.gz', 'gzip']];

// A name the build gave a content hash: its bytes never change under that name.
const hashedName = /\.[0-9a-f]{10,}\.[a-z0-9]+$/;
export const ImmutableCaching = 'public, max-age=31536000, immutable';
export const Revalidated = 'no-cache';

const usage = `Usage: node web/serve.mjs [--port N] [--host H] [--dir DIR]
Serves DIR (build/web/ by default) on http://H:N/ (127.0.0.1:8080 by default).
--host 0.0.0.0 serves every network the machine is on, so a phone on the same network can open it.`;

function parse(args) {
  const options = { port: 8080, host: '127.0.0.1',
                    dir: path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'build', 'web') };
  for (let i = 0; i < args.length; ++i) {
    const name = args[i];
    if (name === '-h' || name === '--help') return { help: true };
    if (!['--port', '--host', '--dir'].includes(name)) throw new Error(`unknown option "${name}"`);
    if (i + 1 >= args.length) throw new Error(`${name} needs a value`);
    const value = args[++i];
    if (name === '--port') {
      if (!/^[0-9]{1,5}$/.test(value) || Number(value) > 65535) throw new Error(`--port takes 0 to 65535, not "${value}"`);
      options.port = Number(value);
    } else if (name === '--host') {
      options.host = value;
    } else {
      options.dir = value;
    }
  }
  return options;
}

// The file under `root` that the request's path names, or null when it names none: the path is
// decoded and normalised, and anything that would leave `root` is refused. Links are resolved
// when the file is opened.
export function fileFor(root, requestUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(requestUrl, 'http://host').pathname);
  } catch {
    return null;
  }
  if (pathname.includes('\0')) return null;
  if (pathname.endsWith('/')) pathname += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize(pathname));
  return file.startsWith(path.resolve(root) + path.sep) ? file : null;
}

// The encodings `header` (an Accept-Encoding value) accepts, by name: "br;q=0" refuses brotli.
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of String(header ?? '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const quality = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(quality && Number(quality.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

const etagOf = (stats, encoding) =>
  `"${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;

// Whether the client's copy, named by its validators, is still the file's.
function notModified(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined)
    return match.trim() === '*' || match.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag);
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  return Number.isFinite(since) && Math.floor(modified.getTime() / 1000) * 1000 <= since;
}

// Opens `file` when its real path is a regular file inside `realRoot`: the open handle and its
// stats, or null. Errors other than a missing or refused file (EMFILE and the like) are thrown.
async function openInside(realRoot, file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch (error) {
    if (['ENOENT', 'ENOTDIR', 'ELOOP', 'EACCES', 'ENAMETOOLONG'].includes(error.code)) return null;
    throw error;
  }
  if (!real.startsWith(realRoot + path.sep)) return null;
  let handle;
  try {
    handle = await fs.promises.open(real, fs.constants.O_RDONLY | (fs.constants.O_NOFOLLOW ?? 0));
  } catch (error) {
    if (['ENOENT', 'ELOOP', 'EACCES', 'EISDIR'].includes(error.code)) return null;
    throw error;
  }
  try {
    const stats = await handle.stat();
    if (stats.isFile()) return { handle, stats };
  } catch (error) {
    await handle.close();
    throw error;
  }
  await handle.close();
  return null;
}

function answer(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(text),
                               ...headers });
  response.end(text);
}

async function respond(realRoot, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    answer(response, 405, 'Method not allowed\n', { Allow: 'GET, HEAD' });
    return;
  }
  const file = fileFor(realRoot, request.url);
  const original = file && await openInside(realRoot, file);
  if (!original) {
    answer(response, 404, 'Not found\n');
    return;
  }
  // The compressed copy the client accepts, if the build made one; the original is closed then.
  let sent = original, encoding = null;
  const accepted = acceptedEncodings(request.headers['accept-encoding']);
  try {
    for (const [suffix, name] of encodings) {
      if (!accepted.has(name)) continue;
      const copy = await openInside(realRoot, file + suffix);
      if (copy) {
        sent = copy;
        encoding = name;
        break;
      }
    }
  } catch (error) {
    await original.handle.close();
    throw error;
  }
  if (sent !== original) await original.handle.close();

  const modified = original.stats.mtime;
  const etag = etagOf(sent.stats, encoding);
  const headers = {
    'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
    'Cache-Control': hashedName.test(path.basename(file)) ? ImmutableCaching : Revalidated,
    ETag: etag,
    'Last-Modified': modified.toUTCString(),
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (notModified(request, etag, modified)) {
    await sent.handle.close();
    response.writeHead(304, headers);
    response.end();
    return;
  }
  headers['Content-Length'] = sent.stats.size;
  if (request.method === 'HEAD') {
    await sent.handle.close();
    response.writeHead(200, headers);
    response.end();
    return;
  }
  response.writeHead(200, headers);
  // The stream closes its file when it ends, fails, or the response is closed before the end
  // (the client broke off): pipeline destroys both sides on any of them.
  const stream = sent.handle.createReadStream({ autoClose: true });
  pipeline(stream, response, (error) => {
    if (error && error.code !== 'ERR_STREAM_PREMATURE_CLOSE') console.error(`serve: ${request.url}: ${error.message}`);
  });
}

// Starts serving; resolves with the server once it listens.
export function serve({ port, host, dir }) {
  const realRoot = fs.realpathSync(path.resolve(dir));
  const server = http.createServer((request, response) => {
    respond(realRoot, request, response).catch((error) => {
      // Out of descriptors (or another passing failure): this request is refused, the server lives.
      const busy = error.code === 'EMFILE' || error.code === 'ENFILE';
      if (!busy) console.error(`serve: ${request.url}: ${error.message}`);
      if (response.headersSent) response.destroy();
      else if (busy) answer(response, 503, 'Busy, try again\n', { 'Retry-After': '1' });
      else answer(response, 500, 'Internal error\n');
    });
  });
  // A connection that cannot be accepted (no descriptor left) or a malformed request ends that
  // connection only.
  server.on('clientError', (_error, socket) => socket.destroy());
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      server.on('error', (error) => console.error(`serve: ${error.message}`));
      resolve(server);
    });
  });
}

// The addresses a phone on the same network can open when every interface is served.
function networkAddresses(port) {
  return Object.values(os.networkInterfaces()).flat()
    .filter((address) => address.family === 'IPv4' && !address.internal)
    .map((address) => `http://${address.address}:${port}/`);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  let options;
  try {
    options = parse(process.argv.slice(2));
  } catch (error) {
    console.error(`serve: ${error.message}\n${usage}`);
    process.exit(2);
  }
  if (options.help) {
    console.log(usage);
    process.exit(0);
  }
  if (!fs.existsSync(path.join(options.dir, 'index.html'))) {
    console.error(`serve: no index.html in "${options.dir}"; build the game for the browser first (web/build)`);
    process.exit(2);
  }
  try {
    const server = await serve(options);
    const { port } = server.address();
    const shown = options.host === '0.0.0.0' || options.host === '::' ? '127.0.0.1' : options.host;
    console.log(`http://${shown.includes(':') ? `[${shown}]` : shown}:${port}/`);
    if (options.host === '0.0.0.0' || options.host === '::') {
      const addresses = networkAddresses(port);
      console.error(addresses.length
        ? `serve: on a phone on the same network, open ${addresses.join(' or ')}`
        : 'serve: this machine has no network address besides its own loopback');
    }
    console.error('serve: press Ctrl-C to stop');
  } catch (error) {
    console.error(`serve: cannot serve on ${options.host}:${options.port}: ${error.message}`);
    process.exit(2);
  }
}
