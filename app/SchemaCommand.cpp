/*
 * Parses the subcommand's arguments, collects the schemas into one list and writes them with two
 * index files into a folder. The catalog and the editor settings are both derived from that same
 * list, so a schema added to it reaches every output.
 */
#include "app/SchemaCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/data/ContentSchema.h"
#include "engine/data/Json.h"
#include "engine/io/FileIO.h"
#include "game/GameTypes.h"
#include "tools/autoplay/bots/BotProfiles.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// VS Code's form: a workspace's "json.schemas" list, with the schemas as absolute file URLs
// so that the settings work wherever the folder was written.
engine::Json EditorSettings(const std::vector<engine::SchemaFile>& files, const fs::path& out) {
  engine::Json list = engine::Json::array();
  for (const engine::SchemaFile& f : files) {
    engine::Json match = engine::Json::array();
    // The prefix lets a pattern match at any depth below the workspace folder.
    for (const std::string& m : f.fileMatch) match.push_back("**/" + m);
    list.push_back({{"fileMatch", std::move(match)}, {"url", "file://" + (out / f.path).generic_string()}});
  }
  return {{"json.schemas", std::move(list)}, {"files.associations", {{"**/data/**/*.json", "jsonc"}}}};
}

// Makes missing parent folders first, so a schema's path may contain subfolders. `error` is set
// only on failure.
bool Write(const fs::path& file, const engine::Json& json, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot make " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::string why;
  if (engine::fileio::WriteTextAtomic(file, engine::json::DumpPretty(json) + "\n", &why)) return true;
  error = "cannot write " + file.string() + ": " + why;
  return false;
}

}  // namespace

int RunSchemaCommand(int argc, char** argv) {
  CLI::App cli{"Writes the JSON Schema of the content files (scenes, templates, data assets) into a folder, with "
               "catalog.json (which files each schema describes) and editor-settings.json (for an editor's "
               "settings)."};
  cli.name("roe-roller schema");
  std::string out;
  cli.add_option("--out", out, "The folder to write into (made if missing)")->required()->type_name("DIR");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help; exit() prints the text and returns 0 for it, which separates
    // help from a bad command line.
    return cli.exit(e) == 0 ? kExitOk : kBadCommandLine;
  }
  // Components and assets are made to be visited, so an engine must exist; it touches no file.
  engine::Engine engine(engine::EngineConfig::Quiet());
  std::vector<engine::SchemaFile> files = engine::ContentSchemas(*game::MakeTypeRegistry());
  // This has to come before the catalog and settings are built, or they would omit the bots'
  // schema.
  files.push_back({"bots.schema.json", {tools::kBotProfilesFile}, tools::BotProfilesSchema()});
  std::error_code ec;
  const fs::path dir = fs::absolute(out, ec).lexically_normal();
  std::string error;
  bool ok = !ec;
  // Once `ok` is false, Write is not called again, so `error` keeps the first failure and files
  // already written stay.
  for (const engine::SchemaFile& f : files) ok = ok && Write(dir / f.path, f.schema, error);
  ok = ok && Write(dir / "catalog.json", engine::SchemaCatalog(files), error) &&
       Write(dir / "editor-settings.json", EditorSettings(files, dir), error);
  if (!ok) {
    // If the path could not be made absolute, nothing was written and `error` is empty, so the
    // message comes from `ec`.
    std::fprintf(stderr, "roe-roller schema: %s\n", ec ? ec.message().c_str() : error.c_str());
    return kExitFailed;
  }
  std::printf("Wrote %zu schema files, catalog.json and editor-settings.json to %s\n", files.size(), dir.c_str());
  return kExitOk;
}

}  // namespace app
