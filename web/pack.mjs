// Puts the browser build's page together from its parts: the game's code, the HUD's faces cut
// down to the glyphs the game draws and baked into their atlas, the icons, the page, its manifest
// and its service worker. Code, atlas and icons get their content's hash in their names (so a
// host may cache them for good); the page, the manifest and the worker keep theirs and are
// revalidated. Every file that compresses is written beside itself as NAME.br and NAME.gz, for a
// server to send as it is.
//   node web/pack.mjs --code DIR --icons DIR --font-bake PROGRAM --out DIR
// --code: velquora.js and velquora.wasm; --icons: the icons' PNGs; --font-bake: the release
// build's velquora-font-bake; --out: the folder to fill (emptied first).
import crypto from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const webDir = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(webDir, '..');
const usage = 'Usage: node web/pack.mjs --code DIR --icons DIR --font-bake PROGRAM --out DIR';

// The HUD's faces (Debian's fonts-comfortaa and fonts-font-awesome).
const fonts = {
  'Comfortaa-Bold.ttf': '/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf',
  'fontawesome-webfont.ttf': '/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf',
};

// What the HUD's lettering draws: printable ASCII (the captions, numbers and clock), the no-break
// space, and the dashes, quotes, multiplication sign and ellipsis the captions use. The HUD
// bakes every glyph of its face when the game starts, so each one left out is time saved.
const textGlyphs = 'U+0020-007E,U+00A0,U+00B0,U+00B1,U+00D7,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2026';

// The icon face's code points the HUD names (app/render/HudIcons.h).
export function iconGlyphs(header) {
  const points = [...header.matchAll(/\{"[^"]+",\s*0x([0-9A-Fa-f]+),/g)].map((match) => `U+${match[1].toUpperCase()}`);
  if (points.length === 0) throw new Error('no icon code points found in HudIcons.h');
  return [...new Set(points)].join(',');
}

const compressible = new Set(['.html', '.js', '.wasm', '.atlas', '.webmanifest', '.json', '.svg']);

export const hashedName = (name, bytes) => {
  const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16);
  const extension = path.extname(name);
  return `${name.slice(0, -extension.length)}.${hash}${extension}`;
};

function parse(args) {
  const options = {};
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i];
    if (!['--code', '--icons', '--font-bake', '--out'].includes(name) || i + 1 >= args.length) throw new Error(usage);
    options[name === '--font-bake' ? 'fontBake' : name.slice(2)] = args[i + 1];
  }
  if (!options.code || !options.icons || !options.fontBake || !options.out) throw new Error(usage);
  return options;
}

function subsetFont(source, glyphs, target) {
  execFileSync('pyftsubset', [source, `--unicodes=${glyphs}`, `--output-file=${target}`, '--layout-features=*',
                              '--no-hinting', '--desubroutinize'], { stdio: ['ignore', 'ignore', 'inherit'] });
}

// Writes NAME.br and NAME.gz beside every file that compresses and gets smaller.
function compressAll(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile()) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    if (!compressible.has(path.extname(file))) continue;
    const bytes = fs.readFileSync(file);
    const br = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                         [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
    const gz = zlib.gzipSync(bytes, { level: 9 });
    if (br.length < bytes.length) fs.writeFileSync(file + '.br', br);
    if (gz.length < bytes.length) fs.writeFileSync(file + '.gz', gz);
  }
}

export function pack({ code, icons, fontBake, out }) {
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(path.join(out, 'fonts'), { recursive: true });
  fs.mkdirSync(path.join(out, 'icons'));
  const names = {};  // each part's plain name → its name in `out`
  const place = (name, bytes) => {
    const placed = hashedName(name, bytes);
    fs.writeFileSync(path.join(out, placed), bytes);
    names[name] = placed;
  };

  for (const name of ['velquora.js', 'velquora.wasm']) place(name, fs.readFileSync(path.join(code, name)));
  const icons_ = iconGlyphs(fs.readFileSync(path.join(root, 'src', 'app', 'render', 'HudIcons.h'), 'utf8'));
  const scratch = fs.mkdtempSync(path.join(out, '.fonts-'));
  const subsets = Object.entries(fonts).map(([name, source]) => {
    const subset = path.join(scratch, name);
    subsetFont(source, name.startsWith('fontawesome') ? icons_ : textGlyphs, subset);
    return subset;
  });
  const atlas = path.join(scratch, 'hud-font.atlas');
  execFileSync(fontBake, [...subsets, atlas], { stdio: ['ignore', 'inherit', 'inherit'] });
  place('fonts/hud-font.atlas', fs.readFileSync(atlas));
  fs.rmSync(scratch, { recursive: true });
  for (const name of fs.readdirSync(icons).filter((file) => file.endsWith('.png')).sort())
    place(`icons/${name}`, fs.readFileSync(path.join(icons, name)));

  const fill = (template, values) => template.replace(/\{\{([^}]+)\}\}/g, (whole, key) => {
    if (!(key in values)) throw new Error(`the page names ${whole}, which the build does not make`);
    return values[key];
  });
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'page', 'manifest.webmanifest'), 'utf8'));
  for (const icon of manifest.icons) {
    if (!names[icon.src]) throw new Error(`the manifest names ${icon.src}, which the build does not make`);
    icon.src = names[icon.src];
  }
  fs.writeFileSync(path.join(out, 'manifest.webmanifest'), JSON.stringify(manifest, null, 1) + '\n');
  fs.writeFileSync(path.join(out, 'index.html'), fill(fs.readFileSync(path.join(webDir, 'page', 'index.html'), 'utf8'), names));
  // The build's version: its files' names, which carry their hashes, and the page's bytes.
  const files = [...Object.values(names).sort(), 'manifest.webmanifest'];
  const version = crypto.createHash('sha256').update(files.join('\n'))
    .update(fs.readFileSync(path.join(out, 'index.html'))).update(fs.readFileSync(path.join(out, 'manifest.webmanifest')))
    .digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(out, 'sw.js'), fill(fs.readFileSync(path.join(webDir, 'page', 'sw.js'), 'utf8'),
                                                 { version, files: JSON.stringify(files) }));
  compressAll(out);
  return { version, names };
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  try {
    const { version } = pack(parse(process.argv.slice(2)));
    console.error(`pack: build ${version}`);
  } catch (error) {
    console.error(`pack: ${error.message}`);
    process.exit(error.message === usage ? 2 : 1);
  }
}
