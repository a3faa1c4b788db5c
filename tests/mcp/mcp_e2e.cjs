// Drives `dulko mcp` as an agent would: raw JSON-RPC lines first, then the official
// client SDK for the handshake, the tool list and every tool, with bad arguments too.
// Usage: node mcp_e2e.cjs SDK_PREFIX DULKO WORK_DIR
// WORK_DIR holds copies of the fixtures and is the server's current directory; the
// command line's own answers for the same files are read from WORK_DIR/expected.
'use strict';
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { createRequire } = require('node:module');

const [sdkPrefix, dulko, workDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const sdk = createRequire(path.join(sdkPrefix, 'package.json'));
const { Client } = sdk('@modelcontextprotocol/sdk/client/index.js');
const { StdioClientTransport } = sdk('@modelcontextprotocol/sdk/client/stdio.js');

const finished = { resultType: 'complete', cacheScope: 'private', ttlMs: 0 };
function check(name, fn) {
  return Promise.resolve()
    .then(fn)
    .catch((error) => {
      error.message = `${name}: ${error.message}`;
      throw error;
    });
}

// Raw lines in, raw lines out: the server's exact bytes, without any client in between.
function runRaw(input) {
  return new Promise((resolve, reject) => {
    const child = spawn(dulko, ['mcp'], { cwd: workDir });
    let out = '';
    let err = '';
    child.stdout.on('data', (d) => (out += d));
    child.stderr.on('data', (d) => (err += d));
    child.on('error', reject);
    child.on('close', (code) => resolve({ code, out, err }));
    child.stdin.end(input);
  });
}

async function rawChecks() {
  await check('raw lines', async () => {
    const got = await runRaw(
      '{"jsonrpc":"2.0","id":1,"method":"ping"}\n' +
        '{"jsonrpc":"2.0","id":"x","method":"Ping"}\r\n' +
        'this is not JSON\n' +
        '{"jsonrpc":"2.0","method":"ping"}\n' +
        '\n' +
        '{"jsonrpc":"2.0","id":2,"method":"ping"}',
    );
    assert.equal(got.code, 0);
    assert.equal(
      got.out,
      '{"jsonrpc":"2.0","id":1,"result":{"resultType":"complete","cacheScope":"private","ttlMs":0}}\n' +
        '{"jsonrpc":"2.0","id":"x","error":{"code":-32601,"message":"no method called \'Ping\'"}}\n' +
        '{"jsonrpc":"2.0","id":2,"result":{"resultType":"complete","cacheScope":"private","ttlMs":0}}\n',
    );
    assert.equal(got.err, 'dulko mcp: ignoring a line that is not JSON\n');
  });
  await check('invalid UTF-8 ends the server', async () => {
    const got = await runRaw(Buffer.concat([Buffer.from('{"id":1,"method":"\xff"}\n', 'latin1'),
      Buffer.from('{"id":2,"method":"ping"}\n')]));
    assert.equal(got.code, 0);
    assert.equal(got.out, '');
  });
}

function answerOf(result) {
  assert.equal(result.content.length, 1);
  assert.equal(result.content[0].type, 'text');
  for (const [key, value] of Object.entries(finished)) assert.equal(result[key], value, key);
  return result.isError ? result.content[0].text : JSON.parse(result.content[0].text);
}

// The command line's findings as "line:column rule message", sorted.
function expectedFindings(name) {
  const sarif = JSON.parse(fs.readFileSync(path.join(workDir, 'expected', `${name}.sarif`), 'utf8'));
  return sarif.runs[0].results
    .map((r) => {
      const region = r.locations[0].physicalLocation.region;
      return `${region.startLine}:${region.startColumn} ${r.ruleId} ${r.message.text}`;
    })
    .sort();
}

function mcpFindings(answer) {
  return answer.findings.map((f) => `${f.at.line}:${f.at.column} ${f.rule} ${f.message}`).sort();
}

async function sdkChecks() {
  const transport = new StdioClientTransport({ command: dulko, args: ['mcp'], cwd: workDir, stderr: 'pipe' });
  const client = new Client({ name: 'dulko-e2e', version: '1.0.0' });
  await client.connect(transport);
  const call = (name, args) => client.callTool({ name, arguments: args });

  await check('initialize', () => {
    assert.deepEqual(client.getServerVersion(), { name: 'dulko', version: '0.14.6' });
    assert.deepEqual(client.getServerCapabilities(), { tools: {} });
  });

  await check('tools/list', async () => {
    const { tools } = await client.listTools();
    assert.deepEqual(tools.map((t) => t.name), ['lint', 'format', 'explain_rule']);
    assert.deepEqual(Object.keys(tools[0].inputSchema.properties), ['path', 'source', 'libmap_toml']);
    assert.deepEqual(Object.keys(tools[1].inputSchema.properties), ['path', 'source', 'write']);
    assert.deepEqual(tools[1].inputSchema.anyOf, [{ required: ['path'] }, { required: ['source'] }]);
    assert.deepEqual(tools[2].inputSchema.required, ['rule']);
    assert.equal(tools[1].inputSchema.properties.write.default, false);
    assert.match(tools[0].description, /^Check VHDL and return what dulko reports about it: /);
  });

  await check('lint of a file matches the command line', async () => {
    const answer = answerOf(await call('lint', { path: 'checked.vhd' }));
    assert.equal(answer.parsed, true);
    assert.equal(answer.library_map, null);
    assert.deepEqual(mcpFindings(answer), expectedFindings('checked'));
    // Style first, then the own lints; the configuration beside the file made comment_011 a
    // warning and switched lint_782 off.
    assert.deepEqual(answer.findings.map((f) => f.rule), ['comment_011', 'lint_740', 'lint_770']);
    assert.deepEqual(answer.findings[0], {
      rule: 'comment_011', at: { line: 19, column: 14 }, message: 'Move inline comment to previous line.',
      severity: 'warning',
    });
    assert.equal(answer.findings[1].certainty, 'definite error');
    assert.equal('severity' in answer.findings[1], false);
  });

  await check('lint of a buffer reads the source, not the file', async () => {
    const text = fs.readFileSync(path.join(workDir, 'checked.vhd'), 'utf8');
    fs.writeFileSync(path.join(workDir, 'stale.vhd'), 'entity stale is end;\n');
    const answer = answerOf(await call('lint', { path: 'stale.vhd', source: text }));
    assert.deepEqual(mcpFindings(answer), expectedFindings('checked'));
  });

  await check('lint of broken VHDL reports syntax only', async () => {
    const answer = answerOf(await call('lint', { path: 'broken.vhd' }));
    assert.equal(answer.parsed, false);
    assert.deepEqual(Object.keys(answer), ['findings', 'parsed']);
    assert.ok(answer.findings.length >= 1);
    for (const f of answer.findings) assert.equal(f.rule, 'syntax');
  });

  await check('lint with a library map', async () => {
    const answer = answerOf(await call('lint', { path: 'checked.vhd', libmap_toml: 'lib/libmap.toml' }));
    assert.equal(answer.library_map, 'lib/libmap.toml');
    assert.equal(answer.parsed, true);
  });

  await check('lint with bad arguments', async () => {
    assert.equal(answerOf(await call('lint', { path: 'checked.vhd', libmap_toml: 'lib' })), 'lib: no such library map');
    assert.equal(answerOf(await call('lint', { path: 5 })), 'give me either the source to work on or the path of a file');
    assert.match(answerOf(await call('lint', { path: 'missing.vhd' })), /^missing\.vhd: /);
    const empty = answerOf(await call('lint', { source: '' }));
    assert.deepEqual(empty, { findings: [], parsed: true, library_map: null });
  });

  const expectedFixed = fs.readFileSync(path.join(workDir, 'expected', 'messy.fixed.vhd'), 'utf8');
  const messy = fs.readFileSync(path.join(workDir, 'messy.vhd'), 'utf8');
  await check('format of a buffer matches --fix', async () => {
    const answer = answerOf(await call('format', { source: messy, path: 'messy.vhd', write: 'true' }));
    assert.deepEqual(answer, { source: expectedFixed, changed: true });
    assert.equal(fs.readFileSync(path.join(workDir, 'messy.vhd'), 'utf8'), messy, 'nothing written');
  });

  await check('format with write fixes the file once', async () => {
    const first = answerOf(await call('format', { path: 'messy.vhd', write: true }));
    assert.deepEqual(first, { changed: true, written: true, path: 'messy.vhd' });
    assert.equal(fs.readFileSync(path.join(workDir, 'messy.vhd'), 'utf8'), expectedFixed);
    const again = answerOf(await call('format', { path: 'messy.vhd', write: true }));
    assert.deepEqual(again, { changed: false, written: false, path: 'messy.vhd' });
  });

  await check('format of broken VHDL returns it with the reason', async () => {
    const broken = fs.readFileSync(path.join(workDir, 'broken.vhd'), 'utf8');
    const answer = answerOf(await call('format', { path: 'broken.vhd', write: true }));
    assert.equal(answer.source, broken);
    assert.equal(answer.changed, false);
    assert.match(answer.error, /^cannot format: \d+ syntax error\(s\)$/);
    assert.equal(fs.readFileSync(path.join(workDir, 'broken.vhd'), 'utf8'), broken);
  });

  await check('format never writes outside the current directory', async () => {
    const outside = path.join(path.dirname(workDir), `${path.basename(workDir)}-outside.vhd`);
    const escape = answerOf(await call('format', { source: messy, path: `../${path.basename(outside)}`, write: true }));
    assert.match(escape, /: outside the current directory; not written$/);
    assert.equal(fs.existsSync(outside), false);
    fs.writeFileSync(outside, messy);
    fs.symlinkSync(outside, path.join(workDir, 'link.vhd'));
    const linked = answerOf(await call('format', { path: 'link.vhd', write: true }));
    assert.equal(linked, 'link.vhd: outside the current directory; not written');
    assert.equal(fs.readFileSync(outside, 'utf8'), messy);
    fs.unlinkSync(outside);
  });

  await check('format of a new buffer writes buffer.vhd', async () => {
    const answer = answerOf(await call('format', { source: messy, write: true }));
    assert.deepEqual(answer, { changed: true, written: true, path: 'buffer.vhd' });
    assert.equal(fs.readFileSync(path.join(workDir, 'buffer.vhd'), 'utf8'), expectedFixed);
  });

  await check('explain_rule', async () => {
    const lint = answerOf(await call('explain_rule', { rule: 'lint_740' }));
    assert.deepEqual(Object.keys(lint), ['rule', 'description', 'certainty', 'default', 'layer']);
    assert.equal(lint.layer, 'lint');
    assert.ok(['definite error', 'advisory', 'experimental', 'policy'].includes(lint.certainty));
    assert.equal(lint.default, lint.certainty === 'definite error' ? 'on' : 'off');
    const style = answerOf(await call('explain_rule', { rule: 'entity_019' }));
    assert.equal(style.certainty, null);
    assert.equal(style.default, null);
    assert.equal(style.layer, 'style');
    assert.ok(style.description.length > 0);
    assert.equal(answerOf(await call('explain_rule', { rule: 'lint_999' })), "no rule called 'lint_999'");
    assert.equal(answerOf(await call('explain_rule', {})), "no rule called ''");
  });

  await check('unknown tool', async () => {
    const result = await call('Lint', { path: 'checked.vhd' });
    assert.equal(result.isError, true);
    assert.equal(answerOf(result), "no tool called 'Lint'");
  });

  await client.close();
}

(async () => {
  await rawChecks();
  await sdkChecks();
  console.log('every check held');
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
