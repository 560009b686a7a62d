#pragma once
// `roe-roller schema --out DIR`: writes the JSON Schema of every kind of content file, the
// catalog of which files each describes, and editor settings that point at them.

namespace app {

// Returns the program's exit code: 0 written, 1 a file could not be written, 2 a bad
// command line (help: 0).
int RunSchemaCommand(int argc, char** argv);

}  // namespace app
