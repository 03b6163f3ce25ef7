// What the browser tests share: build-web/ served on a free port of 127.0.0.1 (gzipped, as a web
// server sends it, or plain) and Debian's Chromium, headless, through playwright-core. A module,
// not a test file: it defines no test.
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const repo = path.resolve(__dirname, '..', '..');
const pageDir = path.join(repo, 'build-web');
const shotDir = process.env.SUGARCLOUD_WEB_SHOTS || path.join(repo, 'build-web-test');
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.pack': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

function serve({ gzip = false } = {}) {
  const gzipped = new Map();
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(pageDir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(pageDir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    if (!gzip) {
      res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' });
      fs.createReadStream(file).pipe(res);
      return;
    }
    if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
    const body = gzipped.get(file);
    res.writeHead(200, { 'Content-Type': type, 'Content-Encoding': 'gzip', 'Content-Length': body.length, 'Cache-Control': 'no-cache' });
    res.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    server, origin: `http://127.0.0.1:${server.address().port}`,
  })));
}

// The page built, the screenshot folder made, the server and the browser started.
async function start(options) {
  if (!fs.existsSync(path.join(pageDir, 'sugarcloud.wasm'))) throw new Error('no build-web/: run scripts/web.sh first');
  fs.mkdirSync(shotDir, { recursive: true });
  const site = await serve(options);
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
  return { site, browser };
}

module.exports = { repo, pageDir, shotDir, start };
