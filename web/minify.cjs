'use strict';
// The page's files as they are served, smaller by what the browser never
// needs: comments, indentation and long local names. terser (Debian's
// node-terser; run with NODE_PATH=/usr/share/nodejs) compresses and renames
// the scripts.
//
//   node minify.cjs js keldrun.js          emscripten's script, in place
//   node minify.cjs html SOURCE.html SERVED.html
//
// In emscripten's script every top-level name is renamed but Module, the
// object through which the page reaches the program. The page's own script
// is one function called at once, so renaming stays inside it; the rest of
// the page loses its indentation and blank lines.
const fs = require('fs');
const { minify } = require('terser');

async function minified(code, toplevel) {
  const result = await minify(code, {
    compress: { passes: 2 },
    mangle: toplevel ? { reserved: ['Module'] } : true,
    toplevel,
    format: { comments: false },
  });
  return result.code;
}

async function minifyPage(source, served) {
  const html = fs.readFileSync(source, 'utf8');
  const open = html.indexOf('<script>');
  const close = html.indexOf('</script>', open);
  if (open < 0 || close < 0 || html.indexOf('<script', close) >= 0)
    throw new Error(`${source}: the page should hold exactly one inline script`);
  const markup = text => text.split('\n').map(line => line.trim()).filter(Boolean).join('\n');
  const script = await minified(html.slice(open + '<script>'.length, close), false);
  fs.writeFileSync(served, `${markup(html.slice(0, open))}\n<script>${script}</script>\n` +
                           `${markup(html.slice(close + '</script>'.length))}\n`);
}

async function main() {
  const [kind, ...files] = process.argv.slice(2);
  if (kind === 'js' && files.length === 1) {
    fs.writeFileSync(files[0], await minified(fs.readFileSync(files[0], 'utf8'), true));
  } else if (kind === 'html' && files.length === 2) {
    await minifyPage(files[0], files[1]);
  } else {
    throw new Error('usage: minify.cjs js FILE.js | minify.cjs html SOURCE.html SERVED.html');
  }
}

main().catch(error => {
  console.error(`minify.cjs: ${error.message}`);
  process.exit(1);
});
