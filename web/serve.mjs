// Serves the browser build (build/web/) over HTTP: the files of that folder only, with the
// types browsers need (application/wasm for the game's code) and no caching, so that a reload
// after web/build gets the new build.
//   node web/serve.mjs [--port N] [--host H] [--dir DIR]
// --port 0 picks a free port; the first line printed is the address served.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.json': 'application/json',
};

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
// decoded and normalised, and anything that would leave `root` is refused.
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

// Starts serving; resolves with the server once it listens.
export function serve({ port, host, dir }) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(root, request.url) : null;
    fs.stat(file ?? root, (error, stats) => {
      if (!file || error || !stats.isFile()) {
        response.writeHead(file ? 404 : 400, { 'Content-Type': 'text/plain; charset=utf-8' });
        response.end(file ? 'Not found\n' : 'Bad request\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': stats.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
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
