// Checks content files against the schema `roe-roller schema` wrote, with a standard
// validator. Usage: node check.mjs SCHEMA_DIR CONTENT_DIR
// Every JSON file of the content folder must be described by a schema of the catalog; each
// error names the file, the JSON path and the rule broken. Exit 0 when all pass, 1 otherwise.
import fs from "node:fs";
import path from "node:path";
import Ajv from "ajv";

// Authored files may carry // and /* */ comments, as the game's reader allows; strings are
// kept as they are.
export function stripComments(text) {
  let out = "";
  for (let i = 0; i < text.length; ) {
    const c = text[i];
    if (c === '"') {
      let j = i + 1;
      while (j < text.length && text[j] !== '"') j += text[j] === "\\" ? 2 : 1;
      out += text.slice(i, j + 1);
      i = j + 1;
    } else if (c === "/" && text[i + 1] === "/") {
      while (i < text.length && text[i] !== "\n") i++;
    } else if (c === "/" && text[i + 1] === "*") {
      const end = text.indexOf("*/", i + 2);
      i = end < 0 ? text.length : end + 2;
    } else {
      out += c;
      i++;
    }
  }
  return out;
}

// "scenes/*.json": the files of that folder with that ending.
function filesMatching(contentDir, pattern) {
  const dir = path.join(contentDir, path.dirname(pattern));
  const [before, after] = path.basename(pattern).includes("*") ? path.basename(pattern).split("*") : [path.basename(pattern), ""];
  if (!fs.existsSync(dir)) return [];
  return fs
    .readdirSync(dir)
    .filter((f) => (after === "" && !pattern.includes("*") ? f === before : f.startsWith(before) && f.endsWith(after)))
    .filter((f) => fs.statSync(path.join(dir, f)).isFile())
    .map((f) => path.join(dir, f));
}

function allJsonFiles(dir) {
  const found = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) found.push(...allJsonFiles(full));
    else if (entry.name.endsWith(".json")) found.push(full);
  }
  return found;
}

function main() {
  const [schemaDir, contentDir] = process.argv.slice(2);
  if (!schemaDir || !contentDir) {
    console.error("usage: node check.mjs SCHEMA_DIR CONTENT_DIR");
    process.exit(2);
  }
  const catalog = JSON.parse(fs.readFileSync(path.join(schemaDir, "catalog.json"), "utf8"));
  const ajv = new Ajv({ strict: true, strictRequired: false });
  const failures = [];
  const checked = new Set();
  for (const entry of catalog.schemas) {
    const validate = ajv.compile(JSON.parse(fs.readFileSync(path.join(schemaDir, entry.url), "utf8")));
    for (const pattern of entry.fileMatch) {
      for (const file of filesMatching(contentDir, pattern)) {
        checked.add(path.resolve(file));
        const shown = path.relative(contentDir, file);
        let document;
        try {
          document = JSON.parse(stripComments(fs.readFileSync(file, "utf8")));
        } catch (e) {
          failures.push(`${shown}: not valid JSON (${e.message})`);
          continue;
        }
        if (validate(document)) continue;
        for (const error of validate.errors) {
          const p = error.params || {};
          const detail = p.additionalProperty ? ` "${p.additionalProperty}"` : p.allowedValues ? `: ${p.allowedValues.join(", ")}` : "";
          failures.push(`${shown}: ${error.instancePath || "/"} ${error.message}${detail} (${entry.url})`);
        }
      }
    }
  }
  for (const file of allJsonFiles(contentDir))
    if (!checked.has(path.resolve(file))) failures.push(`${path.relative(contentDir, file)}: no schema describes this file`);
  for (const f of failures) console.error(f);
  console.log(`${checked.size} content files checked, ${failures.length} problems`);
  process.exit(failures.length ? 1 : 0);
}

main();
